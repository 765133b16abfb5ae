// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is told of the window beyond the texts a toolkit reads off
// it: the description a control's look or place calls for, and a line of
// text read with the picture that stands in it. A picture's own words are
// in its row of the pictures' table (pictures.h).

#include "description.h"

#include <string>

// The words that tell a reader that what follows corrects the pupil's
// answer, once its warning is closed: "Correction : zéro, à droite de la
// valeur-frontière".
inline constexpr const char *correctionWords = "Correction : ";

// The description of a control that stands at column `left`, from its
// description's placed texts; empty where it has none.
std::string placedDescription(const ControlDesign &design, int left);

// A line of text cut round the gap left in it for a picture: the widest run
// of spaces, the first of equals. With no space, all of it is before.
struct LineParts {
    std::string before, gap, after;   // UTF-8
};
LineParts splitAtGap(const std::string &text);

// How a line of text reads with a picture standing in it: the picture's
// words take the widest run of spaces, the gap left for the picture, and
// every other run reads as one space ("x  >  35" reads "x supérieur à 35").
// With no words the text reads as shown.
std::string readInLine(const std::string &text, const std::string &pictureWords);
