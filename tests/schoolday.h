// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A school day at the real window: exercises played one after another by
// clicks handed to the window system, help on, each answer right or wrong at
// random; every message box shown, painted and answered with a click on its
// OK button, as a pupil who has seen it. And the memory the process holds
// as the day goes on. Used by the long-session test and benchmark.

#include "support/boxanswerer.h"
#include "support/rules.h"

#include "formwindow.h"
#include "jeu.h"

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

// Answers each box once its OK button has been painted, as a pupil who has
// seen it: a click on the button through the window system.
class DayBoxes : public BoxAnswerer {
public:
    DayBoxes() : BoxAnswerer(Answer::OkClickedOnScreen, Up::OkPainted)
    {
        look = [this](QMessageBox &box) {
            withButtonIcon += !box.button(QMessageBox::Ok)->icon().isNull();
            return true;
        };
    }

    long withButtonIcon = 0;   // boxes whose OK button showed an icon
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
        const char zero = rules::zeroSide(ExerciseState.Boundary);
        click(part(coin() ? zero : rules::otherSide(zero)));
        const char numbers = rules::numbersSide(ExerciseState.Relation);
        click(part(coin() ? numbers : rules::otherSide(numbers)));
        click(centre(coin() ? Form1->Button1 : Form1->Button2));
    }

    // A left click at a point of the window, through the window system.
    void click(QPoint at) { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at); }

    QPoint centre(const TControl *control) const
    {
        const QWidget *widget = window_.widgetOf(*control);
        return widget->mapTo(&window_, widget->rect().center());
    }

    DayBoxes boxes;

private:
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(answers_) == 1; }
    // A point of the axis's left or right part.
    static QPoint part(char side) { return side == 'L' ? QPoint(200, 200) : QPoint(650, 200); }

    FormWindow &window_;
    std::mt19937 answers_;
};

} // namespace schoolday
