// SPDX-License-Identifier: GPL-3.0-or-later
#include "judgment.h"

#include <utility>

namespace {

// Holds the process's one judgment hook in a function-local static, built on first use:
// InstallJudgments swaps it, ReportJudgment calls it if it is set, and the name functions map
// enumerators to fixed words.
Judgments &installed()
{
    static Judgments judgments;
    return judgments;
}

} // namespace

Judgments InstallJudgments(Judgments judgments)
{
    // Handing back the old hook lets a caller listen for a while, then restore it.
    return std::exchange(installed(), std::move(judgments));
}

void ReportJudgment(const Judgment &judgment)
{
    if (installed())
        installed()(judgment);
}

const char *stageName(JudgedStage stage)
{
    switch (stage) {
    case JudgedStage::Zero: return "zero";
    case JudgedStage::Part: return "part";
    case JudgedStage::Bracket: return "bracket";
    }
    return "?";
}

const char *choiceName(Choice choice)
{
    switch (choice) {
    case Choice::Left: return "left";
    case Choice::Right: return "right";
    case Choice::OpeningBracket: return "[";
    case Choice::ClosingBracket: return "]";
    }
    return "?";
}
