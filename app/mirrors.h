// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The widgets that stand for the model's controls on screen, one class per
// kind of control. Each is built from its control's starting layout, then
// follows the control's property changes; a click on it goes back to the
// control, which runs its handler. No mirror knows which control it shows.

#include "controls.h"
#include "pictures.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The font a control's description asks for; no family means the window's.
QFont controlFont(const FontDesign &font, const FormDesign &form);

// What all four kinds share: the control's place, font and visibility, its
// Left as it moves, and a word to the window after every change followed
// (the narrator gives screen readers its words). Assistive technology knows a mirror by
// this class, the one being built when Qt first asks about it.
template <typename Base>
class Mirror : public Base {
public:
    using Changed = std::function<void()>;

    Mirror(TControl &control, const FormDesign &form, QWidget *parent, Changed changed);

    TControl &control() const { return control_; }

protected:
    // A change of one of the kind's own properties.
    virtual void follow(ControlProperty) {}

private:
    void changedInModel(ControlProperty which);

    TControl &control_;
    Changed changed_;
};

// A label or an image, which the toolkit gives no click of its own: the
// left button pressed and released on it is a click, and a double-click is
// one click. It fills its background where the description says opaque.
template <typename Base>
class PlainMirror : public Mirror<Base> {
public:
    PlainMirror(TControl &control, const FormDesign &form, QWidget *parent, typename Mirror<Base>::Changed changed);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;   // the left button went down on this widget
};

// A label that sizes itself and is hidden from the start takes its size when
// it first shows, or when fitWaiting() is called: the window's first frame
// waits for no font that only hidden text uses.
class LabelMirror : public PlainMirror<QLabel> {
public:
    LabelMirror(TLabel &label, const FormDesign &form, QWidget *parent, Changed changed);

    void setVisible(bool visible) override;
    void fitWaiting();

protected:
    void follow(ControlProperty which) override;

private:
    void fitText();
    QSize textExtent() const;
    TLabel &label_;
    bool waiting_ = false;   // hidden since built, not yet sized to its text
};

class ImageMirror : public PlainMirror<QWidget> {
public:
    ImageMirror(TImage &image, const FormDesign &form, QWidget *parent, Changed changed);

    // Which picture the model holds, and that picture as it is painted,
    // drawn for the screen's pixel ratio.
    PictureId picture() const { return picture_; }
    const QImage &painted() const;

protected:
    void follow(ControlProperty which) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void takePicture();
    TImage &image_;
    PictureId picture_ = PictureId::None;
    mutable QImage painted_;   // drawn when first painted or asked for
};

// A push button: Enter presses it as Space does.
class ButtonMirror : public Mirror<QPushButton> {
public:
    ButtonMirror(TButton &button, const FormDesign &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TButton &button_;
};

class CheckBoxMirror : public Mirror<QCheckBox> {
public:
    CheckBoxMirror(TCheckBox &box, const FormDesign &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;
    bool hitButton(const QPoint &pos) const override;

private:
    TCheckBox &box_;
};

// The widget of one control, of the class its kind calls for.
QWidget *makeMirror(TControl &control, const FormDesign &form, QWidget *parent, std::function<void()> changed);
