// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small window model standing in for a desktop class library: a form and
// four kinds of control, holding only the properties this program reads and
// writes, plus their starting layout. A change of a property is announced to
// every observer of the control, so a real window can mirror it; the
// exercise logic never sees a widget.

#include "form/description.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TControl;

// The properties that change while the program runs.
enum class ControlProperty { Visible, Left, Caption, Picture, Checked };

class TObject {
public:
    virtual ~TObject() = default;
    QString Name;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// A value that tells its control when it changes. Assigning one property to
// another copies the value only (an image's picture is copied, not shared).
template <typename T>
class Property {
public:
    Property(TControl &owner, ControlProperty which, T value = T{})
        : owner_(owner), which_(which), value_(std::move(value)) {}
    Property(const Property &) = delete;

    Property &operator=(const T &value);
    Property &operator=(const Property &other) { return *this = other.value_; }

    operator const T &() const { return value_; }
    const T &get() const { return value_; }

private:
    TControl &owner_;
    ControlProperty which_;
    T value_;
};

class TControl : public TObject {
public:
    using Observer = std::function<void(TControl &, ControlProperty)>;

    explicit TControl(const ControlDesign &design);
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    // Starting layout, fixed for the run.
    const ControlDesign &Design;
    ControlKind Kind() const { return Design.kind; }
    int Top() const { return Design.top; }
    int Width() const { return Design.width; }
    int Height() const { return Design.height; }

    Property<bool> Visible;
    Property<int> Left;

    TNotifyEvent OnClick;

    // What the platform does for a click: a visible control with a handler
    // calls it with itself as sender; anything else does nothing.
    void Click();

    void Observe(Observer observer) { observers_.push_back(std::move(observer)); }
    void Changed(ControlProperty which);

private:
    std::vector<Observer> observers_;
};

class TLabel : public TControl {
public:
    explicit TLabel(const ControlDesign &design);
    Property<QString> Caption;
};

class TButton : public TControl {
public:
    explicit TButton(const ControlDesign &design);
    Property<QString> Caption;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(const ControlDesign &design);
    Property<QString> Caption;
    Property<bool> Checked;   // ticked by the pupil only
};

class TImage : public TControl {
public:
    explicit TImage(const ControlDesign &design);
    Property<QImage> Picture;
};

// The form: owns its controls in creation order.
class TForm : public TObject {
public:
    explicit TForm(const FormDesign &design);
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    const FormDesign &Design;
    QString Caption;
    QImage Icon;
    TNotifyEvent OnCreate;

    const std::vector<std::unique_ptr<TControl>> &Controls() const { return controls_; }
    TControl *FindControl(const QString &name) const;

    // Runs the creation handler, as the application does once the form is built.
    void DoCreate();

private:
    std::vector<std::unique_ptr<TControl>> controls_;
};

// Whether a property keeps its value. A picture is kept only when it is the
// very same image (a copy not yet changed): any other picture is announced,
// even one with the same pixels, which costs a repaint and no pixel compare.
template <typename T>
bool sameValue(const T &a, const T &b)
{
    return a == b;
}
bool sameValue(const QImage &a, const QImage &b);

template <typename T>
Property<T> &Property<T>::operator=(const T &value)
{
    if (!sameValue(value_, value)) {
        value_ = value;
        owner_.Changed(which_);
    }
    return *this;
}
