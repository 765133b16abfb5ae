// SPDX-License-Identifier: GPL-3.0-or-later
// A random pupil on the window model: any control clicked, shown or hidden,
// the help switch flipped, "Nouvelle consigne" at any stage, and after every
// event the rules that must always hold. PUPIL_SEED replays a run,
// PUPIL_EVENTS sets its length.

#include "support/controlstate.h"
#include "support/invariants.h"
#include "support/program.h"
#include "support/recorder.h"

#include "numbers.h"
#include "jeu.h"
#include "qtcore.h"

#include <QtTest>

#include <random>

class RandomPupil : public QObject {
    Q_OBJECT

private slots:
    void anySequenceKeepsTheRules();
};

void RandomPupil::anySequenceKeepsTheRules()
{
    const auto [seed, events] = pupilWalk("random pupil", "PUPIL_EVENTS", 200000);
    std::mt19937_64 pupil(seed);
    const SeededDraws draws(seed);

    const ModelSession model;
    BoxRecorder boxes;
    const auto &controls = Form1->Controls();

    // Most events are clicks; the check box is flipped now and then; the
    // buttons and the axis get extra weight since they move the exercise on.
    std::vector<TControl *> targets;
    for (const auto &control : controls)
        targets.push_back(control.get());
    for (TControl *busy : {static_cast<TControl *>(Form1->Label1), static_cast<TControl *>(Form1->Label4),
                           static_cast<TControl *>(Form1->Button1), static_cast<TControl *>(Form1->Button2),
                           static_cast<TControl *>(Form1->Button4)})
        for (int i = 0; i < 3; ++i)
            targets.push_back(busy);

    std::uniform_int_distribution<std::size_t> pick(0, targets.size());
    for (quint64 event = 0; event < events; ++event) {
        const std::size_t choice = pick(pupil);
        LastEvent last = LastEvent::Other;
        QString what;
        if (choice == targets.size()) {
            Form1->aide->Checked = !Form1->aide->Checked;
            what = QStringLiteral("help switch");
        } else {
            TControl *target = targets[choice];
            last = lastEvent(BeforeClick::of(target));
            what = QStringLiteral("click on %1%2").arg(toQString(target->Name), target->Visible ? QString() : QStringLiteral(" (hidden)"));
            target->Click();
        }

        for (const RecordedBox &box : boxes.boxes)
            if (!boxNumber(box.text))
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2: unknown box \"%3\"").arg(seed).arg(event).arg(box.text)));
        boxes.boxes.clear();
        const QString broken = brokenInvariant(last);
        if (!broken.isEmpty() || boxes.nested)
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                 .arg(seed).arg(event).arg(what, boxes.nested ? QStringLiteral("nested box") : broken)));
    }
}

QTEST_GUILESS_MAIN(RandomPupil)
#include "tst_randompupil.moc"
