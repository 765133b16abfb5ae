// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mirrors.h"

#include "app/accessibility.h"

#include <QAccessible>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <type_traits>

QFont controlFont(const FontDesign &font, const FormDesign &form)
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

// Draws a picture at the size asked for, from its tables: at any size, and
// only once asked, as a window system or a dock asks for each size it shows.
// Every mode and state looks the same: these are window icons.
class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(Picture design, int side) : design_(design), side_(side) {}

    QIconEngine *clone() const override { return new PictureIconEngine(design_, side_); }
    QString key() const override { return QStringLiteral("BavelorinPicture"); }
    bool isNull() override { return design_ == Picture::None; }

    // The sizes the installed icons come in: the design size and its
    // enlargements for 1.5, 2, 4 and 8 device pixels to the pixel.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (qreal ratio : {1.0, 1.5, 2.0, 4.0, 8.0}) {
            const int side = int(std::lround(side_ * ratio));
            sizes << QSize(side, side);
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        QImage image = withWhiteTransparent(pictureImage(design_, qreal(side) / side_));
        image.setDevicePixelRatio(1.0);   // QIcon tags the ratio it was asked for
        return QPixmap::fromImage(image);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

private:
    Picture design_;
    int side_;   // of the square picture at ratio 1
};

} // namespace

QIcon pictureIcon(const QImage &picture)
{
    const Picture design = identifyPicture(picture);
    if (design != Picture::None && picture.width() == picture.height())
        return QIcon(new PictureIconEngine(design, picture.width()));
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(withWhiteTransparent(picture)));
}

template <typename Base>
Mirror<Base>::Mirror(TControl &control, const FormDesign &form, QWidget *parent, Changed changed)
    : Base(parent), control_(control), changed_(std::move(changed))
{
    const ControlDesign &design = control.Design;
    this->setObjectName(control.Name);
    this->setGeometry(control.Left, design.top, design.width, design.height);
    this->setFont(controlFont(design.font, form));
    this->setFocusPolicy(design.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if constexpr (!isButton<Base>)
        this->setAutoFillBackground(design.paint == Paint::Opaque);
    this->setVisible(control.Visible);
    speak();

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
        speak();
        break;
    default:
        follow(which);
        break;
    }
    if (changed_)
        changed_();
}

template <typename Base>
void Mirror<Base>::speak()
{
    const ControlDesign &design = control_.Design;
    const Words content = contentWords();
    const QString name = design.accessibleName ? QString::fromUtf8(design.accessibleName) : content.name;
    QString description = placedDescription(design, control_.Left);
    if (description.isEmpty())
        description = content.description;
    // Qt tells assistive technology of every call, change or not.
    if (this->accessibleName() != name)
        this->setAccessibleName(name);
    if (this->accessibleDescription() != description)
        this->setAccessibleDescription(description);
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

// On a label or an image the second press of a double-click is not a press:
// a quick double-click is one click. A button or the check box takes it as
// a press, as the platform's own do: a double-click is two clicks there.
template <typename Base>
void Mirror<Base>::mouseDoubleClickEvent(QMouseEvent *event)
{
    if constexpr (isButton<Base>) {
        Base::mouseDoubleClickEvent(event);
    } else {
        pressed_ = false;
        event->accept();
    }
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

LabelMirror::LabelMirror(TLabel &label, const FormDesign &form, QWidget *parent, Changed changed)
    : Mirror(label, form, parent, std::move(changed)), label_(label)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(label.Design.wrap == Wrap::WordWrap);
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
    const ControlDesign &design = label_.Design;
    if (design.sizing != Sizing::Own)
        return;
    resize(text().isEmpty() ? QSize(design.width, design.height) : sizeHint());
}

ImageMirror::ImageMirror(TImage &image, const FormDesign &form, QWidget *parent, Changed changed)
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
    const bool hadPicture = !picture_.isNull();
    picture_ = image_.Picture;
    design_ = identifyPicture(picture_);
    drawForScreen();
    speak();
    if (hadPicture == picture_.isNull()) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

Words ImageMirror::contentWords() const
{
    return pictureWords(design_);
}

// One of the fixed pictures is drawn again for the screen's pixel ratio;
// any other picture, and any picture at ratio 1, is painted as the model
// holds it.
void ImageMirror::drawForScreen()
{
    const qreal ratio = devicePixelRatioF();
    const QImage source = design_ != Picture::None && ratio != 1.0 ? pictureImage(design_, ratio) : picture_;
    painted_ = image_.Design.paint == Paint::Transparent ? withWhiteTransparent(source) : source;
}

// The picture at its own size from the top-left corner, neither stretched
// nor centred; drawn again first if the window went to a screen of another
// pixel ratio.
void ImageMirror::paintEvent(QPaintEvent *)
{
    if (painted_.isNull())
        return;
    if (design_ != Picture::None && painted_.devicePixelRatio() != devicePixelRatioF())
        drawForScreen();
    QPainter painter(this);
    painter.drawImage(0, 0, painted_);
}

ButtonMirror::ButtonMirror(TButton &button, const FormDesign &form, QWidget *parent, Changed changed)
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

CheckBoxMirror::CheckBoxMirror(TCheckBox &box, const FormDesign &form, QWidget *parent, Changed changed)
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

// The whole rectangle of the check box takes the click, not only its mark
// and its caption.
bool CheckBoxMirror::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

QWidget *makeMirror(TControl &control, const FormDesign &form, QWidget *parent, std::function<void()> changed)
{
    installAccessibility();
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
