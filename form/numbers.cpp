// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <QTime>

#include <random>

namespace {

std::mt19937 &engine()
{
    static std::mt19937 generator;
    return generator;
}

RandomSource &scripted()
{
    static RandomSource source;
    return source;
}

} // namespace

void Randomize()
{
    engine().seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int Random(int n)
{
    if (scripted())
        return scripted()(n);
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine());
}

QString IntToStr(int value)
{
    return QString::number(value);
}

void SetRandomSource(RandomSource source)
{
    scripted() = std::move(source);
}
