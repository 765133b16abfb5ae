// SPDX-License-Identifier: GPL-3.0-or-later
// The program's whole life as main() gives it: the application object opens
// the toolkit, creates the main window and runs until the window is closed;
// in between, fifty exercises are played through the window, every box
// answered. Then everything is released. In the sanitizer build
// LeakSanitizer checks at exit that nothing of the program's own is left.

#include "formtable.h"
#include "recorder.h"

#include "application.h"
#include "formwindow.h"
#include "jeu.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

char programPath[] = "/usr/games/BAVELORIN";
char *programArgv[] = {programPath, nullptr};
int programArgc = 1;


// A box by its number in order of appearance, 1 to 7; 0 for any other text.
int boxNumber(const QString &text)
{
    for (int i = 0; i < 7; ++i)
        if (boxTexts()[i] == text)
            return i + 1;
    return 0;
}

// The offscreen platform cannot pass a box's size hints on; it says so at
// every box.
QtMessageHandler testMessages = nullptr;

void quietAboutSizeHints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    testMessages(type, context, message);
}

// As the window manager asks a window to close.
void closeLikeTheWindowManager(QWidget *window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Answers each box as soon as it shows, in turn by its OK button, Enter,
// Escape and closing it; notes the number of each.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    QList<int> seen;
    QString trouble;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(object) : nullptr;
        if (!box)
            return false;
        seen << boxNumber(box->text());
        QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] { answer(box); });
        return false;
    }

private:
    void answer(QPointer<QMessageBox> box)
    {
        if (!box || !box->isVisible())
            return;
        switch (next_++ % 4) {
        case 0: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
        case 1: QTest::keyClick(box->windowHandle(), Qt::Key_Return); break;
        case 2: QTest::keyClick(box->windowHandle(), Qt::Key_Escape); break;
        default: closeLikeTheWindowManager(box); break;
        }
        if (box && box->isVisible()) {
            trouble = QStringLiteral("box \"%1\" still open once answered").arg(box->text());
            box->done(QMessageBox::Ok);
        }
    }

    int next_ = 0;
};

// Clicks at a point of the window, on the widget that lies there.
void clickAt(FormWindow &window, QPoint point)
{
    QWidget *target = window.childAt(point);
    if (!target)
        target = &window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
}

// The middle of a control's place as the table gives it.
QPoint centreOf(FormWindow &, const TControl *control)
{
    const FormRow *row = formRow(control->Name);
    return QRect(row->left, row->top, row->width, row->height).center();
}

// The exercises: every relation, wording and sign of boundary, the ends of
// the boundary's range, with help and without, right and wrong answers.
struct Exercise {
    int relation, boundary, wording;
    bool help;
    bool zeroRight, partRight, bracketRight;
};

Exercise exercise(int i)
{
    static const int boundaries[] = {23, -7, 50, -49, 1, -1, 12, -30, 5, -18, 37};
    return {i % 4 + 1, boundaries[i % 11], i % 3, (i / 4) % 2 == 0,
            i % 5 != 1, i % 7 != 2, i % 3 != 0};
}

// One exercise through the window, answered as told; what went wrong, or
// an empty string.
QString play(FormWindow &window, BoxAnswerer &boxes, const Exercise &e)
{
    const QPoint left(200, 200), right(650, 200);
    if (Form1->aide->Checked == e.help)
        clickAt(window, centreOf(window, Form1->aide));
    if (Form1->aide->Checked == e.help)
        return QStringLiteral("the help check box did not follow its click");
    boxes.seen.clear();

    clickAt(window, centreOf(window, Form1->Button3));
    if (e.help)
        clickAt(window, centreOf(window, Form1->Button4));
    if (ExerciseState.Stage != 1)
        return QStringLiteral("stage %1 where the zero is asked for").arg(ExerciseState.Stage);

    const bool zeroLeft = e.boundary > 0;
    clickAt(window, zeroLeft == e.zeroRight ? left : right);
    const bool numbersRight = e.relation % 2 == 1;
    clickAt(window, numbersRight == e.partRight ? right : left);
    const bool opening = e.relation <= 2;
    clickAt(window, centreOf(window, opening == e.bracketRight ? Form1->Button1 : Form1->Button2));

    QList<int> wanted;
    if (e.help)
        wanted << 1;
    if (!e.zeroRight)
        wanted << 2;
    if (e.help)
        wanted << 3;
    if (!e.partRight)
        wanted << 4;
    if (e.help)
        wanted << 5;
    wanted << (e.bracketRight ? 7 : 6);
    if (boxes.seen != wanted) {
        auto numbers = [](const QList<int> &list) {
            QStringList result;
            for (int number : list)
                result << QString::number(number);
            return result.join(QLatin1Char(' '));
        };
        return QStringLiteral("boxes %1 where %2 belong").arg(numbers(boxes.seen), numbers(wanted));
    }
    if (!boxes.trouble.isEmpty())
        return boxes.trouble;

    // Whatever the answers, the corrected exercise in the end.
    const Shown shown = Shown::now();
    if (shown.zeroLeft != (zeroLeft ? 280 : 600) || !shown.zeroShown)
        return QStringLiteral("zero at %1").arg(shown.zeroLeft);
    if (shown.axis != (numbersRight ? QStringLiteral("right red") : QStringLiteral("left red")))
        return QStringLiteral("axis %1").arg(shown.axis);
    if (shown.bracket != (opening ? QStringLiteral("[") : QStringLiteral("]")) || shown.bracketButtons)
        return QStringLiteral("bracket \"%1\"").arg(shown.bracket);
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
    testMessages = qInstallMessageHandler(quietAboutSizeHints);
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
        Application application(programArgc, programArgv);
        QVERIFY(application.Initialize());
        QVERIFY(QCoreApplication::instance());
        application.CreateForm(Form1);
        QPointer<FormWindow> window = application.MainWindow();
        QVERIFY(window);

        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowExposed(window)) {
                failure = QStringLiteral("the window was never shown");
            } else {
                BoxAnswerer boxes;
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
    qInstallMessageHandler(testMessages);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(played, exercises);
    QVERIFY(draws.values.empty());
    QVERIFY(!QCoreApplication::instance());
}

QTEST_APPLESS_MAIN(Session)
#include "tst_session.moc"
