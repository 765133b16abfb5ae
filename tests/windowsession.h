// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's window as main() starts it, without running the event loop:
// for tests that drive the real window.

#include "app/application.h"
#include "app/formwindow.h"
#include "jeu/jeu.h"

#include <QtTest>

struct WindowSession {
    WindowSession() : application(argc(), argv(), QString::fromLatin1(argv()[0]))
    {
        ExerciseState = TExerciseState{};
        application.Initialize();
        application.CreateForm(Form1);
        window = application.MainWindow();
        window->show();
        window->activateWindow();
    }
    bool ready() const { return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window); }
    QWidget *widget(const TControl *control) const { return window->widgetOf(*control); }
    // A control's centre, in window coordinates.
    QPoint centre(const TControl *control) const { return widget(control)->geometry().center(); }

    Application application;
    FormWindow *window = nullptr;

private:
    // The program as if started from its installed file, whose name gives
    // the title.
    static int &argc()
    {
        static int count = 1;
        return count;
    }
    static char **argv()
    {
        static char path[] = "/usr/games/BAVELORIN";
        static char *arguments[] = {path, nullptr};
        return arguments;
    }
};
