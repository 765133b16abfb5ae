// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one exercise of the run and the routines that state, judge and
// correct it. They work on the controls of Form1; the window records the
// pupil's answers, the routines keep no copy of them. What each relation
// asks for is its row in relations.h.

#include "judgment.h"
#include "messageboxhook.h"

#include <cstdint>
#include <string>

struct TExerciseState {
    std::uint8_t Stage = 0;      // 0 waits for "Démarrer", 1 for the zero, 2 for the part, 3 for the bracket
    std::uint8_t Relation = 0;   // 1 x ≥ v, 2 x < v, 3 x > v, 4 x ≤ v
    std::uint8_t Wording = 0;    // 0 "x  v", 1 "v  x", 2 in words
    std::int8_t Boundary = 0;    // v: -49 to -1 or 1 to 50
    std::string Statement;   // UTF-8
    // For the judgments' reports: the exercise's number in the run (1 for
    // the first), and which of its stages have had an answer.
    int Number = 0;
    bool Answered[3] = {};   // by JudgedStage
};

extern TExerciseState ExerciseState;

// The part of the axis the pupil clicked.
enum AxisSide : std::uint8_t { LeftSide = 1, RightSide = 2 };

// The column between the zero marker's two places (ZeroPlace) that tells
// them apart.
constexpr int ZeroThreshold = 400;

namespace Messages {
inline const std::string ClickWhereZeroIs = std::string("Cliquez sur la partie de l'axe où doit se trouver le zéro.");
inline const std::string ZeroOtherSide = std::string("Non le zéro est de l'autre côté de la valeur-frontière.");
inline const std::string ClickWhereNumbersAre = std::string("Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.");
inline const std::string NumbersOtherSide = std::string("Non, les nombres qui nous intéressent sont de l'autre côté.");
inline const std::string ChooseBracket = std::string("Choisissez le sens du crochet à l'aide des boutons.");
inline const std::string BracketOtherWay = std::string("Non, le crochet est dans l'autre sens. Notez bien la correction.");
inline const std::string Bravo = std::string("Bravo ! Vous pouvez faire une nouvelle représentation.");
} // namespace Messages

// A new exercise: clear the last one's marks, draw, state.
void ResetBoard();
void DrawExercise();
void ShowExercise();

// Where the zero marker stands on either side of the tick: its place in
// the window's description on the left, as far from the tick on the right.
int ZeroPlace(Choice Side);

// The control the pupil acts on next, by name: "Démarrer", then the left
// part of the axis (for the zero, then for the part), then the "[" button,
// and "Nouvelle consigne" once the exercise is answered. A reader's focus
// goes there when the control it was on has gone.
const std::string &NextStepControl();

// The answers the exercise expects, as the judgments below have them: the
// side of the boundary where zero lies, the part of the axis that holds the
// solutions, the bracket that closes them at the boundary.
Choice ExpectedZero();
Choice ExpectedPart();
Choice ExpectedBracket();

// The window as it stands once its exercise is answered right: the zero on
// its side, the solutions' part in red, the bracket at the boundary (a
// teacher's answer key).
void ShowSolution();

// The solutions as an interval written the French way, UTF-8:
// "]−∞ ; 23]" for x ≤ 23, "]−7 ; +∞[" for x > −7.
std::string SolutionInterval();

// The three judgments, each correcting a wrong answer after its warning:
// the zero marker at its Left, the part of the axis clicked, the bracket
// shown.
void CheckZeroSide(std::uint16_t MarkerLeft);
void CheckSolutionSide(std::uint8_t Side);
void CheckBracket();
