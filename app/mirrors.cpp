#include "app/mirrors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <type_traits>

QFont controlFont(const FontSpec &font, const FormSpec &form)
{
    QFont qfont(QString::fromUtf8(font.family ? font.family : form.font.family));
    // The character height of the description is Qt's pixel size; pixels
    // here are logical ones, so the text scales with everything else.
    qfont.setPixelSize(font.height);
    qfont.setItalic(font.italic);
    return qfont;
}

namespace {

template <typename Base>
constexpr bool isButton = std::is_base_of_v<QAbstractButton, Base>;

} // namespace

template <typename Base>
Mirror<Base>::Mirror(TControl &control, const FormSpec &form, QWidget *parent, Changed changed)
    : Base(parent), control_(control), changed_(std::move(changed))
{
    const ControlSpec &spec = control.Spec;
    this->setObjectName(control.Name);
    this->setGeometry(control.Left, spec.top, spec.width, spec.height);
    this->setFont(controlFont(spec.font, form));
    this->setFocusPolicy(spec.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if constexpr (!isButton<Base>)
        this->setAutoFillBackground(spec.paint == Paint::Opaque);
    this->setVisible(control.Visible);

    // The model outlives its window: a change after the widget is gone is
    // nobody's business.
    control.Observe([self = QPointer<QWidget>(this)](TControl &, ControlProperty which) {
        if (self)
            static_cast<Mirror *>(self.data())->changedInModel(which);
    });
    if constexpr (isButton<Base>)
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { control_.Click(); });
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

// A click is the left button pressed and released on the same widget. The
// button's own handling does that for buttons and the check box.
template <typename Base>
void Mirror<Base>::mousePressEvent(QMouseEvent *event)
{
    if constexpr (isButton<Base>) {
        Base::mousePressEvent(event);
    } else {
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
        event->accept();
    }
}

template <typename Base>
void Mirror<Base>::mouseReleaseEvent(QMouseEvent *event)
{
    if constexpr (isButton<Base>) {
        Base::mouseReleaseEvent(event);
    } else {
        if (event->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            if (this->rect().contains(event->position().toPoint()))
                control_.Click();
        }
        event->accept();
    }
}

// The second press of a double-click is not a press: a quick double-click
// is one click.
template <typename Base>
void Mirror<Base>::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressed_ = false;
    event->accept();
}

template <typename Base>
void Mirror<Base>::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        this->focusNextPrevChild(true);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        this->focusNextPrevChild(false);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if constexpr (std::is_base_of_v<QPushButton, Base>) {
            if (!event->isAutoRepeat())
                this->click();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    Base::keyPressEvent(event);
}

template class Mirror<QLabel>;
template class Mirror<QWidget>;
template class Mirror<QPushButton>;
template class Mirror<QCheckBox>;

LabelMirror::LabelMirror(TLabel &label, const FormSpec &form, QWidget *parent, Changed changed)
    : Mirror(label, form, parent, std::move(changed)), label_(label)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(label.Spec.wrap == Wrap::WordWrap);
    setText(label.Caption);
    fitText();
}

void LabelMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption) {
        setText(label_.Caption);
        fitText();
    }
}

// A label that sizes itself grows right and down from its top-left corner
// to hold its text; with no text it keeps its starting size.
void LabelMirror::fitText()
{
    const ControlSpec &spec = label_.Spec;
    if (spec.sizing != Sizing::Own)
        return;
    resize(text().isEmpty() ? QSize(spec.width, spec.height) : sizeHint());
}

ImageMirror::ImageMirror(TImage &image, const FormSpec &form, QWidget *parent, Changed changed)
    : Mirror(image, form, parent, std::move(changed)), image_(image)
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
    picture_ = image_.Picture;
    painted_ = image_.Spec.paint == Paint::Transparent ? withWhiteTransparent(picture_) : picture_;
    update();
}

// The picture at its own size from the top-left corner, neither stretched
// nor centred.
void ImageMirror::paintEvent(QPaintEvent *)
{
    if (painted_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, painted_);
}

ButtonMirror::ButtonMirror(TButton &button, const FormSpec &form, QWidget *parent, Changed changed)
    : Mirror(button, form, parent, std::move(changed)), button_(button)
{
    setAutoDefault(false);
    setText(button.Caption);
}

void ButtonMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption)
        setText(button_.Caption);
}

CheckBoxMirror::CheckBoxMirror(TCheckBox &box, const FormSpec &form, QWidget *parent, Changed changed)
    : Mirror(box, form, parent, std::move(changed)), box_(box)
{
    setText(box.Caption);
    setChecked(box.Checked);
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { box_.Checked = checked; });
}

void CheckBoxMirror::follow(ControlProperty which)
{
    if (which == ControlProperty::Caption)
        setText(box_.Caption);
    else if (which == ControlProperty::Checked)
        setChecked(box_.Checked);
}

QWidget *makeMirror(TControl &control, const FormSpec &form, QWidget *parent, std::function<void()> changed)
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
