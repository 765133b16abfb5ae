// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on screens of more device pixels than design pixels: drawn
// at the screen's pixel ratio, runs on exact device pixels and strokes at
// device resolution; the window grabbed at the ratio the environment gives
// (QT_SCALE_FACTOR: none, 1.5 and 2 in three registrations); the icons at
// every size; the desktop entry the program names.

#include "support/controlstate.h"
#include "support/datarows.h"
#include "support/picturerules.h"
#include "support/program.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "mirrors.h"
#include "qtcore.h"

#include <QLineF>
#include <QtTest>

#include <cmath>

namespace {

// Design pixel k covers device pixels edge(k) up to edge(k + 1), each edge
// rounded to the nearest device pixel edge, halves up.
int edge(int k, qreal ratio)
{
    return int(std::floor(k * ratio + 0.5));
}

// The design pixel whose scaled span holds device pixel x.
int designPixel(int x, qreal ratio)
{
    int k = int(x / ratio);
    while (k > 0 && edge(k, ratio) > x)
        --k;
    while (edge(k + 1, ratio) <= x)
        ++k;
    return k;
}

QString where(int x, int y)
{
    return QStringLiteral("at device column %1, row %2").arg(x).arg(y);
}

// Where a device image is not its design image enlarged span by span: the
// first device pixel of another colour than its design pixel's, outside
// the rectangles left out.
QString enlargementMismatch(const QImage &device, const QImage &design, qreal ratio, const QList<QRect> &leftOut = {})
{
    const QImage d = device.convertToFormat(QImage::Format_ARGB32);
    const QImage s = design.convertToFormat(QImage::Format_ARGB32);
    auto isLeftOut = [&](int x, int y) {
        return std::any_of(leftOut.begin(), leftOut.end(), [&](const QRect &r) { return r.contains(x, y); });
    };
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (!isLeftOut(x, y) && d.pixel(x, y) != s.pixel(designPixel(x, ratio), designPixel(y, ratio)))
                return where(x, y) + QStringLiteral(": #%1 for #%2").arg(d.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(s.pixel(designPixel(x, ratio), designPixel(y, ratio)), 8, 16, QLatin1Char('0'));
    return {};
}

// Where a sign drawn at a ratio breaks the rules of a stroke at device
// resolution: black where within (width - 1) / 2 device pixels of a
// stroke's centre line and nowhere beyond a quarter pixel past its edge;
// every other mark a neutral grey within one device pixel across the edge,
// touching a black; nothing beyond. `background` is what shows where the
// sign is white or transparent.
QString strokeMismatch(const QImage &image, PictureId sign, qreal ratio, QRgb background)
{
    const qreal half = kStrokeWidth * ratio / 2;
    QList<QLineF> strokes;
    for (const QLineF &s : signStrokes(sign))
        strokes << QLineF((s.p1() + QPointF(0.5, 0.5)) * ratio, (s.p2() + QPointF(0.5, 0.5)) * ratio);
    auto black = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == kBlack;
    };
    int blacks = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            double d = 1e9;
            for (const QLineF &s : strokes)
                d = std::min(d, distanceToSegment(QPointF(x + 0.5, y + 0.5), s));
            const QRgb c = image.pixel(x, y);
            if (d <= half - 0.5 && c != kBlack)
                return where(x, y) + QStringLiteral(": not black inside the stroke");
            if (c == kBlack) {
                ++blacks;
                if (d > half + 0.25)
                    return where(x, y) + QStringLiteral(": black %1 past the stroke's edge").arg(d - half);
                continue;
            }
            if (c == background)
                continue;
            if (!isNeutralGrey(c))
                return where(x, y) + QStringLiteral(": #%1 neither black, neutral grey nor the background").arg(c, 8, 16);
            if (std::abs(d - half) > 0.75)
                return where(x, y) + QStringLiteral(": grey %1 from the stroke's edge").arg(d - half);
            bool touching = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touching = touching || black(x + dx, y + dy);
            if (!touching)
                return where(x, y) + QStringLiteral(": grey touching no black");
        }
    }
    // As much black as strokes this wide and long, give or take a fifth.
    double length = 0;
    for (const QLineF &s : strokes)
        length += s.length();
    const double area = length * 2 * half;
    if (std::abs(blacks - area) > area / 5)
        return QStringLiteral("%1 black pixels for strokes of %2").arg(blacks).arg(area);
    return {};
}

// A widget's place in a grab of the window, in device pixels.
QRect deviceRect(const QWidget *window, const QWidget *widget, qreal ratio)
{
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return {QPoint(edge(at.x(), ratio), edge(at.y(), ratio)),
            QSize(edge(widget->width(), ratio), edge(widget->height(), ratio))};
}

// The labels with text shown above a control (created after it), in the
// device pixels of a control's own place.
QList<QRect> textAbove(const FormWindow &window, const TControl *control, qreal ratio)
{
    QList<QRect> found;
    bool after = false;
    const QRect own = deviceRect(&window, window.widgetOf(*control), ratio);
    for (const auto &other : window.form().Controls()) {
        const ControlState state = modelState(*other);
        if (after && state.kind == ControlKind::Label && state.visible && !state.caption.isEmpty())
            found << deviceRect(&window, window.widgetOf(*other), ratio).translated(-own.topLeft());
        after = after || other.get() == control;
    }
    return found;
}

// What the window shows of a picture painted over the background: its
// colour where it is opaque, the background where it is transparent.
QImage over(const QImage &painted, QRgb background)
{
    QImage out = painted.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(out.pixel(x, y)) == 0)
                out.setPixel(x, y, background);
    return out.convertToFormat(QImage::Format_RGB32);
}

const std::initializer_list<PictureId> kAxesAndIcons = {PictureId::PlainAxis, PictureId::RightPartRed, PictureId::LeftPartRed,
                                                     PictureId::WindowIcon, PictureId::ApplicationIcon};
const std::initializer_list<PictureId> kSigns = {PictureId::Greater, PictureId::Less, PictureId::GreaterEqual, PictureId::LessEqual};

} // namespace

class HighDpi : public QObject {
    Q_OBJECT

private slots:
    void picturesAtARatio_data();
    void picturesAtARatio();
    void runsOnDevicePixels_data();
    void runsOnDevicePixels();
    void strokesAtDeviceResolution_data();
    void strokesAtDeviceResolution();
    void windowAtTheScreensRatio();
    void icons_data();
    void icons();
    void desktopEntry();
};

// A picture drawn at a ratio is round(w × r) × round(h × r) pixels at its
// 1:1 depth, tagged with the ratio, so that it paints at its design size
// (to within half a device pixel); at ratio 1 it is the 1:1 picture pixel
// for pixel.
void HighDpi::picturesAtARatio_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::addColumn<qreal>("ratio");
    addPictureRows(kAxesAndIcons, {1.0, 1.25, 1.5, 2.0, 3.0});
    addPictureRows(kSigns, {1.0, 1.5, 2.0});
}

void HighDpi::picturesAtARatio()
{
    QFETCH(PictureId, picture);
    QFETCH(qreal, ratio);
    const QImage design = pictureQImage(picture);
    const QImage image = pictureQImage(picture, ratio);
    QCOMPARE(image.size(), QSize(int(std::lround(design.width() * ratio)), int(std::lround(design.height() * ratio))));
    QCOMPARE(image.devicePixelRatio(), ratio);
    // Its size in design pixels is the design's, to within half a device pixel.
    QVERIFY(std::abs(image.deviceIndependentSize().width() - design.width()) <= 0.5 / ratio + 1e-9);
    QVERIFY(std::abs(image.deviceIndependentSize().height() - design.height()) <= 0.5 / ratio + 1e-9);
    QCOMPARE(image.format(), design.format());
    QCOMPARE(image.colorTable(), design.colorTable());
    if (ratio == 1.0)
        QCOMPARE(image, design);
    // Made transparent, it keeps its ratio.
    QCOMPARE(toPaintedQImage(pictureImage(picture, ratio)).devicePixelRatio(), ratio);
}

// The axes and icons are runs of design pixels: at a ratio every device
// pixel has the colour of the design pixel whose scaled span holds it, so
// at 2 each design pixel is a 2 × 2 block, and no colour is added at any
// edge.
void HighDpi::runsOnDevicePixels_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::addColumn<qreal>("ratio");
    addPictureRows(kAxesAndIcons, {1.25, 1.5, 2.0, 3.0});
}

void HighDpi::runsOnDevicePixels()
{
    QFETCH(PictureId, picture);
    QFETCH(qreal, ratio);
    const QImage design = pictureQImage(picture);
    const QImage image = pictureQImage(picture, ratio);
    const QString mismatch = enlargementMismatch(image, design, ratio);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    if (ratio == 2.0) {
        const QImage d = image.convertToFormat(QImage::Format_ARGB32);
        const QImage s = design.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                QVERIFY2(d.pixel(x, y) == s.pixel(x / 2, y / 2), qPrintable(where(x, y)));
    }
}

// A sign drawn at a ratio has strokes as wide in device pixels as the
// design's 1.5 pixels at that ratio, about three at 2, solid black inside,
// with an antialiased edge one device pixel wide: neutral greys, each
// touching the black, and nothing beyond.
void HighDpi::strokesAtDeviceResolution_data()
{
    QTest::addColumn<PictureId>("picture");
    QTest::addColumn<qreal>("ratio");
    addPictureRows(kSigns, {1.5, 2.0, 3.0});
}

void HighDpi::strokesAtDeviceResolution()
{
    QFETCH(PictureId, picture);
    QFETCH(qreal, ratio);
    const QImage image = pictureQImage(picture, ratio).convertToFormat(QImage::Format_ARGB32);
    const QString mismatch = strokeMismatch(image, picture, ratio, kWhite);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The window at the screen's ratio (QT_SCALE_FACTOR, 1 when unset): places
// stay in design pixels; a grab shows the axis and the sign drawn at that
// ratio, every device pixel as drawn over the window's colour (at 1, the
// pictures pixel for pixel); the axis's line, tick and red part cover
// exactly their scaled rows and columns, with nothing at their edges but
// the window's colour; the sign's strokes keep their device-resolution
// rules. The grab is saved beside the test for a look.
void HighDpi::windowAtTheScreensRatio()
{
    const qreal expectedRatio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                    ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    WindowSession session;
    QVERIFY(session.shown());
    FormWindow &window = *session.window;
    const qreal ratio = window.devicePixelRatioF();
    QCOMPARE(ratio, expectedRatio);

    // x ≥ 23 as "x ≥ 23", the numbers on the right part, no help boxes;
    // no bracket yet, which would stand over the tick.
    ScriptedDraws draws;
    draws.exercise(1, 23, 0);
    BoxRecorder boxes;
    Form1->aide->Checked = true;
    Form1->Button3->Click();
    Form1->Label4->Click();
    Form1->Label1->Click();
    QCOMPARE(Shown::now().axis, QStringLiteral("right red"));
    QVERIFY(Form1->Image7->Visible);

    const QWidget *axis = window.widgetOf(*Form1->Image4);
    const QWidget *sign = window.widgetOf(*Form1->Image7);
    QCOMPARE(axis->mapTo(&window, QPoint(0, 0)), QPoint(136, 192));
    QCOMPARE(sign->mapTo(&window, QPoint(0, 0)), QPoint(680, 104));
    QCOMPARE(axis->size(), QSize(601, 17));

    const QPixmap grabbed = window.grab();
    QCOMPARE(grabbed.devicePixelRatio(), ratio);
    const QImage grab = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const QString file = QCoreApplication::applicationDirPath()
                         + QStringLiteral("/highdpi-window-at-%1.png").arg(ratio);
    QVERIFY(grab.save(file));
    qInfo("grab: %s", qPrintable(file));
    const QRgb background = window.client()->palette().color(QPalette::Window).rgb();

    // As drawn for the ratio, over the window's colour, where no text lies
    // over it (the zero marker over the axis).
    const QList<QRect> overAxis = textAbove(window, Form1->Image4, ratio);
    const std::tuple<const QWidget *, PictureId, QList<QRect>> pictures[] = {
        {axis, PictureId::RightPartRed, overAxis},
        {sign, PictureId::GreaterEqual, textAbove(window, Form1->Image7, ratio)}};
    for (const auto &[widget, picture, leftOut] : pictures) {
        const QImage shown = grab.copy(deviceRect(&window, widget, ratio));
        const QImage drawn = over(toPaintedQImage(pictureImage(picture, ratio)), background);
        QCOMPARE(shown.size(), drawn.size());
        const QString mismatch = enlargementMismatch(shown, drawn, 1.0, leftOut);
        QVERIFY2(mismatch.isEmpty(), qPrintable(pictureName(picture) + QStringLiteral(" ") + mismatch));
    }

    // The axis by its drawing rules: every device pixel the colour of the
    // design pixel whose scaled span holds it, the line, tick and red part
    // covering exactly their scaled rows and columns, and the window's colour
    // where the axis is white.
    const QImage shownAxis = grab.copy(deviceRect(&window, axis, ratio));
    for (int y = 0; y < shownAxis.height(); ++y) {
        for (int x = 0; x < shownAxis.width(); ++x) {
            if (std::any_of(overAxis.begin(), overAxis.end(), [&](const QRect &r) { return r.contains(x, y); }))
                continue;
            const QRgb drawn = axisPixel(designPixel(x, ratio), designPixel(y, ratio), QStringLiteral("right red"));
            const QRgb wanted = drawn == kWhite ? background | 0xff000000 : drawn;
            QVERIFY2((shownAxis.pixel(x, y) | 0xff000000) == wanted, qPrintable(where(x, y)));
        }
    }

    // The sign's strokes at device resolution.
    if (ratio != 1.0) {
        const QImage shownSign = grab.copy(deviceRect(&window, sign, ratio)).convertToFormat(QImage::Format_ARGB32);
        const QString mismatch = strokeMismatch(shownSign, PictureId::GreaterEqual, ratio, background | 0xff000000);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

// The window's and the program's icons: white transparent, drawn sharp at
// the design size, at every size offered to the window system (up to 64)
// and at a dock's 128 and 256 (each design pixel a block of device pixels,
// no other colour added), and at twice the size for a screen of ratio 2.
void HighDpi::icons_data()
{
    addIconRows();
}

void HighDpi::icons()
{
    QFETCH(PictureId, picture);
    WindowSession session;
    QVERIFY(session.shown());
    const QIcon icon = picture == PictureId::WindowIcon ? session.window->windowIcon() : QApplication::windowIcon();
    const QImage design = toPaintedQImage(pictureImage(picture)).convertToFormat(QImage::Format_ARGB32);

    // Offered up to 64 (what a window system is sent), drawn at any size asked.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {48, 48}, {64, 64}}));
    for (const QSize size : {QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)}) {
        const QImage image = icon.pixmap(size, 1.0).toImage();
        QCOMPARE(image.size(), size);
        const QString mismatch = enlargementMismatch(image, design, size.width() / 32.0);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: ").arg(size.width()) + mismatch));
    }
    const QPixmap doubled = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(doubled.size(), QSize(64, 64));
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    const QString mismatch = enlargementMismatch(doubled.toImage(), design, 2.0);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The program names its desktop entry, the one that is installed, so that
// a desktop matches its windows with the entry and its icons.
void HighDpi::desktopEntry()
{
    Application application(InstalledProgram::argc(), InstalledProgram::argv());
    QVERIFY(application.Initialize());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(BAVELORIN_APP_ID));
    QVERIFY(QFileInfo::exists(QStringLiteral(BAVELORIN_DATA_DIR "/" BAVELORIN_APP_ID ".desktop")));
}

QTEST_MAIN(HighDpi)
#include "tst_highdpi.moc"
