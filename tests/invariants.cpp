// SPDX-License-Identifier: GPL-3.0-or-later
#include "invariants.h"

#include "formtable.h"
#include "recorder.h"

#include "formwindow.h"
#include "mirrors.h"
#include "jeu.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks the running game against the rules of the exercise and returns the first breach as a
// sentence, or an empty string when all holds. brokenInvariant compares ExerciseState with a
// snapshot of what is shown, after an event the caller names; brokenWindowInvariant compares the
// model's controls with their widgets. For message boxes, BeforeClick::of must run before the
// click is delivered, since the click can change the stage. brokenBoxRule then holds the recorded
// boxes against the list that dueBoxes derives from that snapshot.
QString words(int relation)
{
    switch (relation) {
    case 1: return QStringLiteral("supérieurs ou égaux à   ");
    case 2: return QStringLiteral("strictement inférieurs à   ");
    case 3: return QStringLiteral("strictement supérieurs à   ");
    default: return QStringLiteral("inférieurs ou égaux à   ");
    }
}

// The glyph a pupil must see: the sign itself with x first, turned round with x last.
QString glyph(int relation, int wording)
{
    // Indexed by relation - 1, so the relation must be 1 to 4; brokenInvariant checks this before
    // it calls. Relation 2 (x < v) gives Image6, "<", with x first and Image5, ">", with x last,
    // since v > x says the same.
    static const char *xFirst[] = {"Image7", "Image6", "Image5", "Image8"};
    static const char *xLast[] = {"Image8", "Image5", "Image6", "Image7"};
    // Wording 2 spells the relation out, so no glyph belongs on the window; the empty name says
    // so.
    if (wording == 2)
        return {};
    return QString::fromLatin1((wording == 0 ? xFirst : xLast)[relation - 1]);
}

} // namespace

QString expectedStatement()
{
    // The runs of spaces below matter as much as the words, because brokenInvariant compares whole
    // strings.
    const QString v = QString::number(ExerciseState.Boundary);
    const QString start = QStringLiteral("On veut représenter l'ensemble ");
    switch (ExerciseState.Wording) {
    case 0: return start + QStringLiteral("qui correspond à l'inégalité     x               ") + v;
    case 1: return start + QStringLiteral("qui correspond à l'inégalité   ") + v + QStringLiteral("              x");
    default: return start + QStringLiteral("des nombres ") + words(ExerciseState.Relation) + v;
    }
}

QString brokenInvariant(LastEvent last)
{
    const Shown shown = Shown::now();
    const int relation = ExerciseState.Relation;
    const int boundary = ExerciseState.Boundary;
    // Relation 0 stands for no exercise drawn yet.
    const bool drawn = relation != 0;

    // This check and the next three hold even before the first exercise, so they come ahead of the
    // early return.
    if (ExerciseState.Stage > 3)
        return QStringLiteral("stage %1 out of 0..3").arg(ExerciseState.Stage);
    if (shown.glyphs.size() > 1)
        return QStringLiteral("more than one glyph shown: %1").arg(shown.glyphs.join(' '));
    // The marker has two places, 280 left of the boundary and 600 right of it; this is checked
    // even while it is hidden.
    if (shown.zeroLeft != 280 && shown.zeroLeft != 600)
        return QStringLiteral("zero marker at %1").arg(shown.zeroLeft);
    if (shown.axis == QLatin1String("other"))
        return QStringLiteral("the axis shows a mixture of pictures");

    // With nothing drawn there is no relation or boundary to compare with, so the later rules must
    // not run.
    if (!drawn) {
        if (shown.axis != QLatin1String("blank") || !shown.statement.isEmpty() || shown.zeroShown)
            return QStringLiteral("marks on the window before the first exercise");
        return {};
    }

    // Must stay ahead of the call to glyph(), which uses the relation as an array index.
    if (relation < 1 || relation > 4)
        return QStringLiteral("relation %1 out of 1..4").arg(relation);
    // The draw is 50 - Random(100), with Random giving 0 to 99: that runs from 50 down to -49, and
    // 0 is drawn again.
    if (boundary == 0 || boundary < -49 || boundary > 50)
        return QStringLiteral("boundary %1 out of -49..50 or zero").arg(boundary);
    if (ExerciseState.Wording > 2)
        return QStringLiteral("wording %1 out of 0..2").arg(ExerciseState.Wording);
    if (shown.axis == QLatin1String("blank"))
        return QStringLiteral("blank axis during an exercise");

    const QString wantedGlyph = glyph(relation, ExerciseState.Wording);
    // An empty name has to become an empty list: a list holding one empty string would differ from
    // "no glyph shown".
    if (shown.glyphs != (wantedGlyph.isEmpty() ? QStringList() : QStringList(wantedGlyph)))
        return QStringLiteral("glyphs %1 shown where %2 belongs").arg(shown.glyphs.join(' '), wantedGlyph);
    // The label and the copy kept in ExerciseState must both match the text built here.
    if (shown.statement != expectedStatement() || ExerciseState.Statement != shown.statement)
        return QStringLiteral("statement \"%1\" does not match the exercise").arg(shown.statement);
    if (shown.value != QString::number(boundary))
        return QStringLiteral("value label \"%1\" for boundary %2").arg(shown.value).arg(boundary);

    // An exercise waits for "Démarrer" only while it is shown; the zero is
    // placed before the part, the part before the bracket.
    if (ExerciseState.Stage == 0 && !shown.startShown)
        return QStringLiteral("stage 0 with \"Démarrer\" hidden");
    if (ExerciseState.Stage >= 2 && !shown.zeroShown)
        return QStringLiteral("stage %1 with the zero marker hidden").arg(ExerciseState.Stage);
    if (ExerciseState.Stage == 3 && shown.axis == QLatin1String("plain"))
        return QStringLiteral("stage 3 with no part of the axis in red");

    // A new exercise starts on a clean board, at "Démarrer" when help is
    // wanted, at the zero otherwise.
    if (last == LastEvent::NewExercise) {
        if (shown.zeroShown || shown.axis != QLatin1String("plain") || !shown.bracket.isEmpty())
            return QStringLiteral("a new exercise kept marks of the last one");
        // The box is worded in the negative: ticked means no help messages, so the exercise skips
        // stage 0 and opens at stage 1.
        const int wanted = Form1->aide->Checked ? 1 : 0;
        if (ExerciseState.Stage != wanted)
            return QStringLiteral("a new exercise at stage %1, help %2").arg(ExerciseState.Stage)
                .arg(Form1->aide->Checked ? QStringLiteral("off") : QStringLiteral("on"));
    }
    // This holds whatever the stage was before: pressed after the zero has been placed, the button
    // takes the exercise back to stage 1.
    if (last == LastEvent::Started && (ExerciseState.Stage != 1 || shown.startShown))
        return QStringLiteral("after \"Démarrer\", stage %1 with the button %2").arg(ExerciseState.Stage)
            .arg(shown.startShown ? QStringLiteral("shown") : QStringLiteral("hidden"));

    // A shown marker has been judged: it stands where zero is.
    const int zeroPlace = boundary > 0 ? 280 : 600;
    // Checked only while the marker is shown, since a hidden one may still stand where an earlier
    // exercise left it. Boundary 31 wants 280, boundary -47 wants 600.
    if (shown.zeroShown && shown.zeroLeft != zeroPlace)
        return QStringLiteral("zero shown at %1 for boundary %2").arg(shown.zeroLeft).arg(boundary);
    if (last == LastEvent::ZeroPlaced && (!shown.zeroShown || ExerciseState.Stage != 2))
        return QStringLiteral("a zero judgment left the marker hidden or the stage at %1").arg(ExerciseState.Stage);

    // A red part shown has been judged: the right part for x ≥ v and x > v,
    // the left one for x < v and x ≤ v.
    const QString rightPart = relation % 2 == 1 ? QStringLiteral("right red") : QStringLiteral("left red");
    if (shown.axis != QLatin1String("plain") && shown.axis != rightPart)
        return QStringLiteral("%1 shown for relation %2").arg(shown.axis).arg(relation);
    // The check above lets a plain axis pass; right after a choice of part the red must be there.
    if (last == LastEvent::PartChosen && (ExerciseState.Stage != 3 || shown.axis != rightPart || !shown.bracketButtons))
        return QStringLiteral("after a part, stage %1, axis %2, bracket buttons %3").arg(ExerciseState.Stage)
            .arg(shown.axis, shown.bracketButtons ? QStringLiteral("shown") : QStringLiteral("hidden"));

    // A bracket shown has been judged: exactly one, the right one.
    const QString rightBracket = relation <= 2 ? QStringLiteral("[") : QStringLiteral("]");
    if (!shown.bracket.isEmpty() && shown.bracket != rightBracket)
        return QStringLiteral("bracket \"%1\" shown for relation %2").arg(shown.bracket).arg(relation);
    if (last == LastEvent::BracketChosen) {
        // Here a missing bracket fails too, which the general rule above allows.
        if (shown.bracket != rightBracket)
            return QStringLiteral("after a bracket, \"%1\" shown").arg(shown.bracket);
        if (Form1->Button1->Visible || Form1->Button2->Visible)
            return QStringLiteral("bracket buttons still shown after a bracket");
    }
    return {};
}

QString brokenWindowInvariant(const FormWindow &window)
{
    // Grows to the furthest right and bottom edges of the shown widgets, for the comparison at the
    // end.
    QSize extent(0, 0);
    for (const auto &control : window.form().Controls()) {
        const QString &name = control->Name;
        QWidget *widget = window.widgetOf(*control);
        if (!widget)
            return QStringLiteral("%1 has no widget").arg(name);
        // isHidden() tells whether the widget itself was hidden; isVisible() would also be false
        // while a parent is not on screen.
        if (widget->isHidden() == bool(control->Visible))
            return QStringLiteral("%1 is %2 in the model and %3 on screen").arg(name,
                control->Visible ? QStringLiteral("shown") : QStringLiteral("hidden"),
                widget->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
        if (widget->pos() != QPoint(control->Left, control->Top()))
            return QStringLiteral("%1 at %2,%3 on screen, at %4,%5 in the model").arg(name)
                .arg(widget->x()).arg(widget->y()).arg(control->Left.get()).arg(control->Top());
        // Both stay empty for an image, so the common comparison after the switch passes for it.
        QString caption;
        QString text;
        switch (control->Kind()) {
        case ControlKind::Label:
            caption = static_cast<TLabel &>(*control).Caption;
            text = qobject_cast<QLabel *>(widget)->text();
            break;
        case ControlKind::Button:
            caption = static_cast<TButton &>(*control).Caption;
            text = qobject_cast<QPushButton *>(widget)->text();
            break;
        case ControlKind::CheckBox: {
            auto &box = static_cast<TCheckBox &>(*control);
            auto *check = qobject_cast<QCheckBox *>(widget);
            caption = box.Caption;
            text = check->text();
            // The tick is compared here because the comparison after the switch covers only the
            // text.
            if (check->isChecked() != box.Checked)
                return QStringLiteral("%1 ticked %2 on screen, %3 in the model").arg(name)
                    .arg(check->isChecked()).arg(box.Checked.get());
            break;
        }
        case ControlKind::Image: {
            const PictureId model = static_cast<TImage &>(*control).Picture;
            // The cast is unchecked and relies on widgetOf giving an ImageMirror for an image
            // control.
            const auto *mirror = static_cast<const ImageMirror *>(widget);
            if (mirror->picture() != model)
                return QStringLiteral("%1 shows another picture than the model's").arg(name);
            // Drawn again for the screen's pixel ratio, at the same size in pixels of the window.
            if (mirror->painted().deviceIndependentSize().toSize() != drawnPicture(model).size())
                return QStringLiteral("%1 paints a picture of another size").arg(name);
            break;
        }
        }
        if (text != caption)
            return QStringLiteral("%1 reads \"%2\" on screen, \"%3\" in the model").arg(name, text, caption);
        if (!widget->isHidden()) {
            // Position plus size, not QRect::right(), which is one less: a widget at 368 and 153
            // wide reaches 521, where right() says 520.
            const QRect place = widget->geometry();
            extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
        }
    }

    // The keys go to the window's focus widget: never a hidden control, nor
    // one that is no tab stop.
    if (QWidget *focus = window.focusWidget(); focus && focus != &window) {
        for (const auto &control : window.form().Controls()) {
            if (window.widgetOf(*control) != focus)
                continue;
            if (!control->Visible)
                return QStringLiteral("the focus is on %1, hidden").arg(control->Name);
            // The tab stops come from the tests' own table; a control missing from it fails as
            // well.
            if (const FormRow *row = formRow(control->Name); !row || row->tabOrder < 0)
                return QStringLiteral("the focus is on %1, no tab stop").arg(control->Name);
        }
    }

    // The extent the window reports and the client's minimum size must both equal what was
    // measured, so a stale value in either is caught.
    if (window.extent() != extent || window.client()->minimumSize() != extent)
        return QStringLiteral("extent %1×%2 (client at least %3×%4) for shown widgets reaching %5×%6")
            .arg(window.extent().width()).arg(window.extent().height())
            .arg(window.client()->minimumWidth()).arg(window.client()->minimumHeight())
            .arg(extent.width()).arg(extent.height());
    return {};
}

// Copies the values a click may change, but keeps the control as a pointer: it must still exist
// when dueBoxes and brokenBoxRule read it.
BeforeClick BeforeClick::of(const TControl *control)
{
    BeforeClick before;
    before.control = control;
    before.shown = control->Visible;
    before.stage = ExerciseState.Stage;
    before.relation = ExerciseState.Relation;
    before.boundary = ExerciseState.Boundary;
    before.helpWanted = !Form1->aide->Checked;
    return before;
}

// Gives the numbers, from 1 to 7, of the boxes the click must open, in their order of opening. A
// hidden control takes no click, so its list is empty.
QList<int> dueBoxes(const BeforeClick &before)
{
    QList<int> due;
    if (!before.shown)
        return due;
    const TControl *control = before.control;
    if (control == Form1->Button4) {
        if (before.helpWanted)
            due << 1;
    } else if (control == Form1->Label4 || control == Form1->Label1) {
        const bool left = control == Form1->Label4;
        // At any stage other than 1 or 2, a click on the axis matches neither branch and no box is
        // due.
        if (before.stage == 1) {
            // Zero lies left of a positive boundary, right of a negative one.
            if (left ? before.boundary < 0 : before.boundary > 0)
                due << 2;
            // The prompt for the next step follows the warning. With boundary -47, a click on the
            // left part gives 2 then 3 with help on, and 2 alone with help off.
            if (before.helpWanted)
                due << 3;
        } else if (before.stage == 2) {
            // The left part holds x < v and x ≤ v, the right part x ≥ v and x > v.
            if (left ? before.relation % 2 == 1 : before.relation % 2 == 0)
                due << 4;
            if (before.helpWanted)
                due << 5;
        }
    } else if (control == Form1->Button1 || control == Form1->Button2) {
        // "[" closes x ≥ v and x < v at v, "]" closes x > v and x ≤ v.
        const bool opening = control == Form1->Button1;
        // One box is due whatever the stage or the help setting. For relation 2, "[" gives true ==
        // true, hence praise 7; for relation 3 it gives true == false, hence warning 6.
        due << (opening == (before.relation <= 2) ? 7 : 6);
    }
    return due;
}

QString brokenBoxRule(const BeforeClick &before, const std::vector<RecordedBox> &boxes)
{
    // Boxes 1, 3 and 5 inform, 2, 4 and 6 warn, 7 is the plain praise.
    static const MessageKind kinds[] = {MessageKind::Information, MessageKind::Warning, MessageKind::Information,
                                        MessageKind::Warning, MessageKind::Information, MessageKind::Warning,
                                        MessageKind::Plain};
    const QList<int> due = dueBoxes(before);
    const QString clicked = before.control->Name;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const RecordedBox &box = boxes[i];
        // Tested before due is indexed, since more boxes may have opened than were due.
        if (i >= std::size_t(due.size()))
            return QStringLiteral("a click on %1 opened an extra box, %2 \"%3\"").arg(clicked, kindName(box.kind), box.text);
        // Box numbers start at 1, the arrays of texts and kinds at 0.
        const int number = due[int(i)];
        if (box.text != boxTexts()[number - 1] || box.kind != kinds[number - 1])
            return QStringLiteral("a click on %1 opened %2 \"%3\" where box %4 was due").arg(clicked, kindName(box.kind), box.text)
                .arg(number);
    }
    // The boxes that opened all matched, so the first one missing sits at index boxes.size(): with
    // 2 and 3 due and one opened, box 3 is reported.
    if (boxes.size() < std::size_t(due.size()))
        return QStringLiteral("a click on %1 left box %2 out").arg(clicked).arg(due[int(boxes.size())]);
    return {};
}
