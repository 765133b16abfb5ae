// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold of the window model after any event whatever the pupil
// does; shared by the random pupils that drive the model and the window.

#include <QString>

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
