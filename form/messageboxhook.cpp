// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxhook.h"

#include <utility>

namespace {

// The one slot the other functions share; as a function-local static it is built on first use, so
// boxes can be installed even during static initialisation.
MessageBoxes &installed()
{
    static MessageBoxes boxes;
    return boxes;
}

} // namespace

MessageBoxes InstallMessageBoxes(MessageBoxes boxes)
{
    return std::exchange(installed(), std::move(boxes));
}

void ShowMessageBox(MessageKind kind, const std::string &text)
{
    // With nothing installed the message is dropped; calling an empty std::function would throw.
    if (installed())
        installed()(kind, text);
}

std::string MessageCaption(MessageKind kind, const std::string &applicationTitle)
{
    switch (kind) {
    case MessageKind::Warning: return "Warning";
    case MessageKind::Information: return "Information";
    case MessageKind::Plain: break;
    }
    return applicationTitle;
}

const char *MessageCaptionLanguage(MessageKind kind)
{
    return kind == MessageKind::Plain ? "" : "en";
}
