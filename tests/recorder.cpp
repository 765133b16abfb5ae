// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"

#include "pictures.h"
#include "numbers.h"
#include "jeu.h"

#include <QHash>

namespace {

// A pixel of an axis picture by its drawing rules: the line on rows 7 and 8,
// the tick on columns 304-305 rows 2-13, the arrowhead on rows 2-6 mirrored
// on rows 9-13, all black on white; then the red columns of rows 7 and 8.
QRgb axisPixel(int x, int y, const QString &which)
{
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
    if (y == 7 || y == 8) {
        // The right part's red runs from column 306 to 599 on both rows, so the tick's columns and
        // the last column, 600, stay black.
        if (which == QLatin1String("right red") && x >= 306 && x <= 599)
            return red;
        // The two rows end one column apart: in the left red picture (303, 7) is black while (303,
        // 8) is red.
        if (which == QLatin1String("left red") && x <= (y == 7 ? 302 : 303))
            return red;
        return black;
    }
    if (y >= 2 && y <= 13 && (x == 304 || x == 305))
        return black;
    static const int first[] = {591, 591, 593, 595, 597};   // rows 2 to 6
    static const int last[] = {593, 595, 597, 599, 600};
    // Rows 7 and 8 have returned above, so for y from 2 to 13 this folds onto rows 2 to 6; y = 11
    // reads row 4, columns 593 to 597.
    const int row = y <= 6 ? y : 15 - y;                     // row 9 as row 6, 13 as 2
    // The range test on y must stay first: rows 0, 1 and 14 to 16 would index outside both tables.
    if (y >= 2 && y <= 13 && x >= first[row - 2] && x <= last[row - 2])
        return black;
    return white;
}

} // namespace

const QImage &drawnPicture(PictureId which)
{
    // One slot for each value up to ApplicationIcon; a picture numbered above it would fall
    // outside the array. Being static, the slots keep the returned references valid.
    static QImage drawn[int(PictureId::ApplicationIcon) + 1];
    QImage &image = drawn[int(which)];
    if (image.isNull())
        image = pictureImage(which);
    return image;
}

QString axisByRule(const QImage &picture)
{
    if (picture.isNull())
        return QStringLiteral("blank");
    // The model copies its three pictures about: each is checked once.
    static QHash<qint64, QString> known;
    // Copies of a QImage share a cache key until one is modified, so a hit spares up to three
    // passes over 601 x 17 pixels.
    if (const auto at = known.constFind(picture.cacheKey()); at != known.cend())
        return *at;
    QString found = QStringLiteral("other");
    if (picture.size() == QSize(601, 17)) {
        // One common format lets pixels compare as numbers, whatever format the picture came in;
        // the masks below leave the alpha byte out.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (const QString which : {QStringLiteral("plain"), QStringLiteral("right red"), QStringLiteral("left red")}) {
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
    // Emptying the table past 64 entries bounds it at 65; a forgotten picture is simply scanned
    // again.
    if (known.size() > 64)
        known.clear();
    known.insert(picture.cacheKey(), found);
    return found;
}

FormSeen seenInModel(const FormRow &row)
{
    const TControl *control = Form1->FindControl(QString::fromUtf8(row.name));
    if (!control)
        return {};
    FormSeen seen{control->Visible, control->Left, {}};
    if (auto *label = dynamic_cast<const TLabel *>(control))
        seen.text = label->Caption;
    return seen;
}

QString pictureContent(const QImage &picture)
{
    static const QHash<QString, QString> axes = {{"blank", "no picture"}, {"plain", "plain axis"},
        {"right red", "axis, right part red"}, {"left red", "axis, left part red"}};
    // The axis rules go first and also settle the null image as "blank", so the glyph comparison
    // below meets real pictures only.
    const QString axis = axisByRule(picture);
    if (axis != QLatin1String("other"))
        return axes.value(axis);
    const std::pair<PictureId, const char *> glyphs[] = {{PictureId::Greater, "glyph >"}, {PictureId::Less, "glyph <"},
        {PictureId::GreaterEqual, "glyph ≥"}, {PictureId::LessEqual, "glyph ≤"}};
    // QImage equality compares size and pixels, so a copy or a separately drawn glyph matches too.
    for (const auto &[glyph, name] : glyphs)
        if (picture == pictureImage(glyph))
            return QString::fromUtf8(name);
    return QStringLiteral("?");
}

Shown Shown::now()
{
    Shown s;
    s.stage = ExerciseState.Stage;
    s.zeroShown = Form1->zero->Visible;
    s.zeroLeft = Form1->zero->Left;
    // Going through drawnPicture keeps one image, hence one cache key, for each picture, which
    // lets axisByRule answer from its table on later calls.
    s.axis = axisByRule(drawnPicture(Form1->Image4->Picture));
    // Both tests run, so two visible labels give "[]" rather than hiding one behind the other.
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
    // The order of Controls() counts: equality compares this list in order with the one setShown
    // rebuilds from formTable.
    for (const auto &control : Form1->Controls())
        if (control->Visible)
            s.visible << control->Name;
    s.helpOff = Form1->aide->Checked;
    return s;
}

QString Shown::describe() const
{
    // The eight strings from %4 to %11 go in with a single call, and the statement last, so a
    // percent sign followed by a digit inside a text is not taken for a place marker.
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
    // The copy is allocated with new[]; QCOMPARE frees it with delete[] after printing.
    return qstrdup(shown.describe().toUtf8().constData());
}

namespace {

// Shows or hides one control in a state, keeping creation order.
void setShown(Shown &s, const char *name, bool shown)
{
    const QString control = QString::fromLatin1(name);
    // Removing first serves both cases: hiding ends here with the order intact, and showing a
    // control already listed cannot duplicate it.
    s.visible.removeAll(control);
    if (!shown)
        return;
    // Showing rebuilds the list by walking formTable, so the control lands at its creation place
    // instead of at the end. A name absent from the table would drop out.
    QStringList ordered;
    for (const FormRow &row : formTable) {
        const QString each = QString::fromUtf8(row.name);
        if (each == control || s.visible.contains(each))
            ordered << each;
    }
    s.visible = ordered;
}

void setZero(Shown &s, int left)
{
    // The zero's own fields and the visible list must change together, since equality compares
    // them all.
    s.zeroShown = true;
    s.zeroLeft = left;
    setShown(s, "zero", true);
}

void setBracket(Shown &s, char bracket)
{
    s.bracket = QString(QLatin1Char(bracket));
    setShown(s, "Label2", bracket == '[');
    setShown(s, "Label3", bracket == ']');
}

void setBracketButtons(Shown &s, bool shown)
{
    s.bracketButtons = shown;
    setShown(s, "Button1", shown);
    setShown(s, "Button2", shown);
}

QString red(char side)
{
    return side == 'L' ? QStringLiteral("left red") : QStringLiteral("right red");
}

} // namespace

// Step by step through an exercise, as the rules give it, up to the box
// asked for, or to the end.
static Shown played(const Shown &stated, int relation, int boundary, const Answers &answers, const QString &until)
{
    Shown s = stated;
    const bool help = !stated.helpOff;
    // With boundary 5 the zero belongs on the left, with -5 on the right.
    const char zeroSide = boundary > 0 ? 'L' : 'R';
    // Relations 1 and 3 put the numbers on the right, 2 and 4 on the left; the bracket goes by
    // halves instead, so relation 3 pairs 'R' with ']'.
    const char numbersSide = relation % 2 == 1 ? 'R' : 'L';
    const char rightBracket = relation <= 2 ? '[' : ']';
    // A code that these answers do not bring up, such as W2 after a right zero, never matches, and
    // the walk runs on to the end.
    const auto reached = [&](const char *code) { return until == QLatin1String(code); };

    // "Démarrer": stage 1, box 1, then the button hides.
    if (help) {
        // With help off this block is skipped: the stage goes from its stated value straight to 2,
        // and Button4 stays as it was.
        s.stage = 1;
        if (reached("I1"))
            return s;
        s.startShown = false;
        setShown(s, "Button4", false);
    }

    // The zero: placed where the pupil clicked, stage 2, judged.
    setZero(s, answers.zero == 'L' ? 280 : 600);
    s.stage = 2;
    // The warning must be tested before the correction below. With boundary 5 and the answer 'R',
    // W2 sees the zero at 600 and I3 sees it at 280.
    if (answers.zero != zeroSide && reached("W2"))
        return s;
    setZero(s, zeroSide == 'L' ? 280 : 600);
    if (help && reached("I3"))
        return s;

    // The part: coloured as clicked, judged, the bracket buttons after.
    s.axis = red(answers.part);
    if (answers.part != numbersSide && reached("W4"))
        return s;
    s.axis = red(numbersSide);
    if (help && reached("I5"))
        return s;
    // Buttons and stage 3 come after the I5 return, so that box is still expected at stage 2
    // without them.
    setBracketButtons(s, true);
    s.stage = 3;

    // The bracket: shown as pressed, judged, the bracket buttons hidden after.
    setBracket(s, answers.bracket);
    // One of the two codes always applies here, and both are expected with the bracket as pressed
    // and its buttons still shown.
    if (reached(answers.bracket == rightBracket ? "P7" : "W6"))
        return s;
    setBracket(s, rightBracket);
    setBracketButtons(s, false);
    return s;
}

Shown shownAtBox(const Shown &stated, int relation, int boundary, const Answers &answers, const QString &code)
{
    return played(stated, relation, boundary, answers, code);
}

Shown shownAtEnd(const Shown &stated, int relation, int boundary, const Answers &answers)
{
    return played(stated, relation, boundary, answers, QString());
}

BoxRecorder::BoxRecorder()
{
    // The handler captures this, so the recorder must stay at the same address until its
    // destructor replaces the handler.
    InstallMessageBoxes([this](MessageKind kind, const QString &text) {
        if (open_)
            nested = true;
        open_ = true;
        // The state is read inside the handler, before control returns to the code that opened the
        // box and can change the model further.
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
        // Noted before the test for an empty queue, so a draw that fails with -1 is listed in
        // asked too.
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
    // The order is that in which the draws are consumed. Relation 3, boundary 12 and wording 1
    // queue 2, 38 and 1.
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
    // The order is the box numbering: the digit in a code such as "W4" is one more than the index
    // of its text.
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
