// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures' drawing rules, written out once for the tests that hold the
// pictures to them: the three axes pixel by pixel, the signs' strokes, the
// colours, and the nine pictures by name.

#include "pictures.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRgb>
#include <QString>

#include <array>

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kRed = 0xffff0000;

// The standard 16-colour palette the 16-colour pictures carry.
const QList<QRgb> &standardPalette();

// A pixel of an axis picture, 601 × 17: the line on rows 7 and 8, the tick
// on columns 304-305 rows 2 to 13, the arrowhead on rows 2 to 6 mirrored on
// rows 9 to 13, all black on white; then in red on rows 7 and 8, columns
// 306 to 599 for "right red", 0 to 302 (row 7) and 0 to 303 (row 8) for
// "left red", none for "plain".
QRgb axisPixel(int x, int y, const QString &which);

// A sign's strokes, (column, row) to (column, row) through design pixel
// centres, and their width in design pixels.
QList<QLineF> signStrokes(PictureId sign);
inline constexpr qreal kStrokeWidth = 1.5;

double distanceToSegment(QPointF point, const QLineF &segment);

// An opaque grey of the antialiased edges: equal red, green and blue,
// between 77 and 240.
bool isNeutralGrey(QRgb colour);

// The nine pictures and their names: "plain axis", "right part red", "left
// part red", ">", "<", ">=", "<=", "window icon", "application icon".
struct NamedPicture {
    PictureId picture;
    const char *name;
};
const std::array<NamedPicture, 9> &everyPicture();
QString pictureName(PictureId picture);

// A picture the model names, drawn once, for its pixels to be held to
// their rules.
const QImage &drawnPicture(PictureId which);
