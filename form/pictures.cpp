// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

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
const std::vector<Rgb> kPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000,
    0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00,
    0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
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
struct Point {
    double x;
    double y;
};

struct Stroke {
    Point from;
    Point to;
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

constexpr double kStrokeWidth = 1.5;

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
int scaled(int k, double ratio)
{
    return int(std::floor(k * ratio + 0.5));
}

// Each run covers the device pixels between its scaled edges.
void paintSpans(Bitmap &image, std::span<const Span> spans, double ratio, std::uint8_t accent = 0)
{
    for (const Span &s : spans) {
        const int first = scaled(s.first, ratio);
        const int end = scaled(s.last + 1, ratio);
        const auto ink = std::uint8_t(s.ink == Accent ? int(accent) : int(s.ink));
        for (int y = scaled(s.row, ratio); y < scaled(s.row + 1, ratio); ++y) {
            std::uint8_t *line = image.row(y);
            std::fill(line + first, line + end, ink);
        }
    }
}

// The number line, with its red part if any: the plain axis, with none, is
// black and white only.
Bitmap axisImage(std::span<const Span> redPart, double ratio)
{
    const bool plain = redPart.empty();
    // Black and white only: index 0 black, index 1 white.
    Bitmap image(scaled(kAxisWidth, ratio), scaled(kAxisHeight, ratio), plain ? PixelDepth::Mono : PixelDepth::Palette16,
                 plain ? std::vector<Rgb>{kPalette16[Black], kPalette16[White]} : kPalette16,
                 std::uint8_t(plain ? 1 : int(White)));
    paintSpans(image, kAxis, ratio);
    paintSpans(image, redPart, ratio);
    return image;
}

// The icon is pixel art: at a ratio each logical pixel becomes a block of
// device pixels, as the axes' runs do.
Bitmap iconImage(Ink accent, double ratio)
{
    const int size = scaled(kIconSize, ratio);
    Bitmap image(size, size, PixelDepth::Palette16, kPalette16, White);
    paintSpans(image, kIcon, ratio, std::uint8_t(accent));
    return image;
}

// The neutral grey of an edge pixel with this coverage.
Rgb greyOf(int coverage)
{
    const auto shade = Rgb(std::clamp(255 - coverage, kDarkestGrey, kLightestGrey));
    return shade << 16 | shade << 8 | shade;
}

constexpr Rgb kBlackInk = 0x000000;
constexpr Rgb kWhiteInk = 0xffffff;

void setPixel(Bitmap &image, int x, int y, Rgb colour)
{
    std::uint8_t *out = image.row(y) + 3 * x;   // red, green, blue bytes
    out[0] = std::uint8_t(colour >> 16);
    out[1] = std::uint8_t(colour >> 8);
    out[2] = std::uint8_t(colour);
}

// Turns one row of antialiased coverage into black, neutral grey and white:
// the darkest pixels are black, at most kLongestBlackRun together; each black
// run gets one or two greys on either side; a lone faint pixel away from
// every black run is dropped.
void snapRow(const int *coverage, Rgb *out, int width)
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
            out[x] = kBlackInk;
        } else if (snapped[x] == G) {
            out[x] = greyOf(coverage[x]);
        } else {
            out[x] = kWhiteInk;
        }
    }
}

// At a higher ratio the stroke is drawn at the screen's resolution: as wide
// in device pixels as the 1.5-pixel stroke is at that ratio, its edge the one
// device pixel of antialiasing. The snap keeps its three levels and its
// thresholds, pixel by pixel: a grey stays only beside a black, so no faint
// pixel lies away from the stroke. The limits on a row's runs, which pull a
// 1.5-pixel stroke onto the logical grid, have no work to do there.
void snapPixels(const std::vector<int> &soft, Bitmap &image)
{
    const int width = image.width;
    const int height = image.height;
    auto coverage = [&](int x, int y) { return soft[std::size_t(y) * std::size_t(width) + std::size_t(x)]; };
    auto black = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && coverage(x, y) >= kBlackFrom;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb colour = kWhiteInk;
            const int c = coverage(x, y);
            if (c >= kBlackFrom) {
                colour = kBlackInk;
            } else if (c >= kGreyFrom) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (black(x + dx, y + dy))
                            colour = greyOf(c);
            }
            setPixel(image, x, y, colour);
        }
    }
}

// How far a point lies from a segment.
double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Antialiased coverage of round-capped strokes `width` device pixels wide,
// from 0 (untouched) to 255 (covered), for each device pixel of a size ×
// size square: full within the stroke, falling to nothing over the one
// device pixel across its edge, measured from each pixel's centre. Where
// strokes meet, the darker coverage holds.
std::vector<int> strokeCoverage(std::span<const Stroke> strokes, int size, double ratio)
{
    const double half = kStrokeWidth * ratio / 2;
    std::vector<int> coverage(std::size_t(size) * std::size_t(size), 0);
    for (const Stroke &stroke : strokes) {
        // Through the design pixels' centres, in device pixels.
        const Point a{(stroke.from.x + 0.5) * ratio, (stroke.from.y + 0.5) * ratio};
        const Point b{(stroke.to.x + 0.5) * ratio, (stroke.to.y + 0.5) * ratio};
        const double reach = half + 1;
        const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(size - 1, int(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(size - 1, int(std::ceil(std::max(a.y, b.y) + reach)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double d = distanceToSegment({x + 0.5, y + 0.5}, a, b);
                const double covered = std::clamp(half + 0.5 - d, 0.0, 1.0);
                int &c = coverage[std::size_t(y) * std::size_t(size) + std::size_t(x)];
                c = std::max(c, int(std::lround(covered * 255)));
            }
        }
    }
    return coverage;
}

Bitmap glyphImage(std::span<const Stroke> strokes, double ratio)
{
    // Antialiased strokes on white, then each pixel snapped to black, a
    // neutral grey or white: row by row at the logical size, pixel by pixel
    // at a higher ratio.
    const int size = scaled(kGlyphSize, ratio);
    const std::vector<int> soft = strokeCoverage(strokes, size, ratio);
    Bitmap image(size, size, PixelDepth::Rgb24);
    if (ratio != 1.0) {
        snapPixels(soft, image);
        return image;
    }
    std::vector<Rgb> row(kGlyphSize);
    for (int y = 0; y < kGlyphSize; ++y) {
        snapRow(soft.data() + std::size_t(y) * kGlyphSize, row.data(), kGlyphSize);
        for (int x = 0; x < kGlyphSize; ++x)
            setPixel(image, x, y, row[std::size_t(x)]);
    }
    return image;
}

// One row per picture: its size in logical pixels, its drawing at a pixel
// ratio, and its words for a screen reader (UTF-8; no description: none).
struct PictureRow {
    PictureId id;
    int width, height;
    Bitmap (*draw)(double ratio);
    const char *name;
    const char *description;
};

constexpr const char *kAxisName = "axe gradué";
constexpr const char *kIconName = "icône de BAVELORIN";

constexpr PictureRow kPictures[] = {
//   id                          width        height        drawing                                                 name                    description
    {PictureId::None,            0,           0,            nullptr,                                                nullptr,                nullptr},
    {PictureId::PlainAxis,       kAxisWidth,  kAxisHeight,  [](double r) { return axisImage({}, r); },               kAxisName,              nullptr},
    {PictureId::RightPartRed,    kAxisWidth,  kAxisHeight,  [](double r) { return axisImage(kRightPartRed, r); },    kAxisName,              "partie droite de l'axe en rouge"},
    {PictureId::LeftPartRed,     kAxisWidth,  kAxisHeight,  [](double r) { return axisImage(kLeftPartRed, r); },     kAxisName,              "partie gauche de l'axe en rouge"},
    {PictureId::Greater,         kGlyphSize,  kGlyphSize,   [](double r) { return glyphImage(kGreater, r); },        "supérieur à",          nullptr},
    {PictureId::Less,            kGlyphSize,  kGlyphSize,   [](double r) { return glyphImage(kLess, r); },           "inférieur à",          nullptr},
    {PictureId::GreaterEqual,    kGlyphSize,  kGlyphSize,   [](double r) { return glyphImage(kGreaterEqual, r); },   "supérieur ou égal à",  nullptr},
    {PictureId::LessEqual,       kGlyphSize,  kGlyphSize,   [](double r) { return glyphImage(kLessEqual, r); },      "inférieur ou égal à",  nullptr},
    {PictureId::WindowIcon,      kIconSize,   kIconSize,    [](double r) { return iconImage(Black, r); },            kIconName,              nullptr},
    {PictureId::ApplicationIcon, kIconSize,   kIconSize,    [](double r) { return iconImage(Navy, r); },             kIconName,              nullptr},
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

PictureSize pictureSize(PictureId which)
{
    const PictureRow &row = rowOf(which);
    return {row.width, row.height};
}

Bitmap pictureImage(PictureId which)
{
    const PictureRow &row = rowOf(which);
    return row.draw ? row.draw(1.0) : Bitmap();
}

Bitmap pictureImage(PictureId which, double devicePixelRatio)
{
    if (!(devicePixelRatio > 0) || devicePixelRatio == 1.0)
        return pictureImage(which);
    const PictureRow &row = rowOf(which);
    if (!row.draw)
        return {};
    Bitmap image = row.draw(devicePixelRatio);
    image.ratio = devicePixelRatio;
    return image;
}

Words pictureWords(PictureId which)
{
    const PictureRow &row = rowOf(which);
    if (!row.name)
        return {};
    return {row.name, row.description ? row.description : ""};
}
