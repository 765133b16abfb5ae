// SPDX-License-Identifier: GPL-3.0-or-later
// The program's whole life as main() gives it: the application object opens
// the toolkit, creates the main window and runs until the window is closed;
// in between, fifty exercises are played through the window, every box
// answered. Then everything is released. In the sanitizer build
// LeakSanitizer checks at exit that nothing of the program's own is left.

#include "support/boxanswerer.h"
#include "support/program.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include <QPointer>
#include <QtTest>

namespace {

// The exercises: every relation, wording and sign of boundary, the ends of
// the boundary's range, with help and without, right and wrong answers.
struct Exercise {
    int relation, boundary, wording;
    bool help;
    bool zeroRight, partRight, bracketRight;
    // The parts clicked and the bracket pressed.
    Answers answers() const
    {
        using namespace rules;
        const auto side = [](bool right, char wanted) { return right ? wanted : otherSide(wanted); };
        const char bracket = bracketFor(relation);
        return {side(zeroRight, zeroSide(boundary)), side(partRight, numbersSide(relation)),
                bracketRight ? bracket : bracket == '[' ? ']' : '['};
    }
};

Exercise exercise(int i)
{
    static const int boundaries[] = {23, -7, 50, -49, 1, -1, 12, -30, 5, -18, 37};
    return {i % 4 + 1, boundaries[i % 11], i % 3, (i / 4) % 2 == 0,
            i % 5 != 1, i % 7 != 2, i % 3 != 0};
}

// Answers each box as soon as it shows, in turn by its OK button, Enter,
// Escape and the window manager closing it; notes the number of each.
class Boxes {
public:
    Boxes()
        : answerer([this] {
              static const Answer ways[] = {Answer::OkClicked, Answer::Enter, Answer::Escape, Answer::ClosedByWindowManager};
              return ways[next_++ % 4];
          })
    {
        answerer.shown = [this](QMessageBox &box) { seen << boxNumber(box.text()); };
    }

    BoxAnswerer answerer;
    QList<int> seen;

private:
    int next_ = 0;
};

QString numbers(const QList<int> &list)
{
    QStringList result;
    for (int number : list)
        result << QString::number(number);
    return result.join(QLatin1Char(' '));
}

// One exercise through the window, answered as told; what went wrong, or
// an empty string.
QString play(FormWindow &window, Boxes &boxes, const Exercise &e)
{
    const QPoint left(200, 200), right(650, 200);
    if (Form1->aide->Checked == e.help)
        clickAt(&window, centreOf(Form1->aide));
    if (Form1->aide->Checked == e.help)
        return QStringLiteral("the help check box did not follow its click");
    boxes.seen.clear();

    clickAt(&window, centreOf(Form1->Button3));
    const Shown stated = Shown::now();
    if (e.help)
        clickAt(&window, centreOf(Form1->Button4));
    if (ExerciseState.Stage != 1)
        return QStringLiteral("stage %1 where the zero is asked for").arg(ExerciseState.Stage);

    const Answers answers = e.answers();
    clickAt(&window, answers.zero == 'L' ? left : right);
    clickAt(&window, answers.part == 'L' ? left : right);
    clickAt(&window, centreOf(answers.bracket == '[' ? Form1->Button1 : Form1->Button2));

    const QList<int> wanted = boxesOfExercise(stated, e.relation, e.boundary, answers);
    if (boxes.seen != wanted)
        return QStringLiteral("boxes %1 where %2 belong").arg(numbers(boxes.seen), numbers(wanted));
    if (!boxes.answerer.trouble.isEmpty())
        return boxes.answerer.trouble;

    // Whatever the answers, the corrected exercise in the end.
    const Shown shown = Shown::now();
    if (shown != shownAtEnd(stated, e.relation, e.boundary, answers))
        return QStringLiteral("at the end %1").arg(shown.describe());
    if (window.widgetOf(*Form1->zero)->pos().x() != shown.zeroLeft
        || window.widgetOf(*Form1->Button1)->isVisible())
        return QStringLiteral("the window does not show the corrected exercise");
    return {};
}

} // namespace

class Session : public QObject {
    Q_OBJECT

private slots:
    void fiftyExercisesThenClosed();
};

// Run returns 0 once the window is closed, with the window, its form and the
// toolkit released; nothing leaks.
void Session::fiftyExercisesThenClosed()
{
    QVERIFY(!QCoreApplication::instance());
    const QuietWarnings quiet({QString::fromLatin1(kNoSizeHints)});
    ExerciseState = TExerciseState{};
    ScriptedDraws draws;
    constexpr int exercises = 50;
    for (int i = 0; i < exercises; ++i) {
        const Exercise e = exercise(i);
        draws.exercise(e.relation, e.boundary, e.wording);
    }

    QString failure;
    int played = 0;
    {
        Application application(InstalledProgram::argc(), InstalledProgram::argv());
        QVERIFY(application.Initialize());
        QVERIFY(QCoreApplication::instance());
        application.CreateForm(Form1);
        QPointer<FormWindow> window = application.MainWindow();
        QVERIFY(window);

        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowExposed(window)) {
                failure = QStringLiteral("the window was never shown");
            } else {
                Boxes boxes;
                for (; played < exercises && failure.isEmpty(); ++played)
                    if (const QString wrong = play(*window, boxes, exercise(played)); !wrong.isEmpty())
                        failure = QStringLiteral("exercise %1: %2").arg(played).arg(wrong);
            }
            closeLikeTheWindowManager(window);
        });
        QCOMPARE(application.Run(), 0);
        QVERIFY(!window);
        QVERIFY(!Form1);
        QVERIFY(!application.MainWindow());
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(played, exercises);
    QVERIFY(draws.values.empty());
    QVERIFY(!QCoreApplication::instance());
}

QTEST_APPLESS_MAIN(Session)
#include "tst_session.moc"
