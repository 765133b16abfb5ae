// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window model shows of an exercise, read off the model whole, and
// what it must show at each box of an exercise and at its end, as the rules
// give it.

#include "formtable.h"
#include "support/rules.h"

#include <QImage>
#include <QString>
#include <QStringList>

// All of it, every control's visibility included, so that two moments
// compare whole.
struct Shown {
    int stage = 0;
    bool zeroShown = false;
    int zeroLeft = 0;
    QString axis;        // "blank", "plain", "right red", "left red" or "other"
    QString bracket;     // "", "[", "]" or "[]"
    QStringList glyphs;  // names of the glyph images shown
    bool bracketButtons = false;   // both bracket buttons shown
    bool startShown = false;       // "Démarrer"
    QString statement;
    QString value;       // Label5
    QStringList visible; // every control shown, in creation order
    bool helpOff = false;          // the check box ticked

    static Shown now();
    bool operator==(const Shown &) const = default;
    QString describe() const;
};

// For QCOMPARE: the whole state on one line.
char *toString(const Shown &shown);

// The window after these changes.
Shown changed(Shown shown, const Changes &changes);

// Which axis picture an image is, by the drawing rules of the three axis
// pictures: "plain", "right red", "left red", "blank" for no picture,
// "other" for anything else.
QString axisByRule(const QImage &picture);

// What a picture shows, in the words of the table of controls: "no
// picture", "plain axis", "axis, right part red", "axis, left part red" (by
// their drawing rules), "glyph >", "glyph <", "glyph ≥", "glyph ≤" (the
// pictures whose strokes tst_pictures holds to theirs), or "?".
QString pictureContent(const QImage &picture);

// What a control of Form1 shows now, for formRowAt: its visibility, its
// Left and, for a label, its text.
FormSeen seenInModel(const FormRow &row);

// The pupil's three answers: the part of the axis clicked for the zero and
// for the numbers ('L' or 'R'), and the bracket button pressed ('[' or ']').
struct Answers {
    char zero;
    char part;
    char bracket;
};

// What the window must show while the box with this code ("I1" to "P7")
// is open, in an exercise of this relation and boundary answered so; stated
// is the window as the exercise was stated, before "Démarrer" (with help on)
// or at the zero.
Shown shownAtBox(const Shown &stated, int relation, int boundary, const Answers &answers, const QString &code);
// And once the bracket's box is dismissed.
Shown shownAtEnd(const Shown &stated, int relation, int boundary, const Answers &answers);
// The boxes of that exercise, by their number, in the order they open.
QList<int> boxesOfExercise(const Shown &stated, int relation, int boundary, const Answers &answers);
