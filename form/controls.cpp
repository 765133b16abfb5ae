// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

// Builds a form and its controls from their designs, then carries clicks to handlers and property
// changes to observers. Assigning a different value to a property ends in Changed, which calls the
// observers before the assignment returns. Designs are kept by reference, so they must outlive the
// objects built from them.
TControl::TControl(const ControlDesign &design)
    : Design(design)
    , Visible(*this, ControlProperty::Visible, design.visible)
    , Left(*this, ControlProperty::Left, design.left)
{
    Name = design.name;
}

void TControl::Click()
{
    if (Visible && OnClick)
        OnClick(this);
}

void TControl::Changed(ControlProperty which)
{
    // Observers run in the order they were added; one that adds another to this same control would
    // invalidate the loop.
    for (const Observer &observer : observers_)
        observer(*this, which);
}

// A null design text becomes an empty caption, since a std::string cannot be built from null.
TTextControl::TTextControl(const ControlDesign &design)
    : TControl(design), Caption(*this, ControlProperty::Caption, design.text ? design.text : "")
{
}

TCheckBox::TCheckBox(const ControlDesign &design)
    : TTextControl(design), Checked(*this, ControlProperty::Checked, false)
{
}

TImage::TImage(const ControlDesign &design)
    : TControl(design), Picture(*this, ControlProperty::Picture, design.picture)
{
}

namespace {

std::unique_ptr<TControl> makeControl(const ControlDesign &design)
{
    switch (design.kind) {
    case ControlKind::Label: return std::make_unique<TLabel>(design);
    case ControlKind::Image: return std::make_unique<TImage>(design);
    case ControlKind::Button: return std::make_unique<TButton>(design);
    case ControlKind::CheckBox: return std::make_unique<TCheckBox>(design);
    }
    return nullptr;
}

} // namespace

TForm::TForm(const FormDesign &design)
    : Design(design), Caption(design.caption), Icon(design.icon)
{
    Name = design.name;
    for (const ControlDesign &control : design.controls)
        controls_.push_back(makeControl(control));
}

TForm::~TForm() = default;

TControl *TForm::FindControl(std::string_view name) const
{
    // The match is exact and the first in creation order wins.
    for (const auto &control : controls_)
        if (control->Name == name)
            return control.get();
    return nullptr;
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}
