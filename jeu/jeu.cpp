// SPDX-License-Identifier: GPL-3.0-or-later
#include "jeu.h"

#include "numbers.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

// Builds the exercise window and turns clicks into calls to the exercise routines. The constructor
// first ties each member to the control of its name, then gives the controls the handlers their
// description names. The handlers carry an exercise through its stages: Button3 states it, Button4
// opens stage 1, and clicks on the axis lead to stages 2 and 3, where a bracket button gives the
// last answer. The routines reach the window through Form1, so it must point to this window before
// a click arrives.
TForm1 *Form1 = nullptr;

TForm1::TForm1(const FormDesign &design)
    : TForm(design)
{
    // Each member finds the control of its name, as the description made it.
    bind(proposition, "proposition");
    bind(Image1, "Image1");
    bind(Image2, "Image2");
    bind(Image3, "Image3");
    bind(Image4, "Image4");
    bind(Button1, "Button1");
    bind(Button2, "Button2");
    bind(Label2, "Label2");
    bind(Label3, "Label3");
    bind(Label1, "Label1");
    bind(Label4, "Label4");
    bind(Button3, "Button3");
    bind(Label5, "Label5");
    bind(zero, "zero");
    bind(Image5, "Image5");
    bind(Image6, "Image6");
    bind(Image7, "Image7");
    bind(Image8, "Image8");
    bind(Button4, "Button4");
    bind(aide, "aide");
    connectHandlers();
}

template <typename T>
void TForm1::bind(T *&member, const char *name)
{
    // The cast gives null for a missing control and for one of another type, so both stop the
    // program here and handlers can use the members unchecked.
    member = dynamic_cast<T *>(FindControl(name));
    if (!member) {
        // A description without this control cannot make this window.
        std::fprintf(stderr, "BAVELORIN: the form description lacks the control %s\n", name);
        std::abort();
    }
}

void TForm1::connectHandlers()
{
    struct Handler {
        const char *name;
        void (TForm1::*method)(TObject *);
    };
    static constexpr Handler handlers[] = {
        {"Button1Click", &TForm1::Button1Click},
        {"Label4Click", &TForm1::Label4Click},
        {"Button3Click", &TForm1::Button3Click},
        {"Button4Click", &TForm1::Button4Click},
        {"FormCreate", &TForm1::FormCreate},
    };
    // A null name, or one not in the table, gives an empty handler. The others capture this, so
    // they are valid only while the window lives at the same address.
    auto find = [this](const char *name) -> TNotifyEvent {
        if (!name)
            return {};
        for (const Handler &handler : handlers)
            if (std::strcmp(handler.name, name) == 0)
                return [this, method = handler.method](TObject *sender) { (this->*method)(sender); };
        return {};
    };
    for (const auto &control : Controls())
        control->OnClick = find(control->Design.onClick);
    OnCreate = find(Design.onCreate);
}

void TForm1::FormCreate(TObject *)
{
    // Seeds the draw at creation, so a caller that wants a fixed seed must set it afterwards, as
    // PlayJournal does.
    Randomize();
}

void TForm1::Button3Click(TObject *)
{
    ResetBoard();
    DrawExercise();
    ShowExercise();
}

void TForm1::Button4Click(TObject *)
{
    ExerciseState.Stage = 1;
    if (!aide->Checked)
        ShowMessageBox(MessageKind::Information, Messages::ClickWhereZeroIs);
    Button4->Visible = false;
}

// The left part of the axis (Label4) and the right part (Label1): the
// zero's place at stage 1, the solutions' part at stage 2.
void TForm1::Label4Click(TObject *Sender)
{
    switch (ExerciseState.Stage) {
    case 1:
        // Both halves of the axis share this handler, and a sender other than Label4 counts as the
        // right half.
        zero->Left = ZeroPlace(Sender == Label4 ? Choice::Left : Choice::Right);
        zero->Visible = true;
        ExerciseState.Stage = 2;
        CheckZeroSide(static_cast<std::uint16_t>(zero->Left.get()));
        break;
    case 2: {
        AxisSide side;
        if (Sender == Label4) {
            // The pupil's choice turns red even if it is wrong; CheckSolutionSide then replaces
            // the picture after its warning.
            Image4->Picture = Image3->Picture;
            side = LeftSide;
        } else {
            Image4->Picture = Image2->Picture;
            side = RightSide;
        }
        CheckSolutionSide(side);
        ExerciseState.Stage = 3;
        break;
    }
    default:
        // Before "Démarrer" and once the part is chosen, the axis does not react.
        break;
    }
}

void TForm1::Button1Click(TObject *Sender)
{
    // Exactly one bracket shows after these two lines, as CheckBracket needs to read the answer
    // back.
    Label2->Visible = Sender == Button1;
    Label3->Visible = !Label2->Visible;
    CheckBracket();
}
