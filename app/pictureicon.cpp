// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureicon.h"

#include "qtcore.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// Draws a picture at the size asked for, from its tables: at any size, and
// only once asked. Every mode and state looks the same: these are window
// icons.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(PictureId picture) : picture_(picture), side_(pictureSize(picture).width) {}

    QIconEngine *clone() const override { return new PictureIconEngine(picture_); }
    QString key() const override { return QStringLiteral("BavelorinPicture"); }
    bool isNull() override { return picture_ == PictureId::None; }

    // The sizes a window system is sent, up to twice the design's: a dock
    // or a menu that shows the icon larger asks for its size (pixmap), or
    // takes it from the installed icons of the desktop entry.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (qreal ratio : kIconRatios) {
            const int side = int(std::lround(side_ * ratio));
            if (ratio <= 2.0)
                sizes << QSize(side, side);
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        QImage image = toPaintedQImage(pictureImage(picture_, qreal(side) / side_));
        image.setDevicePixelRatio(1.0);   // QIcon tags the ratio it was asked for
        return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

private:
    PictureId picture_;
    int side_;   // of the square picture in logical pixels
};

} // namespace

QIcon pictureIcon(PictureId picture)
{
    return picture == PictureId::None ? QIcon() : QIcon(new PictureIconEngine(picture));
}
