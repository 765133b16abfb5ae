// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"

#include "form/runtime.h"
#include "jeu/jeu.h"

Shown Shown::now()
{
    Shown s;
    s.stage = ExerciseState.Stage;
    s.zeroShown = Form1->zero->Visible;
    s.zeroLeft = Form1->zero->Left;
    const QImage &axis = Form1->Image4->Picture;
    if (axis.isNull())
        s.axis = QStringLiteral("blank");
    else if (axis == Form1->Image1->Picture.get())
        s.axis = QStringLiteral("plain");
    else if (axis == Form1->Image2->Picture.get())
        s.axis = QStringLiteral("right red");
    else if (axis == Form1->Image3->Picture.get())
        s.axis = QStringLiteral("left red");
    else
        s.axis = QStringLiteral("other");
    if (Form1->Label2->Visible)
        s.bracket += QLatin1Char('[');
    if (Form1->Label3->Visible)
        s.bracket += QLatin1Char(']');
    for (TImage *glyph : {Form1->Image5, Form1->Image6, Form1->Image7, Form1->Image8})
        if (glyph->Visible)
            s.glyphs << glyph->Name;
    s.bracketButtons = Form1->Button1->Visible && Form1->Button2->Visible;
    s.startShown = Form1->Button4->Visible;
    s.statement = Form1->proposition->Caption;
    s.value = Form1->Label5->Caption;
    return s;
}

BoxRecorder::BoxRecorder()
{
    InstallMessageBoxes([this](MessageKind kind, const QString &text) {
        if (open_)
            nested = true;
        open_ = true;
        boxes.push_back({kind, text, Shown::now()});
        open_ = false;
    });
}

BoxRecorder::~BoxRecorder()
{
    InstallMessageBoxes({});
}

ScriptedDraws::ScriptedDraws(std::deque<int> initial)
    : values(std::move(initial))
{
    SetRandomSource([this](int n) {
        asked.push_back(n);
        if (values.empty())
            return -1;
        const int value = values.front();
        values.pop_front();
        return value;
    });
}

ScriptedDraws::~ScriptedDraws()
{
    SetRandomSource({});
}

void ScriptedDraws::push(std::initializer_list<int> more)
{
    values.insert(values.end(), more);
}

void ScriptedDraws::exercise(int relation, int boundary, int wording)
{
    push({relation - 1, 50 - boundary, wording});
}

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Plain: return QStringLiteral("plain");
    }
    return QStringLiteral("?");
}

const QStringList &boxTexts()
{
    static const QStringList texts = {
        QStringLiteral("Cliquez sur la partie de l'axe où doit se trouver le zéro."),
        QStringLiteral("Non le zéro est de l'autre côté de la valeur-frontière."),
        QStringLiteral("Cliquez sur la partie de l'axe où se trouvent les nombres à représenter."),
        QStringLiteral("Non, les nombres qui nous intéressent sont de l'autre côté."),
        QStringLiteral("Choisissez le sens du crochet à l'aide des boutons."),
        QStringLiteral("Non, le crochet est dans l'autre sens. Notez bien la correction."),
        QStringLiteral("Bravo ! Vous pouvez faire une nouvelle représentation."),
    };
    return texts;
}
