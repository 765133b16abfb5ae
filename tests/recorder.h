// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles for the two ways the exercise reaches outside: scripted
// random draws in place of the generator, and a message box recorder that
// notes each box with what the window model showed as it opened.

#include "formtable.h"

#include "messageboxhook.h"
#include "pictures.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// What the window shows of an exercise, read off the model: all of it,
// every control's visibility included, so that two moments compare whole.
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

// A picture the model names, drawn once, for its pixels to be held to
// their rules.
const QImage &drawnPicture(PictureId which);

// Which axis picture an image is, by the drawing rules of the three axis
// pictures (601 x 17: the line on rows 7-8, the tick, the arrowhead, and
// the red columns of each): "plain", "right red", "left red", "blank" for
// no picture, "other" for anything else.
QString axisByRule(const QImage &picture);

// What a control of Form1 shows now, for formRowAt: its visibility, its
// Left and, for a label, its text.
FormSeen seenInModel(const FormRow &row);

// What a picture shows, in the words of the table of controls: "no
// picture", "plain axis", "axis, right part red", "axis, left part red" (by
// their drawing rules), "glyph >", "glyph <", "glyph ≥", "glyph ≤" (the
// pictures whose strokes tst_pictures holds to theirs), or "?".
QString pictureContent(const QImage &picture);

// The pupil's three answers: the part of the axis clicked for the zero and
// for the numbers ('L' or 'R'), and the bracket button pressed ('[' or ']').
struct Answers {
    char zero;
    char part;
    char bracket;
};

// What the window must show while the box with this code ("I1" to "P7")
// is open, in an exercise of this relation and boundary answered so, from
// the exercise's rules alone; stated is the window as the exercise was
// stated, before "Démarrer". The warnings come over the pupil's own answer,
// the help boxes over the corrected one; "Démarrer" hides only after box 1,
// the bracket buttons show only after box 5 and hide after the bracket's box.
Shown shownAtBox(const Shown &stated, int relation, int boundary, const Answers &answers, const QString &code);
// And once the bracket's box is dismissed.
Shown shownAtEnd(const Shown &stated, int relation, int boundary, const Answers &answers);

struct RecordedBox {
    MessageKind kind;
    QString text;
    Shown shown;
};

// Installs itself as the program's message boxes while it lives.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    std::vector<RecordedBox> boxes;
    bool nested = false;   // a box opened while another was open
private:
    bool open_ = false;
};

// Installs a scripted sequence of draws while it lives; notes the n of each
// Random(n) asked for. Running out of values fails the draw with -1.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::deque<int> values = {});
    ~ScriptedDraws();
    void push(std::initializer_list<int> values);
    // The draws of one exercise: relation 1..4, a boundary, a wording.
    void exercise(int relation, int boundary, int wording);
    std::vector<int> asked;
    std::deque<int> values;
};

QString kindName(MessageKind kind);

// The texts of the seven boxes a pupil can meet, as the pupil reads them:
// boxTexts()[0] is box 1, "Démarrer" pressed; boxTexts()[6] box 7, the praise.
const QStringList &boxTexts();
