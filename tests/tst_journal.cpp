// SPDX-License-Identifier: GPL-3.0-or-later
// The same pupil, from the same seed, writes the same journal on the window
// model alone and at the Qt window: the same property changes in the same
// order, the same judgments, the same boxes (kind, caption, text) at the
// same moments. At the
// window the events are real clicks at the controls' places and keys, and
// the boxes are read off the message boxes the pupil sees.

#include "formtable.h"
#include "support/boxanswerer.h"
#include "support/pupilscript.h"
#include "support/windowsession.h"

#include "journal.h"
#include "numbers.h"
#include "qtcore.h"

#include <QtTest>

namespace {

// The plain box's caption: the installed program's file name, BAVELORIN,
// with every letter after the first in lower case.
const std::string kTitle = "Bavelorin";

MessageKind kindOf(const QMessageBox &box)
{
    switch (box.icon()) {
    case QMessageBox::Warning: return MessageKind::Warning;
    case QMessageBox::Information: return MessageKind::Information;
    default: return MessageKind::Plain;
    }
}

// Where the pupil clicks for an event on a control: a part of the axis a
// little inside its zone's top-left corner, clear of the zero marker, the
// brackets and the value; any other control at its middle.
QPoint placeOf(const std::string &name)
{
    const FormRow *row = formRow(toQString(name));
    if (name == "Label4" || name == "Label1")
        return {row->left + 14, row->top + 4};
    return centreOf(Form1->FindControl(name));
}

void playAtTheWindow(WindowSession &s, const PupilEvent &event)
{
    switch (event.kind) {
    case PupilEvent::Click:
    case PupilEvent::Tick:
        clickAt(s.window, placeOf(event.target));
        break;
    case PupilEvent::Key:
        keyOnScreen(s.window, event.target == "G" ? Qt::Key_G : Qt::Key_D);
        break;
    }
}

QString firstDifference(const std::vector<std::string> &model, const std::vector<std::string> &window)
{
    for (std::size_t i = 0; i < std::max(model.size(), window.size()); ++i) {
        const QString m = i < model.size() ? toQString(model[i]) : QStringLiteral("(nothing)");
        const QString w = i < window.size() ? toQString(window[i]) : QStringLiteral("(nothing)");
        if (m != w)
            return QStringLiteral("line %1: the model wrote \"%2\", the window \"%3\"").arg(i + 1).arg(m, w);
    }
    return {};
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT

private slots:
    void modelAndWindowAgree_data();
    void modelAndWindowAgree();
};

void JournalTest::modelAndWindowAgree_data()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u})
        QTest::newRow(qPrintable(QStringLiteral("pupil %1").arg(seed))) << seed;
}

void JournalTest::modelAndWindowAgree()
{
    QFETCH(quint64, seed);
    const int exercises = qEnvironmentVariableIntValue("JOURNAL_EXERCISES") > 0
                              ? qEnvironmentVariableIntValue("JOURNAL_EXERCISES") : 25;
    const std::vector<PupilEvent> events = randomPupilScript(seed, exercises);
    const auto exerciseSeed = std::uint32_t(seed * 7919);

    const std::vector<std::string> model = PlayJournal(exerciseSeed, events, kTitle);

    WindowSession s;
    QVERIFY(s.ready());
    RandSeed(exerciseSeed);
    Journal journal(*Form1);
    BoxAnswerer answerer(Answer::OkClicked);
    answerer.shown = [&journal](QMessageBox &box) {
        journal.box(kindOf(box), toUtf8(box.windowTitle()), toUtf8(box.text()));
    };
    const Judgments judgmentsBefore = InstallJudgments([&journal](const Judgment &judgment) { journal.judged(judgment); });
    for (const PupilEvent &event : events) {
        journal.event(event);
        playAtTheWindow(s, event);
        QVERIFY2(answerer.trouble.isEmpty(), qPrintable(answerer.trouble));
    }
    QTRY_COMPARE(answerer.open, 0);
    InstallJudgments(judgmentsBefore);

    const QString difference = firstDifference(model, journal.lines());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The pupil met boxes of every kind on the way, and several exercises.
    const auto count = [&](const char *start) {
        return std::count_if(model.begin(), model.end(), [start](const std::string &line) { return line.rfind(start, 0) == 0; });
    };
    QVERIFY(count("box Warning") > 0);
    QVERIFY(count("box Plain") > 0);
    QVERIFY(count("judged ") >= exercises);
    QVERIFY(count("proposition.Caption") >= exercises / 2);
}

QTEST_MAIN(JournalTest)
#include "tst_journal.moc"
