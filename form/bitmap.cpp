// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmap.h"

#include <algorithm>
#include <cstring>

// Allocates a picture's pixels, reads one back as a colour, and turns a whole picture into 32-bit
// words for painting. Every path depends on the depth: 24-bit pixels hold their colour in three
// bytes, while the others hold a palette index. A negative width or height counts as zero and
// leaves the buffer empty.
Bitmap::Bitmap(int width_, int height_, PixelDepth depth_, std::vector<Rgb> palette_, std::uint8_t fill)
    : width(width_), height(height_), depth(depth_), palette(std::move(palette_))
{
    const std::size_t count = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * std::size_t(bytesPerPixel());
    pixels.assign(count, depth == PixelDepth::Rgb24 ? std::uint8_t(255) : fill);
}

Rgb Bitmap::pixel(int x, int y) const
{
    const std::uint8_t *line = row(y);
    if (depth == PixelDepth::Rgb24)
        return Rgb(line[3 * x]) << 16 | Rgb(line[3 * x + 1]) << 8 | Rgb(line[3 * x + 2]);
    // An index past the palette's end reads as black instead of reaching outside the vector.
    const std::size_t index = line[x];
    return index < palette.size() ? palette[index] : 0;
}

std::vector<std::uint32_t> withWhiteTransparent(const Bitmap &picture)
{
    if (picture.isNull())
        return {};
    // The mask drops bits above the colour before the test for white: 0xffffff gives 0, but
    // 0xfffffe gives 0xfffffffe.
    const auto painted = [](Rgb colour) -> std::uint32_t {
        colour &= 0xffffff;
        return colour == 0xffffff ? 0 : (0xff000000u | colour);
    };
    const std::size_t width = std::size_t(picture.width);
    std::vector<std::uint32_t> out(width * std::size_t(picture.height));
    if (picture.depth == PixelDepth::Rgb24) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                out[std::size_t(y) * width + std::size_t(x)] = painted(picture.pixel(x, y));
        return out;
    }
    // Each index looked up in a table made transparent once, and a row that
    // repeats the one above copied: the icons are pixel art, each design
    // pixel a block, made transparent at every size a window offers.
    std::uint32_t table[256] = {};
    // Entries beyond the palette stay 0, hence transparent; 256 entries cover any byte used as an
    // index.
    for (std::size_t i = 0; i < picture.palette.size() && i < 256; ++i)
        table[i] = painted(picture.palette[i]);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *in = picture.row(y);
        std::uint32_t *line = out.data() + std::size_t(y) * width;
        // Comparing width bytes spans the whole row, as indexed pixels take one byte each.
        if (y > 0 && std::memcmp(in, picture.row(y - 1), width) == 0) {
            std::memcpy(line, line - width, width * sizeof(std::uint32_t));
            continue;
        }
        for (std::size_t x = 0; x < width; ++x)
            line[x] = table[in[x]];
    }
    return out;
}
