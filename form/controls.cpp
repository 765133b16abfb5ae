#include "form/controls.h"

TControl::TControl(const ControlSpec &spec)
    : Spec(spec)
    , Visible(*this, ControlProperty::Visible, spec.visible)
    , Left(*this, ControlProperty::Left, spec.left)
{
    Name = QString::fromUtf8(spec.name);
}

void TControl::Click()
{
    if (Visible && OnClick)
        OnClick(this);
}

void TControl::Changed(ControlProperty which)
{
    for (const Observer &observer : observers_)
        observer(*this, which);
}

TLabel::TLabel(const ControlSpec &spec)
    : TControl(spec), Caption(*this, ControlProperty::Caption, QString::fromUtf8(spec.text))
{
}

TButton::TButton(const ControlSpec &spec)
    : TControl(spec), Caption(*this, ControlProperty::Caption, QString::fromUtf8(spec.text))
{
}

TCheckBox::TCheckBox(const ControlSpec &spec)
    : TControl(spec)
    , Caption(*this, ControlProperty::Caption, QString::fromUtf8(spec.text))
    , Checked(*this, ControlProperty::Checked, false)
{
}

TImage::TImage(const ControlSpec &spec)
    : TControl(spec), Picture(*this, ControlProperty::Picture, pictureImage(spec.picture))
{
}

namespace {

std::unique_ptr<TControl> makeControl(const ControlSpec &spec)
{
    switch (spec.kind) {
    case ControlKind::Label: return std::make_unique<TLabel>(spec);
    case ControlKind::Image: return std::make_unique<TImage>(spec);
    case ControlKind::Button: return std::make_unique<TButton>(spec);
    case ControlKind::CheckBox: return std::make_unique<TCheckBox>(spec);
    }
    return nullptr;
}

} // namespace

TForm::TForm(const FormSpec &spec)
    : Spec(spec), Caption(QString::fromUtf8(spec.caption)), Icon(pictureImage(spec.icon))
{
    Name = QString::fromUtf8(spec.name);
    for (const ControlSpec &control : spec.controls)
        controls_.push_back(makeControl(control));
}

TForm::~TForm() = default;

TControl *TForm::FindControl(const QString &name) const
{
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
