// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screen it starts on, run under Xvfb on screens of
// several sizes and scales, bare or under a window manager: where its place
// and size fit the screen's available area it keeps them; where they do not,
// its frame lies inside that area, moved and shrunk no more than it takes,
// and every control can still be brought into view, by the scroll bars and
// by the keyboard.

#include "formtable.h"
#include "support/onscreen.h"
#include "support/windowsession.h"

#include "qtcore.h"

#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The screens the test runs on (the X server's size, Qt's scale), and
// where the window's frame must stand on each, in Qt's logical pixels: the
// description's place, (95, 10) and 853 × 584, where it fits; else moved
// to fit, then narrowed or shortened to the screen's width or height.
struct ScreenCase {
    QSize device;
    double scale;
    QRect outer;
};

const ScreenCase screenCases[] = {
    // Room enough: the place and size of the description.
    {{1024, 768}, 1.0, {95, 10, 853, 584}},
    // 800 wide: the whole width, from the left edge; 10 + 584 fits in 600.
    {{800, 600}, 1.0, {0, 10, 800, 584}},
    // At a scale of 1.5 the window stays a pixel inside Qt's rounded
    // screen, which may overstep the device pixels by half of one.
    // 853.3 × 682.7 pixels: 852 wide from the left edge; 584 tall fits.
    {{1280, 1024}, 1.5, {0, 10, 852, 584}},
    // 910.7 × 512 pixels: 853 fits from 57; the height is the screen's
    // less one, from the top.
    {{1366, 768}, 1.5, {57, 0, 853, 511}},
};

// The case of the screen the test runs on; nullptr if none.
const ScreenCase *screenCase(const QScreen *screen)
{
    const QSize device = screen->geometry().size() * screen->devicePixelRatio();
    for (const ScreenCase &c : screenCases)
        if (qAbs(c.scale - screen->devicePixelRatio()) < 0.01 && qAbs(device.width() - c.device.width()) <= 1
            && qAbs(device.height() - c.device.height()) <= 1)
            return &c;
    return nullptr;
}

// Image1 to Image3 are never shown: they only hold the axis pictures.
bool neverShown(const FormRow &row)
{
    return QByteArrayList{"Image1", "Image2", "Image3"}.contains(row.name);
}

// Whether a widget lies wholly inside a rectangle of the screen, in the
// screen's coordinates.
bool inside(const QWidget *widget, const QRect &area)
{
    return area.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

} // namespace

class SmallScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameInsideTheScreen();
    void everyControlReachable_data();
    void everyControlReachable();

private:
    // The window's frame as the X server holds it, once framed by the window
    // manager, if any, and standing where the screen's case says (to a
    // device pixel); nothing if it does not while the test waits.
    std::optional<OnScreen> settledFrame();
    // Every control the pupil may see shown at once, the scroll area back at
    // its start; false if the frame is not where it should be.
    bool showEveryControl();

    std::unique_ptr<WindowSession> session;
    const ScreenCase *screen = nullptr;
};

void SmallScreen::init()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), qPrintable(QGuiApplication::platformName()));
    session = std::make_unique<WindowSession>();
    QVERIFY(session->ready());
    screen = screenCase(session->window->screen());
    QVERIFY2(screen, qPrintable(QStringLiteral("no case for a screen of %1 x %2 at %3")
                                    .arg(session->window->screen()->geometry().width())
                                    .arg(session->window->screen()->geometry().height())
                                    .arg(session->window->screen()->devicePixelRatio())));
}

void SmallScreen::cleanup()
{
    session.reset();
}

std::optional<OnScreen> SmallScreen::settledFrame()
{
    FormWindow &window = *session->window;
    const bool managed = qEnvironmentVariableIsSet("BAVELORIN_TEST_WM");
    const qreal ratio = window.devicePixelRatio();
    const QRect expected = QRectF(QPointF(screen->outer.topLeft()) * ratio, QSizeF(screen->outer.size()) * ratio).toRect();
    // A frame's size in device pixels may round either way.
    const auto near = [](const QRect &a, const QRect &b) {
        return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 && qAbs(a.right() - b.right()) <= 1
               && qAbs(a.bottom() - b.bottom()) <= 1;
    };
    std::optional<OnScreen> seen;
    if (QTest::qWaitFor([&] {
            seen = onScreen(window.winId());
            return seen && seen->framed == managed && near(seen->outer, expected);
        }, kWindowSystemWait))
        return seen;
    qWarning("the frame is at %d,%d %dx%d, not at %d,%d %dx%d", seen ? seen->outer.x() : -1, seen ? seen->outer.y() : -1,
             seen ? seen->outer.width() : -1, seen ? seen->outer.height() : -1, expected.x(), expected.y(),
             expected.width(), expected.height());
    return std::nullopt;
}

// The frame, as the X server holds it, where the screen's case says, and
// inside the screen.
void SmallScreen::frameInsideTheScreen()
{
    FormWindow &window = *session->window;
    const std::optional<OnScreen> seen = settledFrame();
    QVERIFY(seen);
    const QRect device(QPoint(0, 0), screen->device);
    QVERIFY2(device.contains(seen->outer), qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                                          .arg(seen->outer.x()).arg(seen->outer.y())
                                                          .arg(seen->outer.width()).arg(seen->outer.height())));

    // Scroll bars, across and down, exactly where the client area is
    // narrower or shorter than the controls' extent (737 × 505 at start),
    // once the scroll area has taken the window's last size.
    QScrollArea *scroll = window.scrollArea();
    const auto bars = [scroll] {
        return QSize(scroll->horizontalScrollBar()->isVisible(), scroll->verticalScrollBar()->isVisible());
    };
    const auto needed = [scroll] {
        return QSize(scroll->viewport()->width() < 737, scroll->viewport()->height() < 505);
    };
    QTRY_COMPARE(bars(), needed());

    // The screen as the pupil sees it, to look at.
    const QString file = QCoreApplication::applicationDirPath()
                       + QStringLiteral("/smallscreen-%1x%2-%3-%4.png")
                             .arg(screen->device.width()).arg(screen->device.height()).arg(screen->scale)
                             .arg(qEnvironmentVariable("BAVELORIN_TEST_WM", QStringLiteral("bare")));
    QVERIFY(window.screen()->grabWindow(0).save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

bool SmallScreen::showEveryControl()
{
    for (const FormRow &row : formTable)
        if (!neverShown(row))
            Form1->FindControl(row.name)->Visible = true;
    Form1->Image4->Picture = Form1->Image1->Picture;
    session->window->scrollArea()->horizontalScrollBar()->setValue(0);
    session->window->scrollArea()->verticalScrollBar()->setValue(0);
    return settledFrame().has_value();
}

// Every control the pupil may see, brought into the client area by the
// scroll bars alone; every control the keyboard reaches, brought into view
// by Tab; each then wholly inside the client area, and the client area
// inside the screen.
void SmallScreen::everyControlReachable_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("by the scroll bars") << false;
    QTest::newRow("by the keyboard") << true;
}

void SmallScreen::everyControlReachable()
{
    QFETCH(bool, byKeyboard);
    FormWindow &window = *session->window;
    QVERIFY(showEveryControl());
    QWidget *viewport = window.scrollArea()->viewport();
    const QRect screenArea = window.screen()->geometry();
    QVERIFY(inside(viewport, screenArea));
    const QRect seen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());

    if (!byKeyboard) {
        QScrollBar *across = window.scrollArea()->horizontalScrollBar();
        QScrollBar *down = window.scrollArea()->verticalScrollBar();
        for (const FormRow &row : formTable) {
            if (neverShown(row))
                continue;
            // The bars set as a pupil would drag them: the control's place
            // from the table, at the viewport's edge if it is further.
            const QRect place(row.left, row.top, row.width, row.height);
            across->setValue(qMax(0, place.right() + 1 - viewport->width()));
            down->setValue(qMax(0, place.bottom() + 1 - viewport->height()));
            QWidget *widget = session->widget(Form1->FindControl(row.name));
            QVERIFY2(inside(widget, seen), row.name);
        }
        return;
    }

    // Tab from the start of the tab order round to it again, keys through
    // the window system.
    const QStringList order{"Button1", "Button2", "Button3", "Button4", "aide"};
    QWidget *first = session->widget(Form1->Button1);
    first->setFocus(Qt::TabFocusReason);
    for (int i = 1; i <= order.size(); ++i) {
        keyOnScreen(&window, Qt::Key_Tab);
        const QString name = order[i % order.size()];
        QWidget *widget = session->widget(Form1->FindControl(toUtf8(name)));
        QTRY_VERIFY2(widget->hasFocus(), qPrintable(name));
        QVERIFY2(inside(widget, seen), qPrintable(name));
    }
}

QTEST_MAIN(SmallScreen)
#include "tst_smallscreen.moc"
