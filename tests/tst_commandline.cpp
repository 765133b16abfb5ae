// SPDX-License-Identifier: GPL-3.0-or-later
// The program binary as a shell or a session starts it: --help and --version
// answered with no display at all, and every display that cannot open
// refused in one line and a plain non-zero exit, never an abort.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    QProcess::ExitStatus status;
    int code;
    QString out;
    QString err;
};

// The program with none of the variables that name a display, then the
// row's own; a private runtime folder holds no Wayland socket.
Run runProgram(const QStringList &arguments, const QStringList &variables, const QString &outputFile = {})
{
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(BAVELORIN_PROGRAM), arguments);
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void answerThatCannotBeWritten();
    void refusesDisplaysThatCannotOpen_data();
    void refusesDisplaysThatCannotOpen();
};

// --help and --version print on standard output and exit 0, with no display to open.
void CommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");   // lines the answer must hold, in order

    const QStringList help{
        QStringLiteral("Utilisation : BAVELORIN [--help | --version]"),
        QStringLiteral("Bavelorin est un exercice pour les élèves : une inéquation est donnée"),
        QStringLiteral("  Tab, Maj+Tab, flèches  passer d'un bouton à l'autre et à la case à cocher"),
        QStringLiteral("  Espace, Entrée         appuyer sur le bouton choisi (Espace coche la case)"),
        QStringLiteral("  G, D                   cliquer sur la partie gauche, droite de la droite graduée"),
        QStringLiteral("  --help     afficher cette aide et quitter"),
        QStringLiteral("  --version  afficher la version et quitter"),
        QStringLiteral("Le programme n'a pas d'autre option ; tout autre argument est ignoré."),
    };
    const QStringList version{
        QStringLiteral("BAVELORIN 1.0.0"),
        QStringLiteral("Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>"),
    };
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--help after an argument ignored") << QStringList{"-x", "fichier", "--help"} << help;
    QTest::newRow("the first of the two wins") << QStringList{"--version", "--help"} << version;
}

void CommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);

    const Run run = runProgram(arguments, {});
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.endsWith(QLatin1Char('\n')), qPrintable(run.out));
    const QStringList printed = run.out.split(QLatin1Char('\n'));
    QCOMPARE(printed.first(), lines.first());
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = printed.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing, or out of order: ") + line + QStringLiteral("\n") + run.out));
    }
}

// An answer that cannot be written (a full disk) is an error, as for any command.
void CommandLine::answerThatCannotBeWritten()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const Run run = runProgram({QStringLiteral("--help")}, {}, QStringLiteral("/dev/full"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 1);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

// Whatever display the environment names, if none opens: one line on stderr saying why, exit 1, no abort.
void CommandLine::refusesDisplaysThatCannotOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("why");   // what the line must name

    QTest::newRow("nothing names a display") << QStringList{} << QStringList{}
        << QStringList{"no display", "DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset"};
    QTest::newRow("an X display with no server") << QStringList{} << QStringList{"DISPLAY=:987"}
        << QStringList{"(DISPLAY=:987)", "could not connect to display :987"};
    QTest::newRow("Wayland with no compositor and no X display") << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=wayland-987"}
        << QStringList{"(WAYLAND_DISPLAY=wayland-987)", "could not connect to display"};
    QTest::newRow("Wayland session with no compositor") << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=wayland-987", "XDG_SESSION_TYPE=wayland"}
        << QStringList{"(WAYLAND_DISPLAY=wayland-987)"};
    QTest::newRow("a platform Qt does not have") << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonsense"}
        << QStringList{"(QT_QPA_PLATFORM=nonsense)", "\"nonsense\""};
    QTest::newRow("X11 asked for with no display") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QStringList{"(QT_QPA_PLATFORM=xcb)", "could not connect to display"};
    QTest::newRow("two platforms, neither opens") << QStringList{}
        << QStringList{"DISPLAY=:987", "QT_QPA_PLATFORM=nonsense;xcb"}
        << QStringList{"(DISPLAY=:987, QT_QPA_PLATFORM=nonsense;xcb)", "\"nonsense\"", "could not connect to display :987"};
    QTest::newRow("an argument ignored changes nothing") << QStringList{"--nonsense"} << QStringList{"DISPLAY=:987"}
        << QStringList{"could not connect to display :987"};
}

void CommandLine::refusesDisplaysThatCannotOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(QStringList, why);

    const Run run = runProgram(arguments, variables);
    QCOMPARE(run.status, QProcess::NormalExit);   // an abort would be a crash
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.count(QLatin1Char('\n')) == 1 && run.err.endsWith(QLatin1Char('\n')), qPrintable(run.err));
    QVERIFY2(run.err.startsWith(QLatin1String("BAVELORIN: cannot open a window")), qPrintable(run.err));
    for (const QString &part : why)
        QVERIFY2(run.err.contains(part), qPrintable(part + QStringLiteral(" not in: ") + run.err));
}

QTEST_GUILESS_MAIN(CommandLine)
#include "tst_commandline.moc"
