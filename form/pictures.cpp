#include "pictures.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <initializer_list>
#include <vector>

// Every picture is drawn here from the small tables below rather than read
// from files, so that it can later be drawn again at a higher pixel density.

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

QImage axisImage(Picture which)
{
    const bool plain = which == Picture::PlainAxis;
    QImage image(kAxisWidth, kAxisHeight, plain ? QImage::Format_Mono : QImage::Format_Indexed8);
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
            uchar *line = image.scanLine(s.row);
            for (int x = s.first; x <= s.last; ++x) {
                if (plain)
                    line[x >> 3] &= uchar(~(0x80 >> (x & 7)));   // index 0, most significant bit first
                else
                    line[x] = uchar(s.ink);
            }
        }
    };
    paint(kAxis);
    if (which == Picture::RightPartRed)
        paint(kRightPartRed);
    if (which == Picture::LeftPartRed)
        paint(kLeftPartRed);
    return image;
}

QImage iconImage(Ink accent)
{
    QImage image(kIconSize, kIconSize, QImage::Format_Indexed8);
    image.setColorTable(kPalette16);
    image.fill(uint(White));
    for (const Span &s : kIcon) {
        uchar *line = image.scanLine(s.row);
        std::fill(line + s.first, line + s.last + 1, uchar(s.ink == Accent ? accent : s.ink));
    }
    return image;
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
            const int shade = std::clamp(255 - coverage[x], kDarkestGrey, kLightestGrey);
            out[x] = qRgb(shade, shade, shade);
        } else {
            out[x] = qRgb(255, 255, 255);
        }
    }
}

QImage glyphImage(const Stroke *strokes, int count)
{
    // Antialiased strokes on white, then each pixel snapped to black, a
    // neutral grey or white, row by row.
    QImage soft(kGlyphSize, kGlyphSize, QImage::Format_Grayscale8);
    soft.fill(Qt::white);
    {
        QPainter painter(&soft);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF centre(0.5, 0.5);
        for (int i = 0; i < count; ++i)
            painter.drawLine(strokes[i].from + centre, strokes[i].to + centre);
    }

    QImage image(kGlyphSize, kGlyphSize, QImage::Format_RGB888);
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

template <std::size_t N>
QImage glyphImage(const Stroke (&strokes)[N])
{
    return glyphImage(strokes, int(N));
}

} // namespace

QImage pictureImage(Picture which)
{
    switch (which) {
    case Picture::None:
        return {};
    case Picture::PlainAxis:
    case Picture::RightPartRed:
    case Picture::LeftPartRed:
        return axisImage(which);
    case Picture::Greater:
        return glyphImage(kGreater);
    case Picture::Less:
        return glyphImage(kLess);
    case Picture::GreaterEqual:
        return glyphImage(kGreaterEqual);
    case Picture::LessEqual:
        return glyphImage(kLessEqual);
    case Picture::WindowIcon:
        return iconImage(Black);
    case Picture::ApplicationIcon:
        return iconImage(Navy);
    }
    return {};
}

QImage withWhiteTransparent(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const auto transparentWhite = [](QRgb colour) -> QRgb {
        colour &= 0x00ffffff;
        return colour == 0x00ffffff ? 0 : (0xff000000 | colour);
    };
    if (picture.colorCount() > 0) {
        // A picture with a colour table: only the table changes, and one
        // conversion gives the same pixels as the loop below.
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
