// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exercise core's own types as Qt's, in one place: its UTF-8 texts as
// QString, its pictures as QImage.

#include "bitmap.h"
#include "pictures.h"

#include <QImage>
#include <QString>

#include <string>

inline QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QString toQString(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

inline std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

// The same picture at its own depth and palette, tagged with its pixel
// ratio: black and white 1 bit a pixel, 16 colours 8 bits an index, 24-bit
// colour as red, green, blue bytes. A null image for a null picture.
QImage toQImage(const Bitmap &picture);

// The picture as it is painted: pure white transparent, every other colour
// opaque, tagged with its pixel ratio.
QImage toPaintedQImage(const Bitmap &picture);

// A picture of the window, drawn at a pixel ratio, as Qt's.
inline QImage pictureQImage(PictureId which, qreal devicePixelRatio = 1.0)
{
    return toQImage(pictureImage(which, devicePixelRatio));
}
