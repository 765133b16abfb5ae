// SPDX-License-Identifier: GPL-3.0-or-later
// How long a whole exercise takes on the window model, with no display:
// new exercise, "Démarrer", the zero, the part of the axis, the bracket.

#include "messageboxhook.h"
#include "numbers.h"
#include "jeu.h"

#include <benchmark/benchmark.h>

#include <random>

static void WholeExerciseOnTheModel(benchmark::State &state)
{
    CreateForm(Form1);
    InstallMessageBoxes([](MessageKind, const std::string &text) { benchmark::DoNotOptimize(text); });
    std::mt19937 draws(1);
    SetRandomSource([&draws](int n) { return std::uniform_int_distribution<int>(0, n - 1)(draws); });
    bool left = false;
    for (auto _ : state) {
        Form1->Button3->Click();
        Form1->Button4->Click();
        (left ? Form1->Label4 : Form1->Label1)->Click();
        (left ? Form1->Label1 : Form1->Label4)->Click();
        (left ? Form1->Button1 : Form1->Button2)->Click();
        left = !left;
        benchmark::DoNotOptimize(ExerciseState.Stage);
    }
    SetRandomSource({});
    InstallMessageBoxes({});
    delete Form1;
    Form1 = nullptr;
}
BENCHMARK(WholeExerciseOnTheModel);

BENCHMARK_MAIN();
