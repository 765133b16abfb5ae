#pragma once

// What must hold of the window model after any event whatever the pupil
// does; shared by the random pupils that drive the model and the window.

#include <QString>

// What the last event was, for the rules that hold right after one kind.
enum class LastEvent { Other, ZeroPlaced, BracketChosen };

// The first rule broken, or an empty string.
QString brokenInvariant(LastEvent last);

// The statement a pupil must read for the current exercise, composed anew
// from the state's codes.
QString expectedStatement();
