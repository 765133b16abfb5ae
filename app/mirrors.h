#pragma once

// The widgets that stand for the model's controls on screen, one class per
// kind of control. Each is built from its control's starting layout, then
// follows the control's property changes; a click on it goes back to the
// control, which runs its handler. No mirror knows which control it shows.

#include "form/controls.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The font a control's description asks for; no family means the window's.
QFont controlFont(const FontSpec &font, const FormSpec &form);

// What all four kinds share: the control's place, font and visibility, its
// Left as it moves, clicks handed back to the control, arrow keys moving the
// focus, and a word to the window after every change followed.
template <typename Base>
class Mirror : public Base {
public:
    using Changed = std::function<void()>;

    Mirror(TControl &control, const FormSpec &form, QWidget *parent, Changed changed);

    TControl &control() const { return control_; }

protected:
    // A change of one of the kind's own properties.
    virtual void follow(ControlProperty) {}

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
    LabelMirror(TLabel &label, const FormSpec &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;

private:
    void fitText();
    TLabel &label_;
};

class ImageMirror : public Mirror<QWidget> {
public:
    ImageMirror(TImage &image, const FormSpec &form, QWidget *parent, Changed changed);

    // The picture as the model holds it, and as it is painted.
    const QImage &picture() const { return picture_; }
    const QImage &painted() const { return painted_; }

protected:
    void follow(ControlProperty which) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void takePicture();
    TImage &image_;
    QImage picture_;
    QImage painted_;
};

class ButtonMirror : public Mirror<QPushButton> {
public:
    ButtonMirror(TButton &button, const FormSpec &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;

private:
    TButton &button_;
};

class CheckBoxMirror : public Mirror<QCheckBox> {
public:
    CheckBoxMirror(TCheckBox &box, const FormSpec &form, QWidget *parent, Changed changed);

protected:
    void follow(ControlProperty which) override;

private:
    TCheckBox &box_;
};

// The widget of one control, of the class its kind calls for.
QWidget *makeMirror(TControl &control, const FormSpec &form, QWidget *parent, std::function<void()> changed);
