// SPDX-License-Identifier: GPL-3.0-or-later
// The program binary started on an X display (run under Xvfb), as a pupil's
// session starts it: the options Qt would take from a command line change
// nothing, since the program has none but --help and --version and ignores
// every other argument; and what Qt says as it starts is printed as Qt
// prints it.

#include "formtable.h"
#include "support/onscreen.h"

#include <QCursor>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

// The id of the program's mapped top-level window captioned BAVELORIN (Qt's
// 1 × 1 client leader bears the name too, with no class); 0 for none.
WId shownWindow()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    tree.waitForFinished(10000);
    const QRegularExpression named(QStringLiteral("^\\s*(0x[0-9a-f]+) \"BAVELORIN\": \\(\""));
    for (const QString &line : QString::fromLocal8Bit(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = named.match(line);
        if (!match.hasMatch())
            continue;
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), match.captured(1)});
        info.waitForFinished(10000);
        if (info.readAllStandardOutput().contains("Map State: IsViewable"))
            return WId(match.captured(1).toULongLong(nullptr, 16));
    }
    return 0;
}

// The program, started with these arguments and environment changes.
class Program {
public:
    explicit Program(const QStringList &arguments, const QStringList &variables = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString &variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BAVELORIN_PROGRAM), arguments);
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished(10000);
        // The next start must not find this one's window.
        (void)QTest::qWaitFor([] { return shownWindow() == 0; }, 5000);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Its window, once mapped; 0 if it is not within twenty seconds, or
    // the program ended.
    WId window()
    {
        WId id = 0;
        (void)QTest::qWaitFor([&] { return (id = shownWindow()) != 0 || process.state() == QProcess::NotRunning; }, 20000);
        return id;
    }

    QProcess process;
};

// The window's pixels on the screen.
QImage grab(WId window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

// Ink in the rectangle of the check box "aide": its box and its caption are drawn.
bool checkBoxDrawn(const QImage &shot)
{
    const FormRow *aide = formRow(QStringLiteral("aide"));
    for (int y = aide->top; y < aide->top + aide->height && y < shot.height(); ++y)
        for (int x = aide->left; x < aide->left + aide->width && x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

class Startup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void qtOptionsChangeNothing_data();
    void qtOptionsChangeNothing();
    void messagesAsQtPrintsThem_data();
    void messagesAsQtPrintsThem();

private:
    QImage plain;   // the window of the program started with no argument
};

// The window as a start with no argument shows it, once fully drawn.
void Startup::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), qPrintable(QGuiApplication::platformName()));
    // The pointer out of the window's way: where Xvfb puts it, in the
    // middle of the screen, it lies over the check box, which the style
    // draws otherwise once the pointer is seen there.
    const QPoint away = QGuiApplication::primaryScreen()->geometry().bottomLeft() + QPoint(1, -1);
    QCursor::setPos(away);
    QTRY_COMPARE(QCursor::pos(), away);
    Program program({});
    const WId window = program.window();
    QVERIFY(window);
    // Drawn once the check box shows and two grabs in a row agree.
    QImage last;
    const bool drawn = QTest::qWaitFor([&] {
        plain = grab(window);
        const bool settled = checkBoxDrawn(plain) && plain == last;
        last = plain;
        return settled;
    }, 10000);
    QVERIFY2(drawn, "the window was never drawn whole");
    QCOMPARE(plain.size(), formOuterPlace.size());
}

// Started with one of Qt's options, the program shows the same window, at
// the same place, on the display its environment names, as with none.
void Startup::qtOptionsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each would have changed the window: mirrored it, sent it offscreen,
    // to a display with no server, into another style, to another place.
    QTest::newRow("-reverse") << QStringList{"-reverse"};
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("-display :41") << QStringList{"-display", ":41"};
    QTest::newRow("-style windows") << QStringList{"-style", "windows"};
    QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "400x300+300+200"};
    QTest::newRow("an argument of no one's") << QStringList{"--nonsense", "fichier"};
}

void Startup::qtOptionsChangeNothing()
{
    QFETCH(QStringList, arguments);

    Program program(arguments);
    const WId window = program.window();
    QVERIFY2(window, qPrintable(QStringLiteral("no window captioned BAVELORIN on this display; the program said: ")
                                + QString::fromLocal8Bit(program.process.readAllStandardError())));
    const std::optional<OnScreen> seen = onScreen(window);
    QVERIFY(seen);
    QCOMPARE(seen->outer, formOuterPlace);
    QImage shot;
    if (!QTest::qWaitFor([&] { return (shot = grab(window)) == plain; }, 10000)) {
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/startup-%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")));
        shot.save(file);
        plain.save(QCoreApplication::applicationDirPath() + QStringLiteral("/startup-plain.png"));
        QFAIL(qPrintable(QStringLiteral("the window differs from the one started with no argument: ") + file));
    }
}

// Qt's warning that it cannot make its runtime folder, which comes as Qt
// opens the display: printed once, as Qt prints a message that names no
// category, file or function (a release build's), by its default format
// and by one that shows every field.
void Startup::messagesAsQtPrintsThem_data()
{
    QTest::addColumn<QString>("pattern");   // QT_MESSAGE_PATTERN; empty: Qt's default
    QTest::addColumn<QString>("expected");

    const QString runtime = QStringLiteral("/nonexistent/bavelorin-runtime");
    const QString text = QStringLiteral("QStandardPaths: error creating runtime directory '%1' (No such file or directory)").arg(runtime);
    QTest::newRow("Qt's format") << QString() << text;
    QTest::newRow("every field") << QStringLiteral("%{type} [%{category}] %{file}:%{line} %{function}: %{message}")
                                 << QStringLiteral("critical [] unknown:0 unknown: ") + text;
}

void Startup::messagesAsQtPrintsThem()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QStringList variables{QStringLiteral("XDG_RUNTIME_DIR=/nonexistent/bavelorin-runtime")};
    if (!pattern.isEmpty())
        variables << QStringLiteral("QT_MESSAGE_PATTERN=") + pattern;
    Program program({}, variables);
    QVERIFY(program.window());
    program.process.kill();
    program.process.waitForFinished(10000);
    const QStringList lines = QString::fromLocal8Bit(program.process.readAllStandardError()).split(QLatin1Char('\n'));
    QCOMPARE(lines.filter(QStringLiteral("QStandardPaths")), QStringList{expected});
}

QTEST_MAIN(Startup)
#include "tst_startup.moc"
