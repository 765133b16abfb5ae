// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's window as main() starts it, without running the event loop,
// for the tests that drive the real window; and the ways the pupil's mouse
// and keys reach it.

#include "application.h"
#include "formwindow.h"
#include "jeu.h"

#include <QPoint>

// The installed program's application, its toolkit opened, Form1 created
// and its window shown, over a fresh exercise.
// How long a test waits for the window system (a window shown, activated,
// framed or moved by its manager): the wait ends as soon as it is done, and
// a busy machine may take seconds.
inline constexpr int kWindowSystemWait = 30000;   // ms

struct WindowSession {
    WindowSession();
    // The toolkit opened and the window exposed.
    bool shown() const;
    // Shown, and made the active window, as the keys need.
    bool ready();
    QWidget *widget(const TControl *control) const { return window->widgetOf(*control); }

    Application application;
    bool initialized = false;
    FormWindow *window = nullptr;
};

// The middle of a control's place as the table gives it (the zero marker's
// at its Left), in window coordinates.
QPoint centreOf(const TControl *control);

// Presses and releases a mouse button at a point of the window, on the
// widget that lies there, as Qt routes a real click; that widget.
QWidget *clickAt(QWidget *window, QPoint point, Qt::MouseButton button = Qt::LeftButton);

// A left click at a point of the window handed to the window system, as an
// X server hands it to Qt.
void clickOnScreen(QWidget *window, QPoint point);

// A key pressed and released through the window system.
void keyOnScreen(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
