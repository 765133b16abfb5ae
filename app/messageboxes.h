// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's message boxes, drawn by Qt: each kind's caption and icon,
// one OK button that Enter and Escape answer, application-modal, centred on
// the screen.

#include "messageboxhook.h"

#include <QString>

#include <functional>

class QWidget;

// Shows one box and returns once it is dismissed. A plain box is captioned
// with plainTitle; owner, if any, is the window the box belongs to.
void showQtMessageBox(MessageKind kind, const QString &text, const QString &plainTitle, QWidget *owner);

// Makes showQtMessageBox the program's message boxes; owner is asked for the
// window at each box.
void InstallQtMessageBoxes(const QString &plainTitle, std::function<QWidget *()> owner = {});
