// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <chrono>
#include <ctime>

namespace {

// SplitMix64 (Steele, Lea and Flood, 2014): a 64-bit state stepped by a
// constant, each step mixed into a well-spread output.
class Generator {
public:
    void seed(std::uint64_t value) { state_ = value; }
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 0;
};

Generator &engine()
{
    static Generator generator;
    return generator;
}

RandomSource &scripted()
{
    static RandomSource source;
    return source;
}

int millisecondOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm *local = std::localtime(&seconds);
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    if (!local)
        return int(millisecond);
    return ((local->tm_hour * 60 + local->tm_min) * 60 + local->tm_sec) * 1000 + int(millisecond);
}

} // namespace

void Randomize()
{
    RandSeed(std::uint32_t(millisecondOfDay()));
}

void RandSeed(std::uint32_t seed)
{
    engine().seed(seed);
}

int Random(int n)
{
    if (scripted())
        return scripted()(n);
    if (n <= 0)
        return 0;
    // Draws below 2^64 mod n are drawn again, so that every value of
    // 0 .. n - 1 is met by as many draws as the others.
    const auto range = std::uint64_t(n);
    const std::uint64_t unfair = (0 - range) % range;
    std::uint64_t draw = engine().next();
    while (draw < unfair)
        draw = engine().next();
    return int(draw % range);
}

std::string IntToStr(int value)
{
    return std::to_string(value);
}

void SetRandomSource(RandomSource source)
{
    scripted() = std::move(source);
}
