// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's window as main() starts it, without running the event loop:
// for tests that drive the real window.

#include "formtable.h"

#include "application.h"
#include "formwindow.h"
#include "jeu.h"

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
    // The middle of a control's place as the table gives it (the zero
    // marker's at its Left), in window coordinates.
    QPoint centre(const TControl *control) const
    {
        const FormRow *row = formRow(control->Name);
        return QRect(control->Left, row->top, row->width, row->height).center();
    }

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
