// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/rules.h"

#include "jeu.h"
#include "qtcore.h"

#include <algorithm>

namespace rules {

QString redAxis(char side)
{
    if (!side)
        return QStringLiteral("plain");
    return side == 'L' ? QStringLiteral("left red") : QStringLiteral("right red");
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {1, 0, "On veut représenter l'ensemble qui correspond à l'inégalité     x               {v}", "Image7", 'R', '['},
        {1, 1, "On veut représenter l'ensemble qui correspond à l'inégalité   {v}              x", "Image8", 'R', '['},
        {1, 2, "On veut représenter l'ensemble des nombres supérieurs ou égaux à   {v}", "", 'R', '['},
        {2, 0, "On veut représenter l'ensemble qui correspond à l'inégalité     x               {v}", "Image6", 'L', '['},
        {2, 1, "On veut représenter l'ensemble qui correspond à l'inégalité   {v}              x", "Image5", 'L', '['},
        {2, 2, "On veut représenter l'ensemble des nombres strictement inférieurs à   {v}", "", 'L', '['},
        {3, 0, "On veut représenter l'ensemble qui correspond à l'inégalité     x               {v}", "Image5", 'R', ']'},
        {3, 1, "On veut représenter l'ensemble qui correspond à l'inégalité   {v}              x", "Image6", 'R', ']'},
        {3, 2, "On veut représenter l'ensemble des nombres strictement supérieurs à   {v}", "", 'R', ']'},
        {4, 0, "On veut représenter l'ensemble qui correspond à l'inégalité     x               {v}", "Image8", 'L', ']'},
        {4, 1, "On veut représenter l'ensemble qui correspond à l'inégalité   {v}              x", "Image7", 'L', ']'},
        {4, 2, "On veut représenter l'ensemble des nombres inférieurs ou égaux à   {v}", "", 'L', ']'},
    };
    return all;
}

const Case &caseOf(int relation, int wording)
{
    for (const Case &each : cases())
        if (each.relation == relation && each.wording == wording)
            return each;
    qFatal("no exercise of relation %d in wording %d", relation, wording);
}

QString glyph(int relation, int wording)
{
    return QString::fromLatin1(caseOf(relation, wording).glyph);
}

QString statement(int relation, int boundary, int wording)
{
    return QString::fromUtf8(caseOf(relation, wording).statement).replace(QStringLiteral("{v}"), QString::number(boundary));
}

} // namespace rules

using namespace rules;

BeforeClick BeforeClick::of(const TControl *control)
{
    return {toQString(control->Name), control->Visible, ExerciseState.Stage, ExerciseState.Relation, ExerciseState.Boundary,
            !Form1->aide->Checked};
}

LastEvent lastEvent(const BeforeClick &before)
{
    if (!before.shown)
        return LastEvent::Other;
    const QString &name = before.control;
    if (name == QLatin1String("Button3"))
        return LastEvent::NewExercise;
    if (name == QLatin1String("Button4"))
        return LastEvent::Started;
    if (name == QLatin1String("Button1") || name == QLatin1String("Button2"))
        return LastEvent::BracketChosen;
    if (name == QLatin1String("Label4") || name == QLatin1String("Label1"))
        return before.stage == 1 ? LastEvent::ZeroPlaced : before.stage == 2 ? LastEvent::PartChosen : LastEvent::Other;
    return LastEvent::Other;
}

Changes endOf(LastEvent last, int relation, int boundary)
{
    switch (last) {
    case LastEvent::Started:
        return {{Change::Stage, 1}, {Change::Start, false}};
    case LastEvent::ZeroPlaced:
        return {{Change::Zero, zeroLeft(zeroSide(boundary))}, {Change::Stage, 2}};
    case LastEvent::PartChosen:
        return {{Change::RedPart, numbersSide(relation)}, {Change::BracketButtons, true}, {Change::Stage, 3}};
    case LastEvent::BracketChosen:
        return {{Change::Bracket, bracketFor(relation)}, {Change::BracketButtons, false}};
    case LastEvent::Other:
    case LastEvent::NewExercise:
        break;
    }
    return {};
}

std::vector<Moment> clickMoments(const BeforeClick &before)
{
    const LastEvent last = lastEvent(before);
    if (last == LastEvent::NewExercise)
        return {};
    std::vector<Moment> moments;
    const char side = before.control == QLatin1String("Label4") ? 'L' : 'R';
    switch (last) {
    case LastEvent::Started:
        if (before.helpWanted)
            moments.push_back({1, {{Change::Stage, 1}}});
        break;
    case LastEvent::ZeroPlaced:
        if (side != zeroSide(before.boundary))
            moments.push_back({2, {{Change::Zero, zeroLeft(side)}, {Change::Stage, 2}}});
        if (before.helpWanted)
            moments.push_back({3, {{Change::Zero, zeroLeft(zeroSide(before.boundary))}, {Change::Stage, 2}}});
        break;
    case LastEvent::PartChosen:
        if (side != numbersSide(before.relation))
            moments.push_back({4, {{Change::RedPart, side}}});
        if (before.helpWanted)
            moments.push_back({5, {{Change::RedPart, numbersSide(before.relation)}}});
        break;
    case LastEvent::BracketChosen: {
        const char pressed = before.control == QLatin1String("Button1") ? '[' : ']';
        moments.push_back({pressed == bracketFor(before.relation) ? 7 : 6, {{Change::Bracket, pressed}}});
        break;
    }
    case LastEvent::Other:
    case LastEvent::NewExercise:
        break;
    }
    moments.push_back({0, endOf(last, before.relation, before.boundary)});
    return moments;
}

QList<int> dueBoxes(const BeforeClick &before)
{
    QList<int> due;
    for (const Moment &moment : clickMoments(before))
        if (moment.box)
            due << moment.box;
    return due;
}

Changes newExercise(bool helpWanted, int relation, int wording)
{
    const QString shownGlyph = glyph(relation, wording);
    Changes changes{{Change::Stage, helpWanted ? 0 : 1},
                    {Change::Zero, 0},
                    {Change::RedPart, 0},
                    {Change::Bracket, 0},
                    {Change::Glyph, shownGlyph.isEmpty() ? 0 : shownGlyph.back().digitValue()}};
    if (helpWanted)
        changes.push_back({Change::Start, true});
    return changes;
}
