// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreadertext.h"

std::string placedDescription(const ControlDesign &design, int left)
{
    const char *text = nullptr;
    for (const PlacedDescription &placed : design.accessibleDescription)
        if (placed.fromLeft <= left)
            text = placed.text;
    return text ? text : "";
}

// Spaces are single bytes in UTF-8 and never part of another character, so
// the text is walked byte by byte.
std::string readInLine(const std::string &text, const std::string &pictureWords)
{
    if (pictureWords.empty())
        return text;
    // The widest run of spaces; the first of equals.
    std::size_t gapStart = std::string::npos, gapLength = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == ' ')
            ++end;
        if (end - i > gapLength) {
            gapStart = i;
            gapLength = end - i;
        }
        i = end;
    }
    std::string read;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            read += text[i];
            continue;
        }
        if (i == gapStart)
            read += ' ' + pictureWords;
        if (read.empty() || read.back() != ' ')
            read += ' ';
    }
    if (gapStart == std::string::npos)
        read += ' ' + pictureWords;   // no gap: the picture ends the line
    return read;
}
