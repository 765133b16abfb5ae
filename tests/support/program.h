// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a test process sets up around the program: the command line of the
// installed program, settings read from the environment, and quiet about
// the warnings a test provokes on purpose.

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program as if started from its installed file, /usr/games/BAVELORIN,
// whose name gives the title of its plain boxes.
struct InstalledProgram {
    static int &argc();
    static char **argv();
    static QString file();
};

// A whole number from the environment; the fallback when it is unset or
// no number.
quint64 setting(const char *name, quint64 fallback);

// A random pupil's walk: its seed, PUPIL_SEED or a fresh one, and its
// length, from the variable named or the fallback; told on the test's
// output with the way to replay it.
struct PupilWalk {
    quint64 seed;
    quint64 events;
};
PupilWalk pupilWalk(const char *who, const char *lengthVariable, quint64 fallback);

// While it lives, Qt's warnings holding any of these texts go unprinted.
class QuietWarnings {
public:
    explicit QuietWarnings(QStringList texts);
    ~QuietWarnings();
    QuietWarnings(const QuietWarnings &) = delete;
    QuietWarnings &operator=(const QuietWarnings &) = delete;
};

// The warning the offscreen platform gives at every message box, which
// cannot pass a box's size hints on.
inline const char *const kNoSizeHints = "does not support propagateSizeHints";
