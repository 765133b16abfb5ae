// SPDX-License-Identifier: GPL-3.0-or-later
// The run's generator is seeded from the clock when the window is created:
// runs started at different moments meet different exercises. Nothing here
// scripts the draws; the exercises come from the program's own generator.
//
// A form created twice in one process would meet different exercises even
// if its creation seeded nothing, the second one simply going on with the
// generator's sequence. So each form here is created with the generator in
// a known state, whose continuation the test has read first; and the
// program is also started twice as a process of its own, where an unseeded
// generator would start both runs alike.

#include "support/program.h"

#include "application.h"
#include "numbers.h"
#include "jeu.h"
#include "qtcore.h"

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <QTime>
#include <QtTest>

#include <cstdio>

namespace {

// How many exercises each run is asked for: two unseeded runs would agree
// on all of them, two seeded ones agree on none but by rare chance.
constexpr int exercisesPerRun = 20;

// Set in the environment of a copy of this program started as the program.
constexpr char playVariable[] = "BAVELORIN_PLAY_AS_THE_PROGRAM";

int millisecondOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

// Waits on the clock until the time of day, to the millisecond, is no
// longer the one given.
void waitForTheClockToPass(int millisecond)
{
    while (millisecondOfDay() == millisecond)
        QThread::yieldCurrentThread();
}

// What a pupil reads of each new exercise on Form1: the statement and the
// comparison glyph beside it.
QStringList playExercises(int count)
{
    QStringList read;
    for (int i = 0; i < count; ++i) {
        Form1->Button3->Click();
        QString glyph;
        for (TImage *image : {Form1->Image5, Form1->Image6, Form1->Image7, Form1->Image8})
            if (image->Visible)
                glyph += toQString(image->Name);
        read << toQString(Form1->proposition->Caption.get()) + QLatin1Char('|') + glyph;
    }
    return read;
}

// Puts the generator in a known state and returns the exercises it would
// draw from there: seeded, read through a window that never ran its
// creation handler, then seeded again within the same millisecond, which
// it gives in seededAt. Empty if the clock moved on during every attempt.
QStringList knownGeneratorState(int &seededAt)
{
    TForm1 window;
    Form1 = &window;
    QStringList continuation;
    for (int attempt = 0; attempt < 1000 && continuation.isEmpty(); ++attempt) {
        waitForTheClockToPass(millisecondOfDay());
        const int before = millisecondOfDay();
        Randomize();
        continuation = playExercises(exercisesPerRun);
        Randomize();
        seededAt = before;
        if (millisecondOfDay() != before)
            continuation.clear();
    }
    Form1 = nullptr;
    ExerciseState = TExerciseState{};
    return continuation;
}

// The copy of this program started as the program: main()'s own steps up
// to the event loop, then the exercises of the run, one a line on stdout.
int playAsTheProgram(int argc, char **argv)
{
    Application application(argc, argv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    for (const QString &exercise : playExercises(exercisesPerRun))
        std::printf("%s\n", exercise.toUtf8().constData());
    return 0;
}

} // namespace

class Seeding : public QObject {
    Q_OBJECT

private slots:
    void creatingTheWindowSeedsTheGenerator();
    void runsStartedAtDifferentMomentsDrawDifferentExercises();

private:
    QStringList runTheProgram();
};

// Each window created through the application, at a later millisecond than
// a known state of the generator, draws other exercises than that state's
// continuation; and the two windows, created at different moments, draw
// different sequences.
void Seeding::creatingTheWindowSeedsTheGenerator()
{
    QStringList earlier;
    for (int window = 1; window <= 2; ++window) {
        int seededAt = 0;
        const QStringList continuation = knownGeneratorState(seededAt);
        QVERIFY2(!continuation.isEmpty(), "the clock never stood still long enough to read the generator's continuation");
        waitForTheClockToPass(seededAt);

        Application application(InstalledProgram::argc(), InstalledProgram::argv());
        QVERIFY(application.Initialize());
        application.CreateForm(Form1);
        const QStringList drawn = playExercises(exercisesPerRun);

        QVERIFY2(drawn != continuation,
                 qPrintable(QStringLiteral("window %1 drew the exercises the generator held before it was "
                                           "created: creating the window did not seed it").arg(window)));
        if (window == 2)
            QVERIFY2(drawn != earlier, "two windows created at different moments drew the same exercises");
        earlier = drawn;
        ExerciseState = TExerciseState{};
    }
}

// Two runs of the program, the second started once the clock has passed the
// first one's end, meet different sequences of exercises.
void Seeding::runsStartedAtDifferentMomentsDrawDifferentExercises()
{
    const QStringList first = runTheProgram();
    waitForTheClockToPass(millisecondOfDay());
    const QStringList second = runTheProgram();
    QCOMPARE(first.size(), exercisesPerRun);
    QCOMPARE(second.size(), exercisesPerRun);
    QVERIFY2(first != second, qPrintable(QStringLiteral("two runs drew the same exercises, the first being: %1")
                                             .arg(first.first())));
}

QStringList Seeding::runTheProgram()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(playVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {});
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return {};
    return QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(playVariable))
        return playAsTheProgram(argc, argv);
    QApplication application(argc, argv);
    Seeding test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seeding.moc"
