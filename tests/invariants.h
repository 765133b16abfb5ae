// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold of the window model after any event whatever the pupil
// does; shared by the random pupils that drive the model and the window.

#include <QList>
#include <QString>

#include <vector>

class FormWindow;

// What the last event was, for the rules that hold right after one kind.
enum class LastEvent { Other, ZeroPlaced, BracketChosen, NewExercise, Started, PartChosen };

// The first rule broken, or an empty string.
QString brokenInvariant(LastEvent last);

// The first rule broken by the real window, or an empty string: each widget
// agrees with its control (shown, place, text, tick, picture), the keyboard
// focus is never on a hidden control, and the scrolled extent is that of
// the shown widgets.
QString brokenWindowInvariant(const FormWindow &window);

// The statement a pupil must read for the current exercise, composed anew
// from the state's codes.
QString expectedStatement();

class TControl;
struct RecordedBox;

// What decides the boxes a click on the model must open, taken just before
// the click.
struct BeforeClick {
    const TControl *control = nullptr;
    bool shown = false;         // the control was visible
    int stage = 0;
    int relation = 0;
    int boundary = 0;
    bool helpWanted = false;    // aide not ticked

    static BeforeClick of(const TControl *control);
};

// The boxes due for that click, by their number (1 to 7), in the order they
// open. A hidden control, one with no handler, the axis at stage 0 or 3 and
// "Nouvelle consigne" open none.
QList<int> dueBoxes(const BeforeClick &before);

// The first rule broken by the boxes a click opened, or an empty string:
// the boxes due and no other, in order, each of its kind and with its text.
QString brokenBoxRule(const BeforeClick &before, const std::vector<RecordedBox> &boxes);
