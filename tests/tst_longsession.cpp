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


using namespace schoolday;

namespace {

// What one exercise may leave behind, on average, at most; a box that kept a
// copy of its button's icon would leave about two kilobytes each.
constexpr long heapPerExercise = 512;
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

    for (int i = 0; i < exercises; ++i)
        day.playOne();
    const long boxes = day.boxes.answered - boxesBefore;
    const long heapGrowth = heapInUse() - heapBefore;
    const long residentGrowth = residentBytes() - residentBefore;
    qInfo("%s: %d exercises after %d, %ld boxes (%ld with an icon on OK): heap %s, resident %s",
          qPrintable(QGuiApplication::platformName()), exercises, warmUp, boxes, day.boxes.withButtonIcon,
          qPrintable(mebibytes(heapGrowth)), qPrintable(mebibytes(residentGrowth)));

    // The day was played: three help boxes and a last one every exercise;
    // on X11 each box's OK button drew its icon.
    QVERIFY2(boxes >= 4L * exercises, qPrintable(QString::number(boxes)));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCOMPARE(day.boxes.withButtonIcon, day.boxes.answered);
    QVERIFY2(heapGrowth <= heapPerExercise * exercises,
             qPrintable(QStringLiteral("the heap grew by %1 over %2 exercises").arg(mebibytes(heapGrowth)).arg(exercises)));
    if (addressSanitizer)
        qInfo("resident memory not checked: AddressSanitizer's quarantine grows with every allocation");
    else
        QVERIFY2(residentGrowth <= residentSlack,
                 qPrintable(QStringLiteral("resident memory grew by %1 over %2 exercises").arg(mebibytes(residentGrowth)).arg(exercises)));
}

QTEST_MAIN(LongSession)
#include "tst_longsession.moc"
