// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small window model standing in for a desktop class library: a form and
// four kinds of control, holding only the properties this program reads and
// writes, plus their starting layout. A change of a property is announced to
// every observer of the control, so a real window can mirror it; the
// exercise logic never sees a widget.

#include "description.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControl;

// The properties that change while the program runs.
enum class ControlProperty { Visible, Left, Caption, Picture, Checked };

class TObject {
public:
    virtual ~TObject() = default;
    std::string Name;   // UTF-8
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// A value that tells its control when it changes, and only then. Assigning
// one property to another copies the value only.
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

// A control that shows a text: a label, a button or the check box.
class TTextControl : public TControl {
public:
    explicit TTextControl(const ControlDesign &design);
    Property<std::string> Caption;   // UTF-8
};

class TLabel : public TTextControl {
public:
    using TTextControl::TTextControl;
};

class TButton : public TTextControl {
public:
    using TTextControl::TTextControl;
};

class TCheckBox : public TTextControl {
public:
    explicit TCheckBox(const ControlDesign &design);
    Property<bool> Checked;   // ticked by the pupil only
};

class TImage : public TControl {
public:
    explicit TImage(const ControlDesign &design);
    Property<PictureId> Picture;   // which picture; the window draws it
};

// The form: owns its controls in creation order.
class TForm : public TObject {
public:
    explicit TForm(const FormDesign &design);
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    const FormDesign &Design;
    std::string Caption;
    PictureId Icon;
    TNotifyEvent OnCreate;

    const std::vector<std::unique_ptr<TControl>> &Controls() const { return controls_; }
    TControl *FindControl(std::string_view name) const;

    // Runs the creation handler, as the application does once the form is built.
    void DoCreate();

private:
    std::vector<std::unique_ptr<TControl>> controls_;
};

template <typename T>
Property<T> &Property<T>::operator=(const T &value)
{
    if (!(value_ == value)) {
        value_ = value;
        owner_.Changed(which_);
    }
    return *this;
}
