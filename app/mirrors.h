// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The widgets that stand for the model's controls on screen, one class per
// kind of control. Each is built from its control's starting layout, then
// follows the control's property changes; a click on it goes back to the
// control, which runs its handler. No mirror knows which control it shows.

#include "form/controls.h"
#include "form/speech.h"

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The font a control's description asks for; no family means the window's.
QFont controlFont(const FontDesign &font, const FormDesign &form);

// A window's or the program's icon from its picture, white transparent; one
// of the fixed pictures is drawn at each size asked for, sharp.
QIcon pictureIcon(const QImage &picture);

// What all four kinds share: the control's place, font and visibility, its
// Left as it moves, clicks handed back to the control, arrow keys moving the
// focus, what screen readers are told of it, and a word to the window after
// every change followed.
template <typename Base>
class Mirror : public Base {
public:
    using Changed = std::function<void()>;

    Mirror(TControl &control, const FormDesign &form, QWidget *parent, Changed changed);

    TControl &control() const { return control_; }

protected:
    // A change of one of the kind's own properties.
    virtual void follow(ControlProperty) {}

    // What the kind's content says where the description gives no words:
    // an image, its picture's. Qt reads a text off the widget by itself.
    virtual Words contentWords() const { return {}; }

    // Gives screen readers the control's name and description for what it
    // shows now and where it stands; Qt tells them of each change.
    void speak();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changedInModel(ControlProperty which);

    TControl &control_;
    Changed changed_;
    bool pressed_ = false;   // the left button went down on this widget
};

class LabelMirror : public Mirror<QLabel> {
public:
    LabelMirror(TLabel &label, const FormDesign &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;

private:
    void fitText();
    TLabel &label_;
};

class ImageMirror : public Mirror<QWidget> {
public:
    ImageMirror(TImage &image, const FormDesign &form, QWidget *parent, Changed changed);

    // The picture as the model holds it, one pixel per design pixel; which
    // of the fixed pictures that is (Picture::None for any other); and the
    // picture as it is painted, drawn for the screen's pixel ratio.
    const QImage &picture() const { return picture_; }
    Picture design() const { return design_; }
    const QImage &painted() const { return painted_; }

protected:
    void follow(ControlProperty which) override;
    Words contentWords() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void takePicture();
    void drawForScreen();
    TImage &image_;
    QImage picture_;
    Picture design_ = Picture::None;
    QImage painted_;
};

class ButtonMirror : public Mirror<QPushButton> {
public:
    ButtonMirror(TButton &button, const FormDesign &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;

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
