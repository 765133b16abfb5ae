// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture's pixels as the program draws them, with no toolkit: its size,
// its depth (black and white, the standard 16 colours, or 24-bit colour),
// its palette and its rows. A front end turns it into its own image type.

#include <cstdint>
#include <vector>

// How a picture is stored: one index a pixel into a palette of two colours
// (black and white) or of the standard sixteen, or three bytes a pixel.
enum class PixelDepth { Mono, Palette16, Rgb24 };

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

struct Bitmap {
    int width = 0;
    int height = 0;
    PixelDepth depth = PixelDepth::Rgb24;
    std::vector<Rgb> palette;            // the indexed depths only
    std::vector<std::uint8_t> pixels;    // rows from the top, no padding
    double ratio = 1.0;                  // device pixels to the logical pixel

    Bitmap() = default;
    // Filled with palette index `fill`, or with white at 24 bits.
    Bitmap(int width, int height, PixelDepth depth, std::vector<Rgb> palette = {}, std::uint8_t fill = 0);

    bool isNull() const { return width <= 0 || height <= 0; }
    int bytesPerPixel() const { return depth == PixelDepth::Rgb24 ? 3 : 1; }
    std::uint8_t *row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width * bytesPerPixel()); }
    const std::uint8_t *row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width * bytesPerPixel()); }
    Rgb pixel(int x, int y) const;
};

// A picture as it is painted, one 0xAARRGGBB word a pixel: pure white fully
// transparent (0), every other colour, near-whites included, opaque. The
// words are the same premultiplied or not.
std::vector<std::uint32_t> withWhiteTransparent(const Bitmap &picture);
