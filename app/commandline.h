// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two questions the program answers from its command line, before it
// opens anything: --help and --version.

#include <optional>

// With --help or --version among the arguments (the first of them wins),
// prints the answer on standard output and gives the exit code: 0, or 1 if
// the answer could not be written. Nothing for any other arguments, which
// the program ignores.
std::optional<int> AnswerCommandLine(int argc, char *argv[]);
