// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include "numbers.h"
#include "jeu.h"
#include "relations.h"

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

const RelationRow &relation()
{
    return relationRow(ExerciseState.Relation);
}

bool helpWanted(const TForm1 &window)
{
    return !window.aide->Checked;
}

// Tells whoever listens what was judged, before any box says it.
void report(JudgedStage stage, Choice answer, Choice expected)
{
    bool &answered = ExerciseState.Answered[int(stage)];
    ReportJudgment({ExerciseState.Number, stage, answer, expected, answer == expected, !answered});
    answered = true;
}

// The axis with the part that holds `side` in red.
PictureId redPart(const TForm1 &window, Choice side)
{
    return (side == Choice::Right ? window.Image2 : window.Image3)->Picture.get();
}

// The bracket shown at the boundary: "[" (Label2) or "]" (Label3).
void showBracket(TForm1 &window, Choice bracket)
{
    window.Label2->Visible = bracket == Choice::OpeningBracket;
    window.Label3->Visible = bracket == Choice::ClosingBracket;
}

} // namespace

const RelationRow &relationRow(int relation)
{
    return relations[relation - 1];
}

int ZeroPlace(const TForm1 &Window, Choice Side)
{
    const int left = Window.zero->Design.left;
    return Side == Choice::Left ? left : 2 * Window.Label1->Design.left - left;
}

void ResetBoard(TForm1 &Window)
{
    ExerciseState.Stage = 0;
    Window.Image4->Picture = Window.Image1->Picture;
    Window.Image5->Visible = false;
    Window.Image6->Visible = false;
    Window.Image7->Visible = false;
    Window.Image8->Visible = false;
    Window.Label2->Visible = false;
    Window.Label3->Visible = false;
    Window.zero->Visible = false;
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

void ShowExercise(TForm1 &Window)
{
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
        ExerciseState.Statement += "des nombres " + std::string(relation().words) + boundary;
        break;
    }
    Window.proposition->Caption = ExerciseState.Statement;

    // The runs of spaces leave room for the sign, which is a picture.
    if (ExerciseState.Wording == 0)
        (Window.*relation().glyphXFirst)->Visible = true;
    else if (ExerciseState.Wording == 1)
        (Window.*relation().glyphXLast)->Visible = true;

    if (Window.aide->Checked)
        ExerciseState.Stage = 1;
    else
        Window.Button4->Visible = true;

    Window.Label5->Caption = boundary;
}

const std::string &NextStepControl(const TForm1 &Window)
{
    switch (ExerciseState.Stage) {
    case 0:
        return (Window.Button4->Visible ? Window.Button4 : Window.Button3)->Name;
    case 1:
    case 2:
        return Window.Label4->Name;
    default:
        return (Window.Button1->Visible ? Window.Button1 : Window.Button3)->Name;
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

void ShowSolution(TForm1 &Window)
{
    Window.Button4->Visible = false;
    Window.zero->Left = ZeroPlace(Window, ExpectedZero());
    Window.zero->Visible = true;
    Window.Image4->Picture = redPart(Window, ExpectedPart());
    showBracket(Window, ExpectedBracket());
    Window.Button1->Visible = false;
    Window.Button2->Visible = false;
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

void CheckZeroSide(TForm1 &Window, Choice Side)
{
    const Choice expected = ExpectedZero();
    report(JudgedStage::Zero, Side, expected);
    if (Side != expected) {
        ShowMessageBox(MessageKind::Warning, Messages::ZeroOtherSide);
        Window.zero->Left = ZeroPlace(Window, expected);
    }
    if (helpWanted(Window))
        ShowMessageBox(MessageKind::Information, Messages::ClickWhereNumbersAre);
}

void CheckSolutionSide(TForm1 &Window, Choice Side)
{
    const Choice expected = ExpectedPart();
    report(JudgedStage::Part, Side, expected);
    if (Side != expected) {
        ShowMessageBox(MessageKind::Warning, Messages::NumbersOtherSide);
        Window.Image4->Picture = redPart(Window, expected);
    }
    if (helpWanted(Window))
        ShowMessageBox(MessageKind::Information, Messages::ChooseBracket);
    Window.Button1->Visible = true;
    Window.Button2->Visible = true;
}

void CheckBracket(TForm1 &Window, Choice Bracket)
{
    const Choice expected = ExpectedBracket();
    report(JudgedStage::Bracket, Bracket, expected);
    if (Bracket != expected) {
        ShowMessageBox(MessageKind::Warning, Messages::BracketOtherWay);
        showBracket(Window, expected);
    } else {
        ShowMessageBox(MessageKind::Plain, Messages::Bravo);
    }
    Window.Button1->Visible = false;
    Window.Button2->Visible = false;
}
