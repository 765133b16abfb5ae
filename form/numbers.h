// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run's random numbers and the decimal text of integers.

#include <QString>

#include <functional>

// Seeds the run's one generator from the time of day, to the millisecond.
void Randomize();

// A uniform integer from 0 to n - 1.
int Random(int n);

// Plain decimal, "-" before negatives, no sign before positives.
QString IntToStr(int value);

// Tests put a scripted sequence of draws in the generator's place; an empty
// function gives the generator back.
using RandomSource = std::function<int(int n)>;
void SetRandomSource(RandomSource source);
