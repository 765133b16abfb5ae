// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven message boxes a pupil can meet, written out once: their number
// in order of appearance, their code (kind initial and number, "I1" to
// "P7"), their kind and their text, as the pupil reads them.

#include "messageboxhook.h"

#include <QMessageBox>
#include <QString>

#include <array>

struct ExerciseBox {
    int number;          // 1 to 7
    const char *code;    // "I1", "W2", ... "P7"
    MessageKind kind;
    QString text;
};

// Box 1 opens on "Démarrer", 2 and 3 on the zero, 4 and 5 on the part of
// the axis, 6 or 7 on the bracket: 1, 3 and 5 inform, 2, 4 and 6 warn, 7 is
// the plain praise.
const std::array<ExerciseBox, 7> &exerciseBoxes();

// A box by its number; by its code; by its kind and text. nullptr for none.
const ExerciseBox *exerciseBox(int number);
const ExerciseBox *exerciseBox(const QString &code);
const ExerciseBox *exerciseBox(MessageKind kind, const QString &text);

// A box's number from its text alone, 0 for any other text.
int boxNumber(const QString &text);

// The code of the box of this kind and text, "?" for any other.
QString boxCode(MessageKind kind, const QString &text);

// The caption of a box of this kind: "Warning", "Information", or the
// program's title, "Bavelorin", for the plain praise.
QString boxCaption(MessageKind kind);
// And its icon: Qt's warning and information icons, none for the praise.
QMessageBox::Icon boxIcon(MessageKind kind);
