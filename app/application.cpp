#include "app/application.h"

#include "app/messageboxes.h"
#include "form/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

QString programTitle(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

bool displayAvailable()
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

Application::Application(int &argc, char **argv)
    : argc_(argc), argv_(argv)
{
    Title = programTitle(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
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
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(pictureImage(Picture::ApplicationIcon))));
    InstallQtMessageBoxes(Title, [this]() -> QWidget * { return window_.get(); });
    return true;
}

void Application::adopt(TForm &form, std::function<void()> releaseForm)
{
    if (window_) {
        // Only the main window has a real window here.
        releaseForm();
        return;
    }
    window_ = std::make_unique<FormWindow>(form);
    releaseForm_ = std::move(releaseForm);
}

int Application::Run()
{
    int code = 0;
    if (window_) {
        window_->show();
        code = QApplication::exec();
    }
    release();
    return code;
}

// The window goes before its form: the widgets mirror the form's controls.
void Application::release()
{
    window_.reset();
    if (releaseForm_) {
        releaseForm_();
        releaseForm_ = {};
    }
}
