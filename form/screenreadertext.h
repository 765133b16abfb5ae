// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is told of the window: each control's name and
// description as it stands, a line of text read with the pictures that
// stand in it, and what is news once the window changes. Both windows, the
// desktop's and the page's, say what these say. A picture's own words are
// in its row of the pictures' table (pictures.h).

#include "controls.h"
#include "description.h"
#include "messageboxhook.h"

#include <string>
#include <vector>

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

// Whether pictures stand in a label's line of text.
bool picturesStandIn(const TForm &form, const TControl &label);

// How a window gives a control's letter key to a reader: in the control's
// description ("touche G"), or apart, as a shortcut the reader announces
// itself (a page, whose reader keeps the letter keys for its own use).
enum class KeyTelling { InDescription, AsShortcut };

// What a reader is told of a control as it stands: its name (its own, the
// text it shows read with the pictures that stand in it, or its picture's
// words) and the description its look or place calls for. A control with
// no name has nothing described (the boundary's place before an exercise).
struct ReaderWords {
    std::string name, description;   // UTF-8
};
ReaderWords readerWords(const TForm &form, const TControl &control, KeyTelling keys);

// What a reader is told unasked. A watched control (its description says
// which of its words to watch) that comes into view, or whose words change
// while it shows, is news; news that follows a warning is told as its
// correction, until the pupil's event is over.
class ReaderNews {
public:
    ReaderNews(const TForm &form, KeyTelling keys);

    // What shows now is not news.
    void takeStock();
    // Notes what changed since the last look.
    void look();
    // A box has closed; after a warning, what changes next corrects the answer.
    void boxClosed(MessageKind kind);
    // The pupil's event is over: what changes next corrects nothing.
    void eventOver();
    // The news so far of what still shows, each once, in the order it came,
    // as sentences joined by ". "; empty for none. The news is then told.
    std::string take();

private:
    struct Watched {
        const TControl *control;
        bool shown = false;
        std::string words;
    };
    const TForm &form_;
    KeyTelling keys_;
    std::vector<Watched> watched_;
    std::vector<std::pair<const TControl *, std::string>> news_;
    bool correcting_ = false;
};
