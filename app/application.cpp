// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/messageboxes.h"
#include "app/mirrors.h"
#include "form/pictures.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

QString programTitle(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString runningProgramFile()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

namespace {

// The running program's file; the name its launcher gave only where the
// system cannot tell.
QString ownFile(int argc, char **argv)
{
    const QString own = runningProgramFile();
    if (own.isEmpty() && argc > 0 && argv[0])
        return QString::fromLocal8Bit(argv[0]);
    return own;
}

} // namespace

namespace {

// Qt has somewhere to show a window: an X or Wayland display, or a platform
// named in QT_QPA_PLATFORM.
bool displayAvailable()
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

Application::Application(int &argc, char **argv)
    : Application(argc, argv, ownFile(argc, argv))
{
}

Application::Application(int &argc, char **argv, const QString &programFile)
    : argc_(argc), argv_(argv)
{
    Title = programTitle(programFile);
}

Application::~Application()
{
    release();
    InstallMessageBoxes({});
    toolkit_.reset();
}

bool Application::Initialize()
{
    if (!QCoreApplication::instance()) {
        if (!displayAvailable()) {
            std::fprintf(stderr, "BAVELORIN: no display to show the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset)\n");
            return false;
        }
        toolkit_ = std::make_unique<QApplication>(argc_, argv_);
    }
    // No application display name: Qt would add it to every window caption.
    // The desktop entry's id lets a Wayland compositor, or a dock, match
    // the window with the installed entry and its icons.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.bavelorin.Bavelorin"));
    QApplication::setWindowIcon(pictureIcon(pictureImage(Picture::ApplicationIcon)));
    InstallQtMessageBoxes(Title, [this]() -> QWidget * { return MainWindow(); });
    return true;
}

void Application::adopt(TForm &form, std::function<void()> releaseForm)
{
    windows_.push_back(std::make_unique<FormWindow>(form));
    releaseForms_.push_back(std::move(releaseForm));
}

int Application::Run()
{
    int code = 0;
    if (FormWindow *main = MainWindow()) {
        main->show();
        code = QApplication::exec();
    }
    release();
    return code;
}

// Each window goes before its form, whose controls it mirrors; the last
// created goes first.
void Application::release()
{
    windows_.clear();
    while (!releaseForms_.empty()) {
        releaseForms_.back()();
        releaseForms_.pop_back();
    }
}
