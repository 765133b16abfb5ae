// SPDX-License-Identifier: GPL-3.0-or-later
// The window as an X server shows it (run under Xvfb, bare or under a
// window manager): the three stages played with clicks handed to the window
// system, then the window's pixels read back from the screen and compared
// with the pictures and the places the window is made of; clicks at the
// edges of the axis's parts and of what lies over them; the message boxes
// centred on the screen with their frames.

#include "formtable.h"
#include "support/boxanswerer.h"
#include "support/controlstate.h"
#include "support/onscreen.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "messageboxes.h"
#include "mirrors.h"
#include "qtcore.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The client area as the screen shows it, one pixel per window pixel.
QImage grabClient(const FormWindow &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The rows of a rectangle of the grab holding any dark pixel, as runs of
// consecutive rows.
QList<QPair<int, int>> inkRuns(const QImage &image, const QRect &area)
{
    QList<QPair<int, int>> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = isDark(image.pixel(x, y));
        if (!ink)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

// A file in the build folder, named after the test row.
QString screenshotPath(const QString &what)
{
    QString row = QString::fromLatin1(QTest::currentDataTag());
    row.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return QCoreApplication::applicationDirPath() + QStringLiteral("/realwindow-%1-%2.png").arg(row, what);
}

// Answers each box with a click on its OK button through the window system,
// once it is exposed. Before answering the first box opened with the zero
// marker shown, it waits for the marker to appear on screen behind the box.
class ScreenBoxes {
public:
    explicit ScreenBoxes(const FormWindow &window)
        : answerer(Answer::OkClickedOnScreen, BoxAnswerer::Up::Exposed)
    {
        answerer.look = [this, &window](QMessageBox &box) {
            if (Form1->zero->Visible && !zeroShownBehindBox) {
                // The bar above the axis line, where nothing else is drawn:
                // in the marker's 17 columns from its Left, from its top at
                // row 187.
                const QRect aboveAxis(Form1->zero->Left, 187, 17, 199 - 187);
                const bool shown = !inkRuns(grabClient(window), aboveAxis).isEmpty();
                if (!shown && ++waits_ < 200)
                    return false;   // not painted yet: look again later
                zeroShownBehindBox = shown;
                window.screen()->grabWindow(0).save(screenshotPath(QStringLiteral("box")));
            }
            texts << box.text();
            return true;
        };
    }

    BoxAnswerer answerer;
    QStringList texts;
    std::optional<bool> zeroShownBehindBox;   // set at the first box with the zero shown

private:
    int waits_ = 0;
};

} // namespace

Q_DECLARE_METATYPE(MessageKind)

class RealWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stagesOnScreen_data();
    void stagesOnScreen();
    void clickZonesByCoordinates_data();
    void clickZonesByCoordinates();
    void boxesCentredWithTheirFrame_data();
    void boxesCentredWithTheirFrame();

private:
    std::unique_ptr<WindowSession> session;
};

// Every test reads what an X server shows of the program's window.
void RealWindow::init()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), qPrintable(QGuiApplication::platformName()));
    session = std::make_unique<WindowSession>();
    QVERIFY(session->shown());
}

void RealWindow::cleanup()
{
    session.reset();
}

// On screen after the three stages: the red part on its side of 440, the sign, the zero marker, no white boxes.
void RealWindow::stagesOnScreen_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QPoint>("zeroPart");
    QTest::addColumn<QPoint>("solutionPart");
    QTest::addColumn<QString>("bracketButton");
    QTest::addColumn<bool>("redOnTheLeft");
    QTest::addColumn<QString>("glyph");

    // x ≥ 23 written "x ≥ 23": zero to the left, solutions to the right, "[".
    QTest::newRow("x >= 23") << 1 << 23 << QPoint(250, 200) << QPoint(650, 200) << "Button1" << false << "Image7";
    // x < -7 written "x < -7": zero to the right, solutions to the left, "[".
    QTest::newRow("x < -7") << 2 << -7 << QPoint(650, 200) << QPoint(440, 200) << "Button1" << true << "Image6";
}

void RealWindow::stagesOnScreen()
{
    QFETCH(int, relation);
    QFETCH(int, boundary);
    QFETCH(QPoint, zeroPart);
    QFETCH(QPoint, solutionPart);
    QFETCH(QString, bracketButton);
    QFETCH(bool, redOnTheLeft);
    QFETCH(QString, glyph);

    FormWindow &window = *session->window;
    QCOMPARE(window.frameGeometry(), formOuterPlace);

    ScriptedDraws draws;
    draws.exercise(4, 1, 1);
    draws.exercise(relation, boundary, 0);
    draws.exercise(3, 9, 2);   // drawn only by a click too many
    ScreenBoxes answerer(window);

    // A double-click as the window system sends it is two clicks on a
    // button: two exercises, the second one played.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, centreOf(Form1->Button3));
    QCOMPARE(draws.values.size(), std::size_t(3));
    QCOMPARE(ExerciseState.Relation, relation);
    QVERIFY(Form1->Button4->Visible);
    clickOnScreen(&window, centreOf(Form1->Button4));
    QCOMPARE(Shown::now().stage, 1);

    clickOnScreen(&window, zeroPart);
    QCOMPARE(Shown::now().stage, 2);
    // The box opened on placing the zero did not stop the window drawing it.
    QVERIFY(answerer.zeroShownBehindBox.has_value());
    QVERIFY2(*answerer.zeroShownBehindBox, "the zero marker did not show while its box was open");

    clickOnScreen(&window, solutionPart);
    QCOMPARE(Shown::now().stage, 3);
    clickOnScreen(&window, centreOf(Form1->FindControl(toUtf8(bracketButton))));
    QCOMPARE(answerer.texts, (QStringList{exerciseBox(1)->text, exerciseBox(3)->text, exerciseBox(5)->text, exerciseBox(7)->text}));
    QCOMPARE(answerer.answerer.trouble, QString());

    // Let the last changes reach the screen, then read it back.
    QWidget *bracket = window.widgetOf(*Form1->Label2);
    QVERIFY(bracket->isVisible());
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabClient(window), !inkRuns(shot, bracket->geometry()).isEmpty()), kWindowSystemWait);
    const QString file = screenshotPath(QStringLiteral("window"));
    QVERIFY(shot.save(file));
    qInfo("screenshot: %s", qPrintable(file));

    const QRgb background = window.client()->palette().color(QPalette::Window).rgb();
    QVERIFY(background != qRgb(255, 255, 255));

    // Red on the chosen side of column 440, none on the other.
    int redLeft = 0, redRight = 0, columnsLeft = 0, columnsRight = 0;
    for (int y : {199, 200}) {
        for (int x = 136; x < 136 + 601; ++x) {
            const bool red = isRed(shot.pixel(x, y));
            if (x < 440) {
                ++columnsLeft;
                redLeft += red;
            } else if (x > 441) {
                ++columnsRight;
                redRight += red;
            }
        }
    }
    if (redOnTheLeft) {
        QVERIFY2(redLeft > columnsLeft * 9 / 10, qPrintable(QString::number(redLeft)));
        QCOMPARE(redRight, 0);
    } else {
        QVERIFY2(redRight > columnsRight * 9 / 10, qPrintable(QString::number(redRight)));
        QCOMPARE(redLeft, 0);
    }

    // The pictures where nothing else lies over them: every pixel is the
    // picture's own, or the window's colour where the picture is white.
    QList<QRect> overlays;
    for (const auto &control : Form1->Controls())
        if (control->Kind() == ControlKind::Label && control->Visible && !dynamic_cast<TLabel *>(control.get())->Caption.get().empty()
            && control.get() != Form1->proposition)
            overlays << window.widgetOf(*control)->geometry();
    const TControl *sign = Form1->FindControl(toUtf8(glyph));
    QVERIFY(sign->Visible);
    for (const TControl *image : {static_cast<const TControl *>(Form1->Image4), sign}) {
        const QWidget *widget = window.widgetOf(*image);
        const QImage picture = pictureQImage(static_cast<const ImageMirror *>(widget)->picture()).convertToFormat(QImage::Format_RGB32);
        const FormRow *row = formRow(toQString(image->Name));
        QCOMPARE(picture.size(), QSize(row->width, row->height));
        int mismatches = 0;
        QString first;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint at = QPoint(row->left, row->top) + QPoint(x, y);
                if (std::any_of(overlays.begin(), overlays.end(), [&](const QRect &r) { return r.contains(at); }))
                    continue;
                const QRgb own = picture.pixel(x, y);
                const QRgb expected = own == qRgb(255, 255, 255) ? background : own;
                if (shot.pixel(at) != expected && mismatches++ == 0)
                    first = QStringLiteral("%1 at %2,%3: %4 for %5").arg(toQString(image->Name)).arg(at.x()).arg(at.y())
                                .arg(shot.pixel(at), 8, 16).arg(expected, 8, 16);
            }
        }
        QVERIFY2(mismatches == 0, qPrintable(QString::number(mismatches) + QStringLiteral(" pixels, first ") + first));
    }

    // The zero marker: its bar's ink runs from above row 199 to below row
    // 200 in one stroke, and the 0 is a second run wholly below the axis.
    const QRect zero(Form1->zero->Left, 187, 17, 49);
    const QList<QPair<int, int>> runs = inkRuns(shot, zero);
    QCOMPARE(runs.size(), 2);
    QVERIFY2(runs[0].first < 199 && runs[0].second > 200, qPrintable(QStringLiteral("bar on rows %1-%2").arg(runs[0].first).arg(runs[0].second)));
    QVERIFY2(runs[1].first > 201, qPrintable(QStringLiteral("0 on rows %1-%2").arg(runs[1].first).arg(runs[1].second)));
}

// A left click through the window system at a point of the window reaches
// the control that the table's places and stacking put there: the two parts
// of the axis with their edges, and what lies over them or under them.
void RealWindow::clickZonesByCoordinates_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control");   // empty: none, the window's background

    const auto row = [](const char *scene, QPoint point, const char *control) {
        QTest::addRow("%s, %d,%d", scene, point.x(), point.y()) << QString::fromLatin1(scene) << point
                                                                << QString::fromLatin1(control);
    };
    // The parts' top and bottom rows, 176 and 224, and the rows beyond.
    row("start", {300, 175}, "");
    row("start", {300, 176}, "Label4");
    row("start", {300, 224}, "Label4");
    row("start", {300, 225}, "");
    row("start", {600, 175}, "");
    row("start", {600, 176}, "Label1");
    row("start", {600, 224}, "Label1");
    row("start", {600, 225}, "");
    // Their columns: 136 to 440 the left part, above the right part from 440
    // to 736.
    row("start", {135, 200}, "");
    row("start", {136, 200}, "Label4");
    row("start", {136, 176}, "Label4");
    row("start", {440, 176}, "Label4");
    row("start", {440, 200}, "Label4");
    row("start", {440, 224}, "Label4");
    row("start", {441, 176}, "Label1");
    row("start", {441, 200}, "Label1");
    row("start", {441, 224}, "Label1");
    row("start", {736, 200}, "Label1");
    row("start", {736, 224}, "Label1");
    row("start", {737, 200}, "");
    // The value label, empty: 5 x 23 at (432, 216), over the left part.
    row("start", {432, 216}, "Label5");
    row("start", {436, 224}, "Label5");
    row("start", {434, 230}, "Label5");
    row("start", {431, 220}, "Label4");
    row("start", {437, 220}, "Label4");
    row("start", {434, 215}, "Label4");
    row("start", {434, 239}, "");
    // The value label with a value grows to the right over both parts.
    row("value -49", {434, 220}, "Label5");
    row("value -49", {441, 218}, "Label5");
    row("value -49", {431, 218}, "Label4");
    row("value -49", {434, 215}, "Label4");
    // The zero marker, 17 x 49 from its Left and row 187, over either part.
    row("zero at 280", {280, 200}, "zero");
    row("zero at 280", {296, 200}, "zero");
    row("zero at 280", {288, 187}, "zero");
    row("zero at 280", {288, 235}, "zero");
    row("zero at 280", {279, 200}, "Label4");
    row("zero at 280", {297, 200}, "Label4");
    row("zero at 280", {288, 186}, "Label4");
    row("zero at 280", {288, 236}, "");
    row("zero at 600", {600, 200}, "zero");
    row("zero at 600", {616, 224}, "zero");
    row("zero at 600", {599, 200}, "Label1");
    row("zero at 600", {617, 200}, "Label1");
    // The brackets on the tick lie under the parts.
    row("bracket [", {438, 190}, "Label4");
    row("bracket [", {440, 200}, "Label4");
    row("bracket [", {443, 200}, "Label1");
    row("bracket ]", {436, 190}, "Label4");
    row("bracket ]", {441, 200}, "Label1");
}

void RealWindow::clickZonesByCoordinates()
{
    QFETCH(QString, scene);
    QFETCH(QPoint, point);
    QFETCH(QString, control);

    FormWindow &window = *session->window;

    // The scene, with the exercise, if any, waiting for "Démarrer": the axis
    // takes its clicks and does nothing with them.
    ScriptedDraws draws;
    if (scene == QLatin1String("value -49")) {
        draws.exercise(2, -49, 2);
        Form1->Button3->Click();
    } else if (scene.startsWith(QLatin1String("zero at "))) {
        Form1->zero->Left = scene.mid(8).toInt();
        Form1->zero->Visible = true;
    } else if (scene == QLatin1String("bracket [")) {
        Form1->Label2->Visible = true;
    } else if (scene == QLatin1String("bracket ]")) {
        Form1->Label3->Visible = true;
    }

    // What the table gives, written out above.
    const FormRow *expected = formRowAt(point, seenInModel);
    QCOMPARE(expected ? QString::fromUtf8(expected->name) : QString(), control);

    // Every control notes the clicks it takes, then does as before.
    const ClickSpy spy;
    const Shown before = Shown::now();
    clickOnScreen(&window, point);
    QStringList clicked;
    for (const ClickSpy::Click &click : spy.clicks)
        clicked << QStringLiteral("%1 from %2").arg(click.control->Design.onClick ? QLatin1String(click.control->Design.onClick)
                                                                                  : QLatin1String("no handler"),
                                                    toQString(static_cast<const TControl *>(click.sender)->Name));
    const QString handler = expected && expected->handler ? QString::fromLatin1(expected->handler) : QStringLiteral("no handler");
    QCOMPARE(clicked, expected ? QStringList{QStringLiteral("%1 from %2").arg(handler, control)} : QStringList());
    QCOMPARE(Shown::now(), before);
}

// Each kind of box, short and long texts: the box with its frame, as the X
// server holds it, is centred on the screen to within a pixel, under a
// window manager (with_wm.sh names it in BAVELORIN_TEST_WM) as without one.
void RealWindow::boxesCentredWithTheirFrame_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("information, message 1") << MessageKind::Information << exerciseBox(1)->text;
    QTest::newRow("warning, message 2") << MessageKind::Warning << exerciseBox(2)->text;
    QTest::newRow("information, message 3") << MessageKind::Information << exerciseBox(3)->text;
    QTest::newRow("warning, message 6") << MessageKind::Warning << exerciseBox(6)->text;
    QTest::newRow("plain, message 7") << MessageKind::Plain << exerciseBox(7)->text;
}

void RealWindow::boxesCentredWithTheirFrame()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, text);

    FormWindow &window = *session->window;
    const bool managed = qEnvironmentVariableIsSet("BAVELORIN_TEST_WM");
    std::optional<OnScreen> main;
    QTRY_VERIFY_WITH_TIMEOUT((main = onScreen(window.winId()), main && main->framed == managed), kWindowSystemWait);
    QCOMPARE(main->outer, QRect(95, 10, 853, 584));

    const QRect screen = window.screen()->geometry();
    const QPointF screenCentre(screen.x() + screen.width() / 2.0, screen.y() + screen.height() / 2.0);
    std::optional<OnScreen> seen;
    QRect qtFrame;
    bool centred = false;
    // Placed once it is shown; under a window manager, only once its frame
    // is around it.
    const QDeadlineTimer deadline(kWindowSystemWait);
    BoxAnswerer answerer;
    answerer.look = [&](QMessageBox &box) {
        if (!box.windowHandle()->isExposed())
            return deadline.hasExpired();
        seen = onScreen(box.winId());
        qtFrame = box.frameGeometry();
        const QPointF off = seen ? QRectF(seen->outer).center() - screenCentre : QPointF();
        centred = seen && seen->framed == managed && qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
        return centred || deadline.hasExpired();
    };
    showQtMessageBox(kind, text, QStringLiteral("Bavelorin"), &window);
    QVERIFY2(seen, "the box was never seen on screen");
    const QPointF off = QRectF(seen->outer).center() - screenCentre;
    qInfo("%s: box %d,%d %dx%d on screen (Qt: %d,%d %dx%d), centre off by %.1f, %.1f", managed ? "framed" : "no frame",
          seen->outer.x(), seen->outer.y(), seen->outer.width(), seen->outer.height(),
          qtFrame.x(), qtFrame.y(), qtFrame.width(), qtFrame.height(), off.x(), off.y());
    QVERIFY2(centred, qPrintable(QStringLiteral("centre off by %1, %2").arg(off.x()).arg(off.y())));
}

QTEST_MAIN(RealWindow)
#include "tst_realwindow.moc"
