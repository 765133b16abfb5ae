// SPDX-License-Identifier: GPL-3.0-or-later
// How long one click takes through the real window, up to the repainted
// frame, on Qt's offscreen platform unless QT_QPA_PLATFORM names another
// (run.sh also runs it on X11 under Xvfb): a left click on "Nouvelle consigne"
// (help off, so no box opens) against three yardsticks in the same toolkit: a
// bare window whose QPushButton, clicked through the window in the same way,
// sets a QLabel's text, the same setting a statement as long as the
// exercise's in the same font, and a bare QLabel::setText. Each iteration ends once
// the window's paint events have run and its backing store has been flushed.

#include "application.h"
#include "formwindow.h"
#include "numbers.h"
#include "jeu.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Runs the posted events (layouts, update requests) until a frame has been
// painted since `before` paints.
void untilPainted(const PaintCounter &paints, int before)
{
    QApplication::processEvents();
    while (paints.count == before)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void shown(QWidget *window)
{
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

// How many clicks were made: callgrind, collecting within clickToFrame
// alone, gives the instructions of a click as its total over this.
long clicks = 0;

// One left click at a point of the window, up to the repainted frame.
[[gnu::noinline]] void clickToFrame(QWindow *window, QPoint at, const PaintCounter &paints)
{
    ++clicks;
    const int before = paints.count;
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    untilPainted(paints, before);
}

char programPath[] = "BAVELORIN";
char *programArgv[] = {programPath, nullptr};
int programArgc = 1;

void ClickNewExerciseToFrame(benchmark::State &state)
{
    Application application(programArgc, programArgv);
    application.Initialize();
    std::mt19937 draws(1);
    SetRandomSource([&draws](int n) { return std::uniform_int_distribution<int>(0, n - 1)(draws); });
    InstallMessageBoxes([](MessageKind, const std::string &) {
        std::fprintf(stderr, "bench_window: a message box would open\n");
        std::abort();
    });
    application.CreateForm(Form1);
    FormWindow *window = application.MainWindow();
    shown(window);
    Form1->aide->Checked = true;   // "Ne pas afficher les messages d'aide"
    QWidget *button = window->widgetOf(*Form1->Button3);
    const QPoint at = button->mapTo(window, button->rect().center());
    PaintCounter paints;
    QApplication::processEvents();
    for (auto _ : state)
        clickToFrame(window->windowHandle(), at, paints);
    SetRandomSource({});
}
BENCHMARK(ClickNewExerciseToFrame)->Unit(benchmark::kMicrosecond);

void BareLabelSetTextToFrame(benchmark::State &state)
{
    QLabel label(QStringLiteral("Nouvelle consigne"));
    label.resize(853, 584);
    shown(&label);
    PaintCounter paints;
    const QString texts[] = {QStringLiteral("Démarrer"), QStringLiteral("Nouvelle consigne")};
    int which = 0;
    for (auto _ : state) {
        const int before = paints.count;
        label.setText(texts[which]);
        which = 1 - which;
        untilPainted(paints, before);
    }
}
BENCHMARK(BareLabelSetTextToFrame)->Unit(benchmark::kMicrosecond);

// A bare window of the main window's size with a button, of the size and
// place of "Nouvelle consigne", whose click sets a label's text to one of
// two texts in turn, clicked through the window.
void bareButtonSetsLabel(benchmark::State &state, const QFont *font, QRect place, const QString (&texts)[2])
{
    QWidget window;
    window.resize(853, 584);
    QLabel label(texts[1], &window);
    label.setGeometry(place);
    if (font)
        label.setFont(*font);
    QPushButton button(QStringLiteral("Nouvelle consigne"), &window);
    button.setGeometry(368, 16, 153, 33);
    int which = 0;
    QObject::connect(&button, &QPushButton::clicked, &label, [&] {
        label.setText(texts[which]);
        which = 1 - which;
    });
    shown(&window);
    const QPoint at = button.mapTo(&window, button.rect().center());
    PaintCounter paints;
    QApplication::processEvents();
    for (auto _ : state)
        clickToFrame(window.windowHandle(), at, paints);
}

// A short text in the window's default font.
void BareButtonSetsLabelToFrame(benchmark::State &state)
{
    const QString texts[] = {QStringLiteral("Démarrer"), QStringLiteral("Nouvelle consigne")};
    bareButtonSetsLabel(state, nullptr, {16, 64, 600, 40}, texts);
}
BENCHMARK(BareButtonSetsLabelToFrame)->Unit(benchmark::kMicrosecond);

// A statement of the kind "Nouvelle consigne" sets, as long and in the same
// font (the serif that stands in for Times New Roman, 21 pixels, italic), at
// the statement's place: what any toolkit program pays to lay out and paint
// such a line.
void BareButtonSetsStatementToFrame(benchmark::State &state)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(21);
    font.setItalic(true);
    const QString texts[] = {
        QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité     x               23"),
        QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité   -7              x"),
    };
    bareButtonSetsLabel(state, &font, {120, 104, 700, 23}, texts);
}
BENCHMARK(BareButtonSetsStatementToFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "bench_window: %ld clicks\n", clicks);
    return 0;
}
