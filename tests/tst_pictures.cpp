// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/datarows.h"
#include "support/picturerules.h"

#include "qtcore.h"

#include <QLineF>
#include <QList>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The picture as the window reads it: 32-bit, one QRgb per pixel.
QImage loaded(PictureId p)
{
    return pictureQImage(p).convertToFormat(QImage::Format_ARGB32);
}

QString where(int x, int y)
{
    return QStringLiteral("at column %1, row %2").arg(x).arg(y);
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void axes_data();
    void axes();
    void storedDepth_data();
    void storedDepth();
    void glyphs_data();
    void glyphs();
    void icons_data();
    void icons();
    void whiteBecomesTransparent_data();
    void whiteBecomesTransparent();
    void paintedPicturesKeepTheRule_data();
    void paintedPicturesKeepTheRule();
    void noPicture();
};

void TestPictures::axes_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::addColumn<QString>("which");   // the axis's drawing rules by name
    QTest::newRow("plain axis: all black") << PictureId::PlainAxis << "plain";
    QTest::newRow("right part red: 306-599 on both rows") << PictureId::RightPartRed << "right red";
    QTest::newRow("left part red: 0-302 on row 7, 0-303 on row 8") << PictureId::LeftPartRed << "left red";
}

// Each axis picture is 601 x 17 and matches its drawing rules pixel for pixel.
void TestPictures::axes()
{
    QFETCH(PictureId, picture);
    QFETCH(QString, which);
    const QImage image = loaded(picture);
    QCOMPARE(image.size(), QSize(601, 17));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = axisPixel(x, y, which);
            if (image.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("%1: #%2 instead of #%3")
                                     .arg(where(x, y))
                                     .arg(image.pixel(x, y), 8, 16, QChar('0'))
                                     .arg(want, 8, 16, QChar('0'))));
        }
}

void TestPictures::storedDepth_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("colours"); // colour table size, 0 for direct colour
    QTest::newRow("plain axis: black and white") << PictureId::PlainAxis << QImage::Format_Mono << 2;
    QTest::newRow("right part red: 16 colours") << PictureId::RightPartRed << QImage::Format_Indexed8 << 16;
    QTest::newRow("left part red: 16 colours") << PictureId::LeftPartRed << QImage::Format_Indexed8 << 16;
    QTest::newRow("greater: 24-bit") << PictureId::Greater << QImage::Format_RGB888 << 0;
    QTest::newRow("less: 24-bit") << PictureId::Less << QImage::Format_RGB888 << 0;
    QTest::newRow("greater or equal: 24-bit") << PictureId::GreaterEqual << QImage::Format_RGB888 << 0;
    QTest::newRow("less or equal: 24-bit") << PictureId::LessEqual << QImage::Format_RGB888 << 0;
    QTest::newRow("window icon: 16 colours") << PictureId::WindowIcon << QImage::Format_Indexed8 << 16;
    QTest::newRow("application icon: 16 colours") << PictureId::ApplicationIcon << QImage::Format_Indexed8 << 16;
}

// Each picture is stored at its own depth; the 16-colour ones carry the
// standard 16-colour palette and the 2-colour one black and white.
void TestPictures::storedDepth()
{
    QFETCH(PictureId, picture);
    QFETCH(QImage::Format, format);
    QFETCH(int, colours);
    const QImage image = pictureQImage(picture);
    QCOMPARE(image.format(), format);
    QCOMPARE(image.colorCount(), colours);
    if (colours == 16)
        QCOMPARE(image.colorTable(), standardPalette());
    if (colours == 2) {
        const QList<QRgb> table = image.colorTable();
        QVERIFY(table.contains(qRgb(0, 0, 0)));
        QVERIFY(table.contains(qRgb(255, 255, 255)));
    }
}

void TestPictures::glyphs_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::newRow(">") << PictureId::Greater;
    QTest::newRow("<") << PictureId::Less;
    QTest::newRow(">= with slanted bar") << PictureId::GreaterEqual;
    QTest::newRow("<= with slanted bar") << PictureId::LessEqual;
}

// A glyph is 25 x 25, black strokes along its segments with neutral grey edges
// on white: every row's black runs at most 3 long, each flanked on both sides
// by one or two greys; nothing dark far from the segments; white bottom-left.
void TestPictures::glyphs()
{
    QFETCH(PictureId, picture);
    const QList<QLineF> strokes = signStrokes(picture);
    QVERIFY(!strokes.isEmpty());
    const QImage image = loaded(picture);
    QCOMPARE(image.size(), QSize(25, 25));
    QCOMPARE(image.pixel(0, 24), kWhite);

    auto isBlack = [&](int x, int y) { return image.pixel(x, y) == kBlack; };
    auto isGrey = [&](int x, int y) { return isNeutralGrey(image.pixel(x, y)); };
    auto isDark = [&](int x, int y) { return isBlack(x, y) || isGrey(x, y); };

    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const QRgb c = image.pixel(x, y);
            QVERIFY2(c == kBlack || c == kWhite || isNeutralGrey(c),
                     qPrintable(where(x, y) + QStringLiteral(": not black, neutral grey or white")));

            double nearest = 1e9;
            for (const QLineF &s : strokes)
                nearest = std::min(nearest, distanceToSegment(QPointF(x, y), s));
            if (nearest > 2.0)
                QVERIFY2(c == kWhite, qPrintable(where(x, y) + QStringLiteral(": painted far from every stroke")));
        }

        // Walk the row's runs: greys only as one or two on each side of a black run.
        for (int x = 0; x < 25;) {
            if (!isBlack(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < 25 && isBlack(end, y))
                ++end;
            QVERIFY2(end - x <= 3, qPrintable(where(x, y) + QStringLiteral(": black run longer than 3")));
            int left = 0;
            while (x - left - 1 >= 0 && isGrey(x - left - 1, y))
                ++left;
            int right = 0;
            while (end + right < 25 && isGrey(end + right, y))
                ++right;
            QVERIFY2(left >= 1 && left <= 2 && right >= 1 && right <= 2,
                     qPrintable(where(x, y) + QStringLiteral(": black run not flanked by one or two greys")));
            x = end;
        }
        for (int x = 0; x < 25; ++x) {
            if (!isGrey(x, y))
                continue;
            bool nextToBlack = false;
            for (int dx : {-2, -1, 1, 2}) {
                const int n = x + dx;
                if (n >= 0 && n < 25 && isBlack(n, y)
                    && (std::abs(dx) == 1 || isGrey(x + dx / 2, y)))
                    nextToBlack = true;
            }
            QVERIFY2(nextToBlack, qPrintable(where(x, y) + QStringLiteral(": grey away from any black run")));
        }
    }

    // Along every segment, end points included, the pixel under the line is
    // black or grey.
    for (const QLineF &s : strokes) {
        for (double t = 0; t <= 1.0001; t += 1.0 / 32) {
            const QPointF p = s.pointAt(t);
            const int x = qRound(p.x());
            const int y = qRound(p.y());
            QVERIFY2(isDark(x, y), qPrintable(where(x, y) + QStringLiteral(": stroke missing")));
        }
    }
}

void TestPictures::icons_data()
{
    addIconRows();
}

// An icon is 32 x 32 in at most 16 colours, white at the bottom-left, with a
// red part drawn on it.
void TestPictures::icons()
{
    QFETCH(PictureId, picture);
    const QImage image = loaded(picture);
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixel(0, 31), kWhite);
    QSet<QRgb> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            used.insert(image.pixel(x, y) & 0xffffff);
    QVERIFY(used.size() <= 16);
    QVERIFY(used.contains(qRgb(255, 0, 0) & 0xffffff));
    QVERIFY(used.size() >= 3);
}

void TestPictures::whiteBecomesTransparent_data()
{
    QTest::addColumn<PixelDepth>("depth");
    QTest::addColumn<QRgb>("other"); // the colour beside a pure white pixel
    QTest::newRow("24-bit, red near-white") << PixelDepth::Rgb24 << qRgb(254, 255, 255);
    QTest::newRow("24-bit, blue near-white") << PixelDepth::Rgb24 << qRgb(255, 255, 254);
    QTest::newRow("24-bit, green near-white") << PixelDepth::Rgb24 << qRgb(255, 254, 255);
    QTest::newRow("16 colours, near-white") << PixelDepth::Palette16 << qRgb(254, 254, 254);
    QTest::newRow("black and white") << PixelDepth::Mono << qRgb(0, 0, 0);
}

// Pure white, and only pure white, becomes fully transparent; every other
// colour, near-white included, stays opaque with its colour.
void TestPictures::whiteBecomesTransparent()
{
    QFETCH(PixelDepth, depth);
    QFETCH(QRgb, other);
    const Rgb colour = other & 0xffffff;
    Bitmap source;
    if (depth == PixelDepth::Rgb24) {
        source = Bitmap(2, 1, depth);   // white
        source.pixels[3] = std::uint8_t(colour >> 16);
        source.pixels[4] = std::uint8_t(colour >> 8);
        source.pixels[5] = std::uint8_t(colour);
    } else {
        source = Bitmap(2, 1, depth, {0xffffff, colour});
        source.pixels = {0, 1};
    }
    const QImage painted = toPaintedQImage(source).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(painted.size(), QSize(2, 1));
    QCOMPARE(qAlpha(painted.pixel(0, 0)), 0);
    QCOMPARE(painted.pixel(1, 0), other | 0xff000000);
}

void TestPictures::paintedPicturesKeepTheRule_data()
{
    QTest::addColumn<PictureId>("picture");
    for (const NamedPicture &named : everyPicture())
        QTest::newRow(named.name) << named.picture;
}

// A copy of any picture, made transparent, and a copy of that, still have
// exactly its pure white pixels transparent and the rest opaque.
void TestPictures::paintedPicturesKeepTheRule()
{
    QFETCH(PictureId, picture);
    const Bitmap copy = pictureImage(picture);
    const QImage source = toQImage(copy).convertToFormat(QImage::Format_ARGB32);
    const QImage painted = toPaintedQImage(copy).copy().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(painted.size(), source.size());
    int transparent = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb s = source.pixel(x, y);
            const QRgb p = painted.pixel(x, y);
            if (s == kWhite) {
                QVERIFY2(qAlpha(p) == 0, qPrintable(where(x, y)));
                ++transparent;
            } else {
                QVERIFY2(p == s, qPrintable(where(x, y)));
            }
        }
    QVERIFY(transparent > 0);
}

// No picture gives a null image, and a null image stays null when painted.
void TestPictures::noPicture()
{
    QVERIFY(pictureImage(PictureId::None).isNull());
    QVERIFY(withWhiteTransparent(Bitmap()).empty());
    QVERIFY(toPaintedQImage(Bitmap()).isNull());
}

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
