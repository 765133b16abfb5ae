// SPDX-License-Identifier: GPL-3.0-or-later
// Whole exercises played on the window model: every judgment, every box
// (kind, text, order), what the window showed while each box was open, and
// what it shows afterwards.

#include "support/controlstate.h"
#include "support/recorder.h"

#include "jeu.h"

#include <QtTest>

#include <memory>

namespace {

TLabel *zone(char side) { return side == 'L' ? Form1->Label4 : Form1->Label1; }
TButton *bracketButton(char bracket) { return bracket == '[' ? Form1->Button1 : Form1->Button2; }

} // namespace


class Stages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeExercise_data();
    void wholeExercise();
    void helpIsReadAtEachBox();
    void bracketButtonsLeftFromAnAbandonedExercise();
    void startLeftShownRestartsTheZero();
    void axisIgnoredBeforeFirstExercise();

private:
    std::unique_ptr<ModelSession> model;
    std::unique_ptr<BoxRecorder> boxes;
    QStringList codes() const { return boxes->codes(); }
};

void Stages::init()
{
    model = std::make_unique<ModelSession>();
    boxes = std::make_unique<BoxRecorder>();
}

void Stages::cleanup()
{
    QVERIFY2(!boxes->nested, "a box opened while another was open");
    boxes.reset();
    model.reset();
}

// Each row: the exercise, the pupil's three answers, the boxes expected and
// the corrected answers the window ends with.
void Stages::wholeExercise_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("wording");
    QTest::addColumn<bool>("help");
    QTest::addColumn<char>("zeroClick");
    QTest::addColumn<char>("partClick");
    QTest::addColumn<char>("bracket");
    QTest::addColumn<QStringList>("expectedBoxes");
    QTest::addColumn<int>("finalZero");
    QTest::addColumn<QString>("finalAxis");
    QTest::addColumn<QString>("finalBracket");
    QTest::addColumn<QString>("glyph");

    using L = QStringList;
    QTest::newRow("x ≥ 23 all right, help on")
        << 1 << 23 << 0 << true << 'L' << 'R' << '[' << L{"I1", "I3", "I5", "P7"} << 280 << "right red" << "[" << "Image7";
    QTest::newRow("x ≥ 23 all wrong, help on")
        << 1 << 23 << 0 << true << 'R' << 'L' << ']' << L{"I1", "W2", "I3", "W4", "I5", "W6"} << 280 << "right red" << "[" << "Image7";
    QTest::newRow("x < -7 all right, help off")
        << 2 << -7 << 1 << false << 'R' << 'L' << '[' << L{"P7"} << 600 << "left red" << "[" << "Image5";
    QTest::newRow("x < -7 all wrong, help off")
        << 2 << -7 << 2 << false << 'L' << 'R' << ']' << L{"W2", "W4", "W6"} << 600 << "left red" << "[" << "";
    QTest::newRow("x > 50 all right, help on")
        << 3 << 50 << 2 << true << 'L' << 'R' << ']' << L{"I1", "I3", "I5", "P7"} << 280 << "right red" << "]" << "";
    QTest::newRow("x > -49 wrong part and bracket, help off")
        << 3 << -49 << 0 << false << 'R' << 'L' << '[' << L{"W4", "W6"} << 600 << "right red" << "]" << "Image5";
    QTest::newRow("x ≤ -1 wrong zero, help on")
        << 4 << -1 << 1 << true << 'L' << 'L' << ']' << L{"I1", "W2", "I3", "I5", "P7"} << 600 << "left red" << "]" << "Image7";
    QTest::newRow("x ≤ 1 wrong bracket, help on")
        << 4 << 1 << 0 << true << 'L' << 'L' << '[' << L{"I1", "I3", "I5", "W6"} << 280 << "left red" << "]" << "Image8";
    QTest::newRow("x ≤ 1 wrong zero and part, help off")
        << 4 << 1 << 2 << false << 'R' << 'R' << ']' << L{"W2", "W4", "P7"} << 280 << "left red" << "]" << "";
    QTest::newRow("x < v as v > x wants the left part and [")
        << 2 << 23 << 1 << true << 'L' << 'L' << '[' << L{"I1", "I3", "I5", "P7"} << 280 << "left red" << "[" << "Image5";
    QTest::newRow("x ≥ v as v ≤ x wants the right part and [")
        << 1 << -30 << 1 << false << 'L' << 'L' << ']' << L{"W2", "W4", "W6"} << 600 << "right red" << "[" << "Image8";
}

void Stages::wholeExercise()
{
    QFETCH(int, relation);
    QFETCH(int, boundary);
    QFETCH(int, wording);
    QFETCH(bool, help);
    QFETCH(char, zeroClick);
    QFETCH(char, partClick);
    QFETCH(char, bracket);
    QFETCH(QStringList, expectedBoxes);
    QFETCH(int, finalZero);
    QFETCH(QString, finalAxis);
    QFETCH(QString, finalBracket);
    QFETCH(QString, glyph);

    ScriptedDraws draws;
    draws.exercise(relation, boundary, wording);
    Form1->aide->Checked = !help;
    Form1->Button3->Click();

    // The exercise stated: the statement (byte for byte in tst_newexercise),
    // the value, the glyph, "Démarrer" with help on, and nothing else new.
    const Shown stated = Shown::now();
    Shown wanted;
    wanted.stage = help ? 0 : 1;
    wanted.zeroLeft = 280;
    wanted.axis = QStringLiteral("plain");
    wanted.glyphs = glyph.isEmpty() ? QStringList() : QStringList{glyph};
    wanted.startShown = help;
    wanted.statement = stated.statement;
    wanted.value = QString::number(boundary);
    wanted.visible = QStringList{"proposition", "Image4", "Label1", "Label4", "Label5"} + wanted.glyphs
                   + QStringList{"Button3"} + (help ? QStringList{"Button4"} : QStringList()) + QStringList{"aide"};
    wanted.helpOff = !help;
    QCOMPARE(stated, wanted);

    if (help) {
        QCOMPARE(int(ExerciseState.Stage), 0);
        // Before "Démarrer" the axis does not react.
        Form1->Label4->Click();
        Form1->Label1->Click();
        QVERIFY(!Form1->zero->Visible);
        QVERIFY(boxes->boxes.empty());
        Form1->Button4->Click();
    }
    QCOMPARE(int(ExerciseState.Stage), 1);
    QVERIFY(!Form1->Button4->Visible);

    zone(zeroClick)->Click();
    Shown shown = Shown::now();
    QCOMPARE(shown.stage, 2);
    QVERIFY(shown.zeroShown);
    QCOMPARE(shown.zeroLeft, finalZero);
    QVERIFY(!shown.bracketButtons);

    zone(partClick)->Click();
    shown = Shown::now();
    QCOMPARE(shown.stage, 3);
    QCOMPARE(shown.axis, finalAxis);
    QVERIFY(shown.bracketButtons);

    // Once the part is chosen, the axis no longer reacts.
    const auto boxesBefore = boxes->boxes.size();
    Form1->Label4->Click();
    Form1->Label1->Click();
    QCOMPARE(boxes->boxes.size(), boxesBefore);
    QCOMPARE(Shown::now().axis, finalAxis);
    QCOMPARE(Shown::now().zeroLeft, finalZero);

    bracketButton(bracket)->Click();
    shown = Shown::now();
    QCOMPARE(shown.stage, 3);
    QCOMPARE(shown.bracket, finalBracket);
    QVERIFY(!Form1->Button1->Visible);
    QVERIFY(!Form1->Button2->Visible);
    QCOMPARE(shown.zeroLeft, finalZero);
    QCOMPARE(shown.axis, finalAxis);

    QCOMPARE(codes(), expectedBoxes);

    // The whole window at each box and at the end: the pupil's own answer
    // under a warning, the correction under the help box after it;
    // "Démarrer" still shown under box 1; the bracket buttons shown only
    // once box 5 is dismissed, and still under the bracket's box.
    const Answers answers{zeroClick, partClick, bracket};
    for (std::size_t i = 0; i < boxes->boxes.size(); ++i) {
        const QString code = codes().at(qsizetype(i));
        QVERIFY2(boxes->boxes[i].shown == shownAtBox(stated, relation, boundary, answers, code), qPrintable(
            QStringLiteral("at %1:\n  shown  %2\n  wanted %3").arg(code, boxes->boxes[i].shown.describe(),
                shownAtBox(stated, relation, boundary, answers, code).describe())));
    }
    QCOMPARE(Shown::now(), shownAtEnd(stated, relation, boundary, answers));

    // While a warning is open the pupil's own answer shows; the correction
    // comes after it.
    const QString pupilBracket = QString(QLatin1Char(bracket));
    for (const RecordedBox &recorded : boxes->boxes) {
        const QString code = codes().at(&recorded - boxes->boxes.data());
        const Shown &then = recorded.shown;
        if (code == "I1") {
            QCOMPARE(then.stage, 1);
            QVERIFY(!then.zeroShown);
        } else if (code == "W2") {
            QCOMPARE(then.zeroLeft, rules::zeroLeft(zeroClick));
            QVERIFY(then.zeroShown);
        } else if (code == "I3") {
            QCOMPARE(then.zeroLeft, finalZero);
            QCOMPARE(then.axis, QStringLiteral("plain"));
        } else if (code == "W4") {
            QCOMPARE(then.axis, rules::redAxis(partClick));
            QVERIFY(!then.bracketButtons);
        } else if (code == "I5") {
            QCOMPARE(then.axis, finalAxis);
            QVERIFY(!then.bracketButtons);
        } else {
            QCOMPARE(then.bracket, pupilBracket);
            QVERIFY(then.bracketButtons);
        }
    }
}

// The help switch is read at each box: ticking it between stages silences
// the next information box, clearing it brings the next one back.
void Stages::helpIsReadAtEachBox()
{
    ScriptedDraws draws;
    draws.exercise(3, 12, 0);
    Form1->Button3->Click();
    Form1->Button4->Click();
    Form1->aide->Checked = true;
    Form1->Label4->Click();
    Form1->aide->Checked = false;
    Form1->Label1->Click();
    Form1->aide->Checked = true;
    Form1->Button2->Click();
    QCOMPARE(codes(), (QStringList{"I1", "I5", "P7"}));
}

// Bracket buttons left shown by an abandoned exercise work at once in the
// next one, judged against its relation; they return with its part of the
// axis, and the bracket chosen then replaces the first.
void Stages::bracketButtonsLeftFromAnAbandonedExercise()
{
    ScriptedDraws draws;
    draws.exercise(1, 10, 0);
    Form1->aide->Checked = true;
    Form1->Button3->Click();
    Form1->Label4->Click();
    Form1->Label1->Click();
    QVERIFY(Shown::now().bracketButtons);

    draws.exercise(3, -20, 2);   // x > -20 wants "]"
    Form1->Button3->Click();
    Shown shown = Shown::now();
    QCOMPARE(shown.stage, 1);
    QVERIFY(shown.bracketButtons);
    QCOMPARE(shown.bracket, QString());

    Form1->Button1->Click();
    QCOMPARE(codes(), QStringList{"W6"});
    QCOMPARE(boxes->boxes.back().shown.bracket, QStringLiteral("["));
    // The whole window under the warning: the new exercise at stage 1, its
    // board clear but for the pupil's "[" and the two bracket buttons.
    Shown wanted;
    wanted.stage = 1;
    wanted.zeroLeft = 280;
    wanted.axis = QStringLiteral("plain");
    wanted.bracket = QStringLiteral("[");
    wanted.bracketButtons = true;
    wanted.statement = QStringLiteral("On veut représenter l'ensemble des nombres strictement supérieurs à   -20");
    wanted.value = QStringLiteral("-20");
    wanted.visible = QStringList{"proposition", "Image4", "Label2", "Label1", "Label4", "Label5",
                                 "Button1", "Button2", "Button3", "aide"};
    wanted.helpOff = true;
    QCOMPARE(boxes->boxes.back().shown, wanted);
    shown = Shown::now();
    QCOMPARE(shown.bracket, QStringLiteral("]"));
    QVERIFY(!Form1->Button1->Visible && !Form1->Button2->Visible);
    QCOMPARE(shown.stage, 1);

    Form1->Label1->Click();   // zero on the right of -20: right
    Form1->Label1->Click();   // the right part: right
    QVERIFY(Shown::now().bracketButtons);
    QCOMPARE(Shown::now().bracket, QStringLiteral("]"));
    Form1->Button2->Click();
    QCOMPARE(codes(), (QStringList{"W6", "P7"}));
    QCOMPARE(Shown::now().bracket, QStringLiteral("]"));
}

// "Démarrer" left shown by an earlier exercise sets the stage back to 1 when
// pressed at stage 2: the next click places and judges the zero again.
void Stages::startLeftShownRestartsTheZero()
{
    ScriptedDraws draws;
    draws.exercise(2, 8, 1);
    Form1->Button3->Click();
    QVERIFY(Form1->Button4->Visible);

    Form1->aide->Checked = true;
    draws.exercise(2, 8, 1);
    Form1->Button3->Click();
    QCOMPARE(int(ExerciseState.Stage), 1);
    QVERIFY(Form1->Button4->Visible);

    Form1->Label4->Click();
    QCOMPARE(int(ExerciseState.Stage), 2);
    Form1->Button4->Click();
    QCOMPARE(int(ExerciseState.Stage), 1);
    QVERIFY(!Form1->Button4->Visible);
    QVERIFY(boxes->boxes.empty());

    Form1->Label1->Click();   // 8 is positive: zero belongs on the left
    QCOMPARE(int(ExerciseState.Stage), 2);
    QCOMPARE(codes(), QStringList{"W2"});
    QCOMPARE(boxes->boxes.back().shown.zeroLeft, 600);
    // The whole window under the warning: the pupil's marker on the right,
    // "Démarrer" gone, the axis still plain.
    Shown wanted;
    wanted.stage = 2;
    wanted.zeroShown = true;
    wanted.zeroLeft = 600;
    wanted.axis = QStringLiteral("plain");
    wanted.glyphs = QStringList{"Image5"};
    wanted.statement = QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité   8              x");
    wanted.value = QStringLiteral("8");
    wanted.visible = QStringList{"proposition", "Image4", "Label1", "Label4", "Label5", "zero", "Image5", "Button3", "aide"};
    wanted.helpOff = true;
    QCOMPARE(boxes->boxes.back().shown, wanted);
    QCOMPARE(Form1->zero->Left.get(), 280);
}

// Before any exercise the axis and a hidden button do nothing.
void Stages::axisIgnoredBeforeFirstExercise()
{
    Form1->Label4->Click();
    Form1->Label1->Click();
    Form1->Button1->Click();
    Form1->Button4->Click();
    const Shown shown = Shown::now();
    QCOMPARE(shown.stage, 0);
    QVERIFY(!shown.zeroShown);
    QCOMPARE(shown.axis, QStringLiteral("blank"));
    QCOMPARE(shown.bracket, QString());
    QVERIFY(boxes->boxes.empty());
}

QTEST_GUILESS_MAIN(Stages)
#include "tst_stages.moc"
