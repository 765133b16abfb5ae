// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include "numbers.h"
#include "jeu.h"
#include "relations.h"

// Draws an exercise, states it in the window and judges the pupil's answers on the zero, the part
// and the bracket. ExerciseState holds what was drawn, while the answers are shown on Form1's
// controls, so Form1 must be set before a routine touches the window. A new exercise needs
// ResetBoard, DrawExercise and ShowExercise in that order, because stating it reads the draw and
// shows a sign that the reset would hide. Each check reports the answer first, then opens its box,
// then corrects the window.
TExerciseState ExerciseState;

namespace {

// In the order the draw numbers them, from 1.
const RelationRow relations[] = {
    // words                          x first          x last           solutions      bracket at v
    {"supérieurs ou égaux à   ",      &TForm1::Image7, &TForm1::Image8, Choice::Right, Choice::OpeningBracket},   // x ≥ v
    {"strictement inférieurs à   ",   &TForm1::Image6, &TForm1::Image5, Choice::Left,  Choice::OpeningBracket},   // x < v
    {"strictement supérieurs à   ",   &TForm1::Image5, &TForm1::Image6, Choice::Right, Choice::ClosingBracket},   // x > v
    {"inférieurs ou égaux à   ",      &TForm1::Image8, &TForm1::Image7, Choice::Left,  Choice::ClosingBracket},   // x ≤ v
};

// Holds only once an exercise is drawn: Relation starts at 0, which has no row.
const RelationRow &relation()
{
    return relationRow(ExerciseState.Relation);
}

// A clear check box means guidance is on. Ticking it drops the guiding boxes but not the warnings.
bool helpWanted()
{
    return !Form1->aide->Checked;
}

// Tells whoever listens what was judged, before any box says it.
void report(JudgedStage stage, Choice answer, Choice expected, bool wrong)
{
    // Read before it is set, so the first answer to a stage is reported as first and a later one
    // in the same exercise is not.
    bool &answered = ExerciseState.Answered[int(stage)];
    ReportJudgment({ExerciseState.Number, stage, answer, expected, !wrong, !answered});
    answered = true;
}

// The axis with the part that holds `side` in red.
PictureId redPart(Choice side)
{
    return (side == Choice::Right ? Form1->Image2 : Form1->Image3)->Picture.get();
}

// The bracket shown at the boundary: "[" (Label2) or "]" (Label3).
void showBracket(Choice bracket)
{
    Form1->Label2->Visible = bracket == Choice::OpeningBracket;
    Form1->Label3->Visible = bracket == Choice::ClosingBracket;
}

} // namespace

// Relations count from 1 and the table from 0, so relation 3 is relations[2], x > v. Nothing
// checks the range: pass 1 to 4.
const RelationRow &relationRow(int relation)
{
    return relations[relation - 1];
}

int ZeroPlace(Choice Side)
{
    const int left = Form1->zero->Design.left;
    // The right place mirrors the left one about Label1's left edge: with that edge at 400 and the
    // marker designed at 200, it is 2 * 400 - 200 = 600. Design values are used because the
    // marker's own Left changes as it is placed.
    return Side == Choice::Left ? left : 2 * Form1->Label1->Design.left - left;
}

void ResetBoard()
{
    // At stage 0 the axis ignores clicks until the new exercise is started.
    ExerciseState.Stage = 0;
    Form1->Image4->Picture = Form1->Image1->Picture;
    Form1->Image5->Visible = false;
    Form1->Image6->Visible = false;
    Form1->Image7->Visible = false;
    Form1->Image8->Visible = false;
    Form1->Label2->Visible = false;
    Form1->Label3->Visible = false;
    Form1->zero->Visible = false;
}

void DrawExercise()
{
    ++ExerciseState.Number;
    for (bool &answered : ExerciseState.Answered)
        answered = false;
    ExerciseState.Relation = static_cast<std::uint8_t>(Random(4) + 1);
    // The draw runs from 50 - 0 = 50 down to 50 - 99 = -49. A 0 is drawn again, since zero would
    // then lie on neither side of the boundary. Changing the number or order of the draws changes
    // the exercise a given seed produces.
    do
        ExerciseState.Boundary = static_cast<std::int8_t>(50 - Random(100));
    while (ExerciseState.Boundary == 0);
    ExerciseState.Wording = static_cast<std::uint8_t>(Random(3));
}

void ShowExercise()
{
    const std::string boundary = IntToStr(ExerciseState.Boundary);

    ExerciseState.Statement = "On veut représenter l'ensemble ";
    // Wording 2 spells the relation out, so only 0 and 1 need a sign. With x last the sign is
    // turned round: x ≥ v reads v ≤ x, and takes Image8 where x first takes Image7.
    switch (ExerciseState.Wording) {
    case 0:
        ExerciseState.Statement += "qui correspond à l'inégalité     x               " + boundary;
        break;
    case 1:
        ExerciseState.Statement += "qui correspond à l'inégalité   " + boundary + "              x";
        break;
    default:
        ExerciseState.Statement += "des nombres " + std::string(relation().words) + boundary;
        break;
    }
    Form1->proposition->Caption = ExerciseState.Statement;

    // The runs of spaces leave room for the sign, which is a picture.
    if (ExerciseState.Wording == 0)
        (Form1->*relation().glyphXFirst)->Visible = true;
    else if (ExerciseState.Wording == 1)
        (Form1->*relation().glyphXLast)->Visible = true;

    // Without guidance the axis takes clicks at once; with it, Button4 must be clicked first, and
    // its handler sets stage 1.
    if (Form1->aide->Checked)
        ExerciseState.Stage = 1;
    else
        Form1->Button4->Visible = true;

    Form1->Label5->Caption = boundary;
}

const std::string &NextStepControl()
{
    switch (ExerciseState.Stage) {
    case 0:
        // With Button4 hidden there is nothing to start, so the next step is Button3, which draws
        // an exercise.
        return (Form1->Button4->Visible ? Form1->Button4 : Form1->Button3)->Name;
    case 1:
    case 2:
        return Form1->Label4->Name;
    default:
        // Button1 shows from the judgment of the part until that of the bracket, so its visibility
        // tells whether an answer is still due.
        return (Form1->Button1->Visible ? Form1->Button1 : Form1->Button3)->Name;
    }
}

// Zero lies left of a positive boundary and right of a negative one.
Choice ExpectedZero()
{
    return ExerciseState.Boundary > 0 ? Choice::Left : Choice::Right;
}

Choice ExpectedPart()
{
    return relation().part;
}

Choice ExpectedBracket()
{
    return relation().bracket;
}

// Sets the controls directly: no judgment is reported and no box opens.
void ShowSolution()
{
    Form1->Button4->Visible = false;
    Form1->zero->Left = ZeroPlace(ExpectedZero());
    Form1->zero->Visible = true;
    Form1->Image4->Picture = redPart(ExpectedPart());
    showBracket(ExpectedBracket());
    Form1->Button1->Visible = false;
    Form1->Button2->Visible = false;
    // Past stage 2 the axis no longer reacts, so a click cannot spoil the solution shown.
    ExerciseState.Stage = 3;
}

std::string SolutionInterval()
{
    const int value = ExerciseState.Boundary;
    // The sign is written apart as U+2212, not a hyphen, so the digits come from the absolute
    // value.
    const std::string boundary = (value < 0 ? "\u2212" : "") + std::to_string(value < 0 ? -value : value);
    // One bracket serves both forms, since its direction does not depend on the side it stands on:
    // for x < 23, "[" closes "]−∞ ; 23[", and for x ≥ 23 it opens "[23 ; +∞[".
    const char *bracket = ExpectedBracket() == Choice::OpeningBracket ? "[" : "]";
    if (ExpectedPart() == Choice::Right)
        return bracket + boundary + " ; +\u221e[";
    return "]\u2212\u221e ; " + boundary + bracket;
}

void CheckZeroSide(std::uint16_t MarkerLeft)
{
    // Zero lies left of a positive boundary and right of a negative one; the
    // marker's two places lie on either side of the threshold.
    const bool wrong = (ExerciseState.Boundary > 0 && MarkerLeft > ZeroThreshold)
                       || (ExerciseState.Boundary < 0 && MarkerLeft < ZeroThreshold);
    const Choice placed = MarkerLeft > ZeroThreshold ? Choice::Right : Choice::Left;
    // With boundary 35 and the marker at 600, the marker is past 400: placed right, expected left,
    // wrong.
    report(JudgedStage::Zero, placed, ExpectedZero(), wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::ZeroOtherSide);
        // The marker has only two places, so the opposite of a wrong one is the right one. It
        // moves after the warning because a reader tells as a correction what changes once that
        // box has closed.
        Form1->zero->Left = ZeroPlace(placed == Choice::Left ? Choice::Right : Choice::Left);
    }
    if (helpWanted())
        ShowMessageBox(MessageKind::Information, Messages::ClickWhereNumbersAre);
}

void CheckSolutionSide(std::uint8_t Side)
{
    // A value other than LeftSide counts as the right part.
    const Choice clicked = Side == LeftSide ? Choice::Left : Choice::Right;
    const Choice expected = ExpectedPart();
    const bool wrong = clicked != expected;
    report(JudgedStage::Part, clicked, expected, wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::NumbersOtherSide);
        Form1->Image4->Picture = redPart(expected);
    }
    if (helpWanted())
        ShowMessageBox(MessageKind::Information, Messages::ChooseBracket);
    // The bracket buttons appear only once the part is judged and, if need be, corrected, so the
    // pupil chooses the bracket against the right part.
    Form1->Button1->Visible = true;
    Form1->Button2->Visible = true;
}

// The caller must already show exactly one bracket: with Label2 hidden the answer counts as "]",
// whatever Label3 shows.
void CheckBracket()
{
    // The pupil's bracket, read back from the window.
    const Choice chosen = Form1->Label2->Visible ? Choice::OpeningBracket : Choice::ClosingBracket;
    const Choice expected = ExpectedBracket();
    const bool wrong = chosen != expected;
    report(JudgedStage::Bracket, chosen, expected, wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::BracketOtherWay);
        showBracket(expected);
    } else {
        ShowMessageBox(MessageKind::Plain, Messages::Bravo);
    }
    // Hidden after a right or a wrong answer alike, which makes NextStepControl move on to
    // Button3.
    Form1->Button1->Visible = false;
    Form1->Button2->Visible = false;
}
