// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four relations of an exercise, a row each: everything the statement,
// the judgments and the corrections say of a relation is read from its row.

#include "judgment.h"

class TForm1;
class TImage;

struct RelationRow {
    // The relation in words, for the statement "des nombres … v"; its
    // three trailing spaces are part of the statement.
    const char *words;
    // The sign beside "x … v" (x first) and beside "v … x" (x last), where
    // it turns round: the window's image that shows it.
    TImage *TForm1::*glyphXFirst;
    TImage *TForm1::*glyphXLast;
    // The part of the axis that holds the solutions.
    Choice part;
    // The bracket that closes the solutions at the boundary.
    Choice bracket;
};

// The row of relation 1 (x ≥ v), 2 (x < v), 3 (x > v) or 4 (x ≤ v).
const RelationRow &relationRow(int relation);
