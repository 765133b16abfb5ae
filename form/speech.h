// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is told of the window beyond the texts Qt reads off
// it: the French words for what a picture is and shows, and the description
// a control's look or place calls for.

#include "form/description.h"
#include "form/pictures.h"

#include <QString>

struct Words {
    QString name;          // what it is
    QString description;   // what it shows beyond that; empty: nothing more
};

// A picture's words; none for Picture::None.
Words pictureWords(Picture which);

// The description of a control that stands at column `left`, from its
// description's placed texts; empty where it has none.
QString placedDescription(const ControlDesign &design, int left);

// How a line of text reads with a picture standing in it: the picture's
// words take the widest run of spaces, the gap left for the picture, and
// every other run reads as one space ("x  >  35" reads "x supérieur à 35").
// With no words the text reads as shown.
QString readInLine(const QString &text, const QString &pictureWords);
