// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A journal of what happens in the window, that any front end can keep and
// compare: the pupil's events in order, each property change of a control,
// each judgment the exercise reports, and each message box with its kind,
// caption and text. Played from the
// same seed and the same events, the model alone and every front end must
// write the same lines.

#include "controls.h"
#include "judgment.h"
#include "messageboxhook.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What the pupil does: a click on a control, ticking or clearing the check
// box (by its name), or a letter key that clicks the control it belongs to.
struct PupilEvent {
    enum Kind { Click, Tick, Key };
    Kind kind;
    std::string target;   // a control's name, or the key's letter
};

class Journal {
public:
    // Follows every control of the form from now on.
    explicit Journal(TForm &form);

    void event(const PupilEvent &event);
    void box(MessageKind kind, const std::string &caption, const std::string &text);
    void judged(const Judgment &judgment);

    const std::vector<std::string> &lines() const { return *lines_; }

private:
    // Shared with the controls' observers, which outlive the journal.
    std::shared_ptr<std::vector<std::string>> lines_;
};

// One line of a journal, as front ends write them too:
//   "click Button3", "tick aide", "key G"
//   "Button4.Visible 1", "zero.Left 600", "Image4.Picture 2", "proposition.Caption On veut…"
//   "box Warning | Warning | Non le zéro…"
//   "judged 3 zero left, expected right: wrong, first"
//   "judged 3 bracket ], expected ]: right, again"
std::string journalLine(const PupilEvent &event);
std::string journalLine(const TControl &control, ControlProperty which);
std::string journalLine(MessageKind kind, const std::string &caption, const std::string &text);
std::string journalLine(const Judgment &judgment);

// The event as the window model takes it: a click on the control, the check
// box ticked or cleared, the control that answers the letter clicked. An
// event for no control does nothing.
void ApplyEvent(TForm &form, const PupilEvent &event);

class TForm1;

// Plays the events on a window of its own, from the exercise state of the
// program's start, seeded with `seed` once the window is created, each box
// answered as it opens, and returns the journal. Form1 is that window while
// it plays, and the boxes and the judgments are the journal's; all are
// given back after.
std::vector<std::string> PlayJournal(std::uint32_t seed, std::span<const PupilEvent> events,
                                     const std::string &applicationTitle);

