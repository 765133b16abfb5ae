// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The seven fixed pictures of the window and its two icons. White is the
// transparent colour of every one of them.
enum class Picture {
    None,
    PlainAxis,      // the number line, all black
    RightPartRed,   // the line from the tick to the arrowhead red
    LeftPartRed,    // the line from its left end to the tick red
    Greater,        // >
    Less,           // <
    GreaterEqual,   // ≥, its bar parallel to the lower stroke
    LessEqual,      // ≤, likewise
    WindowIcon,     // 32 × 32, 16 colours
    ApplicationIcon // 32 × 32, 16 colours
};

// The picture at its stored depth and size, one pixel per design pixel;
// a null image for Picture::None.
QImage pictureImage(Picture which);

// The picture drawn for a screen with devicePixelRatio device pixels to the
// design pixel, and tagged with that ratio, so that it is painted at its
// design size with every device pixel its own: round(w × r) × round(h × r)
// pixels at the same depth. The axes' and the icons' runs cover the device
// pixels between their scaled edges; the signs' strokes are drawn at the
// screen's resolution. At ratio 1, pictureImage(which).
QImage pictureImage(Picture which, qreal devicePixelRatio);

// Which picture a 1:1 image shows: the one drawn with the same size, depth
// and pixels; Picture::None for any other image.
Picture identifyPicture(const QImage &image);

// The same picture as it is painted: pure white becomes fully transparent,
// every other colour (near-whites included) stays opaque.
QImage withWhiteTransparent(const QImage &picture);
