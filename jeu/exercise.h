// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one exercise of the run and the routines that state, judge and
// correct it on the window they are given. What each relation asks for is
// its row in relations.h.

#include "judgment.h"
#include "messageboxhook.h"

class TForm1;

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
void ResetBoard(TForm1 &Window);
void DrawExercise();
void ShowExercise(TForm1 &Window);

// Where the zero marker stands on either side of the tick: its place in
// the window's description on the left, as far from the tick on the right.
int ZeroPlace(const TForm1 &Window, Choice Side);

// The control the pupil acts on next, by name: "Démarrer", then the left
// part of the axis (for the zero, then for the part), then the "[" button,
// and "Nouvelle consigne" once the exercise is answered. A reader's focus
// goes there when the control it was on has gone.
const std::string &NextStepControl(const TForm1 &Window);

// The answers the exercise expects, as the judgments below have them: the
// side of the boundary where zero lies, the part of the axis that holds the
// solutions, the bracket that closes them at the boundary.
Choice ExpectedZero();
Choice ExpectedPart();
Choice ExpectedBracket();

// The window as it stands once its exercise is answered right: the zero on
// its side, the solutions' part in red, the bracket at the boundary (a
// teacher's answer key).
void ShowSolution(TForm1 &Window);

// The solutions as an interval written the French way, UTF-8:
// "]−∞ ; 23]" for x ≤ 23, "]−7 ; +∞[" for x > −7.
std::string SolutionInterval();

// The three judgments of the pupil's choice, each correcting a wrong answer
// after its warning: the side of the boundary where the zero was placed,
// the part of the axis clicked, the bracket chosen.
void CheckZeroSide(TForm1 &Window, Choice Side);
void CheckSolutionSide(TForm1 &Window, Choice Side);
void CheckBracket(TForm1 &Window, Choice Bracket);
