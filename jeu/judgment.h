// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the exercise judged, as the routines that judge say it: each answer
// the pupil gives to a stage, with the answer the exercise wanted. Like the
// message boxes, a hook that whoever listens installs (the journal, a
// school's platform); with none installed nothing is told.

#include <functional>

enum class JudgedStage { Zero, Part, Bracket };

// A choice the pupil makes: the side of the boundary where the zero or the
// solutions lie, or the bracket at the boundary.
enum class Choice { Left, Right, OpeningBracket, ClosingBracket };   // the brackets "[" and "]"

struct Judgment {
    int exercise;          // the exercise's number in the run, from 1
    JudgedStage stage;
    Choice answer;         // the pupil's
    Choice expected;
    bool right;
    bool first;            // the first answer to this stage in this exercise
};

using Judgments = std::function<void(const Judgment &judgment)>;

// Returns the hook installed until then.
Judgments InstallJudgments(Judgments judgments);
void ReportJudgment(const Judgment &judgment);

// The words the journal and the page use: "zero", "part", "bracket";
// "left", "right", "[", "]".
const char *stageName(JudgedStage stage);
const char *choiceName(Choice choice);
