// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxhook.h"

namespace {

MessageBoxes &installed()
{
    static MessageBoxes boxes;
    return boxes;
}

} // namespace

void InstallMessageBoxes(MessageBoxes boxes)
{
    installed() = std::move(boxes);
}

void ShowMessageBox(MessageKind kind, const QString &text)
{
    if (installed())
        installed()(kind, text);
}
