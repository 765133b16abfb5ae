// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles for the two ways the exercise reaches outside: scripted
// random draws in place of the generator, and a message box recorder that
// notes each box with what the window model showed as it opened.

#include "support/boxes.h"
#include "support/shown.h"

#include "messageboxhook.h"

#include <deque>
#include <initializer_list>
#include <random>
#include <vector>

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
    // The codes of the boxes recorded, "?" for a box none of the seven.
    QStringList codes() const;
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

// Installs a generator of its own, seeded, while it lives: the exercises of
// a long or random walk, which the seed replays.
class SeededDraws {
public:
    explicit SeededDraws(quint64 seed);
    ~SeededDraws();
    SeededDraws(const SeededDraws &) = delete;
    SeededDraws &operator=(const SeededDraws &) = delete;

private:
    std::mt19937 generator_;
};
