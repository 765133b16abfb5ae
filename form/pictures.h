// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bitmap.h"

#include <string>

// Which picture: the seven fixed pictures of the window and its two icons.
// The window model holds these; the view draws them. White is the
// transparent colour of every one of them.
enum class PictureId {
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

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The picture's size in logical pixels, the window's own; empty for None.
PictureSize pictureSize(PictureId which);

// The picture at its stored depth, one pixel per logical pixel; a null
// picture for PictureId::None.
Bitmap pictureImage(PictureId which);

// The picture drawn for a screen with devicePixelRatio device pixels to the
// logical pixel, and tagged with that ratio, so that it is painted at its
// logical size with every device pixel its own: round(w × r) × round(h × r)
// pixels at the same depth. The axes' and the icons' runs cover the device
// pixels between their scaled edges; the signs' strokes are drawn at the
// screen's resolution. At ratio 1, pictureImage(which).
Bitmap pictureImage(PictureId which, double devicePixelRatio);

// What a screen reader is told of something seen: what it is, and what it
// shows beyond that (empty: nothing more).
struct Words {
    std::string name;          // UTF-8
    std::string description;
};

// A picture's words, in French; none for PictureId::None.
Words pictureWords(PictureId which);

// The sizes an icon is offered in, as multiples of its 32 × 32 logical size:
// screens of 1, 1.5 and 2 device pixels to the pixel, and the enlargements a
// desktop shows in its menus and docks. The whole multiples are the pixel
// art's clean enlargements, the ones an icon theme installs.
inline constexpr double kIconRatios[] = {1.0, 1.5, 2.0, 4.0, 8.0};
