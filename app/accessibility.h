// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology is told of a form window: what each widget is
// (a frame, a graphic, a button a screen reader can press), and, in the
// core's words, each control's name and description and the changes a
// screen reader speaks unasked.
// While a modal box is open no accessibility action reaches the window.

#include "controls.h"
#include "screenreadertext.h"

#include <QAccessible>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Makes Qt ask this program first for the accessible interface of its
// windows and mirrors. Qt forgets it with its application object: a window
// installs it as it is built, before any of its widgets is told about.
void installAccessibility();

// Keeps Qt's accessibility on wherever an accessibility bus runs, whatever
// the desktop's switch said at start, so that a screen reader started later
// hears the program. To be called before the application object exists.
void keepAccessibilityOn();

// Whether a modal box other than the widget's own window is open: the
// widget then takes no click, key or accessibility action.
bool blockedByModal(const QWidget *widget);

// Gives each mirror the name and description the core says, and tells
// screen readers of one form window what changed, without their user
// moving the focus: the core's news. What changed
// during a step of the program is told once the step is over, or before a
// message box opens over the window, whichever comes first; Orca speaks it
// as a notification. With no assistive technology connected it tells
// nothing and keeps no account of what shows; it takes stock when one
// connects.
class Narrator : private QAccessible::ActivationObserver {
public:
    // `window` holds the form's mirrors; `widgetOf` finds a control's.
    Narrator(TForm &form, QWidget *window, std::function<QWidget *(const TControl &)> widgetOf);
    ~Narrator() override;
    Narrator(const Narrator &) = delete;
    Narrator &operator=(const Narrator &) = delete;

    // Tells now whatever is waiting to be told.
    void tellNow();

private:
    void accessibilityActiveChanged(bool active) override;
    void changed(const TControl &control);
    void speak(const TControl &control);
    void say(const QString &text);

    TForm &form_;
    std::function<QWidget *(const TControl &)> widgetOf_;
    QWidget *voice_;                 // the notification object, owned by the window
    ReaderNews news_;
    bool tellPosted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>();   // for the model's observers
};
