#include "form/controls.h"

#include <QColorSpace>

#include <cstring>

// QImage::operator== looks every pixel of an indexed picture up through
// pixelIndex(), so that putting the other red part on the axis (two 601 x 17
// pictures) cost more than all the rest of an exercise. Rows with the same
// bytes under the same colour table hold the same colours: only rows whose
// bytes differ are compared colour by colour, as QImage does.
bool sameValue(const QImage &a, const QImage &b)
{
    const QImage::Format format = a.format();
    const bool indexed = format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
    if (!indexed || a.cacheKey() == b.cacheKey() || b.format() != format || a.size() != b.size()
        || a.colorSpace() != b.colorSpace() || a.colorTable() != b.colorTable())
        return a == b;
    const std::size_t bytes = (std::size_t(a.width()) * std::size_t(a.depth()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    }
    return true;
}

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
