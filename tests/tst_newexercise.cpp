// SPDX-License-Identifier: GPL-3.0-or-later
// A new exercise on the window model: the draws, the statement, the glyph,
// the stage it opens and what it leaves alone. No display is needed.

#include "formtable.h"
#include "support/controlstate.h"
#include "support/datarows.h"
#include "support/recorder.h"

#include "numbers.h"
#include "jeu.h"
#include "qtcore.h"

#include <QtTest>

#include <memory>
#include <set>

class NewExercise : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsBlank();
    void controlsInCreationOrder();
    void controlsAsTheTableGives_data();
    void controlsAsTheTableGives();
    void propertyChangesAreAnnounced();
    void statementAndGlyph_data();
    void statementAndGlyph();
    void boundaryDraws_data();
    void boundaryDraws();
    void secondExerciseReplacesStatement();
    void helpSwitchIsReadAtEachUse();
    void resetLeavesButtonsAlone();
    void randomStaysInRange();

private:
    std::unique_ptr<ModelSession> model_;
};

void NewExercise::init()
{
    model_ = std::make_unique<ModelSession>();
}

void NewExercise::cleanup()
{
    model_.reset();
}

// Right after start only "Nouvelle consigne" and the check box show anything.
void NewExercise::startsBlank()
{
    QCOMPARE(int(ExerciseState.Stage), 0);
    QVERIFY(Form1->Image4->Picture == PictureId::None);
    QCOMPARE(Form1->proposition->Caption.get(), std::string());
    QCOMPARE(Form1->Label5->Caption.get(), std::string());
    QCOMPARE(Form1->Caption, std::string("BAVELORIN"));

    // Shown with something in it: a label with text, an image with a
    // picture, any button or check box.
    QStringList shownWithContent;
    for (const auto &control : Form1->Controls()) {
        const ControlState state = modelState(*control);
        const bool empty = state.kind == ControlKind::Label ? state.caption.isEmpty()
                         : state.kind == ControlKind::Image && state.picture == PictureId::None;
        if (state.visible && !empty)
            shownWithContent << toQString(control->Name);
    }
    QCOMPARE(shownWithContent, QStringList({"Button3", "aide"}));
    QCOMPARE(toQString(Form1->Button3->Caption.get()), QStringLiteral("Nouvelle consigne"));
    QCOMPARE(toQString(Form1->aide->Caption.get()), QStringLiteral("Ne pas afficher les messages d'aide"));
    QVERIFY(!Form1->aide->Checked);
    // The zero marker's text breaks into the bar and the 0 in its narrow box.
    QCOMPARE(toQString(Form1->zero->Caption.get()), QStringLiteral(" |   0"));
    QCOMPARE(toQString(Form1->Button4->Caption.get()), QStringLiteral("Démarrer"));
}

// The controls exist in creation order, each member bound to its own control,
// each click zone to its handler.
void NewExercise::controlsInCreationOrder()
{
    QStringList names;
    for (const auto &control : Form1->Controls())
        names << toQString(control->Name);
    QCOMPARE(names, QStringList({"proposition", "Image1", "Image2", "Image3", "Image4", "Label2", "Label3",
                                 "Label1", "Label4", "Label5", "zero", "Image5", "Image6", "Image7", "Image8",
                                 "Button1", "Button2", "Button3", "Button4", "aide"}));

    const std::vector<std::pair<TControl *, const char *>> members = {
        {Form1->proposition, "proposition"}, {Form1->Image4, "Image4"}, {Form1->Label1, "Label1"},
        {Form1->Label4, "Label4"}, {Form1->zero, "zero"}, {Form1->Button4, "Button4"}, {Form1->aide, "aide"}};
    for (const auto &[member, name] : members)
        QCOMPARE(toQString(member->Name), QString::fromLatin1(name));

    QStringList clickable;
    for (const auto &control : Form1->Controls())
        if (control->OnClick)
            clickable << toQString(control->Name);
    QCOMPARE(clickable, QStringList({"Label1", "Label4", "Button1", "Button2", "Button3"}) + QStringList{"Button4"});
    QVERIFY(Form1->OnCreate);

    // Label4 is the left zone up to and including column 440, under which
    // the tick lies; Label1 the right one from 440.
    QCOMPARE(Form1->Label4->Left + Form1->Label4->Width() - 1, 440);
    QCOMPARE(Form1->Label1->Left.get(), 440);

    // The window itself: its outer place and size, frame included.
    QCOMPARE(QRect(Form1->Design.left, Form1->Design.top, Form1->Design.width, Form1->Design.height), formOuterPlace);
    QCOMPARE(toQString(Form1->Caption), QString::fromLatin1(formCaption));
}

// Each control of the model as the table gives it: kind, place, size,
// starting visibility and content, font, sizing, tab order and handler.
void NewExercise::controlsAsTheTableGives_data()
{
    addControlRows();
}

void NewExercise::controlsAsTheTableGives()
{
    QFETCH(int, index);
    const FormRow &row = formTable[std::size_t(index)];
    QCOMPARE(Form1->Controls().size(), formTable.size());
    const TControl &control = *Form1->Controls()[std::size_t(index)];

    QCOMPARE(toQString(control.Name), QString::fromUtf8(row.name));
    static const QHash<ControlKind, QString> kinds = {{ControlKind::Label, "label"}, {ControlKind::Image, "image"},
                                                      {ControlKind::Button, "button"}, {ControlKind::CheckBox, "check box"}};
    QCOMPARE(kinds.value(control.Kind()), QString::fromLatin1(row.kind));
    QCOMPARE(QRect(control.Left, control.Top(), control.Width(), control.Height()),
             QRect(row.left, row.top, row.width, row.height));
    QCOMPARE(bool(control.Visible), row.shown);

    QCOMPARE(modelState(control).content(), QString::fromUtf8(row.content));

    const FontDesign &font = control.Design.font;
    QCOMPARE(QString::fromUtf8(font.family ? font.family : Form1->Design.font.family), QString::fromLatin1(row.font.family));
    QCOMPARE(font.height, row.font.pixels);
    QCOMPARE(font.italic, row.font.italic);
    QCOMPARE(control.Design.sizing == Sizing::Own, row.ownSize);
    QCOMPARE(control.Design.tabOrder, row.tabOrder);
    QCOMPARE(QString::fromLatin1(control.Design.onClick), QString::fromLatin1(row.handler));
    QCOMPARE(bool(control.OnClick), row.handler != nullptr);
}

// Observers hear of real changes only; a copied picture stays a copy.
void NewExercise::propertyChangesAreAnnounced()
{
    std::vector<ControlProperty> heard;
    Form1->zero->Observe([&](TControl &control, ControlProperty which) {
        QCOMPARE(&control, static_cast<TControl *>(Form1->zero));
        heard.push_back(which);
    });
    Form1->zero->Left = 600;
    Form1->zero->Left = 600;
    Form1->zero->Visible = true;
    QCOMPARE(heard, (std::vector<ControlProperty>{ControlProperty::Left, ControlProperty::Visible}));

    // A hidden control takes no click.
    int clicks = 0;
    Form1->zero->OnClick = [&](TObject *) { ++clicks; };
    Form1->zero->Visible = false;
    Form1->zero->Click();
    Form1->zero->Visible = true;
    Form1->zero->Click();
    QCOMPARE(clicks, 1);

    Form1->Image4->Picture = Form1->Image2->Picture;
    QVERIFY(Form1->Image4->Picture != PictureId::None);
    Form1->Image2->Picture = PictureId::LeftPartRed;
    QVERIFY(Form1->Image4->Picture.get() != Form1->Image2->Picture.get());
}

// Each relation in each wording, with a positive and a negative boundary:
// the statement to the byte and the one glyph shown.
void NewExercise::statementAndGlyph_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("wording");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("glyph");

    static const char *signs[] = {"x ≥ v", "x < v", "x > v", "x ≤ v"};
    static const char *wordings[] = {" x first", " x last", " in words"};
    for (int relation = 1; relation <= 4; ++relation)
        for (int boundary : {23, -7})
            for (int wording = 0; wording <= 2; ++wording)
                QTest::addRow("%s v=%d%s", signs[relation - 1], boundary, wordings[wording])
                    << relation << boundary << wording << rules::statement(relation, boundary, wording)
                    << rules::glyph(relation, wording);
}

void NewExercise::statementAndGlyph()
{
    QFETCH(int, relation);
    QFETCH(int, boundary);
    QFETCH(int, wording);
    QFETCH(QString, statement);
    QFETCH(QString, glyph);

    ScriptedDraws draws;
    draws.exercise(relation, boundary, wording);
    BoxRecorder boxes;
    Form1->Button3->Click();

    QCOMPARE(int(ExerciseState.Relation), relation);
    QCOMPARE(int(ExerciseState.Boundary), boundary);
    QCOMPARE(int(ExerciseState.Wording), wording);
    QCOMPARE(toQString(ExerciseState.Statement), statement);
    QCOMPARE(toQString(Form1->proposition->Caption.get()), statement);
    QCOMPARE(QByteArray::fromStdString(Form1->proposition->Caption.get()), statement.toUtf8());
    QCOMPARE(toQString(Form1->Label5->Caption.get()), QString::number(boundary));

    const Shown shown = Shown::now();
    QCOMPARE(shown.glyphs, glyph.isEmpty() ? QStringList() : QStringList(glyph));
    QCOMPARE(shown.axis, QStringLiteral("plain"));
    QCOMPARE(shown.stage, 0);
    QVERIFY(shown.startShown);
    QVERIFY(boxes.boxes.empty());
}

// The boundary is 50 - r; r = 50 would give 0, so it is drawn again.
void NewExercise::boundaryDraws_data()
{
    QTest::addColumn<QList<int>>("rs");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("value");

    QTest::newRow("r = 0 gives 50") << QList<int>{0} << 50 << "50";
    QTest::newRow("r = 99 gives -49") << QList<int>{99} << -49 << "-49";
    QTest::newRow("r = 51 gives -1") << QList<int>{51} << -1 << "-1";
    QTest::newRow("r = 50 draws again") << QList<int>{50, 7} << 43 << "43";
    QTest::newRow("zero twice draws twice more") << QList<int>{50, 50, 57} << -7 << "-7";
}

void NewExercise::boundaryDraws()
{
    QFETCH(QList<int>, rs);
    QFETCH(int, boundary);
    QFETCH(QString, value);

    ScriptedDraws draws;
    draws.push({2});
    for (int r : rs)
        draws.push({r});
    draws.push({1});
    Form1->aide->Checked = true;   // no box to answer
    Form1->Button3->Click();

    // Relation first, then the boundary as often as it takes, then the wording.
    std::vector<int> asked{4};
    asked.insert(asked.end(), rs.size(), 100);
    asked.push_back(3);
    QCOMPARE(draws.asked, asked);
    QCOMPARE(int(ExerciseState.Relation), 3);
    QCOMPARE(int(ExerciseState.Boundary), boundary);
    QCOMPARE(int(ExerciseState.Wording), 1);
    QCOMPARE(toQString(Form1->Label5->Caption.get()), value);
    QVERIFY(toQString(ExerciseState.Statement).contains(value + QStringLiteral("              x")));
}

// "Nouvelle consigne" twice: the second statement replaces the first.
void NewExercise::secondExerciseReplacesStatement()
{
    ScriptedDraws draws;
    draws.exercise(1, 23, 2);
    draws.exercise(4, -7, 0);
    Form1->Button3->Click();
    Form1->Button3->Click();
    const QString expected = QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité     x               -7");
    QCOMPARE(toQString(ExerciseState.Statement), expected);
    QCOMPARE(toQString(Form1->proposition->Caption.get()), expected);
    QCOMPARE(Shown::now().glyphs, QStringList{"Image8"});
    QCOMPARE(toQString(Form1->Label5->Caption.get()), QStringLiteral("-7"));
}

// The help switch is read when a new exercise is shown, not before: an
// exercise already showing "Démarrer" keeps it.
void NewExercise::helpSwitchIsReadAtEachUse()
{
    ScriptedDraws draws;
    draws.exercise(1, 5, 0);
    Form1->Button3->Click();
    QCOMPARE(int(ExerciseState.Stage), 0);
    QVERIFY(Form1->Button4->Visible);

    Form1->aide->Checked = true;
    QCOMPARE(int(ExerciseState.Stage), 0);
    QVERIFY(Form1->Button4->Visible);

    // Help off: stage 1 at once, and "Démarrer" left over from before stays.
    draws.exercise(2, 5, 0);
    Form1->Button3->Click();
    QCOMPARE(int(ExerciseState.Stage), 1);
    QVERIFY(Form1->Button4->Visible);

    Form1->Button4->Visible = false;
    draws.exercise(2, 5, 0);
    Form1->Button3->Click();
    QCOMPARE(int(ExerciseState.Stage), 1);
    QVERIFY(!Form1->Button4->Visible);

    Form1->aide->Checked = false;
    draws.exercise(3, 5, 0);
    Form1->Button3->Click();
    QCOMPARE(int(ExerciseState.Stage), 0);
    QVERIFY(Form1->Button4->Visible);
}

// A new exercise clears the marks of the last one and nothing else: the
// bracket buttons and "Démarrer" keep their state.
void NewExercise::resetLeavesButtonsAlone()
{
    Form1->Button1->Visible = true;
    Form1->Button2->Visible = true;
    Form1->Button4->Visible = true;
    Form1->zero->Visible = true;
    Form1->zero->Left = 600;
    Form1->Label2->Visible = true;
    Form1->Label3->Visible = true;
    Form1->Image5->Visible = true;
    Form1->Image8->Visible = true;
    Form1->Image4->Picture = Form1->Image3->Picture;
    Form1->aide->Checked = true;
    ExerciseState.Stage = 3;

    ResetBoard();
    Shown shown = Shown::now();
    QCOMPARE(shown.stage, 0);
    QCOMPARE(shown.axis, QStringLiteral("plain"));
    QVERIFY(shown.glyphs.isEmpty());
    QCOMPARE(shown.bracket, QString());
    QVERIFY(!shown.zeroShown);
    QCOMPARE(shown.zeroLeft, 600);
    QVERIFY(shown.bracketButtons);
    QVERIFY(shown.startShown);

    ScriptedDraws draws;
    draws.exercise(3, 9, 2);
    Form1->Button3->Click();
    shown = Shown::now();
    QVERIFY(shown.bracketButtons);
    QVERIFY(shown.startShown);
    QCOMPARE(shown.stage, 1);
}

// The run's generator stays within 0..n-1 and reaches both ends.
void NewExercise::randomStaysInRange()
{
    Randomize();
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int r = Random(100);
        QVERIFY(r >= 0 && r < 100);
        seen.insert(r);
    }
    QCOMPARE(seen.size(), std::size_t(100));
    QCOMPARE(IntToStr(std::int8_t(-49)), std::string("-49"));
    QCOMPARE(IntToStr(std::int8_t(50)), std::string("50"));
}

QTEST_GUILESS_MAIN(NewExercise)
#include "tst_newexercise.moc"
