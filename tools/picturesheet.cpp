// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an enlarged sheet of the pictures to a PNG file, to look at them:
//   picturesheet sheet.png
// Top: the four glyphs side by side; middle: the two icons; bottom: the three
// axes around the tick and around the arrowhead. Every pixel becomes a
// square of kZoom × kZoom, with a thin grey grid between them.

#include "pictures.h"
#include "qtcore.h"

#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kZoom = 16;
constexpr int kGap = 2 * kZoom;

// Draws `picture` (or its part `source`) enlarged with its top-left corner at
// `at`, and returns the width it took.
int drawEnlarged(QPainter &painter, const QImage &picture, QPoint at, QRect source = {})
{
    if (source.isNull())
        source = picture.rect();
    const QImage part = picture.copy(source).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            painter.fillRect(at.x() + x * kZoom, at.y() + y * kZoom, kZoom, kZoom,
                             QColor::fromRgb(part.pixel(x, y)));
    painter.setPen(QColor(220, 220, 255));
    for (int x = 0; x <= part.width(); ++x)
        painter.drawLine(at.x() + x * kZoom, at.y(), at.x() + x * kZoom, at.y() + part.height() * kZoom);
    for (int y = 0; y <= part.height(); ++y)
        painter.drawLine(at.x(), at.y() + y * kZoom, at.x() + part.width() * kZoom, at.y() + y * kZoom);
    return part.width() * kZoom;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }

    const PictureId glyphs[] = {PictureId::Greater, PictureId::Less, PictureId::GreaterEqual, PictureId::LessEqual};
    const PictureId icons[] = {PictureId::WindowIcon, PictureId::ApplicationIcon};
    const PictureId axes[] = {PictureId::PlainAxis, PictureId::RightPartRed, PictureId::LeftPartRed};
    // Columns 296 to 313 hold the tick; 583 to 600 the arrowhead.
    const QRect aroundTick(296, 0, 18, 17);
    const QRect aroundArrow(583, 0, 18, 17);

    const int width = kGap + 4 * (25 * kZoom + kGap);
    const int height = kGap + 25 * kZoom + kGap + 32 * kZoom + kGap + 3 * (17 * kZoom + kGap);
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);

    int y = kGap;
    int x = kGap;
    for (PictureId p : glyphs)
        x += drawEnlarged(painter, pictureQImage(p), {x, y}) + kGap;
    y += 25 * kZoom + kGap;

    x = kGap;
    for (PictureId p : icons)
        x += drawEnlarged(painter, pictureQImage(p), {x, y}) + kGap;
    y += 32 * kZoom + kGap;

    for (PictureId p : axes) {
        const QImage axis = pictureQImage(p);
        x = kGap;
        x += drawEnlarged(painter, axis, {x, y}, aroundTick) + kGap;
        drawEnlarged(painter, axis, {x, y}, aroundArrow);
        y += 17 * kZoom + kGap;
    }
    painter.end();

    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
