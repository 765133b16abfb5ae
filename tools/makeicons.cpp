// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the application icon in the hicolor icon theme's layout:
//   makeicons OUTDIR NAME
// creates OUTDIR/SIZExSIZE/apps/NAME.png for each size the program offers
// its icons in (kIconRatios) that is a whole multiple of the 32 × 32 pixel
// art: those enlargements keep every pixel a square. The icon is the one
// the program draws, at that ratio, with white made transparent as the
// window paints it.

#include "pictures.h"
#include "qtcore.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int side = pictureSize(PictureId::ApplicationIcon).width;

    for (qreal ratio : kIconRatios) {
        if (ratio != std::floor(ratio))
            continue;
        QImage icon = toPaintedQImage(pictureImage(PictureId::ApplicationIcon, ratio));
        icon.setDevicePixelRatio(1.0);
        const int n = int(ratio) * side;
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(n);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "makeicons: cannot create %s\n", qPrintable(dir));
            return 1;
        }
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!icon.save(file, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
