// SPDX-License-Identifier: GPL-3.0-or-later
// The model's journal, with no window: reads a seed and then the pupil's
// events, one a line as the journal writes them ("click Button3", "tick
// aide", "key G"), plays them on the window model with every box answered
// as it opens, and prints the journal. The browser's page is held to it.
//   usage: modeljournal < script
#include "journal.h"

#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::uint32_t seed = 0;
    if (!(std::cin >> seed)) {
        std::cerr << "modeljournal: a seed first\n";
        return 2;
    }
    std::vector<PupilEvent> events;
    std::string verb, target;
    while (std::cin >> verb >> target) {
        PupilEvent::Kind kind;
        if (verb == "click")
            kind = PupilEvent::Click;
        else if (verb == "tick")
            kind = PupilEvent::Tick;
        else if (verb == "key")
            kind = PupilEvent::Key;
        else {
            std::cerr << "modeljournal: no such event: " << verb << '\n';
            return 2;
        }
        events.push_back({kind, target});
    }
    for (const std::string &line : PlayJournal(seed, events, "Bavelorin"))
        std::cout << line << '\n';
    return 0;
}
