#include "invariants.h"

#include "recorder.h"

#include "jeu/jeu.h"

namespace {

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
    static const char *xFirst[] = {"Image7", "Image6", "Image5", "Image8"};
    static const char *xLast[] = {"Image8", "Image5", "Image6", "Image7"};
    if (wording == 2)
        return {};
    return QString::fromLatin1((wording == 0 ? xFirst : xLast)[relation - 1]);
}

} // namespace

QString expectedStatement()
{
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
    const bool drawn = relation != 0;

    if (ExerciseState.Stage > 3)
        return QStringLiteral("stage %1 out of 0..3").arg(ExerciseState.Stage);
    if (shown.glyphs.size() > 1)
        return QStringLiteral("more than one glyph shown: %1").arg(shown.glyphs.join(' '));
    if (shown.zeroLeft != 280 && shown.zeroLeft != 600)
        return QStringLiteral("zero marker at %1").arg(shown.zeroLeft);
    if (shown.axis == QLatin1String("other"))
        return QStringLiteral("the axis shows a mixture of pictures");

    if (!drawn) {
        if (shown.axis != QLatin1String("blank") || !shown.statement.isEmpty() || shown.zeroShown)
            return QStringLiteral("marks on the window before the first exercise");
        return {};
    }

    if (relation < 1 || relation > 4)
        return QStringLiteral("relation %1 out of 1..4").arg(relation);
    if (boundary == 0 || boundary < -49 || boundary > 50)
        return QStringLiteral("boundary %1 out of -49..50 or zero").arg(boundary);
    if (ExerciseState.Wording > 2)
        return QStringLiteral("wording %1 out of 0..2").arg(ExerciseState.Wording);
    if (shown.axis == QLatin1String("blank"))
        return QStringLiteral("blank axis during an exercise");

    const QString wantedGlyph = glyph(relation, ExerciseState.Wording);
    if (shown.glyphs != (wantedGlyph.isEmpty() ? QStringList() : QStringList(wantedGlyph)))
        return QStringLiteral("glyphs %1 shown where %2 belongs").arg(shown.glyphs.join(' '), wantedGlyph);
    if (shown.statement != expectedStatement() || ExerciseState.Statement != shown.statement)
        return QStringLiteral("statement \"%1\" does not match the exercise").arg(shown.statement);
    if (shown.value != QString::number(boundary))
        return QStringLiteral("value label \"%1\" for boundary %2").arg(shown.value).arg(boundary);

    // A shown marker has been judged: it stands where zero is.
    const int zeroPlace = boundary > 0 ? 280 : 600;
    if (shown.zeroShown && shown.zeroLeft != zeroPlace)
        return QStringLiteral("zero shown at %1 for boundary %2").arg(shown.zeroLeft).arg(boundary);
    if (last == LastEvent::ZeroPlaced && (!shown.zeroShown || ExerciseState.Stage != 2))
        return QStringLiteral("a zero judgment left the marker hidden or the stage at %1").arg(ExerciseState.Stage);

    // A red part shown has been judged: the right part for x ≥ v and x > v,
    // the left one for x < v and x ≤ v.
    const QString rightPart = relation % 2 == 1 ? QStringLiteral("right red") : QStringLiteral("left red");
    if (shown.axis != QLatin1String("plain") && shown.axis != rightPart)
        return QStringLiteral("%1 shown for relation %2").arg(shown.axis).arg(relation);

    // A bracket shown has been judged: exactly one, the right one.
    const QString rightBracket = relation <= 2 ? QStringLiteral("[") : QStringLiteral("]");
    if (!shown.bracket.isEmpty() && shown.bracket != rightBracket)
        return QStringLiteral("bracket \"%1\" shown for relation %2").arg(shown.bracket).arg(relation);
    if (last == LastEvent::BracketChosen) {
        if (shown.bracket != rightBracket)
            return QStringLiteral("after a bracket, \"%1\" shown").arg(shown.bracket);
        if (Form1->Button1->Visible || Form1->Button2->Visible)
            return QStringLiteral("bracket buttons still shown after a bracket");
    }
    return {};
}
