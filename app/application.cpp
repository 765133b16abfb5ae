// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "accessibility.h"
#include "messageboxes.h"
#include "pictureicon.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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

// What Qt says while it opens its platform is kept back. Should the platform
// fail to open, Qt's fatal message ends the program: in its place goes one
// line with the display asked for and Qt's reasons, and a plain exit instead
// of an abort. Once the platform is open, the messages kept go on as usual.
class StartupMessages {
public:
    StartupMessages() { qInstallMessageHandler(&StartupMessages::keep); }
    ~StartupMessages()
    {
        qInstallMessageHandler(nullptr);
        std::vector<Message> messages;
        {
            const std::lock_guard<std::mutex> lock(mutex());
            messages.swap(kept());
        }
        for (const Message &message : messages) {
            const QMessageLogContext context(given(message.file), message.line, given(message.function),
                                             given(message.category));
            qt_message_output(message.type, context, message.text);
        }
    }
    StartupMessages(const StartupMessages &) = delete;
    StartupMessages &operator=(const StartupMessages &) = delete;

private:
    // A context's file, function or category may be missing (a null
    // pointer), which Qt prints differently from an empty one: a missing
    // category is no category at all, an empty one a ": " before the text.
    struct Message {
        QtMsgType type;
        QByteArray file, function, category;   // null where missing
        int line;
        QString text;
    };

    static const char *given(const QByteArray &kept) { return kept.isNull() ? nullptr : kept.constData(); }

    static std::mutex &mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<Message> &kept()
    {
        static std::vector<Message> instance;
        return instance;
    }

    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtFatalMsg)
            refuse(text);
        const std::lock_guard<std::mutex> lock(mutex());
        kept().push_back({type, QByteArray(context.file), QByteArray(context.function),
                          QByteArray(context.category), context.line, text});
    }

    [[noreturn]] static void refuse(const QString &fatal)
    {
        QStringList asked;
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            const QString value = qEnvironmentVariable(variable).simplified();
            if (!value.isEmpty())
                asked << QString::fromLatin1(variable) + QLatin1Char('=') + value;
        }
        QStringList reasons;
        {
            const std::lock_guard<std::mutex> lock(mutex());
            for (const Message &message : kept()) {
                if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
                    reasons << message.text.simplified();
            }
        }
        if (reasons.isEmpty())
            reasons << fatal.section(QLatin1Char('\n'), 0, 0).simplified();
        QString line = QStringLiteral("BAVELORIN: cannot open a window");
        if (!asked.isEmpty())
            line += QStringLiteral(" (") + asked.join(QStringLiteral(", ")) + QLatin1Char(')');
        line += QStringLiteral(": ") + reasons.join(QStringLiteral("; ")) + QLatin1Char('\n');
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
};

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
            std::fprintf(stderr, "BAVELORIN: cannot open a window: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset)\n");
            return false;
        }
        keepAccessibilityOn();
        // Qt reads options of its own from the command line (-reverse,
        // -platform, -display, -style...): the program offers none of them,
        // so Qt is given the program's name alone.
        toolkitArgc_ = argc_ > 0 ? 1 : 0;
        toolkitArgv_[0] = argc_ > 0 ? argv_[0] : nullptr;
        const StartupMessages startup;
        toolkit_ = std::make_unique<QApplication>(toolkitArgc_, toolkitArgv_);
        // The window's X11 class, which the desktop entry names, whatever
        // command started the program (BAVELORIN, or the bavelorin link).
        QCoreApplication::setApplicationName(QStringLiteral("BAVELORIN"));
    }
    // No application display name: Qt would add it to every window caption.
    // The desktop entry's id lets a Wayland compositor, or a dock, match
    // the window with the installed entry and its icons.
    QGuiApplication::setDesktopFileName(QStringLiteral(BAVELORIN_APP_ID));
    InstallQtMessageBoxes(Title, [this]() -> QWidget * { return MainWindow(); });
    return true;
}

void Application::CreateForm(TForm1 *&reference)
{
    release();
    ::CreateForm(reference);
    form_ = &reference;
    window_ = std::make_unique<FormWindow>(*reference);
    // Qt on X11 gives a new window the program's icon, every size of it, as
    // it creates the window, only to replace it at once with the window's
    // own: the program's icon is set once the window exists.
    window_->winId();   // creates the window in the window system
    QApplication::setWindowIcon(pictureIcon(PictureId::ApplicationIcon));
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

// The window goes before its form, whose controls it mirrors.
void Application::release()
{
    window_.reset();
    if (form_) {
        delete *form_;
        *form_ = nullptr;
        form_ = nullptr;
    }
}
