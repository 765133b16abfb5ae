// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exercise's rules, written out once for every test: where zero lies,
// which part of the axis holds the solutions, which bracket closes them,
// what the statement reads, and for each click which boxes it opens and
// what the window shows while each is open and once the click is over.
// Sides are 'L' (the left part, Label4) and 'R' (the right part, Label1);
// brackets '[' (Button1, Label2) and ']' (Button2, Label3).

#include <QList>
#include <QString>

#include <vector>

class TControl;

namespace rules {

// Zero lies left of a positive boundary, right of a negative one.
inline char zeroSide(int boundary) { return boundary > 0 ? 'L' : 'R'; }
// The zero marker's Left on either part.
inline int zeroLeft(char side) { return side == 'L' ? 280 : 600; }
inline char otherSide(char side) { return side == 'L' ? 'R' : 'L'; }

// One exercise as a pupil meets it, for a relation in a wording: the
// statement written out with {v} for the boundary, the glyph beside it
// ("Image5" >, "Image6" <, "Image7" ≥, "Image8" ≤; none in words), the part
// that holds the solutions and the bracket at v.
struct Case {
    int relation;      // 1 x ≥ v, 2 x < v, 3 x > v, 4 x ≤ v
    int wording;       // 0 x first, 1 x last, 2 in words
    const char *statement;
    const char *glyph;
    char part;         // 'L' or 'R'
    char bracket;      // '[' or ']'
};
// Every relation in every wording, twelve rows.
const std::vector<Case> &cases();
const Case &caseOf(int relation, int wording);

// The left part holds x < v and x ≤ v, the right part x ≥ v and x > v.
inline char numbersSide(int relation) { return caseOf(relation, 0).part; }
// "[" closes x ≥ v and x < v at v, "]" closes x > v and x ≤ v.
inline char bracketFor(int relation) { return caseOf(relation, 0).bracket; }
// The axis with one part in red, in Shown's words: "left red" or
// "right red"; "plain" for no side.
QString redAxis(char side);
// The glyph beside a statement; empty in words.
QString glyph(int relation, int wording);
// The statement a pupil reads, to the byte.
QString statement(int relation, int boundary, int wording);
} // namespace rules

// What decides what a click does, taken just before it.
struct BeforeClick {
    QString control;            // the control's name
    bool shown = false;         // it was visible
    int stage = 0;
    int relation = 0;
    int boundary = 0;
    bool helpWanted = false;    // aide not ticked

    // A click on a control of Form1, now.
    static BeforeClick of(const TControl *control);
};

// What a click was, for what holds right after it.
enum class LastEvent { Other, ZeroPlaced, BracketChosen, NewExercise, Started, PartChosen };

// A hidden control, one with no handler and the axis at stage 0 or 3 do
// nothing: Other.
LastEvent lastEvent(const BeforeClick &before);

// One thing a click changes on the window.
struct Change {
    enum What { Stage, Zero, RedPart, Bracket, BracketButtons, Start, Glyph };
    What what;
    // Stage: the stage. Zero: the marker shown at that Left, 0 hidden where
    // it stands. RedPart: the side in red, 0 none. Bracket: the bracket
    // shown, 0 none. BracketButtons, Start ("Démarrer"): shown or not.
    // Glyph: the image shown, 5 to 8, 0 none.
    int value;
};
using Changes = std::vector<Change>;

// A moment of a click: while a box is open (its number), or once the
// click is over (box 0); what the window shows changed from the moment
// before, or from before the click.
struct Moment {
    int box;
    Changes changes;
};

// Every moment of a click, its end last. The warnings come over the
// pupil's own answer, the help boxes over the corrected one; "Démarrer"
// hides only after box 1, the bracket buttons show only after box 5 and
// hide after the bracket's box. None for "Nouvelle consigne", whose end
// newExercise() gives once its draws are known.
std::vector<Moment> clickMoments(const BeforeClick &before);

// The boxes due for a click, by their number, in the order they open.
QList<int> dueBoxes(const BeforeClick &before);

// What holds once such a click is over: none for Other and NewExercise.
Changes endOf(LastEvent last, int relation, int boundary);

// A new exercise on a clean board: no zero, the axis plain, no bracket,
// its glyph; at "Démarrer" (stage 0, the button shown) when help is
// wanted, at the zero (stage 1) otherwise. The bracket buttons stay as
// they were.
Changes newExercise(bool helpWanted, int relation, int wording);
