// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way out of the exercise logic: a modal message box. The program
// installs boxes drawn by the toolkit at start; tests install a recorder.

#include <functional>
#include <string>

enum class MessageKind { Warning, Information, Plain };

// Shows a box and returns once the pupil has dismissed it. Texts are UTF-8.
using MessageBoxes = std::function<void(MessageKind kind, const std::string &text)>;

// Returns the boxes installed until then.
MessageBoxes InstallMessageBoxes(MessageBoxes boxes);
void ShowMessageBox(MessageKind kind, const std::string &text);

// A box's caption: "Warning" and "Information" for those kinds, the
// application's title for a plain box.
std::string MessageCaption(MessageKind kind, const std::string &applicationTitle);

// The language of a box's caption, for a reader to take the right voice:
// "en" for "Warning" and "Information", empty for the application's title.
const char *MessageCaptionLanguage(MessageKind kind);
