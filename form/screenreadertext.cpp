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

namespace {

struct Gap {
    std::size_t start = std::string::npos, length = 0;
};

// Spaces are single bytes in UTF-8 and never part of another character, so
// the text is walked byte by byte.
Gap widestGap(const std::string &text)
{
    Gap widest;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == ' ')
            ++end;
        if (end - i > widest.length)
            widest = {i, end - i};
        i = end;
    }
    return widest;
}

} // namespace

LineParts splitAtGap(const std::string &text)
{
    const Gap gap = widestGap(text);
    if (gap.start == std::string::npos)
        return {text, {}, {}};
    return {text.substr(0, gap.start), text.substr(gap.start, gap.length), text.substr(gap.start + gap.length)};
}

std::string readInLine(const std::string &text, const std::string &pictureWords)
{
    if (pictureWords.empty())
        return text;
    const std::size_t gapStart = widestGap(text).start;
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
