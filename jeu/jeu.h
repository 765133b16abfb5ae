// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exercise window: its twenty controls, its five handlers, and the
// exercise they drive.

#include "controls.h"
#include "description.h"
#include "exercise.h"

class TForm1 : public TForm {
public:
    explicit TForm1(const FormDesign &design = mainFormDescription());

    TLabel *proposition = nullptr;
    TImage *Image1 = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TImage *Image4 = nullptr;
    TButton *Button1 = nullptr;
    TButton *Button2 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label4 = nullptr;
    TButton *Button3 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *zero = nullptr;
    TImage *Image5 = nullptr;
    TImage *Image6 = nullptr;
    TImage *Image7 = nullptr;
    TImage *Image8 = nullptr;
    TButton *Button4 = nullptr;
    TCheckBox *aide = nullptr;

    void Button1Click(TObject *Sender);
    void Label4Click(TObject *Sender);
    void Button3Click(TObject *Sender);
    void Button4Click(TObject *Sender);
    void FormCreate(TObject *Sender);

private:
    template <typename T>
    void bind(T *&member, const char *name);
    void connectHandlers();
};

// The main window, set when the application creates it.
extern TForm1 *Form1;

// Builds the window from its description, stores it in the reference and
// runs its creation handler.
template <typename T>
void CreateForm(T *&reference)
{
    reference = new T();
    reference->DoCreate();
}
