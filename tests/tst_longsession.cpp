// SPDX-License-Identifier: GPL-3.0-or-later
// A long day at the window costs no memory that stays. After a warm-up that
// shows every kind of box, LONG_SESSION_EXERCISES more exercises (help on,
// about five boxes each, every box painted and answered) leave the heap and
// the resident memory where they were. On the X11 platform the boxes' OK
// buttons carry an icon, as on a desktop; the offscreen platform draws none.

#include "schoolday.h"
#include "support/program.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "numbers.h"

#include <QtTest>

#include <algorithm>
#include <vector>

using namespace schoolday;

namespace {

// What one exercise may leave behind, on average, at most; a box that kept a
// copy of its button's icon would leave about two kilobytes each.
constexpr long heapPerExercise = 512;
// The day is weighed in blocks of this many exercises (see memoryStaysFlat).
constexpr int block = 10;
// Resident memory moves by whole pages and as the allocator trims its free
// space, whatever the program keeps.
constexpr long residentSlack = 1 << 20;

QString mebibytes(long bytes)
{
    return QString::number(double(bytes) / (1 << 20), 'f', 2) + QStringLiteral(" MiB");
}

} // namespace

class LongSession : public QObject {
    Q_OBJECT

private slots:
    void memoryStaysFlat();
};

void LongSession::memoryStaysFlat()
{
    const int warmUp = 50;
    const int exercises = int(setting("LONG_SESSION_EXERCISES", 450));
    const QuietWarnings quiet({QString::fromLatin1(kNoSizeHints)});
    const SeededDraws draws(7);

    WindowSession s;
    QVERIFY(s.ready());
    SchoolDay day(*s.window);
    for (int i = 0; i < warmUp; ++i)
        day.playOne();
    const long boxesBefore = day.boxes.answered;
    const long heapBefore = heapInUse();
    const long residentBefore = residentBytes();

    // Memory that a box or an exercise keeps grows block after block, and
    // over the whole day. A one-off allocation (a cache filled, a buffer
    // grown for a burst of events on a busy machine) lands in one block and
    // moves no median of the blocks; a cache between two of its flushes
    // grows block after block but gives back at the flush. What stays is
    // the lesser of the two figures.
    std::vector<long> blocks;
    long blockStart = heapBefore;
    for (int i = 1; i <= exercises; ++i) {
        day.playOne();
        if (i % block == 0) {
            const long now = heapInUse();
            blocks.push_back(now - blockStart);
            blockStart = now;
        }
    }
    const long boxes = day.boxes.answered - boxesBefore;
    const long dayGrowth = heapInUse() - heapBefore;
    const long residentGrowth = residentBytes() - residentBefore;
    QVERIFY(blocks.size() >= 3);
    std::nth_element(blocks.begin(), blocks.begin() + blocks.size() / 2, blocks.end());
    const long blockGrowth = blocks[blocks.size() / 2] * exercises / block;
    const long heapGrowth = std::min(dayGrowth, blockGrowth);
    qInfo("%s: %d exercises after %d, %ld boxes (%ld with an icon on OK): heap %s (median block of %d, %s a day), resident %s",
          qPrintable(QGuiApplication::platformName()), exercises, warmUp, boxes, day.boxes.withButtonIcon,
          qPrintable(mebibytes(dayGrowth)), block, qPrintable(mebibytes(blockGrowth)), qPrintable(mebibytes(residentGrowth)));

    // The day was played: three help boxes and a last one every exercise;
    // on X11 each box's OK button drew its icon.
    QVERIFY2(boxes >= 4L * exercises, qPrintable(QString::number(boxes)));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCOMPARE(day.boxes.withButtonIcon, day.boxes.answered);
    QVERIFY2(heapGrowth <= heapPerExercise * exercises,
             qPrintable(QStringLiteral("the heap kept %1 over %2 exercises, and grew by %3 over the day")
                            .arg(mebibytes(heapGrowth)).arg(exercises).arg(mebibytes(dayGrowth))));
    if (addressSanitizer)
        qInfo("resident memory not checked: AddressSanitizer's quarantine grows with every allocation");
    else
        QVERIFY2(residentGrowth <= residentSlack,
                 qPrintable(QStringLiteral("resident memory grew by %1 over %2 exercises").arg(mebibytes(residentGrowth)).arg(exercises)));
}

QTEST_MAIN(LongSession)
#include "tst_longsession.moc"
