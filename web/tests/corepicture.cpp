// SPDX-License-Identifier: GPL-3.0-or-later
// One of the core's pictures as it is painted, for the page's tests: drawn
// for a device-pixel ratio, white made transparent, written as its width and
// height on a line and then its RGBA bytes, row by row.
//   usage: corepicture PICTURE-NUMBER RATIO > picture.rgba
#include "pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corepicture PICTURE-NUMBER RATIO\n");
        return 2;
    }
    const auto which = static_cast<PictureId>(std::atoi(argv[1]));
    const Bitmap picture = pictureImage(which, std::atof(argv[2]));
    const std::vector<std::uint32_t> painted = withWhiteTransparent(picture);
    std::printf("%d %d\n", picture.width, picture.height);
    for (const std::uint32_t argb : painted) {
        const unsigned char rgba[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                       static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
        std::fwrite(rgba, 1, 4, stdout);
    }
    return 0;
}
