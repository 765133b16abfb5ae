// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on the offscreen platform: whole exercises played through
// clicks at window coordinates, every message box answered as a pupil would,
// the keyboard and the focus, the layout, the scroll bars, start-up and end.

#include "formtable.h"
#include "support/boxanswerer.h"
#include "support/controlstate.h"
#include "support/datarows.h"
#include "support/invariants.h"
#include "support/picturerules.h"
#include "support/program.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "mirrors.h"
#include "qtcore.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Points of the window's client area: either part of the axis, and the
// column of the tick, which belongs to the left part.
const QPoint leftPart(200, 200);
const QPoint rightPart(650, 200);
const QPoint tickColumn(440, 200);

using Session = WindowSession;

// A quick double-click as widgets receive it: press, release, the second
// press as a double-click event, release.
void doubleClickAt(QWidget *window, QPoint point)
{
    QWidget *target = window->childAt(point);
    QVERIFY(target);
    const QPoint local = target->mapFrom(window, point);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
    QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

// A message box as the pupil saw it, and the window behind it at that moment.
struct SeenBox {
    QString code;              // "?" for none of the seven
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QStringList buttons;
    bool okIsDefault = false;
    bool okIsEscape = false;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint offCentre;          // the box's centre less its screen's
    int textWidth = 0;
    int screenWidth = 0;
    QStringList disagreements; // of the window behind
    Shown shown;               // the window behind, whole
};

// Answers every message box the one way it is told, after noting what it
// showed and the window behind it.
class SeenBoxes {
public:
    SeenBoxes(const FormWindow &window, Answer answer)
        : answerer(answer)
    {
        answerer.look = [this, &window](QMessageBox &box) {
            seen.push_back(see(box, window));
            return true;
        };
    }

    QStringList codes() const
    {
        QStringList result;
        for (const SeenBox &box : seen)
            result << box.code;
        return result;
    }

    BoxAnswerer answerer;
    std::vector<SeenBox> seen;

private:
    static SeenBox see(QMessageBox &box, const FormWindow &window)
    {
        SeenBox s;
        const ExerciseBox *known = exerciseBox(boxNumber(box.text()));
        s.code = known ? QString::fromLatin1(known->code) : QStringLiteral("?");
        s.title = box.windowTitle();
        s.icon = box.icon();
        s.text = box.text();
        for (QAbstractButton *button : box.buttons())
            s.buttons << button->text();
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        s.okIsDefault = ok && box.defaultButton() == ok;
        s.okIsEscape = ok && box.escapeButton() == ok;
        s.modality = box.windowModality();
        const QRect screen = box.screen()->availableGeometry();
        s.offCentre = box.frameGeometry().center() - screen.center();
        s.screenWidth = screen.width();
        for (QLabel *label : box.findChildren<QLabel *>())
            if (label->text() == box.text())
                s.textWidth = label->width();
        s.disagreements = disagreements(window);
        s.shown = Shown::now();
        return s;
    }
};

// Every box: its kind's caption and icon, one OK button that Enter and
// Escape answer, application-modal, centred, its text no wider than half the
// screen, the window behind it already showing the model's changes; and
// each closed by its answer.
void verifyBoxes(const SeenBoxes &boxes)
{
    QCOMPARE(boxes.answerer.trouble, QString());
    for (const SeenBox &box : boxes.seen) {
        const ExerciseBox *known = exerciseBox(box.code);
        QVERIFY2(known, qPrintable(box.text));
        QCOMPARE(box.title, boxCaption(known->kind));
        QCOMPARE(box.icon, boxIcon(known->kind));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.okIsDefault);
        QVERIFY(box.okIsEscape);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QVERIFY2(qAbs(box.offCentre.x()) <= 1 && qAbs(box.offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1 off centre by %2, %3").arg(box.code).arg(box.offCentre.x()).arg(box.offCentre.y())));
        QVERIFY(box.textWidth > 0);
        QVERIFY2(box.textWidth <= box.screenWidth / 2, qPrintable(box.code));
        QCOMPARE(box.disagreements, QStringList());
    }
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class Window : public QObject {
    Q_OBJECT

private slots:
    void windowAsDescribed();
    void controlsAsDescribed_data();
    void controlsAsDescribed();
    void whoTakesTheClick_data();
    void whoTakesTheClick();
    void exercisePlayedWithTheMouse_data();
    void exercisePlayedWithTheMouse();
    void notAClick_data();
    void notAClick();
    void doubleClick_data();
    void doubleClick();
    void checkBoxTicksAcrossItsRectangle_data();
    void checkBoxTicksAcrossItsRectangle();
    void keyboardPath();
    void focusWalk_data();
    void focusWalk();
    void scrollBars_data();
    void scrollBars();
    void statementSetsTheExtent();
    void rulesHoldForAnyForm();
    void programTitle_data();
    void programTitle();
    void titleFromTheProgramFile_data();
    void titleFromTheProgramFile();
    void refusesToStartWithoutDisplay();
    void runsUntilTheWindowIsClosed();
};

// The window has its caption, outer place and size, colour and icons, and can be resized.
void Window::windowAsDescribed()
{
    Session s;
    QVERIFY(s.ready());
    QCOMPARE(s.window->windowTitle(), QString::fromLatin1(formCaption));
    QCOMPARE(s.window->windowHandle()->title(), QString::fromLatin1(formCaption));
    QCOMPARE(s.window->frameGeometry(), formOuterPlace);
    QVERIFY(s.window->minimumSize() != s.window->maximumSize());
    QCOMPARE(s.window->client()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // The icons' white is transparent, as in the installed icons.
    const QImage windowIcon = s.window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage applicationIcon = QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(windowIcon, toPaintedQImage(pictureImage(PictureId::WindowIcon)).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(applicationIcon, toPaintedQImage(pictureImage(PictureId::ApplicationIcon)).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(disagreements(*s.window), QStringList());
}

// Each widget as the table gives its control, before and after a statement:
// place, size (a label that sizes itself: its text's extent in its font),
// starting visibility and content, font, tab stop, stacking in creation order.
void Window::controlsAsDescribed_data()
{
    addControlRows();
}

void Window::controlsAsDescribed()
{
    QFETCH(int, index);
    const FormRow &row = formTable[std::size_t(index)];
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(1, -23, 0);
    for (int pass = 0; pass < 2; ++pass) {
        const QString name = QString::fromUtf8(row.name);
        auto *widget = s.window->client()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(widget);
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else
            text = pictureContent(drawnPicture(static_cast<ImageMirror *>(widget)->picture()));
        if (pass == 0) {
            QCOMPARE(!widget->isHidden(), row.shown);
            QCOMPARE(text, QString::fromUtf8(row.content));
        }
        QCOMPARE(widget->geometry(), formPlace(row, FormSeen{true, row.left, text}));

        const QFontInfo font(widget->font());
        const QString family = QString::fromLatin1(row.font.family);
        const QString standIn = family == QLatin1String("Times New Roman") ? QStringLiteral("Liberation Serif")
                              : family == QLatin1String("Comic Sans MS") ? QStringLiteral("Comic Neue") : family;
        QCOMPARE(font.family(), standIn);
        QCOMPARE(font.pixelSize(), row.font.pixels);
        QCOMPARE(font.italic(), row.font.italic);
        QCOMPARE(widget->focusPolicy(), row.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);

        // Among the client's children, creation order is stacking order,
        // with the buttons and the check box raised above the rest.
        const bool raised = QLatin1String(row.kind) == QLatin1String("button") || QLatin1String(row.kind) == QLatin1String("check box");
        QStringList below;
        for (const FormRow &other : formTable) {
            const bool otherRaised = QLatin1String(other.kind) == QLatin1String("button") || QLatin1String(other.kind) == QLatin1String("check box");
            if (&other < &row ? otherRaised <= raised : otherRaised < raised)
                below << QString::fromUtf8(other.name);
        }
        QStringList stackedBelow;
        for (QObject *child : s.window->client()->children()) {
            if (child == widget)
                break;
            if (child->isWidgetType() && formRow(child->objectName()))
                stackedBelow << child->objectName();
        }
        std::sort(below.begin(), below.end());
        std::sort(stackedBelow.begin(), stackedBelow.end());
        QCOMPARE(stackedBelow, below);
        if (pass == 0)
            Form1->Button3->Click();
    }
}

// A click reaches the topmost shown control there: later above earlier, buttons above labels and images.
void Window::whoTakesTheClick_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("zeroShown");
    QTest::addColumn<QString>("widget");

    QTest::newRow("left end of the left part") << QPoint(136, 200) << false << "Label4";
    QTest::newRow("column 440") << tickColumn << false << "Label4";
    QTest::newRow("column 441") << QPoint(441, 200) << false << "Label1";
    QTest::newRow("right end of the right part") << QPoint(736, 200) << false << "Label1";
    QTest::newRow("left of the axis") << QPoint(135, 200) << false << "client";
    QTest::newRow("empty Label5") << QPoint(434, 220) << false << "Label5";
    QTest::newRow("hidden Démarrer") << QPoint(440, 328) << false << "client";
    QTest::newRow("hidden zero") << QPoint(288, 200) << false << "Label4";
    QTest::newRow("shown zero") << QPoint(288, 200) << true << "zero";
    QTest::newRow("check box") << QPoint(300, 490) << false << "aide";
}

void Window::whoTakesTheClick()
{
    QFETCH(QPoint, point);
    QFETCH(bool, zeroShown);
    QFETCH(QString, widget);
    Session s;
    QVERIFY(s.ready());
    Form1->zero->Visible = zeroShown;
    // The table's places and stacking say so, and so does the window.
    const FormRow *row = formRowAt(point, seenInModel);
    QCOMPARE(row ? QString::fromUtf8(row->name) : QStringLiteral("client"), widget);
    QWidget *found = s.window->childAt(point);
    QVERIFY(found);
    QCOMPARE(found->objectName(), widget);

    // Stacking among siblings: later children lie above.
    const QObjectList stack = s.window->client()->children();
    qsizetype topLabelOrImage = -1;
    qsizetype lowestButton = stack.size();
    for (const auto &control : Form1->Controls()) {
        const qsizetype at = stack.indexOf(s.widget(control.get()));
        QVERIFY(at >= 0);
        if (control->Kind() == ControlKind::Button || control->Kind() == ControlKind::CheckBox)
            lowestButton = qMin(lowestButton, at);
        else
            topLabelOrImage = qMax(topLabelOrImage, at);
    }
    QVERIFY(lowestButton > topLabelOrImage);
}

// Clicks at window points play a whole exercise: the boxes, in order and as shown, and the corrected result.
void Window::exercisePlayedWithTheMouse_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("wording");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QPoint>("zeroAt");
    QTest::addColumn<QPoint>("partAt");
    QTest::addColumn<QString>("bracketButton");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("zeroLeft");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("bracket");

    // x ≥ 23: zero left of 23, the numbers to the right, "[" at 23.
    QTest::newRow("x >= 23 all right, OK clicked")
        << 1 << 23 << 0 << true << leftPart << rightPart << "Button1" << Answer::OkClicked
        << QStringList{"I1", "I3", "I5", "P7"} << 280 << "right red" << "[";
    // -7 > x: zero right of -7, the numbers to the left, "[" at -7 (open).
    QTest::newRow("-7 > x zero at column 440 and wrong bracket, Enter")
        << 2 << -7 << 1 << true << tickColumn << leftPart << "Button2" << Answer::Enter
        << QStringList{"I1", "W2", "I3", "I5", "W6"} << 600 << "left red" << "[";
    // x > 5: zero left, the numbers to the right, "]" at 5; no help asked.
    QTest::newRow("x > 5 no help every answer wrong, Escape")
        << 3 << 5 << 2 << false << rightPart << tickColumn << "Button1" << Answer::Escape
        << QStringList{"W2", "W4", "W6"} << 280 << "right red" << "]";
    // x ≤ -12: zero right, the numbers to the left (column 440 is left), "]".
    QTest::newRow("x <= -12 all right, boxes closed")
        << 4 << -12 << 0 << true << rightPart << tickColumn << "Button2" << Answer::Closed
        << QStringList{"I1", "I3", "I5", "P7"} << 600 << "left red" << "]";
}

void Window::exercisePlayedWithTheMouse()
{
    QFETCH(int, relation);
    QFETCH(int, boundary);
    QFETCH(int, wording);
    QFETCH(bool, help);
    QFETCH(QPoint, zeroAt);
    QFETCH(QPoint, partAt);
    QFETCH(QString, bracketButton);
    QFETCH(Answer, answer);
    QFETCH(QStringList, boxes);
    QFETCH(int, zeroLeft);
    QFETCH(QString, axis);
    QFETCH(QString, bracket);

    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(relation, boundary, wording);
    SeenBoxes answerer(*s.window, answer);

    if (!help) {
        QCOMPARE(clickAt(s.window, centreOf(Form1->aide))->objectName(), QStringLiteral("aide"));
        QVERIFY(Form1->aide->Checked);
    }
    clickAt(s.window, centreOf(Form1->Button3));
    QVERIFY(draws.values.empty());
    QCOMPARE(disagreements(*s.window), QStringList());
    // The answers: the parts the table puts under the points clicked.
    const Shown stated = Shown::now();
    const auto side = [](QPoint point) {
        const FormRow *zone = formRowAt(point, seenInModel);
        return zone && QLatin1String(zone->name) == QLatin1String("Label4") ? 'L' : 'R';
    };
    const Answers answers{side(zeroAt), side(partAt), bracketButton == QLatin1String("Button1") ? '[' : ']'};
    if (help) {
        QCOMPARE(Shown::now().stage, 0);
        QVERIFY(s.widget(Form1->Button4)->isVisible());
        clickAt(s.window, centreOf(Form1->Button4));
        QVERIFY(!s.widget(Form1->Button4)->isVisible());
    }
    QCOMPARE(Shown::now().stage, 1);

    clickAt(s.window, zeroAt);
    QCOMPARE(Shown::now().stage, 2);
    QVERIFY(s.widget(Form1->zero)->isVisible());
    QCOMPARE(disagreements(*s.window), QStringList());

    // On their own areas, over the parts of the axis, these do nothing.
    const std::size_t boxesSoFar = answerer.seen.size();
    QCOMPARE(clickAt(s.window, QPoint(434, 220))->objectName(), QStringLiteral("Label5"));
    QCOMPARE(clickAt(s.window, centreOf(Form1->zero))->objectName(), QStringLiteral("zero"));
    QCOMPARE(Shown::now().stage, 2);
    QCOMPARE(answerer.seen.size(), boxesSoFar);

    clickAt(s.window, partAt);
    QCOMPARE(Shown::now().stage, 3);
    QVERIFY(s.widget(Form1->Button1)->isVisible() && s.widget(Form1->Button2)->isVisible());
    QCOMPARE(disagreements(*s.window), QStringList());

    clickAt(s.window, centreOf(static_cast<TControl *>(Form1->FindControl(toUtf8(bracketButton)))));

    QCOMPARE(answerer.codes(), boxes);
    verifyBoxes(answerer);

    // The whole window behind each box, as the exercise's rules give it.
    for (const SeenBox &box : answerer.seen)
        QCOMPARE(box.shown, shownAtBox(stated, relation, boundary, answers, box.code));
    QCOMPARE(Shown::now(), shownAtEnd(stated, relation, boundary, answers));
    const Shown shown = Shown::now();
    QCOMPARE(shown.zeroLeft, zeroLeft);
    QCOMPARE(shown.axis, axis);
    QCOMPARE(shown.bracket, bracket);
    QVERIFY(!shown.bracketButtons);
    QCOMPARE(disagreements(*s.window), QStringList());
    QVERIFY(!s.widget(Form1->Button1)->isVisible() && !s.widget(Form1->Button2)->isVisible());
    QVERIFY(s.widget(bracket == "[" ? Form1->Label2 : Form1->Label3)->isVisible());
}

// Only the left button pressed and released on the same control is a click.
void Window::notAClick_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("right button") << "right";
    QTest::newRow("middle button") << "middle";
    QTest::newRow("pressed on the left part, released on the right") << "dragged";
    QTest::newRow("pressed on Démarrer, released beside it") << "dragged off button";
}

void Window::notAClick()
{
    QFETCH(QString, gesture);
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(1, 8, 0);
    Form1->Button3->Click();
    if (gesture != QLatin1String("dragged off button")) {
        Form1->aide->Checked = true;
        Form1->Button4->Click();
    }
    const int stage = Shown::now().stage;
    SeenBoxes answerer(*s.window, Answer::OkClicked);

    if (gesture == QLatin1String("right")) {
        clickAt(s.window, leftPart, Qt::RightButton);
    } else if (gesture == QLatin1String("middle")) {
        clickAt(s.window, leftPart, Qt::MiddleButton);
    } else {
        const bool onButton = gesture == QLatin1String("dragged off button");
        const QPoint from = onButton ? centreOf(Form1->Button4) : leftPart;
        const QPoint to = onButton ? QPoint(s.widget(Form1->Button4)->geometry().right() + 20, from.y()) : rightPart;
        // The pressed widget holds the mouse until the release.
        QWidget *pressed = s.window->childAt(from);
        QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFrom(s.window, from));
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(s.window, to));
    }
    QCOMPARE(Shown::now().stage, stage);
    QVERIFY(answerer.seen.empty());
    QCOMPARE(disagreements(*s.window), QStringList());
}

// A quick double-click is one click on a part of the axis (a label), and two
// on a button or the check box, as on the platform's own: "Nouvelle
// consigne" draws two exercises in turn, the check box changes twice and
// ends as it was.
void Window::doubleClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("exercisesDrawn");
    QTest::newRow("left part: once") << "Label4" << 1 << 0;
    QTest::newRow("right part: once") << "Label1" << 1 << 0;
    QTest::newRow("Nouvelle consigne: twice, two exercises") << "Button3" << 2 << 2;
    QTest::newRow("check box: twice, as it was") << "aide" << 2 << 0;
}

void Window::doubleClick()
{
    QFETCH(QString, control);
    QFETCH(int, clicks);
    QFETCH(int, exercisesDrawn);
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(1, 8, 0);
    draws.exercise(2, -5, 1);
    draws.exercise(3, 12, 2);
    draws.exercise(4, 20, 0);   // drawn only by a click too many
    Form1->aide->Checked = true;   // no help boxes: stage 1 at once
    Form1->Button3->Click();
    SeenBoxes answerer(*s.window, Answer::OkClicked);
    TControl *target = Form1->FindControl(toUtf8(control));
    ClickSpy spy;
    int ticks = 0;
    target->Observe([&](TControl &, ControlProperty which) { ticks += which == ControlProperty::Checked; });

    doubleClickAt(s.window, centreOf(target));
    QCOMPARE(int(std::count_if(spy.clicks.begin(), spy.clicks.end(), [&](const ClickSpy::Click &click) { return click.control == target; })),
             clicks);
    QCOMPARE(draws.values.size(), std::size_t(3 * (3 - exercisesDrawn)));
    if (exercisesDrawn == 2) {
        QCOMPARE(ExerciseState.Relation, 3);
        QCOMPARE(int(ExerciseState.Boundary), 12);
    }
    if (target->Kind() == ControlKind::CheckBox)
        QCOMPARE(ticks, clicks);
    QVERIFY(Form1->aide->Checked);
    QCOMPARE(disagreements(*s.window), QStringList());
}

// A click anywhere in the check box's 305 x 25 rectangle at (296, 480) ticks
// or clears it, right of its caption too; a click beside it does nothing.
void Window::checkBoxTicksAcrossItsRectangle_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("ticks");

    QTest::newRow("on the mark") << QPoint(304, 492) << true;
    QTest::newRow("on the caption") << QPoint(400, 492) << true;
    QTest::newRow("right of the caption") << QPoint(590, 492) << true;
    QTest::newRow("top left corner") << QPoint(296, 480) << true;
    QTest::newRow("bottom right corner") << QPoint(600, 504) << true;
    QTest::newRow("top right corner") << QPoint(600, 480) << true;
    QTest::newRow("bottom left corner") << QPoint(296, 504) << true;
    QTest::newRow("one column right") << QPoint(601, 492) << false;
    QTest::newRow("one column left") << QPoint(295, 492) << false;
    QTest::newRow("one row above") << QPoint(450, 479) << false;
    QTest::newRow("one row below") << QPoint(450, 505) << false;
}

void Window::checkBoxTicksAcrossItsRectangle()
{
    QFETCH(QPoint, point);
    QFETCH(bool, ticks);
    Session s;
    QVERIFY(s.ready());
    for (bool ticked : {true, false}) {
        clickAt(s.window, point);
        QCOMPARE(bool(Form1->aide->Checked), ticks && ticked);
        QCOMPARE(qobject_cast<QCheckBox *>(s.widget(Form1->aide))->isChecked(), ticks && ticked);
    }
}

// Keyboard alone: Space/Enter press the focused button; a button that hides itself leaves no control focused until Tab.
void Window::keyboardPath()
{
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(1, 23, 0);
    SeenBoxes answerer(*s.window, Answer::Enter);
    auto focused = [] { return QApplication::focusWidget(); };
    auto noControlFocused = [&] {
        return !controlOf(*s.window, focused()) && !controlOf(*s.window, s.window->focusWidget());
    };

    QCOMPARE(focused(), s.widget(Form1->Button3));
    keyOnScreen(s.window, Qt::Key_Space);
    QVERIFY(draws.values.empty());
    QVERIFY(Form1->Button4->Visible);
    QCOMPARE(focused(), s.widget(Form1->Button3));

    keyOnScreen(s.window, Qt::Key_Tab);
    QCOMPARE(focused(), s.widget(Form1->Button4));
    keyOnScreen(s.window, Qt::Key_Return);
    QCOMPARE(answerer.codes(), QStringList{"I1"});
    QCOMPARE(Shown::now().stage, 1);
    QVERIFY(!Form1->Button4->Visible);
    QTRY_VERIFY(QApplication::activeWindow() == s.window);
    QVERIFY(noControlFocused());

    // Nothing to press: no box, no change.
    keyOnScreen(s.window, Qt::Key_Return);
    keyOnScreen(s.window, Qt::Key_Space);
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    QCOMPARE(Shown::now().stage, 1);
    QVERIFY(noControlFocused());
    keyOnScreen(s.window, Qt::Key_Tab);
    QCOMPARE(focused(), s.widget(Form1->Button3));

    // The axis by mouse; the focus stays where it was through the boxes.
    clickAt(s.window, leftPart);
    clickAt(s.window, rightPart);
    QTRY_VERIFY(QApplication::activeWindow() == s.window);
    QCOMPARE(focused(), s.widget(Form1->Button3));
    QVERIFY(Form1->Button1->Visible);

    // Tab order Button1, Button2, Button3, aide, round again.
    keyOnScreen(s.window, Qt::Key_Tab);
    QCOMPARE(focused(), s.widget(Form1->aide));
    keyOnScreen(s.window, Qt::Key_Tab);
    QCOMPARE(focused(), s.widget(Form1->Button1));
    keyOnScreen(s.window, Qt::Key_Space);
    QCOMPARE(answerer.codes(), (QStringList{"I1", "I3", "I5", "P7"}));
    QCOMPARE(Shown::now().bracket, QStringLiteral("["));
    QTRY_VERIFY(QApplication::activeWindow() == s.window);
    QVERIFY(noControlFocused());
    keyOnScreen(s.window, Qt::Key_Space);
    keyOnScreen(s.window, Qt::Key_Return);
    QCOMPARE(answerer.seen.size(), std::size_t(4));

    keyOnScreen(s.window, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), s.widget(Form1->aide));
    keyOnScreen(s.window, Qt::Key_Space);
    QVERIFY(Form1->aide->Checked);
    keyOnScreen(s.window, Qt::Key_Return);
    QVERIFY(Form1->aide->Checked);
    keyOnScreen(s.window, Qt::Key_Space);
    QVERIFY(!Form1->aide->Checked);
    verifyBoxes(answerer);
    QCOMPARE(disagreements(*s.window), QStringList());
}

// Tab, Shift+Tab and the arrows walk the shown controls in tab order, round and round, from none to an end.
void Window::focusWalk_data()
{
    QTest::addColumn<QString>("from");   // empty: none, once Démarrer has hidden itself
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("Tab") << "Button3" << int(Qt::Key_Tab) << "Button4";
    QTest::newRow("Right") << "Button3" << int(Qt::Key_Right) << "Button4";
    QTest::newRow("Down") << "Button4" << int(Qt::Key_Down) << "aide";
    QTest::newRow("Right round") << "aide" << int(Qt::Key_Right) << "Button3";
    QTest::newRow("Left round") << "Button3" << int(Qt::Key_Left) << "aide";
    QTest::newRow("Up") << "aide" << int(Qt::Key_Up) << "Button4";
    QTest::newRow("Shift+Tab") << "Button4" << int(Qt::Key_Backtab) << "Button3";
    QTest::newRow("none, Tab") << "" << int(Qt::Key_Tab) << "Button3";
    QTest::newRow("none, Right") << "" << int(Qt::Key_Right) << "Button3";
    QTest::newRow("none, Shift+Tab") << "" << int(Qt::Key_Backtab) << "aide";
    QTest::newRow("none, Up") << "" << int(Qt::Key_Up) << "aide";
}

void Window::focusWalk()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(2, 17, 2);
    SeenBoxes answerer(*s.window, Answer::OkClicked);
    Form1->Button3->Click();
    if (from.isEmpty()) {
        s.widget(Form1->Button4)->setFocus(Qt::TabFocusReason);
        keyOnScreen(s.window, Qt::Key_Space);
        QVERIFY(!Form1->Button4->Visible);
        QTRY_VERIFY(QApplication::activeWindow() == s.window);
        QVERIFY(!controlOf(*s.window, QApplication::focusWidget()));
    } else {
        s.widget(Form1->FindControl(toUtf8(from)))->setFocus(Qt::TabFocusReason);
    }
    keyOnScreen(s.window, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), s.widget(Form1->FindControl(toUtf8(to))));
}

// Scroll bars appear once the client is smaller than the visible controls; the controls never move.
void Window::scrollBars_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("described size") << QSize(853, 584) << false << false;
    QTest::newRow("just the controls") << QSize(737, 505) << false << false;
    QTest::newRow("one column short") << QSize(736, 600) << true << false;
    QTest::newRow("one row short") << QSize(800, 504) << false << true;
    QTest::newRow("much smaller") << QSize(400, 300) << true << true;
}

void Window::scrollBars()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Session s;
    QVERIFY(s.ready());
    QCOMPARE(s.window->extent(), QSize(737, 505));
    s.window->resize(client);
    QTRY_COMPARE(s.window->size(), client);
    QTRY_COMPARE(s.window->scrollArea()->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(s.window->scrollArea()->verticalScrollBar()->isVisible(), vertical);
    for (const auto &control : Form1->Controls())
        QCOMPARE(s.widget(control.get())->mapTo(s.window, QPoint(0, 0)), QPoint(control->Left, control->Top()));
    if (vertical) {
        // Scrolled to the bottom, the check box's lower edge meets the client's.
        QScrollBar *bar = s.window->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QWidget *box = s.widget(Form1->aide);
        QCOMPARE(box->mapTo(s.window->scrollArea()->viewport(), QPoint(0, box->height())).y(),
                 s.window->scrollArea()->viewport()->height());
    }
}

// The statement's width counts in what the client must show, growing and shrinking with it.
void Window::statementSetsTheExtent()
{
    Session s;
    QVERIFY(s.ready());
    s.window->resize(740, 600);
    QTRY_COMPARE(s.window->size(), QSize(740, 600));
    QTRY_VERIFY(!s.window->scrollArea()->horizontalScrollBar()->isVisible());
    ScriptedDraws draws;
    draws.exercise(1, -23, 0);
    draws.exercise(1, 5, 2);
    QWidget *statement = s.widget(Form1->proposition);

    Form1->Button3->Click();
    QCOMPARE(statement->pos(), QPoint(120, 104));
    QVERIFY2(statement->geometry().right() + 1 > 740, "the statement is expected wider than the axis");
    QCOMPARE(s.window->extent().width(), statement->geometry().right() + 1);
    QTRY_VERIFY(s.window->scrollArea()->horizontalScrollBar()->isVisible());

    Form1->Button3->Click();
    QCOMPARE(statement->pos(), QPoint(120, 104));
    QVERIFY2(statement->geometry().right() + 1 < 737, "the statement in words is expected narrower than the axis");
    QCOMPARE(s.window->extent(), QSize(737, 505));
    QTRY_VERIFY(!s.window->scrollArea()->horizontalScrollBar()->isVisible());
}

// On any form, a button lies above a later label and the focus starts on the first control in tab order.
void Window::rulesHoldForAnyForm()
{
    static constexpr FontDesign font{nullptr, 16, false};
    static constexpr ControlDesign controls[] = {
        {"late", ControlKind::Button, 20, 20, 80, 30, true, "second", PictureId::None, font, Sizing::Fixed, Paint::Opaque, Wrap::OneLine, 1, nullptr},
        {"cover", ControlKind::Label, 10, 10, 200, 60, true, "", PictureId::None, font, Sizing::Fixed, Paint::Transparent, Wrap::OneLine, -1, nullptr},
        {"early", ControlKind::Button, 120, 20, 80, 30, true, "first", PictureId::None, font, Sizing::Fixed, Paint::Opaque, Wrap::OneLine, 0, nullptr},
    };
    static constexpr FormDesign design{"Test", 0, 0, 300, 200, "test", SystemColour::ButtonFace,
                                   {"Comic Sans MS", 16, false}, PictureId::None, nullptr, controls};
    TForm form(design);
    FormWindow window(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.childAt(QPoint(30, 30)), window.widgetOf(*form.FindControl("late")));
    QCOMPARE(window.childAt(QPoint(15, 15)), window.widgetOf(*form.FindControl("cover")));
    QCOMPARE(QApplication::focusWidget(), window.widgetOf(*form.FindControl("early")));
}

// The title is the file name after the last '/', cut at its first '.', first letter kept, the rest lower case.
void Window::programTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/games/BAVELORIN" << "Bavelorin";
    QTest::newRow("bare name") << "BAVELORIN" << "Bavelorin";
    QTest::newRow("with extensions") << "./build/app/BAVELORIN.exe.old" << "Bavelorin";
    QTest::newRow("dot in a folder") << "/opt/v1.2/JeuMaths" << "Jeumaths";
    QTest::newRow("lower first letter kept") << "bin/bAVELORIN" << "bavelorin";
    QTest::newRow("empty") << "" << "";
}

void Window::programTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(::programTitle(path), title);
}

// The plain box's caption is the title of the program's own file, whatever
// the launcher passed as argv[0]; this test program's file is tst_window. A
// test that stands for the installed program names that file instead.
void Window::titleFromTheProgramFile_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::newRow("empty argv[0]") << QByteArrayList{""};
    QTest::newRow("odd argv[0]") << QByteArrayList{"../.BAVELORIN.exe"};
    QTest::newRow("another program's name") << QByteArrayList{"/usr/games/Maths.Jeu"};
    QTest::newRow("no argv at all") << QByteArrayList{};
}

void Window::titleFromTheProgramFile()
{
    QFETCH(QByteArrayList, arguments);
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    {
        Application application(argc, argv.data());
        QCOMPARE(application.Title, QStringLiteral("tst_window"));
        QVERIFY(application.Initialize());
        QString caption;
        BoxAnswerer closer;
        closer.look = [&caption](QMessageBox &box) {
            caption = box.windowTitle();
            return true;
        };
        ShowMessageBox(MessageKind::Plain, "Bravo !");
        QCOMPARE(caption, QStringLiteral("tst_window"));
    }
    Application standIn(argc, argv.data(), QStringLiteral("/usr/games/BAVELORIN"));
    QCOMPARE(standIn.Title, QStringLiteral("Bavelorin"));
}

// With no display the program says so in one line on stderr and fails, instead of Qt aborting.
void Window::refusesToStartWithoutDisplay()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/BAVELORIN");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
    QVERIFY2(errors.contains(QLatin1String("display")), qPrintable(errors));
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

// The application runs until its window is closed, then returns 0 with the window and its form released.
void Window::runsUntilTheWindowIsClosed()
{
    Application application(InstalledProgram::argc(), InstalledProgram::argv(), InstalledProgram::file());
    QCOMPARE(application.Title, QStringLiteral("Bavelorin"));
    QVERIFY(application.Initialize());
    application.CreateForm(Form1);
    QVERIFY(Form1);
    QPointer<FormWindow> window = application.MainWindow();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    bool shownWhileRunning = false;
    QTimer::singleShot(0, [&] {
        shownWhileRunning = QTest::qWaitForWindowExposed(window);
        window->close();
    });
    QCOMPARE(application.Run(), 0);
    QVERIFY(shownWhileRunning);
    QVERIFY(!window);
    QVERIFY(!Form1);
    QVERIFY(!application.MainWindow());
}

QTEST_MAIN(Window)
#include "tst_window.moc"
