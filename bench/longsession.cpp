// SPDX-License-Identifier: GPL-3.0-or-later
// A school day at the window: exercises played one after another through the
// real window, help on, every message box shown, painted and answered with a
// click on its OK button. Prints the resident memory and the heap in use at
// 0, 100, 1000 and 5000 exercises (or at the counts given as arguments), and
// the time of a click on "Nouvelle consigne" up to its repainted frame, at
// the start and at the end of the day.
//
//   longsession [COUNT...]        e.g. longsession 0 100 1000 5000
//
// Runs on whatever platform QT_QPA_PLATFORM names (offscreen, or xcb under
// Xvfb).

#include "app/application.h"
#include "app/formwindow.h"
#include "form/runtime.h"
#include "jeu/jeu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Answers each box once its OK button has been painted, as a pupil who sees
// it: a click on the button through the window system.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    long answered = 0;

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
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
            ++answered;
        });
        return false;
    }

private:
    QPointer<QMessageBox> pending_;
};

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

class Day {
public:
    explicit Day(FormWindow &window) : window_(window) {}

    // One exercise, help on: five clicks, each answer right or wrong at
    // random. Help boxes open on "Démarrer" and after each half of the axis,
    // a warning for each wrong answer, then praise or a warning at the end.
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

    // Microseconds from a click on "Nouvelle consigne" to its repainted
    // frame, `count` times.
    std::vector<double> timeNewExercise(int count)
    {
        std::vector<double> times;
        const QPoint at = centre(Form1->Button3);
        QElapsedTimer timer;
        for (int i = 0; i < count; ++i) {
            QApplication::processEvents();
            const long before = paints_.count;
            timer.start();
            click(at);
            QApplication::processEvents();
            while (paints_.count == before)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
        return times;
    }

private:
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(answers_) == 1; }
    QPoint centre(const TControl *control) const
    {
        const QWidget *widget = window_.widgetOf(*control);
        return widget->mapTo(&window_, widget->rect().center());
    }
    static QPoint part(bool left) { return left ? QPoint(200, 200) : QPoint(650, 200); }
    void click(QPoint at) { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at); }

    FormWindow &window_;
    std::mt19937 answers_{2};
    PaintCounter paints_;
};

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

    Day day(window);
    BoxAnswerer boxes;
    constexpr int clicks = 101;
    const Times first = summary(day.timeNewExercise(clicks));

    std::printf("platform %s, Qt %s\n\n", qPrintable(QGuiApplication::platformName()), qVersion());
    std::printf("| exercises | boxes | resident memory | heap in use |\n| ---: | ---: | ---: | ---: |\n");
    long played = 0;
    for (long count : counts) {
        for (; played < count; ++played)
            day.playOne();
        std::printf("| %ld | %ld | %.2f MiB | %.2f MiB |\n", played, boxes.answered,
                    double(residentBytes()) / (1 << 20), double(heapInUse()) / (1 << 20));
        std::fflush(stdout);
    }
    const Times last = summary(day.timeNewExercise(clicks));
    std::printf("\n\"Nouvelle consigne\" click to repainted frame, median of %d (quartiles):\n", clicks);
    std::printf("  at the start: %.1f us (%.1f-%.1f)\n", first.median, first.low, first.high);
    std::printf("  at the end:   %.1f us (%.1f-%.1f), ratio end/start %.3f\n", last.median, last.low, last.high,
                last.median / first.median);
    SetRandomSource({});
    return 0;
}
