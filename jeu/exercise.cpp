// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include "numbers.h"
#include "jeu.h"

TExerciseState ExerciseState;

namespace {

struct RelationText {
    const char *words;     // the relation in words, ending with three spaces
    TImage *TForm1::*glyphXFirst;   // x written before the sign
    TImage *TForm1::*glyphXLast;    // x written after it: the sign turns round
};

// Indexed by Relation - 1.
const RelationText relations[] = {
    {"supérieurs ou égaux à   ", &TForm1::Image7, &TForm1::Image8},      // x ≥ v
    {"strictement inférieurs à   ", &TForm1::Image6, &TForm1::Image5},   // x < v
    {"strictement supérieurs à   ", &TForm1::Image5, &TForm1::Image6},   // x > v
    {"inférieurs ou égaux à   ", &TForm1::Image8, &TForm1::Image7},      // x ≤ v
};

bool helpWanted()
{
    return !Form1->aide->Checked;
}

// Tells whoever listens what was judged, before any box says it.
void report(JudgedStage stage, Choice answer, Choice expected, bool wrong)
{
    bool &answered = ExerciseState.Answered[int(stage)];
    ReportJudgment({ExerciseState.Number, stage, answer, expected, !wrong, !answered});
    answered = true;
}

} // namespace

void ResetBoard()
{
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
    do
        ExerciseState.Boundary = static_cast<std::int8_t>(50 - Random(100));
    while (ExerciseState.Boundary == 0);
    ExerciseState.Wording = static_cast<std::uint8_t>(Random(3));
}

void ShowExercise()
{
    const RelationText &relation = relations[ExerciseState.Relation - 1];
    const std::string boundary = IntToStr(ExerciseState.Boundary);

    ExerciseState.Statement = "On veut représenter l'ensemble ";
    switch (ExerciseState.Wording) {
    case 0:
        ExerciseState.Statement += "qui correspond à l'inégalité     x               " + boundary;
        break;
    case 1:
        ExerciseState.Statement += "qui correspond à l'inégalité   " + boundary + "              x";
        break;
    default:
        ExerciseState.Statement += "des nombres " + std::string(relation.words) + boundary;
        break;
    }
    Form1->proposition->Caption = ExerciseState.Statement;

    // The runs of spaces leave room for the sign, which is a picture.
    if (ExerciseState.Wording == 0)
        (Form1->*relation.glyphXFirst)->Visible = true;
    else if (ExerciseState.Wording == 1)
        (Form1->*relation.glyphXLast)->Visible = true;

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
        return (Form1->Button4->Visible ? Form1->Button4 : Form1->Button3)->Name;
    case 1:
    case 2:
        return Form1->Label4->Name;
    default:
        return (Form1->Button1->Visible ? Form1->Button1 : Form1->Button3)->Name;
    }
}

// Zero lies left of a positive boundary and right of a negative one.
Choice ExpectedZero()
{
    return ExerciseState.Boundary > 0 ? Choice::Left : Choice::Right;
}

// The odd relations (x ≥ v, x > v) want the right part, the even ones the left.
Choice ExpectedPart()
{
    return ExerciseState.Relation % 2 == 1 ? Choice::Right : Choice::Left;
}

// "[" closes x ≥ v and x < v at v, "]" closes x > v and x ≤ v.
Choice ExpectedBracket()
{
    return ExerciseState.Relation <= 2 ? Choice::OpeningBracket : Choice::ClosingBracket;
}

void ShowSolution()
{
    Form1->Button4->Visible = false;
    Form1->zero->Left = ExpectedZero() == Choice::Left ? ZeroLeftOfTick : ZeroRightOfTick;
    Form1->zero->Visible = true;
    Form1->Image4->Picture = (ExpectedPart() == Choice::Right ? Form1->Image2 : Form1->Image3)->Picture.get();
    Form1->Label2->Visible = ExpectedBracket() == Choice::OpeningBracket;
    Form1->Label3->Visible = !Form1->Label2->Visible;
    Form1->Button1->Visible = false;
    Form1->Button2->Visible = false;
    ExerciseState.Stage = 3;
}

std::string SolutionInterval()
{
    const int value = ExerciseState.Boundary;
    const std::string boundary = (value < 0 ? "\u2212" : "") + std::to_string(value < 0 ? -value : value);
    const char *bracket = ExpectedBracket() == Choice::OpeningBracket ? "[" : "]";
    if (ExpectedPart() == Choice::Right)
        return bracket + boundary + " ; +\u221e[";
    return "]\u2212\u221e ; " + boundary + bracket;
}

void CheckZeroSide(std::uint16_t MarkerLeft)
{
    // Zero lies left of a positive boundary and right of a negative one.
    const bool wrong = (ExerciseState.Boundary > 0 && MarkerLeft > ZeroThreshold)
                       || (ExerciseState.Boundary < 0 && MarkerLeft < ZeroThreshold);
    report(JudgedStage::Zero, MarkerLeft > ZeroThreshold ? Choice::Right : Choice::Left, ExpectedZero(), wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::ZeroOtherSide);
        Form1->zero->Left = Form1->zero->Left == ZeroLeftOfTick ? ZeroRightOfTick : ZeroLeftOfTick;
    }
    if (helpWanted())
        ShowMessageBox(MessageKind::Information, Messages::ClickWhereNumbersAre);
}

void CheckSolutionSide(std::uint8_t Side)
{
    // The odd relations (x ≥ v, x > v) want the right part, the even ones the left.
    const bool wrong = (Side + ExerciseState.Relation) % 2 == 0;
    report(JudgedStage::Part, Side == LeftSide ? Choice::Left : Choice::Right, ExpectedPart(), wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::NumbersOtherSide);
        Form1->Image4->Picture = ExerciseState.Relation % 2 == 1 ? Form1->Image2->Picture : Form1->Image3->Picture;
    }
    if (helpWanted())
        ShowMessageBox(MessageKind::Information, Messages::ChooseBracket);
    Form1->Button1->Visible = true;
    Form1->Button2->Visible = true;
}

void CheckBracket()
{
    // "[" closes x ≥ v and x < v at v, "]" closes x > v and x ≤ v.
    const bool wrong = (Form1->Label2->Visible && ExerciseState.Relation > 2)
                       || (Form1->Label3->Visible && ExerciseState.Relation <= 2);
    report(JudgedStage::Bracket, Form1->Label2->Visible ? Choice::OpeningBracket : Choice::ClosingBracket,
           ExpectedBracket(), wrong);
    if (wrong) {
        ShowMessageBox(MessageKind::Warning, Messages::BracketOtherWay);
        Form1->Label2->Visible = Form1->Label3->Visible.get();
        Form1->Label3->Visible = !Form1->Label2->Visible;
    } else {
        ShowMessageBox(MessageKind::Plain, Messages::Bravo);
    }
    Form1->Button1->Visible = false;
    Form1->Button2->Visible = false;
}
