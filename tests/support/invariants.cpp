// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/invariants.h"

#include "formtable.h"
#include "support/controlstate.h"
#include "support/picturerules.h"
#include "support/recorder.h"

#include "formwindow.h"
#include "mirrors.h"
#include "jeu.h"
#include "qtcore.h"

using namespace rules;

// Checks the model, the real window and the boxes a click opened against the rules, and words the
// first breach as a sentence, an empty string meaning none. The model's check runs from ranges to
// consistency to the end of the last event, so that later rules can rely on earlier ones. The
// window's check starts from the full list of differences between widgets and controls, then turns
// to focus and extent. Nothing here changes the state it reads.
QString brokenInvariant(LastEvent last)
{
    const Shown shown = Shown::now();
    const int relation = ExerciseState.Relation;
    const int boundary = ExerciseState.Boundary;
    const int wording = ExerciseState.Wording;

    if (ExerciseState.Stage > 3)
        return QStringLiteral("stage %1 out of 0..3").arg(ExerciseState.Stage);
    if (shown.glyphs.size() > 1)
        return QStringLiteral("more than one glyph shown: %1").arg(shown.glyphs.join(' '));
    // Holds for a hidden marker too: it may only stand at one of the two places.
    if (shown.zeroLeft != zeroLeft('L') && shown.zeroLeft != zeroLeft('R'))
        return QStringLiteral("zero marker at %1").arg(shown.zeroLeft);
    if (shown.axis == QLatin1String("other"))
        return QStringLiteral("the axis shows a mixture of pictures");

    // Relation 0 means no exercise yet. It returns here, so the rules below always have an
    // exercise to compare with.
    if (relation == 0) {
        if (shown.axis != QLatin1String("blank") || !shown.statement.isEmpty() || shown.zeroShown)
            return QStringLiteral("marks on the window before the first exercise");
        return {};
    }

    if (relation < 1 || relation > 4)
        return QStringLiteral("relation %1 out of 1..4").arg(relation);
    // Zero is no boundary, though it lies within the range: -49 and 50 pass, 0 and 51 do not.
    if (boundary == 0 || boundary < -49 || boundary > 50)
        return QStringLiteral("boundary %1 out of -49..50 or zero").arg(boundary);
    if (wording > 2)
        return QStringLiteral("wording %1 out of 0..2").arg(wording);
    if (shown.axis == QLatin1String("blank"))
        return QStringLiteral("blank axis during an exercise");

    // Some exercises may have no glyph; the wanted list must then be empty, not a list holding one
    // empty string.
    const QString wantedGlyph = glyph(relation, wording);
    if (shown.glyphs != (wantedGlyph.isEmpty() ? QStringList() : QStringList(wantedGlyph)))
        return QStringLiteral("glyphs %1 shown where %2 belongs").arg(shown.glyphs.join(' '), wantedGlyph);
    // Two comparisons tie three texts together: the one shown, the one the rules give and the one
    // the exercise stores.
    if (shown.statement != statement(relation, boundary, wording) || toQString(ExerciseState.Statement) != shown.statement)
        return QStringLiteral("statement \"%1\" does not match the exercise").arg(shown.statement);
    if (shown.value != QString::number(boundary))
        return QStringLiteral("value label \"%1\" for boundary %2").arg(shown.value).arg(boundary);

    // An exercise waits for "Démarrer" only while it is shown; the zero is
    // placed before the part, the part before the bracket.
    if (shown.stage == 0 && !shown.startShown)
        return QStringLiteral("stage 0 with \"Démarrer\" hidden");
    // The stages add up: stage 2 needs the zero marker, stage 3 needs the marker and, by the next
    // rule, a red part as well.
    if (shown.stage >= 2 && !shown.zeroShown)
        return QStringLiteral("stage %1 with the zero marker hidden").arg(shown.stage);
    if (shown.stage == 3 && shown.axis == QLatin1String("plain"))
        return QStringLiteral("stage 3 with no part of the axis in red");

    // A shown marker, a red part, a bracket have been judged: each stands
    // as the exercise wants it.
    if (shown.zeroShown && shown.zeroLeft != zeroLeft(zeroSide(boundary)))
        return QStringLiteral("zero shown at %1 for boundary %2").arg(shown.zeroLeft).arg(boundary);
    // "other" and "blank" have been turned away above, so whatever is not "plain" here must be the
    // red part on the numbers' side.
    if (shown.axis != QLatin1String("plain") && shown.axis != redAxis(numbersSide(relation)))
        return QStringLiteral("%1 shown for relation %2").arg(shown.axis).arg(relation);
    if (!shown.bracket.isEmpty() && shown.bracket != QString(QLatin1Char(bracketFor(relation))))
        return QStringLiteral("bracket \"%1\" shown for relation %2").arg(shown.bracket).arg(relation);

    // Once the last event is over, the window shows its end.
    const Changes end = last == LastEvent::NewExercise ? newExercise(!shown.helpOff, relation, wording)
                                                       : endOf(last, relation, boundary);
    // The event's end is laid over what is shown; if that alters anything, the window had not
    // reached it. What the end leaves alone cannot differ.
    if (const Shown due = changed(shown, end); due != shown)
        return QStringLiteral("after event %1, %2 where %3 was due").arg(int(last)).arg(shown.describe(), due.describe());
    return {};
}

QStringList disagreements(const FormWindow &window)
{
    // Every difference is gathered rather than the first alone, so one call tells all that is
    // wrong with a window.
    QStringList found;
    const auto word = [](bool shown) { return shown ? QStringLiteral("shown") : QStringLiteral("hidden"); };
    for (const auto &control : window.form().Controls()) {
        const QString name = toQString(control->Name);
        const QWidget *widget = window.widgetOf(*control);
        // The rest of the loop reads the widget, so a control without one is noted and passed
        // over.
        if (!widget) {
            found << QStringLiteral("%1 has no widget").arg(name);
            continue;
        }
        const ControlState model = modelState(*control);
        const ControlState screen = widgetState(*control, *widget);
        // No test of the kind is needed from here on: a field the kind lacks is equal on both
        // sides.
        if (screen.visible != model.visible)
            found << QStringLiteral("%1 is %2 in the model and %3 on screen").arg(name, word(model.visible), word(screen.visible));
        if (screen.place != model.place)
            found << QStringLiteral("%1 at %2,%3 on screen, at %4,%5 in the model").arg(name).arg(screen.place.x())
                         .arg(screen.place.y()).arg(model.place.x()).arg(model.place.y());
        if (screen.caption != model.caption)
            found << QStringLiteral("%1 reads \"%2\" on screen, \"%3\" in the model").arg(name, screen.caption, model.caption);
        if (screen.checked != model.checked)
            found << QStringLiteral("%1 ticked %2 on screen, %3 in the model").arg(name).arg(screen.checked).arg(model.checked);
        if (screen.picture != model.picture)
            found << QStringLiteral("%1 shows another picture than the model's").arg(name);
        // Drawn again for the screen's pixel ratio, at the same size in pixels of the window.
        if (model.kind == ControlKind::Image
            && static_cast<const ImageMirror *>(widget)->painted().deviceIndependentSize().toSize() != drawnPicture(model.picture).size())
            found << QStringLiteral("%1 paints a picture of another size").arg(name);
    }
    return found;
}

QString brokenWindowInvariant(const FormWindow &window)
{
    // Must come first: a control without a widget is reported here, which lets the extent loop
    // below use each widget unchecked.
    if (const QStringList found = disagreements(window); !found.isEmpty())
        return found.first();

    // The keys go to the window's focus widget: never a hidden control, nor
    // one that is no tab stop.
    if (const TControl *focused = controlOf(window, window.focusWidget())) {
        // The model's Visible can stand for the widget's, as the two have just been found to
        // agree.
        if (!focused->Visible)
            return QStringLiteral("the focus is on %1, hidden").arg(toQString(focused->Name));
        // A control missing from the table counts as no tab stop, like one with a negative tab
        // order.
        if (const FormRow *row = formRow(toQString(focused->Name)); !row || row->tabOrder < 0)
            return QStringLiteral("the focus is on %1, no tab stop").arg(toQString(focused->Name));
    }

    // QRect's right() is the last pixel inside, hence the + 1: a widget at 10, 20 wide, has
    // right() 29 and reaches 30. Width and height grow separately, so they may come from different
    // widgets; with none shown the extent is 0×0.
    QSize extent(0, 0);
    for (const auto &control : window.form().Controls())
        if (const QWidget *widget = window.widgetOf(*control); !widget->isHidden())
            extent = extent.expandedTo(QSize(widget->geometry().right() + 1, widget->geometry().bottom() + 1));
    if (window.extent() != extent || window.client()->minimumSize() != extent)
        return QStringLiteral("extent %1×%2 (client at least %3×%4) for shown widgets reaching %5×%6")
            .arg(window.extent().width()).arg(window.extent().height())
            .arg(window.client()->minimumWidth()).arg(window.client()->minimumHeight())
            .arg(extent.width()).arg(extent.height());
    return {};
}

QString brokenBoxRule(const BeforeClick &before, const std::vector<RecordedBox> &boxes)
{
    // The boxes are matched by position, so the right boxes in the wrong order break the rule too.
    const QList<int> due = dueBoxes(before);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const RecordedBox &box = boxes[i];
        // Tested before due is indexed: with one box due, a second one opened has i = 1 and is
        // extra.
        if (i >= std::size_t(due.size()))
            return QStringLiteral("a click on %1 opened an extra box, %2 \"%3\"").arg(before.control, boxCaption(box.kind), box.text);
        // Used unchecked, so the numbers due must lie within 1 to 7.
        const ExerciseBox *wanted = exerciseBox(due[int(i)]);
        if (box.text != wanted->text || box.kind != wanted->kind)
            return QStringLiteral("a click on %1 opened %2 \"%3\" where box %4 was due")
                .arg(before.control, boxCaption(box.kind), box.text).arg(wanted->number);
    }
    // All the opened boxes have matched by now, so the first one left out sits at index
    // boxes.size(): with 2 and 3 due and one opened, box 3 is named.
    if (boxes.size() < std::size_t(due.size()))
        return QStringLiteral("a click on %1 left box %2 out").arg(before.control).arg(due[int(boxes.size())]);
    return {};
}
