// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's application object: it opens the toolkit, creates the main
// window from its form, and runs until that window is closed.

#include "formwindow.h"
#include "jeu.h"

#include <QString>

#include <memory>

class QApplication;

// The title of a program from its file's path: the name after the last '/',
// up to its first '.', with only its first letter kept in capitals.
QString programTitle(const QString &path);

// The path of the running program's own file as the system knows it,
// whatever name its launcher passed in argv[0]; empty where the system
// cannot tell.
QString runningProgramFile();

class Application {
public:
    // The title is that of the running program's file (argv[0] only where
    // the system cannot tell), or of programFile, the file a test stands for.
    Application(int &argc, char **argv);
    Application(int &argc, char **argv, const QString &programFile);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Opens the toolkit (unless a QApplication exists already), with none
    // of the command line's arguments, and installs the message boxes. With
    // no display named, false after one line on stderr; with a display Qt
    // cannot open, that line and exit code 1.
    bool Initialize();

    // Creates the main window's model in the reference, runs its creation
    // handler, then builds its window, and sets the program's icon. The
    // program has this one window.
    void CreateForm(TForm1 *&reference);

    // Shows the main window and runs until it is closed; then releases the
    // window and its form. Returns the event loop's exit code.
    int Run();

    FormWindow *MainWindow() const { return window_.get(); }

    QString Title;

private:
    void release();

    int &argc_;
    char **argv_;
    // What Qt is given of the command line; it keeps both for its life.
    int toolkitArgc_ = 0;
    char *toolkitArgv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> toolkit_;
    TForm1 **form_ = nullptr;   // the reference CreateForm filled
    std::unique_ptr<FormWindow> window_;
};
