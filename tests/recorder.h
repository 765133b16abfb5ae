// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles for the two ways the exercise reaches outside: scripted
// random draws in place of the generator, and a message box recorder that
// notes each box with what the window model showed as it opened.

#include "form/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// What the window shows of an exercise, read off the model.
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

    static Shown now();
};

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
