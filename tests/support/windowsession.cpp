// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowsession.h"

#include "formtable.h"
#include "support/program.h"

#include "qtcore.h"

#include <QtTest>

// Starts the program's window for a test and delivers mouse and key input to it, either to a
// chosen widget or through the native window, where Qt does the routing.
WindowSession::WindowSession()
    : application(InstalledProgram::argc(), InstalledProgram::argv(), InstalledProgram::file())
{
    // The exercise state is global and outlives a session, so it is reset before the form is
    // created.
    ExerciseState = TExerciseState{};
    initialized = application.Initialize();
    application.CreateForm(Form1);
    window = application.MainWindow();
    window->show();
}

bool WindowSession::shown() const
{
    return initialized && QTest::qWaitForWindowExposed(window, kWindowSystemWait);
}

bool WindowSession::ready()
{
    window->activateWindow();
    // The two waits run in turn, so this can take up to twice kWindowSystemWait; a failed
    // Initialize returns false without waiting.
    return shown() && QTest::qWaitForWindowActive(window, kWindowSystemWait);
}

QPoint centreOf(const TControl *control)
{
    const FormRow *row = formRow(toQString(control->Name));
    // Left comes from the live control because the zero marker moves; the rest comes from the
    // table.
    return QRect(control->Left, row->top, row->width, row->height).center();
}

QWidget *clickAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = window->childAt(point);
    // childAt gives null where no child lies, so the window itself takes the click.
    if (!target)
        target = window;
    QTest::mouseClick(target, button, {}, target->mapFrom(window, point));
    return target;
}

void clickOnScreen(QWidget *window, QPoint point)
{
    // Qt picks the receiving widget here, whereas clickAt finds it with childAt.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

void keyOnScreen(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}
