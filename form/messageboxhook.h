// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way out of the exercise logic: a modal message box. The program
// installs boxes drawn by the toolkit at start; tests install a recorder.

#include <QString>

#include <functional>

enum class MessageKind { Warning, Information, Plain };

// Shows a box and returns once the pupil has dismissed it.
using MessageBoxes = std::function<void(MessageKind kind, const QString &text)>;

void InstallMessageBoxes(MessageBoxes boxes);
void ShowMessageBox(MessageKind kind, const QString &text);
