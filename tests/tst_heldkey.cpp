// SPDX-License-Identifier: GPL-3.0-or-later
// A key held down closes at most the box that was open when it went down,
// as the main window acts on a held key once: the repeats the window system
// sends while it is held (a release and a press, each marked as a repeat)
// reach no box opened after it went down. Run under Xvfb, bare and under a
// window manager; keys through the window system.

#include "support/boxanswerer.h"
#include "support/boxes.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include <QtTest>

#include <memory>

namespace {

// A held key as X11 delivers it: the press, then a repeated release and
// press for each repeat, then the release when the pupil lets go.
void press(QWindow *window, Qt::Key key)
{
    QTest::simulateEvent(window, true, key, {}, QString(), false);
}

void repeatAndLetGo(QWindow *window, Qt::Key key, int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        QTest::simulateEvent(window, false, key, {}, QString(), true);
        QTest::simulateEvent(window, true, key, {}, QString(), true);
    }
    QTest::simulateEvent(window, false, key, {}, QString(), false);
}

} // namespace

class HeldKey : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void repeatsCloseNoLaterBox_data();
    void repeatsCloseNoLaterBox();

private:
    std::unique_ptr<WindowSession> session;
};

void HeldKey::init()
{
    session = std::make_unique<WindowSession>();
    QVERIFY(session->ready());
}

void HeldKey::cleanup()
{
    session.reset();
}

void HeldKey::repeatsCloseNoLaterBox_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("downOn");    // the box open when the key goes down; 0: the main window
    QTest::addColumn<int>("heldOver");  // the box open while the key repeats, which stays open

    // Enter pressed on the focused "Démarrer" opens box 1.
    QTest::newRow("Enter held from Démarrer: box 1 stays") << Qt::Key_Return << 0 << 1;
    // Enter or Escape closes the warning on the zero; the help after it opens.
    QTest::newRow("Enter held over warning 2: help box 3 stays") << Qt::Key_Return << 2 << 3;
    QTest::newRow("Escape held over warning 2: help box 3 stays") << Qt::Key_Escape << 2 << 3;
}

void HeldKey::repeatsCloseNoLaterBox()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, downOn);
    QFETCH(int, heldOver);

    FormWindow &window = *session->window;
    ScriptedDraws draws;
    draws.exercise(1, 23, 0);   // x ≥ 23: zero lies to the left of 23
    clickOnScreen(&window, centreOf(Form1->Button3));
    QVERIFY(Form1->Button4->Visible);

    QList<int> seen;            // the boxes, in the order they opened
    bool stayedOpen = false;    // the box held over, after the repeats
    BoxAnswerer answerer(Answer::OkClicked, BoxAnswerer::Up::Exposed);
    answerer.look = [&](QMessageBox &box) {
        const int number = boxNumber(box.text());
        seen << number;
        if (number == downOn) {
            press(box.windowHandle(), key);
            return false;   // closed by the key, not by the answerer
        }
        if (number == heldOver) {
            repeatAndLetGo(box.windowHandle(), key, 5);
            stayedOpen = box.isVisible();
        }
        return true;
    };

    if (downOn == 0) {
        window.widgetOf(*Form1->Button4)->setFocus(Qt::TabFocusReason);
        press(window.windowHandle(), key);
    } else {
        clickOnScreen(&window, centreOf(Form1->Button4));
        clickOnScreen(&window, QPoint(650, 200));   // the wrong part for the zero
    }
    QCOMPARE(seen.contains(heldOver), true);
    QVERIFY2(stayedOpen, qPrintable(QStringLiteral("box %1 closed by a held key's repeats").arg(heldOver)));
    QCOMPARE(answerer.trouble, QString());
}

QTEST_MAIN(HeldKey)
#include "tst_heldkey.moc"
