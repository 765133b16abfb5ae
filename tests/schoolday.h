// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A school day at the real window: exercises played one after another by
// clicks handed to the window system, help on, each answer right or wrong at
// random; every message box shown, painted and answered with a click on its
// OK button, as a pupil who has seen it. And the memory the process holds
// as the day goes on. Used by the long-session test and benchmark.

#include "formwindow.h"
#include "jeu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's run-time library; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace schoolday {

// AddressSanitizer keeps freed blocks in quarantine, which is resident and
// grows with every allocation: resident memory tells nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif

// Bytes of the process resident in memory.
inline long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the program holds on its heap: handed out and not given back. Under
// AddressSanitizer, its allocator's own count, quarantine left out.
inline long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes());
#else
    return long(mallinfo2().uordblks);
#endif
}

// Answers each box once its OK button has been painted: a click on the
// button through the window system.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    long answered = 0;
    long withButtonIcon = 0;   // boxes whose OK button showed an icon

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(object);
        auto *box = button ? qobject_cast<QMessageBox *>(button->window()) : nullptr;
        if (!box || box->button(QMessageBox::Ok) != button || pending_ == box)
            return false;
        pending_ = box;
        QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
            pending_ = nullptr;
            if (!box || !box->isVisible())
                return;
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            withButtonIcon += !ok->icon().isNull();
            ++answered;
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        });
        return false;
    }

private:
    QPointer<QMessageBox> pending_;
};

class SchoolDay {
public:
    explicit SchoolDay(FormWindow &window, unsigned seed = 2) : window_(window), answers_(seed) {}

    // One exercise, help on: "Nouvelle consigne", "Démarrer", the zero's
    // part, the numbers' part, a bracket. Help boxes open on "Démarrer" and
    // after each part, a warning for each wrong answer, then praise or a
    // warning at the end: five boxes on average.
    void playOne()
    {
        click(centre(Form1->Button3));
        click(centre(Form1->Button4));
        const bool zeroLeft = ExerciseState.Boundary > 0;
        click(part(coin() ? zeroLeft : !zeroLeft));
        const bool numbersLeft = ExerciseState.Relation % 2 == 0;
        click(part(coin() ? numbersLeft : !numbersLeft));
        click(centre(coin() ? Form1->Button1 : Form1->Button2));
    }

    // A left click at a point of the window, through the window system.
    void click(QPoint at) { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at); }

    QPoint centre(const TControl *control) const
    {
        const QWidget *widget = window_.widgetOf(*control);
        return widget->mapTo(&window_, widget->rect().center());
    }

    BoxAnswerer boxes;

private:
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(answers_) == 1; }
    // A point of the axis's left or right part.
    static QPoint part(bool left) { return left ? QPoint(200, 200) : QPoint(650, 200); }

    FormWindow &window_;
    std::mt19937 answers_;
};

} // namespace schoolday
