// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold of the window model and of its window after any event
// whatever the pupil does; shared by the random pupils and the explorer of
// every reachable state.

#include "support/rules.h"

#include <QString>
#include <QStringList>

#include <vector>

class FormWindow;
struct RecordedBox;

// The first rule of the model broken, or an empty string: the exercise in
// its ranges, its statement, value and glyph; the stages in order; a zero,
// a red part or a bracket shown only as judged; and what holds once the
// last event is over.
QString brokenInvariant(LastEvent last);

// Each way a control's widget differs from the control (shown, place,
// text, tick, picture, the picture's painted size), none when the window
// mirrors the model.
QStringList disagreements(const FormWindow &window);

// The first rule broken by the real window, or an empty string: its
// widgets mirror the model, the keyboard focus is never on a hidden
// control nor on one that is no tab stop, and the scrolled extent is that
// of the shown widgets.
QString brokenWindowInvariant(const FormWindow &window);

// The first rule broken by the boxes a click opened, or an empty string:
// the boxes due and no other, in order, each of its kind and with its text.
QString brokenBoxRule(const BeforeClick &before, const std::vector<RecordedBox> &boxes);
