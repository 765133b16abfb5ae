// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcore.h"

#include <QList>

#include <cstring>

// Copies the core's bitmaps into images that own their pixels, row by row, since Qt may pad its
// scan lines. One conversion keeps the picture's depth, the other takes ready 32-bit words; both
// return early on a null picture and tag the ratio last.
QImage toQImage(const Bitmap &picture)
{
    if (picture.isNull())
        return {};
    QImage::Format format = QImage::Format_RGB888;
    if (picture.depth == PixelDepth::Mono)
        format = QImage::Format_Mono;
    else if (picture.depth == PixelDepth::Palette16)
        format = QImage::Format_Indexed8;
    QImage image(picture.width, picture.height, format);
    if (picture.depth != PixelDepth::Rgb24) {
        QList<QRgb> table;
        // The top byte is alpha: set to 0xff, it makes each palette entry opaque.
        for (Rgb colour : picture.palette)
            table << (0xff000000u | colour);
        image.setColorTable(table);
    }
    const std::size_t rowBytes = std::size_t(picture.width * picture.bytesPerPixel());
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *in = picture.row(y);
        uchar *line = image.scanLine(y);
        if (picture.depth == PixelDepth::Mono) {
            // Most significant bit first; the bits past the width set, as
            // Qt's own fill leaves them.
            std::memset(line, 0xff, std::size_t(image.bytesPerLine()));
            // The source has one byte a pixel, and a zero byte clears its bit: x = 10 clears 0x20
            // in line[1].
            for (int x = 0; x < picture.width; ++x)
                if (!in[x])
                    line[x >> 3] &= uchar(~(0x80 >> (x & 7)));
        } else {
            std::memcpy(line, in, rowBytes);
            // A new QImage is uninitialised, so the padding is zeroed: three RGB pixels fill 9 of
            // 12 bytes.
            std::memset(line + rowBytes, 0, std::size_t(image.bytesPerLine()) - rowBytes);
        }
    }
    image.setDevicePixelRatio(picture.ratio);
    return image;
}

QImage toPaintedQImage(const Bitmap &picture)
{
    if (picture.isNull())
        return {};
    const std::vector<std::uint32_t> words = withWhiteTransparent(picture);
    // The words are copied unconverted, so they must already be premultiplied.
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), words.data() + std::size_t(y) * std::size_t(picture.width),
                    std::size_t(picture.width) * sizeof(std::uint32_t));
    image.setDevicePixelRatio(picture.ratio);
    return image;
}
