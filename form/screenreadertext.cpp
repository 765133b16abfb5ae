// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreadertext.h"

QString placedDescription(const ControlDesign &design, int left)
{
    const char *text = nullptr;
    for (const PlacedDescription &placed : design.accessibleDescription)
        if (placed.fromLeft <= left)
            text = placed.text;
    return text ? QString::fromUtf8(text) : QString();
}

QString readInLine(const QString &text, const QString &pictureWords)
{
    if (pictureWords.isEmpty())
        return text;
    // The widest run of spaces; the first of equals.
    qsizetype gapStart = -1, gapLength = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end) == QLatin1Char(' '))
            ++end;
        if (end - i > gapLength) {
            gapStart = i;
            gapLength = end - i;
        }
        i = end;
    }
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' ')) {
            read += text.at(i);
            continue;
        }
        if (i == gapStart)
            read += QLatin1Char(' ') + pictureWords;
        if (!read.endsWith(QLatin1Char(' ')))
            read += QLatin1Char(' ');
    }
    if (gapStart < 0)
        read += QLatin1Char(' ') + pictureWords;   // no gap: the picture ends the line
    return read;
}
