// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pupil's events drawn at random, to be played on the window model and
// at a window alike.

#include "journal.h"

#include <cstdint>
#include <vector>

// `exercises` exercises, each mostly played in order ("Nouvelle consigne",
// "Démarrer", the zero, the part, a bracket) with the mouse or G and D,
// with help switched on and off now and then and, one step in five, an
// event out of turn: any button, any part of the axis, a click on a
// control with no handler. Drawn from `seed` with a generator of its own.
std::vector<PupilEvent> randomPupilScript(std::uint64_t seed, int exercises);
