// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pupilscript.h"

#include <random>

std::vector<PupilEvent> randomPupilScript(std::uint64_t seed, int exercises)
{
    std::mt19937_64 random(seed);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    auto pick = [&](std::initializer_list<const char *> names) { return *(names.begin() + random() % names.size()); };

    std::vector<PupilEvent> events;
    auto axis = [&] {
        if (chance(50))
            events.push_back({PupilEvent::Key, pick({"G", "D"})});
        else
            events.push_back({PupilEvent::Click, pick({"Label4", "Label1"})});
    };
    auto outOfTurn = [&] {
        if (!chance(20))
            return;
        switch (random() % 4) {
        case 0: events.push_back({PupilEvent::Click, pick({"Button1", "Button2", "Button4"})}); break;
        case 1: axis(); break;
        case 2: events.push_back({PupilEvent::Click, pick({"proposition", "Label5"})}); break;
        default: events.push_back({PupilEvent::Tick, "aide"}); break;
        }
    };
    for (int i = 0; i < exercises; ++i) {
        if (chance(15))
            events.push_back({PupilEvent::Tick, "aide"});
        events.push_back({PupilEvent::Click, "Button3"});
        outOfTurn();
        events.push_back({PupilEvent::Click, "Button4"});
        outOfTurn();
        axis();
        outOfTurn();
        axis();
        outOfTurn();
        events.push_back({PupilEvent::Click, pick({"Button1", "Button2"})});
        outOfTurn();
    }
    return events;
}
