// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one answerer of the program's message boxes, for every test that
// drives the real window and for the school day the benchmarks play (whence
// all of it in this header: the benchmarks are built without the tests).
// Each box, once it is up, is shown to the test, then dismissed the way
// the test asks; a box that opens over another, or stays open once
// answered, is noted as trouble and closed.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestsystem.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

// The ways a pupil dismisses a box.
enum class Answer {
    OkClicked,               // a click on OK
    OkClickedOnScreen,       // the same through the window system, at OK's place in the box
    Enter,                   // Enter through the window system
    EnterHanded,             // Enter handed to the box at once, round no accessibility bus
    Escape,                  // Escape through the window system
    Closed,                  // the box closed by the program's own call
    ClosedByWindowManager,   // as a window manager asks a window to close
    OkPressedByScreenReader, // OK's press action, found in the box's accessible tree
};

inline const char *answerName(Answer answer)
{
    switch (answer) {
    case Answer::OkClicked: return "OK clicked";
    case Answer::OkClickedOnScreen: return "OK clicked on screen";
    case Answer::Enter: return "Enter";
    case Answer::EnterHanded: return "Enter handed to the box";
    case Answer::Escape: return "Escape";
    case Answer::Closed: return "closed";
    case Answer::ClosedByWindowManager: return "closed by the window manager";
    case Answer::OkPressedByScreenReader: return "OK pressed by a screen reader";
    }
    return "?";
}

// A key pressed and released on a widget, delivered at once. (A key sent
// through the window system would first go round the accessibility bus,
// where one is listening, for a screen reader to take if it wants.)
inline void handKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                         : key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(char16_t(key)))
                                                                  : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// As a window manager asks a window to close.
inline void closeLikeTheWindowManager(QWidget *window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// The OK button as a screen reader finds it: a button named "OK" among the
// children of the box's accessible children. nullptr if there is none.
inline QAccessibleInterface *accessibleOk(QMessageBox &box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        for (int j = 0; child && j < child->childCount(); ++j) {
            QAccessibleInterface *button = child->child(j);
            if (button && button->role() == QAccessible::Button && button->text(QAccessible::Name) == QLatin1String("OK"))
                return button;
        }
    }
    return nullptr;
}

class BoxAnswerer : public QObject {
public:
    // When a box is up: once shown; once the window system has exposed it;
    // once its OK button has been painted.
    enum class Up { Shown, Exposed, OkPainted };

    explicit BoxAnswerer(Answer answer = Answer::OkClicked, Up up = Up::Shown)
        : BoxAnswerer([answer] { return answer; }, up) {}
    // The way chosen anew for each box.
    explicit BoxAnswerer(std::function<Answer()> choose, Up up = Up::Shown)
        : choose_(std::move(choose)), up_(up)
    {
        qApp->installEventFilter(this);
    }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    // Told of every box as it shows, before anything else runs.
    std::function<void(QMessageBox &)> shown;
    // Shown each box once it is up, just before it is answered; false if it
    // is not yet as the test wants it, to be shown it again 10 ms later.
    std::function<bool(QMessageBox &)> look;

    long answered = 0;
    int open = 0;       // boxes shown and not yet hidden
    QString trouble;    // the first: a box over another, or one still open once answered

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A box shows and hides once; the window system's own showing
        // (after a minimising) is no new box.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous()) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                if (event->type() == QEvent::Hide) {
                    --open;
                } else {
                    const bool over = open++ > 0;
                    if (shown)
                        shown(*box);
                    if (over)
                        note(QStringLiteral("a box opened over another: \"%1\"").arg(box->text()));
                    if (over || up_ != Up::OkPainted)
                        later(box, 0, over);
                }
            }
        } else if (event->type() == QEvent::Paint && up_ == Up::OkPainted) {
            auto *button = qobject_cast<QAbstractButton *>(object);
            auto *box = button ? qobject_cast<QMessageBox *>(button->window()) : nullptr;
            if (box && box->button(QMessageBox::Ok) == button && painted_ != box) {
                painted_ = box;
                later(box, 0, false);
            }
        }
        return false;
    }

private:
    void note(const QString &what)
    {
        if (trouble.isEmpty())
            trouble = what;
    }

    void later(QMessageBox *box, int milliseconds, bool over)
    {
        QTimer::singleShot(milliseconds, box, [this, box = QPointer<QMessageBox>(box), over] {
            if (over) {
                if (box)
                    box->done(QMessageBox::Ok);
                return;
            }
            answer(box);
        });
    }

    void answer(QPointer<QMessageBox> box)
    {
        painted_ = nullptr;
        if (!box || !box->isVisible())
            return;
        const bool exposed = box->windowHandle() && box->windowHandle()->isExposed();
        if ((up_ == Up::Exposed && !exposed) || (look && !look(*box))) {
            later(box, 10, false);
            return;
        }
        if (!box || !box->isVisible())
            return;
        const Answer way = choose_();
        ++answered;
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        switch (way) {
        case Answer::OkClicked:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Answer::OkClickedOnScreen:
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
            break;
        case Answer::Enter:
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            break;
        case Answer::EnterHanded:
            handKey(box, Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            break;
        case Answer::Closed:
            box->close();
            break;
        case Answer::ClosedByWindowManager:
            closeLikeTheWindowManager(box);
            break;
        case Answer::OkPressedByScreenReader:
            // A button pressed so shows itself down a moment, then clicks.
            if (QAccessibleInterface *button = accessibleOk(*box); button && button->actionInterface()) {
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                (void)QTest::qWaitFor([&box] { return !box || !box->isVisible(); });
            }
            break;
        }
        if (box && box->isVisible()) {
            note(QStringLiteral("box \"%1\" still open once %2").arg(box->text(), QLatin1String(answerName(way))));
            box->done(QMessageBox::Ok);
        }
    }

    std::function<Answer()> choose_;
    Up up_;
    QPointer<QMessageBox> painted_;   // the box whose OK button's paint asked for its answer
};
