// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the application icon in the sizes the desktop's icon theme asks for:
//   makeicons OUTDIR NAME SIZE...
// creates OUTDIR/SIZExSIZE/apps/NAME.png for each SIZE. The icon is the one
// the program draws (Picture::ApplicationIcon, 32 × 32 pixel art) with white
// made transparent as the window paints it; larger sizes are whole-number
// enlargements, each design pixel a square, so every size shows the same
// picture.

#include "form/pictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    const QImage icon = withWhiteTransparent(pictureImage(Picture::ApplicationIcon))
                            .convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "makeicons: the application icon is not a square picture\n");
        return 1;
    }
    const int designSize = icon.width();

    for (int i = 3; i < argc; ++i) {
        char *end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < designSize || size % designSize != 0 || size > 1024) {
            std::fprintf(stderr, "makeicons: size %s is not a whole multiple of %d\n", argv[i],
                         designSize);
            return 2;
        }
        const int n = int(size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(n);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "makeicons: cannot create %s\n", qPrintable(dir));
            return 1;
        }
        const int zoom = n / designSize;
        QImage sized(n, n, QImage::Format_ARGB32);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                sized.setPixel(x, y, icon.pixel(x / zoom, y / zoom));
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!sized.save(file, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
