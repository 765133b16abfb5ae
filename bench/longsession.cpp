// SPDX-License-Identifier: GPL-3.0-or-later
// A school day at the window: exercises played one after another through the
// real window, help on, every message box shown, painted and answered with a
// click on its OK button. At 0, 100, 1000 and 5000 exercises (or at the
// counts given as arguments) prints the resident memory, the heap in use and
// the time of a click on "Nouvelle consigne" up to its repainted frame (101
// clicks, no box opens).
//
//   longsession [COUNT...]        e.g. longsession 0 100 1000 5000
//
// Runs on whatever platform QT_QPA_PLATFORM names (offscreen, or xcb under
// Xvfb).

#include "application.h"
#include "numbers.h"
#include "schoolday.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace schoolday;

// Counts the paint events of every widget, to tell when a frame is drawn.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// Microseconds from a left click on "Nouvelle consigne" to its repainted
// frame, `count` times.
std::vector<double> timeNewExercise(SchoolDay &day, int count)
{
    PaintCounter paints;
    std::vector<double> times;
    const QPoint at = day.centre(Form1->Button3);
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        QApplication::processEvents();
        const long before = paints.count;
        timer.start();
        day.click(at);
        QApplication::processEvents();
        while (paints.count == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return times;
}

struct Times {
    double median, low, high;   // median and quartiles
};

Times summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times[std::size_t(q * double(times.size() - 1))]; };
    return {at(0.5), at(0.25), at(0.75)};
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atol(argv[i]));
    if (counts.empty())
        counts = {0, 100, 1000, 5000};
    std::sort(counts.begin(), counts.end());

    int programArgc = 1;
    char programPath[] = "BAVELORIN";
    char *programArgv[] = {programPath, nullptr};
    Application application(programArgc, programArgv);
    if (!application.Initialize())
        return 1;
    std::mt19937 draws(1);
    SetRandomSource([&draws](int n) { return std::uniform_int_distribution<int>(0, n - 1)(draws); });
    application.CreateForm(Form1);
    FormWindow &window = *application.MainWindow();
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();

    SchoolDay day(window);
    constexpr int clicks = 101;
    std::printf("platform %s, Qt %s\n\n", qPrintable(QGuiApplication::platformName()), qVersion());
    std::printf("| exercises | boxes | resident memory | heap in use | \"Nouvelle consigne\" click, median (quartiles) |\n"
                "| ---: | ---: | ---: | ---: | ---: |\n");
    long played = 0;
    Times first{}, last{};
    for (long count : counts) {
        for (; played < count; ++played)
            day.playOne();
        const long resident = residentBytes();
        const long heap = heapInUse();
        last = summary(timeNewExercise(day, clicks));
        if (played == counts.front())
            first = last;
        std::printf("| %ld | %ld | %.2f MiB | %.2f MiB | %.1f us (%.1f-%.1f) |\n", played, day.boxes.answered,
                    double(resident) / (1 << 20), double(heap) / (1 << 20), last.median, last.low, last.high);
        std::fflush(stdout);
    }
    std::printf("\nboxes whose OK button showed an icon: %ld of %ld\n", day.boxes.withButtonIcon, day.boxes.answered);
    std::printf("click to repainted frame (median of %d), last over first: %.3f\n", clicks, last.median / first.median);
    SetRandomSource({});
    return 0;
}
