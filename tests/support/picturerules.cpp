// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/picturerules.h"
#include "qtcore.h"

#include <algorithm>
#include <cmath>

const QList<QRgb> &standardPalette()
{
    static const QList<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

QRgb axisPixel(int x, int y, const QString &which)
{
    if (y == 7 || y == 8) {
        if (which == QLatin1String("right red") && x >= 306 && x <= 599)
            return kRed;
        if (which == QLatin1String("left red") && x <= (y == 7 ? 302 : 303))
            return kRed;
        return kBlack;
    }
    if (y >= 2 && y <= 13 && (x == 304 || x == 305))
        return kBlack;
    static const int first[] = {591, 591, 593, 595, 597};   // rows 2 to 6
    static const int last[] = {593, 595, 597, 599, 600};
    const int row = y <= 6 ? y : 15 - y;                     // row 9 as row 6, 13 as 2
    if (y >= 2 && y <= 13 && x >= first[row - 2] && x <= last[row - 2])
        return kBlack;
    return kWhite;
}

QList<QLineF> signStrokes(PictureId sign)
{
    switch (sign) {
    case PictureId::Greater: return {{5, 7, 19, 13}, {19, 13, 5, 18}};
    case PictureId::Less: return {{19, 7, 5, 13}, {5, 13, 19, 18}};
    case PictureId::GreaterEqual: return {{6, 5, 20, 11}, {20, 11, 5, 17}, {20, 15, 6, 21}};
    case PictureId::LessEqual: return {{18, 6, 4, 12}, {4, 12, 18, 18}, {4, 16, 18, 22}};
    default: return {};
    }
}

double distanceToSegment(QPointF point, const QLineF &segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(point - segment.p1(), d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = segment.p1() + t * d - point;
    return std::hypot(q.x(), q.y());
}

bool isNeutralGrey(QRgb colour)
{
    return qAlpha(colour) == 255 && qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour)
        && qRed(colour) >= 77 && qRed(colour) <= 240;
}

const std::array<NamedPicture, 9> &everyPicture()
{
    static const std::array<NamedPicture, 9> pictures{{
        {PictureId::PlainAxis, "plain axis"},
        {PictureId::RightPartRed, "right part red"},
        {PictureId::LeftPartRed, "left part red"},
        {PictureId::Greater, ">"},
        {PictureId::Less, "<"},
        {PictureId::GreaterEqual, ">="},
        {PictureId::LessEqual, "<="},
        {PictureId::WindowIcon, "window icon"},
        {PictureId::ApplicationIcon, "application icon"},
    }};
    return pictures;
}

QString pictureName(PictureId picture)
{
    for (const NamedPicture &named : everyPicture())
        if (named.picture == picture)
            return QString::fromLatin1(named.name);
    return QStringLiteral("none");
}

const QImage &drawnPicture(PictureId which)
{
    static QImage drawn[int(PictureId::ApplicationIcon) + 1];
    QImage &image = drawn[int(which)];
    if (image.isNull())
        image = pictureQImage(which);
    return image;
}
