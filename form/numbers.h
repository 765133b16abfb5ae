// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run's random numbers and the decimal text of integers. The generator
// and its uniform draw are written out here, so that a seed draws the same
// exercises with every compiler, library and platform.

#include <cstdint>
#include <functional>
#include <string>

// Seeds the run's one generator from the time of day, to the millisecond.
void Randomize();

// Seeds it with a given seed, to replay a run.
void RandSeed(std::uint32_t seed);

// A uniform integer from 0 to n - 1 (0 for n below 1).
int Random(int n);

// Plain decimal, "-" before negatives, no sign before positives.
std::string IntToStr(int value);

// Tests put a scripted sequence of draws in the generator's place; an empty
// function gives the generator back.
using RandomSource = std::function<int(int n)>;
void SetRandomSource(RandomSource source);
