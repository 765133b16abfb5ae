// SPDX-License-Identifier: GPL-3.0-or-later
#include "mirrors.h"

#include "qtcore.h"
#include "screenreadertext.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace {

// The free fonts that stand in for the described ones where those are not
// installed, as Debian's fonts-comic-neue and fonts-liberation2 have them.
// Asked for by their own names: asking for a missing family has the font
// configuration resolve its alias, which costs the start a good part of
// its text.
struct StandIn {
    const char *named;
    const char *standIn;
};
constexpr StandIn standIns[] = {
    {"Comic Sans MS", "Comic Neue"},
    {"Times New Roman", "Liberation Serif"},
};

QString installedFamily(const char *family)
{
    static const QStringList installed = QFontDatabase::families();
    const QString named = toQString(family);
    if (installed.contains(named, Qt::CaseInsensitive))
        return named;
    for (const StandIn &each : standIns)
        if (named == QLatin1String(each.named) && installed.contains(QLatin1String(each.standIn), Qt::CaseInsensitive))
            return QLatin1String(each.standIn);
    return named;
}

} // namespace

QFont controlFont(const FontDesign &font, const FormDesign &form)
{
    QFont qfont(installedFamily(font.family ? font.family : form.font.family));
    // The character height of the description is Qt's pixel size; pixels
    // here are logical ones, so the text scales with everything else.
    qfont.setPixelSize(font.height);
    qfont.setItalic(font.italic);
    return qfont;
}

template <typename Base>
Mirror<Base>::Mirror(TControl &control, const FormDesign &form, QWidget *parent, Changed changed)
    : Base(parent), control_(control), changed_(std::move(changed))
{
    const ControlDesign &design = control.Design;
    this->setObjectName(toQString(control.Name));
    this->setGeometry(control.Left, design.top, design.width, design.height);
    this->setFont(controlFont(design.font, form));
    this->setFocusPolicy(design.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    this->setVisible(control.Visible);

    // The model outlives its window: a change after the widget is gone is
    // nobody's business.
    control.Observe([self = QPointer<QWidget>(this)](TControl &, ControlProperty which) {
        if (self)
            static_cast<Mirror *>(self.data())->changedInModel(which);
    });
}

template <typename Base>
void Mirror<Base>::changedInModel(ControlProperty which)
{
    switch (which) {
    case ControlProperty::Visible:
        if (!control_.Visible) {
            // A control that hides itself takes the focus with it: the window
            // keeps it, so that no other control is pressed by the next key.
            QWidget *window = this->window();
            if (window != this && window->focusWidget() == this) {
                this->clearFocus();
                window->setFocus(Qt::OtherFocusReason);
            }
        }
        this->setVisible(control_.Visible);
        break;
    case ControlProperty::Left:
        this->move(control_.Left, this->y());
        break;
    default:
        follow(which);
        break;
    }
    if (changed_)
        changed_();
}

template class Mirror<QLabel>;
template class Mirror<QWidget>;
template class Mirror<QPushButton>;
template class Mirror<QCheckBox>;

template <typename Base>
PlainMirror<Base>::PlainMirror(TControl &control, const FormDesign &form, QWidget *parent,
                               typename Mirror<Base>::Changed changed)
    : Mirror<Base>(control, form, parent, std::move(changed))
{
    this->setAutoFillBackground(control.Design.paint == Paint::Opaque);
}

template <typename Base>
void PlainMirror<Base>::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

template <typename Base>
void PlainMirror<Base>::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (this->rect().contains(event->position().toPoint()))
            this->control().Click();
    }
    event->accept();
}

// The second press of a double-click is not a press. A button or the check
// box takes it as a press, as the platform's own do: a double-click is two
// clicks there.
template <typename Base>
void PlainMirror<Base>::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressed_ = false;
    event->accept();
}

template class PlainMirror<QLabel>;
template class PlainMirror<QWidget>;

LabelMirror::LabelMirror(TLabel &label, const FormDesign &form, QWidget *parent, Changed changed)
    : PlainMirror(label, form, parent, std::move(changed)), label_(label)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(label.Design.wrap == Wrap::WordWrap);
    setText(toQString(label.Caption));
    if (isHidden())
        waiting_ = label.Design.sizing == Sizing::Own;
    else
        fitText();
}

void LabelMirror::setVisible(bool visible)
{
    if (visible)
        fitWaiting();
    PlainMirror::setVisible(visible);
}

void LabelMirror::fitWaiting()
{
    if (waiting_)
        fitText();
}

void LabelMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption) {
        setText(toQString(label_.Caption));
        fitText();
    }
}

// A label that sizes itself grows right and down from its top-left corner
// to hold its text; with no text it keeps its starting size.
void LabelMirror::fitText()
{
    waiting_ = false;
    const ControlDesign &design = label_.Design;
    if (design.sizing != Sizing::Own)
        return;
    if (text().isEmpty())
        resize(design.width, design.height);
    else
        resize(textExtent());
}

// What QLabel hints for plain text on one line, with neither margin nor
// frame: the text's extent within 2000 pixels. QLabel works out its hints
// from three layouts of the text; one is enough here.
QSize LabelMirror::textExtent() const
{
    if (wordWrap() || margin() != 0 || frameWidth() != 0 || textFormat() != Qt::PlainText)
        return sizeHint();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(align) | Qt::TextExpandTabs, text()).size().expandedTo(minimumSize());
}

ImageMirror::ImageMirror(TImage &image, const FormDesign &form, QWidget *parent, Changed changed)
    : PlainMirror(image, form, parent, std::move(changed)), image_(image)
{
    takePicture();
}

void ImageMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Picture)
        takePicture();
}

void ImageMirror::takePicture()
{
    const bool hadPicture = picture_ != PictureId::None;
    picture_ = image_.Picture;
    painted_ = QImage();
    if (hadPicture == (picture_ == PictureId::None)) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

// Drawn for the screen's pixel ratio, again whenever the window went to a
// screen of another ratio; with white transparent where the description
// says the image paints nothing where it has no ink.
const QImage &ImageMirror::painted() const
{
    const qreal ratio = devicePixelRatioF();
    if (picture_ != PictureId::None && (painted_.isNull() || painted_.devicePixelRatio() != ratio)) {
        const Bitmap drawn = pictureImage(picture_, ratio);
        painted_ = image_.Design.paint == Paint::Transparent ? toPaintedQImage(drawn) : toQImage(drawn);
    }
    return painted_;
}

// The picture at its own size from the top-left corner, neither stretched
// nor centred.
void ImageMirror::paintEvent(QPaintEvent *)
{
    const QImage &image = painted();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

ButtonMirror::ButtonMirror(TButton &button, const FormDesign &form, QWidget *parent, Changed changed)
    : Mirror(button, form, parent, std::move(changed)), button_(button)
{
    setAutoDefault(false);
    setText(toQString(button.Caption));
    connect(this, &QAbstractButton::clicked, this, [this] { button_.Click(); });
}

void ButtonMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption)
        setText(toQString(button_.Caption));
}

void ButtonMirror::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

CheckBoxMirror::CheckBoxMirror(TCheckBox &box, const FormDesign &form, QWidget *parent, Changed changed)
    : Mirror(box, form, parent, std::move(changed)), box_(box)
{
    setText(toQString(box.Caption));
    setChecked(box.Checked);
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { box_.Checked = checked; });
    connect(this, &QAbstractButton::clicked, this, [this] { box_.Click(); });
}

void CheckBoxMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption)
        setText(toQString(box_.Caption));
    else if (which == ControlProperty::Checked)
        setChecked(box_.Checked);
}

// The whole rectangle of the check box takes the click, not only its mark
// and its caption.
bool CheckBoxMirror::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

QWidget *makeMirror(TControl &control, const FormDesign &form, QWidget *parent, std::function<void()> changed)
{
    switch (control.Kind()) {
    case ControlKind::Label:
        return new LabelMirror(static_cast<TLabel &>(control), form, parent, std::move(changed));
    case ControlKind::Image:
        return new ImageMirror(static_cast<TImage &>(control), form, parent, std::move(changed));
    case ControlKind::Button:
        return new ButtonMirror(static_cast<TButton &>(control), form, parent, std::move(changed));
    case ControlKind::CheckBox:
        return new CheckBoxMirror(static_cast<TCheckBox &>(control), form, parent, std::move(changed));
    }
    return nullptr;
}
