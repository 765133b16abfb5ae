// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/shown.h"

#include "support/boxes.h"
#include "support/controlstate.h"
#include "support/picturerules.h"

#include "jeu.h"
#include "qtcore.h"

#include <QHash>

QString axisByRule(const QImage &picture)
{
    if (picture.isNull())
        return QStringLiteral("blank");
    // The model copies its three pictures about: each is checked once.
    static QHash<qint64, QString> known;
    if (const auto at = known.constFind(picture.cacheKey()); at != known.cend())
        return *at;
    QString found = QStringLiteral("other");
    if (picture.size() == QSize(601, 17)) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (const QString &which : {QStringLiteral("plain"), QStringLiteral("right red"), QStringLiteral("left red")}) {
            bool all = true;
            for (int y = 0; y < 17 && all; ++y)
                for (int x = 0; x < 601 && all; ++x)
                    all = (rgb.pixel(x, y) & 0xffffff) == (axisPixel(x, y, which) & 0xffffff);
            if (all) {
                found = which;
                break;
            }
        }
    }
    if (known.size() > 64)
        known.clear();
    known.insert(picture.cacheKey(), found);
    return found;
}

QString pictureContent(const QImage &picture)
{
    static const QHash<QString, QString> axes = {{"blank", "no picture"}, {"plain", "plain axis"},
        {"right red", "axis, right part red"}, {"left red", "axis, left part red"}};
    const QString axis = axisByRule(picture);
    if (axis != QLatin1String("other"))
        return axes.value(axis);
    const std::pair<PictureId, const char *> glyphs[] = {{PictureId::Greater, "glyph >"}, {PictureId::Less, "glyph <"},
        {PictureId::GreaterEqual, "glyph ≥"}, {PictureId::LessEqual, "glyph ≤"}};
    for (const auto &[glyph, name] : glyphs)
        if (picture == pictureQImage(glyph))
            return QString::fromUtf8(name);
    return QStringLiteral("?");
}

FormSeen seenInModel(const FormRow &row)
{
    const TControl *control = Form1->FindControl(row.name);
    if (!control)
        return {};
    FormSeen seen{control->Visible, control->Left, {}};
    if (control->Kind() == ControlKind::Label)
        seen.text = toQString(*captionOf(*control));
    return seen;
}

Shown Shown::now()
{
    Shown s;
    s.stage = ExerciseState.Stage;
    s.zeroShown = Form1->zero->Visible;
    s.zeroLeft = Form1->zero->Left;
    s.axis = axisByRule(drawnPicture(Form1->Image4->Picture));
    if (Form1->Label2->Visible)
        s.bracket += QLatin1Char('[');
    if (Form1->Label3->Visible)
        s.bracket += QLatin1Char(']');
    for (TImage *glyph : {Form1->Image5, Form1->Image6, Form1->Image7, Form1->Image8})
        if (glyph->Visible)
            s.glyphs << toQString(glyph->Name);
    s.bracketButtons = Form1->Button1->Visible && Form1->Button2->Visible;
    s.startShown = Form1->Button4->Visible;
    s.statement = toQString(Form1->proposition->Caption);
    s.value = toQString(Form1->Label5->Caption);
    for (const auto &control : Form1->Controls())
        if (control->Visible)
            s.visible << toQString(control->Name);
    s.helpOff = Form1->aide->Checked;
    return s;
}

QString Shown::describe() const
{
    return QStringLiteral("stage %1, zero %2 at %3, axis %4, bracket \"%5\", glyphs [%6], bracket buttons %7, "
                          "Démarrer %8, help %9, value \"%10\", shown [%11], statement \"%12\"")
        .arg(stage)
        .arg(zeroShown ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(zeroLeft)
        .arg(axis, bracket, glyphs.join(' '), bracketButtons ? QStringLiteral("shown") : QStringLiteral("hidden"),
             startShown ? QStringLiteral("shown") : QStringLiteral("hidden"),
             helpOff ? QStringLiteral("off") : QStringLiteral("on"), value, visible.join(' '))
        .arg(statement);
}

char *toString(const Shown &shown)
{
    return qstrdup(shown.describe().toUtf8().constData());
}

namespace {

// Shows or hides one control, keeping creation order.
void setShown(Shown &s, const QString &control, bool shown)
{
    s.visible.removeAll(control);
    if (!shown)
        return;
    QStringList ordered;
    for (const FormRow &row : formTable) {
        const QString each = QString::fromUtf8(row.name);
        if (each == control || s.visible.contains(each))
            ordered << each;
    }
    s.visible = ordered;
}

void apply(Shown &s, const Change &change)
{
    switch (change.what) {
    case Change::Stage:
        s.stage = change.value;
        break;
    case Change::Zero:
        s.zeroShown = change.value != 0;
        if (s.zeroShown)
            s.zeroLeft = change.value;
        setShown(s, QStringLiteral("zero"), s.zeroShown);
        break;
    case Change::RedPart:
        s.axis = rules::redAxis(char(change.value));
        break;
    case Change::Bracket:
        s.bracket = change.value ? QString(QLatin1Char(char(change.value))) : QString();
        setShown(s, QStringLiteral("Label2"), change.value == '[');
        setShown(s, QStringLiteral("Label3"), change.value == ']');
        break;
    case Change::BracketButtons:
        s.bracketButtons = change.value;
        setShown(s, QStringLiteral("Button1"), change.value);
        setShown(s, QStringLiteral("Button2"), change.value);
        break;
    case Change::Start:
        s.startShown = change.value;
        setShown(s, QStringLiteral("Button4"), change.value);
        break;
    case Change::Glyph:
        s.glyphs.clear();
        for (int image = 5; image <= 8; ++image) {
            const QString name = QStringLiteral("Image%1").arg(image);
            if (image == change.value)
                s.glyphs << name;
            setShown(s, name, image == change.value);
        }
        break;
    }
}

// The pupil's clicks through an exercise, as the rules give them, up to the
// box asked for (0: to the end); the boxes met on the way.
Shown played(const Shown &stated, int relation, int boundary, const Answers &answers, int until, QList<int> *met = nullptr)
{
    QStringList clicks;
    if (!stated.helpOff)
        clicks << QStringLiteral("Button4");
    for (char side : {answers.zero, answers.part})
        clicks << (side == 'L' ? QStringLiteral("Label4") : QStringLiteral("Label1"));
    clicks << (answers.bracket == '[' ? QStringLiteral("Button1") : QStringLiteral("Button2"));

    Shown s = stated;
    for (const QString &control : clicks) {
        const BeforeClick before{control, s.visible.contains(control), s.stage, relation, boundary, !s.helpOff};
        for (const Moment &moment : clickMoments(before)) {
            s = changed(s, moment.changes);
            if (met && moment.box)
                *met << moment.box;
            if (until && moment.box == until)
                return s;
        }
    }
    return s;
}

} // namespace

Shown changed(Shown shown, const Changes &changes)
{
    for (const Change &change : changes)
        apply(shown, change);
    return shown;
}

Shown shownAtBox(const Shown &stated, int relation, int boundary, const Answers &answers, const QString &code)
{
    const ExerciseBox *box = exerciseBox(code);
    return played(stated, relation, boundary, answers, box ? box->number : -1);
}

Shown shownAtEnd(const Shown &stated, int relation, int boundary, const Answers &answers)
{
    return played(stated, relation, boundary, answers, 0);
}

QList<int> boxesOfExercise(const Shown &stated, int relation, int boundary, const Answers &answers)
{
    QList<int> met;
    played(stated, relation, boundary, answers, 0, &met);
    return met;
}
