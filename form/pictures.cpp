// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

// Every picture is drawn here from the small tables below rather than read
// from files, so that it can be drawn again at any pixel density.

namespace {

// ---------------------------------------------------------------------------
// Colours

// The standard 16-colour Windows palette, in its usual order. The coloured
// axes and the icons are stored with it.
const QList<QRgb> kPalette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Indices into kPalette16.
enum Ink : int { Black = 0, Navy = 4, Red = 9, White = 15 };

// ---------------------------------------------------------------------------
// Tables of the axes and the icons

// One horizontal run of pixels: on row `row`, columns `first` to `last`
// inclusive, in colour `ink`.
struct Span {
    int row;
    int first;
    int last;
    Ink ink;
};

constexpr int kAxisWidth = 601;
constexpr int kAxisHeight = 17;

// The number line shared by the three axis pictures: the line itself on rows
// 7 and 8, the boundary tick on columns 304-305, and the arrowhead at the
// right end, whose rows 9 to 13 mirror rows 6 to 2. Rows 0, 1, 14-16 stay
// white.
const Span kAxis[] = {
    // axis line
    {7, 0, 600, Black}, {8, 0, 600, Black},
    // boundary tick
    {2, 304, 305, Black}, {3, 304, 305, Black}, {4, 304, 305, Black},
    {5, 304, 305, Black}, {6, 304, 305, Black}, {9, 304, 305, Black},
    {10, 304, 305, Black}, {11, 304, 305, Black}, {12, 304, 305, Black},
    {13, 304, 305, Black},
    // arrowhead, upper half
    {2, 591, 593, Black}, {3, 591, 595, Black}, {4, 593, 597, Black},
    {5, 595, 599, Black}, {6, 597, 600, Black},
    // arrowhead, lower half
    {9, 597, 600, Black}, {10, 595, 599, Black}, {11, 593, 597, Black},
    {12, 591, 595, Black}, {13, 591, 593, Black},
};

// The part from the tick to the arrowhead, red; the tick and the arrow's
// tip at column 600 stay black.
const Span kRightPartRed[] = {
    {7, 306, 599, Red}, {8, 306, 599, Red},
};

// The part from the left end to the tick, red. The left red part stops one
// column short on row 7: it ends at 302 there, at 303 on row 8.
const Span kLeftPartRed[] = {
    {7, 0, 302, Red}, {8, 0, 303, Red},
};

constexpr int kIconSize = 32;

// The icon: a short number line whose boundary tick is a bracket "[" in the
// accent colour, the part right of it red, and the arrowhead. The accent ink
// is filled in by iconImage().
constexpr Ink Accent = Ink(-1);
const Span kIcon[] = {
    // axis line, rows 15-16, black up to the bracket
    {15, 2, 11, Black}, {16, 2, 11, Black},
    // the part right of the bracket, red up to the arrow's tip
    {15, 14, 27, Red}, {16, 14, 27, Red},
    // bracket "[": its back on columns 12-13, rows 8 to 23, its ends to 17
    {8, 12, 17, Accent}, {9, 12, 17, Accent},
    {10, 12, 13, Accent}, {11, 12, 13, Accent}, {12, 12, 13, Accent},
    {13, 12, 13, Accent}, {14, 12, 13, Accent}, {15, 12, 13, Accent},
    {16, 12, 13, Accent}, {17, 12, 13, Accent}, {18, 12, 13, Accent},
    {19, 12, 13, Accent}, {20, 12, 13, Accent}, {21, 12, 13, Accent},
    {22, 12, 17, Accent}, {23, 12, 17, Accent},
    // arrowhead, its tip at columns 28-29
    {10, 23, 24, Black}, {11, 24, 25, Black}, {12, 25, 26, Black},
    {13, 26, 27, Black}, {14, 27, 28, Black}, {15, 28, 29, Black},
    {16, 28, 29, Black}, {17, 27, 28, Black}, {18, 26, 27, Black},
    {19, 25, 26, Black}, {20, 24, 25, Black}, {21, 23, 24, Black},
};

// ---------------------------------------------------------------------------
// Tables of the glyphs

constexpr int kGlyphSize = 25;

// One straight stroke, from (column, row) to (column, row), through the
// pixel centres.
struct Stroke {
    QPointF from;
    QPointF to;
};

const Stroke kGreater[] = {
    {{5, 7}, {19, 13}},
    {{19, 13}, {5, 18}},
};
const Stroke kLess[] = {
    {{19, 7}, {5, 13}},
    {{5, 13}, {19, 18}},
};
// The bar of ≥ and ≤ runs parallel to the lower stroke, below it.
const Stroke kGreaterEqual[] = {
    {{6, 5}, {20, 11}},
    {{20, 11}, {5, 17}},
    {{20, 15}, {6, 21}},
};
const Stroke kLessEqual[] = {
    {{18, 6}, {4, 12}},
    {{4, 12}, {18, 18}},
    {{4, 16}, {18, 22}},
};

constexpr qreal kStrokeWidth = 1.5;

// How dark an antialiased pixel must be to count as part of the stroke's
// core (black), or at all (grey); coverage from 0 (white) to 255 (black).
constexpr int kBlackFrom = 150;
constexpr int kGreyFrom = 20;
// Greys of the edges stay neutral and between these shades.
constexpr int kDarkestGrey = 77;
constexpr int kLightestGrey = 240;
// No row of a stroke is more than this many black pixels wide, and a black
// run has at most this many grey pixels on either side.
constexpr int kLongestBlackRun = 3;
constexpr int kWidestEdge = 2;

// ---------------------------------------------------------------------------
// Drawing

// At a pixel ratio, logical pixel k spans device pixels scaled(k) up to
// scaled(k + 1): every edge between logical pixels falls on the nearest
// device pixel edge (halves up), so runs keep clean edges at any ratio and
// are exactly doubled at 2. At ratio 1 nothing moves.
int scaled(int k, qreal ratio)
{
    return int(std::floor(k * ratio + 0.5));
}

// The number line, with its red part if any: the plain axis, with none, is
// black and white only.
QImage axisImage(std::span<const Span> redPart, qreal ratio)
{
    const bool plain = redPart.empty();
    QImage image(scaled(kAxisWidth, ratio), scaled(kAxisHeight, ratio),
                 plain ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (plain) {
        // Black and white only: index 0 black, index 1 white.
        image.setColorTable({kPalette16[Black], kPalette16[White]});
    } else {
        image.setColorTable(kPalette16);
    }
    const int white = plain ? 1 : White;
    image.fill(white);

    // Written straight into the rows: these pictures are drawn at every start.
    auto paint = [&](auto &&spans) {
        for (const Span &s : spans) {
            const int first = scaled(s.first, ratio);
            const int end = scaled(s.last + 1, ratio);
            for (int y = scaled(s.row, ratio); y < scaled(s.row + 1, ratio); ++y) {
                uchar *line = image.scanLine(y);
                for (int x = first; x < end; ++x) {
                    if (plain)
                        line[x >> 3] &= uchar(~(0x80 >> (x & 7)));   // index 0, most significant bit first
                    else
                        line[x] = uchar(s.ink);
                }
            }
        }
    };
    paint(kAxis);
    paint(redPart);
    return image;
}

// The icon is pixel art: at a ratio each logical pixel becomes a block of
// device pixels, as the axes' runs do.
QImage iconImage(Ink accent, qreal ratio)
{
    const int size = scaled(kIconSize, ratio);
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(kPalette16);
    image.fill(uint(White));
    for (const Span &s : kIcon) {
        const int first = scaled(s.first, ratio);
        const int end = scaled(s.last + 1, ratio);
        for (int y = scaled(s.row, ratio); y < scaled(s.row + 1, ratio); ++y) {
            uchar *line = image.scanLine(y);
            std::fill(line + first, line + end, uchar(s.ink == Accent ? accent : s.ink));
        }
    }
    return image;
}

// The neutral grey of an edge pixel with this coverage.
QRgb greyOf(int coverage)
{
    const int shade = std::clamp(255 - coverage, kDarkestGrey, kLightestGrey);
    return qRgb(shade, shade, shade);
}

// Turns one row of antialiased coverage into black, neutral grey and white:
// the darkest pixels are black, at most kLongestBlackRun together; each black
// run gets one or two greys on either side; a lone faint pixel away from
// every black run is dropped.
void snapRow(const int *coverage, QRgb *out, int width)
{
    enum Kind { W, G, B };
    std::vector<Kind> kind(std::size_t(width), W);
    for (int x = 0; x < width; ++x)
        kind[x] = coverage[x] >= kBlackFrom ? B : coverage[x] >= kGreyFrom ? G : W;

    // Shorten black runs that are too long, keeping the darkest middle.
    for (int x = 0; x < width; ++x) {
        if (kind[x] != B)
            continue;
        int first = x;
        int end = x;
        while (end < width && kind[end] == B)
            ++end;
        while (end - first > kLongestBlackRun) {
            if (coverage[first] <= coverage[end - 1])
                kind[first++] = G;
            else
                kind[--end] = G;
        }
        x = end;
    }

    // Every black run gets a grey on either side, and keeps a second one
    // where the coverage reaches that far; other greys are left white (a
    // stroke's faint far edge, or a row with no black at all).
    std::vector<Kind> snapped(std::size_t(width), W);
    for (int x = 0; x < width; ++x) {
        if (kind[x] != B)
            continue;
        snapped[x] = B;
        for (int side : {-1, 1}) {
            for (int step = 1; step <= kWidestEdge; ++step) {
                const int n = x + side * step;
                if (n < 0 || n >= width || kind[n] == B)
                    break;
                if (step > 1 && kind[n] != G)
                    break;
                snapped[n] = G;
            }
        }
    }

    for (int x = 0; x < width; ++x) {
        if (snapped[x] == B) {
            out[x] = qRgb(0, 0, 0);
        } else if (snapped[x] == G) {
            out[x] = greyOf(coverage[x]);
        } else {
            out[x] = qRgb(255, 255, 255);
        }
    }
}

// At a higher ratio the stroke is drawn at the screen's resolution: as wide
// in device pixels as the 1.5-pixel stroke is at that ratio, its edge the one
// device pixel of antialiasing. The snap keeps its three levels and its
// thresholds, pixel by pixel: a grey stays only beside a black, so no faint
// pixel lies away from the stroke. The limits on a row's runs, which pull a
// 1.5-pixel stroke onto the logical grid, have no work to do there.
void snapPixels(const QImage &soft, QImage &image)
{
    const int width = soft.width();
    const int height = soft.height();
    auto coverage = [&](int x, int y) { return 255 - soft.constScanLine(y)[x]; };
    auto black = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && coverage(x, y) >= kBlackFrom;
    };
    for (int y = 0; y < height; ++y) {
        uchar *out = image.scanLine(y);   // red, green, blue bytes
        for (int x = 0; x < width; ++x) {
            QRgb colour = qRgb(255, 255, 255);
            const int c = coverage(x, y);
            if (c >= kBlackFrom) {
                colour = qRgb(0, 0, 0);
            } else if (c >= kGreyFrom) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (black(x + dx, y + dy))
                            colour = greyOf(c);
            }
            out[3 * x] = uchar(qRed(colour));
            out[3 * x + 1] = uchar(qGreen(colour));
            out[3 * x + 2] = uchar(qBlue(colour));
        }
    }
}

QImage glyphImage(std::span<const Stroke> strokes, qreal ratio)
{
    // Antialiased strokes on white, then each pixel snapped to black, a
    // neutral grey or white: row by row at the logical size, pixel by pixel
    // at a higher ratio.
    const int size = scaled(kGlyphSize, ratio);
    QImage soft(size, size, QImage::Format_Grayscale8);
    soft.fill(Qt::white);
    {
        QPainter painter(&soft);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kStrokeWidth * ratio, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF centre(0.5, 0.5);
        for (const Stroke &stroke : strokes)
            painter.drawLine((stroke.from + centre) * ratio, (stroke.to + centre) * ratio);
    }

    QImage image(size, size, QImage::Format_RGB888);
    if (ratio != 1.0) {
        snapPixels(soft, image);
        return image;
    }
    std::vector<int> coverage(kGlyphSize);
    std::vector<QRgb> row(kGlyphSize);
    for (int y = 0; y < kGlyphSize; ++y) {
        const uchar *line = soft.constScanLine(y);
        for (int x = 0; x < kGlyphSize; ++x)
            coverage[x] = 255 - line[x];
        snapRow(coverage.data(), row.data(), kGlyphSize);
        uchar *out = image.scanLine(y);   // red, green, blue bytes
        for (int x = 0; x < kGlyphSize; ++x) {
            out[3 * x] = uchar(qRed(row[x]));
            out[3 * x + 1] = uchar(qGreen(row[x]));
            out[3 * x + 2] = uchar(qBlue(row[x]));
        }
    }
    return image;
}

// One row per picture: its size in logical pixels, its drawing at a pixel
// ratio, and its words for a screen reader (UTF-8; no description: none).
struct PictureRow {
    PictureId id;
    int width, height;
    QImage (*draw)(qreal ratio);
    const char *name;
    const char *description;
};

constexpr const char *kAxisName = "axe gradué";
constexpr const char *kIconName = "icône de BAVELORIN";

constexpr PictureRow kPictures[] = {
//   id                          width        height        drawing                                                 name                    description
    {PictureId::None,            0,           0,            nullptr,                                                nullptr,                nullptr},
    {PictureId::PlainAxis,       kAxisWidth,  kAxisHeight,  [](qreal r) { return axisImage({}, r); },               kAxisName,              nullptr},
    {PictureId::RightPartRed,    kAxisWidth,  kAxisHeight,  [](qreal r) { return axisImage(kRightPartRed, r); },    kAxisName,              "partie droite de l'axe en rouge"},
    {PictureId::LeftPartRed,     kAxisWidth,  kAxisHeight,  [](qreal r) { return axisImage(kLeftPartRed, r); },     kAxisName,              "partie gauche de l'axe en rouge"},
    {PictureId::Greater,         kGlyphSize,  kGlyphSize,   [](qreal r) { return glyphImage(kGreater, r); },        "supérieur à",          nullptr},
    {PictureId::Less,            kGlyphSize,  kGlyphSize,   [](qreal r) { return glyphImage(kLess, r); },           "inférieur à",          nullptr},
    {PictureId::GreaterEqual,    kGlyphSize,  kGlyphSize,   [](qreal r) { return glyphImage(kGreaterEqual, r); },   "supérieur ou égal à",  nullptr},
    {PictureId::LessEqual,       kGlyphSize,  kGlyphSize,   [](qreal r) { return glyphImage(kLessEqual, r); },      "inférieur ou égal à",  nullptr},
    {PictureId::WindowIcon,      kIconSize,   kIconSize,    [](qreal r) { return iconImage(Black, r); },            kIconName,              nullptr},
    {PictureId::ApplicationIcon, kIconSize,   kIconSize,    [](qreal r) { return iconImage(Navy, r); },             kIconName,              nullptr},
};

// Row i is the picture of id i.
constexpr bool inIdOrder()
{
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        if (int(kPictures[i].id) != int(i))
            return false;
    return true;
}
static_assert(inIdOrder() && std::size(kPictures) == std::size_t(PictureId::ApplicationIcon) + 1);

const PictureRow &rowOf(PictureId which)
{
    const auto index = std::size_t(which);
    return kPictures[index < std::size(kPictures) ? index : 0];
}

} // namespace

QSize pictureSize(PictureId which)
{
    const PictureRow &row = rowOf(which);
    return {row.width, row.height};
}

QImage pictureImage(PictureId which)
{
    const PictureRow &row = rowOf(which);
    return row.draw ? row.draw(1.0) : QImage();
}

QImage pictureImage(PictureId which, qreal devicePixelRatio)
{
    if (!(devicePixelRatio > 0) || devicePixelRatio == 1.0)
        return pictureImage(which);
    const PictureRow &row = rowOf(which);
    if (!row.draw)
        return {};
    QImage image = row.draw(devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

Words pictureWords(PictureId which)
{
    const PictureRow &row = rowOf(which);
    if (!row.name)
        return {};
    return {QString::fromUtf8(row.name), row.description ? QString::fromUtf8(row.description) : QString()};
}

QImage withWhiteTransparent(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const auto transparentWhite = [](QRgb colour) -> QRgb {
        colour &= 0x00ffffff;
        return colour == 0x00ffffff ? 0 : (0xff000000 | colour);
    };
    if (picture.format() == QImage::Format_Indexed8) {
        // Each pixel looked up in the table made transparent, straight into
        // the result, and a row that repeats the one above copied: the icons
        // are pixel art, each design pixel a block, made transparent at every
        // size a window offers each time a window is made.
        QList<QRgb> colours = picture.colorTable();
        colours.resize(256, 0);
        for (QRgb &colour : colours)
            colour = transparentWhite(colour);
        const QRgb *const table = colours.constData();
        QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(picture.devicePixelRatio());
        const int width = out.width();
        uchar *const bits = out.bits();
        const qsizetype stride = out.bytesPerLine();
        for (int y = 0; y < out.height(); ++y) {
            const uchar *in = picture.constScanLine(y);
            auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
            if (y > 0 && std::memcmp(in, picture.constScanLine(y - 1), std::size_t(width)) == 0) {
                std::memcpy(line, bits + (y - 1) * stride, std::size_t(width) * sizeof(QRgb));
                continue;
            }
            for (int x = 0; x < width; ++x)
                line[x] = table[in[x]];
        }
        return out;
    }
    if (picture.colorCount() > 0) {
        // Any other picture with a colour table: only the table changes, and
        // one conversion gives the same pixels as the loop below.
        QImage indexed = picture;
        QList<QRgb> colours = indexed.colorTable();
        for (QRgb &colour : colours)
            colour = transparentWhite(colour);
        indexed.setColorTable(colours);
        return indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = transparentWhite(line[x]);
    }
    // Every pixel is now either fully transparent or opaque, so the same
    // bytes are also valid premultiplied, the format painting is fastest in.
    out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}
