// SPDX-License-Identifier: GPL-3.0-or-later
// Every state the window model can reach from start, explored breadth first
// under every event a pupil can cause, with the rules checked after each
// step and at each box.
//
// A state is everything of the model that changes while the program runs:
// the exercise's codes and statement, every control's visibility, the zero
// marker's place, the axis picture, the two captions the exercise writes and
// the help switch. Everything else (the other places, captions and pictures)
// is checked after every step to stay as it was at creation, so restoring a
// state restores the whole model.
//
// The events: a click on each of the twenty controls, hidden ones and those
// with no handler included (they must do nothing); the help switch ticked or
// cleared. On the model a key is one of these: Space or Enter on a button is
// its click, Space on the check box the help switch; which control holds the
// focus is the real window's business. A box is answered by the recorder:
// OK, Enter, Escape and closing it all return alike. "Nouvelle consigne"
// branches over every draw: relation 1 to 4, r 0 to 99 (boundary 50 - r)
// and wording 0 to 2, with the redraw when r is 50: every second draw after
// it, and one third draw after a second 50.
//
// One reduction keeps it to seconds. A new exercise keeps of the last one
// only the visibility of the bracket buttons and of "Démarrer", the zero
// marker's place and the help switch; all else it sets, and each step
// checks that the whole new state is exactly that. So every draw is tried
// from the first state of each such combination, which reaches every state
// a new exercise can make, and from every other state one draw of each
// relation and wording, the boundary changing from state to state.
// REACHABLE_BOUNDARIES (a comma-separated list) keeps only the draws of
// those boundaries, for the slower sanitizer build.

#include "support/controlstate.h"
#include "support/invariants.h"
#include "support/recorder.h"

#include "numbers.h"
#include "jeu.h"
#include "qtcore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QtTest>

#include <unordered_map>
#include <unordered_set>

namespace {

struct ModelState {
    quint32 shown = 0;      // bit i: the i-th control in creation order is visible
    qint16 zeroLeft = 0;
    quint8 stage = 0;
    quint8 relation = 0;
    quint8 wording = 0;
    qint8 boundary = 0;
    quint8 axis = 0;        // Image4's picture, by the axis codes below
    bool ticked = false;    // aide: no help messages
    int statement = 0;      // texts, by their number among the texts met
    int proposition = 0;
    int value = 0;
    bool operator==(const ModelState &) const = default;
};

// Image4's picture: none, or a copy of Image1's (plain), Image2's (right part
// red) or Image3's (left part red), or any other.
enum Axis : quint8 { NoAxis, PlainAxis, RightRed, LeftRed, OtherAxis };

struct StateHash {
    std::size_t operator()(const ModelState &s) const
    {
        quint64 h = s.shown;
        for (quint64 part : {quint64(quint16(s.zeroLeft)), quint64(s.stage), quint64(s.relation), quint64(s.wording),
                             quint64(quint8(s.boundary)), quint64(s.axis), quint64(s.ticked), quint64(s.statement),
                             quint64(s.proposition), quint64(s.value)})
            h = (h ^ part) * 0x100000001b3ULL;
        return std::size_t(h ^ (h >> 29));
    }
};

// One answer of the generator to each draw of "Nouvelle consigne", and the
// exercise they make: Random(4) + 1 the relation, 50 - Random(100) the
// boundary, drawn again while 0, Random(3) the wording.
struct Draw {
    std::vector<int> values;
    int relation;
    int boundary;
    int wording;
    int group;   // relation and wording: 0 to 11
};

std::vector<Draw> everyDraw(const QList<int> &onlyBoundaries)
{
    std::vector<Draw> draws;
    auto add = [&](int relation, int wording, std::vector<int> rs) {
        const int boundary = 50 - rs.back();
        if (!onlyBoundaries.isEmpty() && !onlyBoundaries.contains(boundary))
            return;
        std::vector<int> values{relation - 1};
        values.insert(values.end(), rs.begin(), rs.end());
        values.push_back(wording);
        draws.push_back({values, relation, boundary, wording, (relation - 1) * 3 + wording});
    };
    for (int relation = 1; relation <= 4; ++relation)
        for (int wording = 0; wording <= 2; ++wording)
            for (int r = 0; r < 100; ++r) {
                if (r != 50) {
                    add(relation, wording, {r});
                    continue;
                }
                for (int again = 0; again < 100; ++again)
                    add(relation, wording, again != 50 ? std::vector<int>{50, again} : std::vector<int>{50, 50, 27});
            }
    return draws;
}

class Explorer {
public:
    explicit Explorer(std::vector<Draw> draws);
    ~Explorer();

    // Explores from the start; the first rule broken, with the way there, or
    // an empty string.
    QString run();

    std::size_t stateCount() const { return states_.size(); }
    qint64 transitions = 0;
    qint64 everyDrawTransitions = 0;
    qint64 sampledDrawTransitions = 0;

private:
    static constexpr int noDraw = -1;
    int helpSwitch() const { return int(controls_.size()); }

    ModelState capture(const ModelState *hint) const;
    void restore(const ModelState &state);
    int text(const QString &value, int hint) const;
    quint64 carried(const ModelState &state) const;
    bool isShown(const ModelState &state, const TControl *control) const { return state.shown & bit(control); }
    quint32 bit(const TControl *control) const;
    quint32 bits(std::initializer_list<const TControl *> controls) const;

    int step(int from, int event, int draw);
    QString checkStep(const ModelState &before, int event, int draw, const BeforeClick &click,
                      const ModelState &after) const;
    ModelState changed(ModelState state, const Changes &changes) const;
    QString brokenFixedProperty() const;
    QString describe(const ModelState &state) const;
    QString wayTo(int state) const;
    QString eventName(int event, int draw) const;
    int remember(const ModelState &state, int from, int event, int draw);

    ModelSession model_;
    std::vector<TControl *> controls_;
    std::vector<Draw> draws_;
    std::vector<std::vector<int>> drawsByGroup_;
    PictureId axisPictures_[5] = {};

    // What the program never writes, as it was at creation.
    std::vector<int> lefts_;
    struct FixedCaption {
        const TControl *control;
        const Property<std::string> *caption;
        std::string atCreation;
    };
    std::vector<FixedCaption> fixedCaptions_;
    struct FixedPicture {
        const TControl *image;
        PictureId atCreation;
    };
    std::vector<FixedPicture> fixedPictures_;

    std::vector<ModelState> states_;   // in the order found: the breadth-first queue
    struct Way { int from; int event; int draw; };
    std::vector<Way> ways_;
    std::unordered_map<ModelState, int, StateHash> index_;
    std::unordered_set<quint64> everyDrawTried_;   // by what a new exercise keeps of the last state
    std::unordered_set<quint64> checked_;                          // state and last event, rules checked
    mutable QHash<QString, int> textIndex_;
    mutable std::vector<QString> texts_;

    // The recorder answers each box at once and notes the whole state while it is open.
    std::vector<RecordedBox> boxes_;
    std::vector<ModelState> atBox_;
    ScriptedDraws scripted_;
    QString failure_;
};

Explorer::Explorer(std::vector<Draw> draws)
    : draws_(std::move(draws)), drawsByGroup_(12)
{
    for (const auto &control : Form1->Controls())
        controls_.push_back(control.get());
    for (std::size_t i = 0; i < draws_.size(); ++i)
        drawsByGroup_[draws_[i].group].push_back(int(i));
    axisPictures_[PlainAxis] = Form1->Image1->Picture;
    axisPictures_[RightRed] = Form1->Image2->Picture;
    axisPictures_[LeftRed] = Form1->Image3->Picture;
    for (TControl *control : controls_) {
        lefts_.push_back(control->Left);
        const Property<std::string> *caption = captionOf(*control);
        if (const Property<PictureId> *picture = pictureOf(*control); picture && control != Form1->Image4)
            fixedPictures_.push_back({control, picture->get()});
        if (caption && control != Form1->proposition && control != Form1->Label5)
            fixedCaptions_.push_back({control, caption, caption->get()});
    }
    texts_.push_back(QString());
    textIndex_.insert(QString(), 0);
    InstallMessageBoxes([this](MessageKind kind, const std::string &text) {
        boxes_.push_back({kind, toQString(text), Shown{}});
        atBox_.push_back(capture(nullptr));
    });
}

Explorer::~Explorer()
{
    InstallMessageBoxes({});
}

quint32 Explorer::bit(const TControl *control) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == control)
            return 1u << i;
    return 0;
}

quint32 Explorer::bits(std::initializer_list<const TControl *> controls) const
{
    quint32 all = 0;
    for (const TControl *control : controls)
        all |= bit(control);
    return all;
}

int Explorer::text(const QString &value, int hint) const
{
    if (hint >= 0 && value == texts_[hint])
        return hint;
    const auto found = textIndex_.constFind(value);
    if (found != textIndex_.constEnd())
        return *found;
    texts_.push_back(value);
    textIndex_.insert(value, int(texts_.size()) - 1);
    return int(texts_.size()) - 1;
}

ModelState Explorer::capture(const ModelState *hint) const
{
    ModelState s;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i]->Visible)
            s.shown |= 1u << i;
    s.zeroLeft = qint16(Form1->zero->Left.get());
    s.stage = ExerciseState.Stage;
    s.relation = ExerciseState.Relation;
    s.wording = ExerciseState.Wording;
    s.boundary = ExerciseState.Boundary;
    const PictureId axis = Form1->Image4->Picture;
    s.axis = OtherAxis;
    if (axis == PictureId::None)
        s.axis = NoAxis;
    for (quint8 which : {PlainAxis, RightRed, LeftRed})
        if (s.axis == OtherAxis && axis == axisPictures_[which])
            s.axis = which;
    s.ticked = Form1->aide->Checked;
    s.statement = text(toQString(ExerciseState.Statement), hint ? hint->statement : -1);
    s.proposition = text(toQString(Form1->proposition->Caption), hint ? hint->proposition : -1);
    s.value = text(toQString(Form1->Label5->Caption), hint ? hint->value : -1);
    return s;
}

void Explorer::restore(const ModelState &s)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->Visible = bool(s.shown & (1u << i));
    Form1->zero->Left = s.zeroLeft;
    ExerciseState.Stage = s.stage;
    ExerciseState.Relation = s.relation;
    ExerciseState.Wording = s.wording;
    ExerciseState.Boundary = s.boundary;
    ExerciseState.Statement = toUtf8(texts_[s.statement]);
    Form1->Image4->Picture = axisPictures_[s.axis];
    Form1->aide->Checked = s.ticked;
    Form1->proposition->Caption = toUtf8(texts_[s.proposition]);
    Form1->Label5->Caption = toUtf8(texts_[s.value]);
}

// What a new exercise keeps of the last state.
quint64 Explorer::carried(const ModelState &s) const
{
    const quint32 buttons = s.shown & (bit(Form1->Button1) | bit(Form1->Button2) | bit(Form1->Button4));
    return quint64(buttons) | quint64(s.ticked) << 32 | quint64(quint16(s.zeroLeft)) << 33;
}

// The state with the rules' changes made, in its own terms.
ModelState Explorer::changed(ModelState e, const Changes &changes) const
{
    const quint32 glyphs = bits({Form1->Image5, Form1->Image6, Form1->Image7, Form1->Image8});
    for (const Change &change : changes) {
        const auto show = [&](quint32 which, bool shown) { e.shown = shown ? e.shown | which : e.shown & ~which; };
        switch (change.what) {
        case Change::Stage:
            e.stage = quint8(change.value);
            break;
        case Change::Zero:
            show(bit(Form1->zero), change.value != 0);
            if (change.value)
                e.zeroLeft = qint16(change.value);
            break;
        case Change::RedPart:
            e.axis = change.value == 'L' ? LeftRed : change.value == 'R' ? RightRed : PlainAxis;
            break;
        case Change::Bracket:
            show(bit(Form1->Label2), change.value == '[');
            show(bit(Form1->Label3), change.value == ']');
            break;
        case Change::BracketButtons:
            show(bits({Form1->Button1, Form1->Button2}), change.value);
            break;
        case Change::Start:
            show(bit(Form1->Button4), change.value);
            break;
        case Change::Glyph:
            show(glyphs, false);
            if (change.value)
                show(bit(Form1->FindControl("Image" + std::to_string(change.value))), true);
            break;
        }
    }
    return e;
}

QString Explorer::brokenFixedProperty() const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] != Form1->zero && controls_[i]->Left != lefts_[i])
            return QStringLiteral("%1 moved to %2").arg(toQString(controls_[i]->Name)).arg(controls_[i]->Left.get());
    for (const FixedCaption &fixed : fixedCaptions_)
        if (fixed.caption->get() != fixed.atCreation)
            return QStringLiteral("%1 reads \"%2\"").arg(toQString(fixed.control->Name), toQString(fixed.caption->get()));
    for (const FixedPicture &fixed : fixedPictures_)
        if (pictureOf(*fixed.image)->get() != fixed.atCreation)
            return QStringLiteral("%1 holds another picture").arg(toQString(fixed.image->Name));
    return {};
}

QString Explorer::checkStep(const ModelState &before, int event, int draw, const BeforeClick &click,
                            const ModelState &after) const
{
    if (const QString broken = brokenFixedProperty(); !broken.isEmpty())
        return broken;

    if (event == helpSwitch()) {
        ModelState e = before;
        e.ticked = !before.ticked;
        if (after != e)
            return QStringLiteral("the help switch changed more than itself");
        if (!boxes_.empty() || !scripted_.asked.empty())
            return QStringLiteral("the help switch opened a box or drew a number");
        return {};
    }

    const TControl *control = controls_[event];
    if (const QString broken = brokenBoxRule(click, boxes_); !broken.isEmpty())
        return broken;

    const bool newExercise = lastEvent(click) == LastEvent::NewExercise;
    if (newExercise) {
        const Draw &d = draws_[draw];
        std::vector<int> asked{4};
        for (std::size_t i = 2; i < d.values.size(); ++i)
            asked.push_back(100);
        asked.push_back(3);
        if (scripted_.asked != asked || !scripted_.values.empty())
            return QStringLiteral("a new exercise drew otherwise than relation, boundary until not 0, wording");
        if (after.relation != d.relation || after.boundary != d.boundary || after.wording != d.wording)
            return QStringLiteral("the draws made relation %1, boundary %2, wording %3").arg(after.relation)
                .arg(after.boundary).arg(after.wording);
        // The drawn exercise on a clean board; its texts are the invariants'.
        ModelState e = changed(before, ::newExercise(!before.ticked, after.relation, after.wording));
        e.relation = after.relation;
        e.boundary = after.boundary;
        e.wording = after.wording;
        e.statement = after.statement;
        e.proposition = after.proposition;
        e.value = after.value;
        if (after != e)
            return QStringLiteral("a new exercise made %1 where %2 was due").arg(describe(after), describe(e));
        return {};
    }
    if (!scripted_.asked.empty())
        return QStringLiteral("a click on %1 drew from the generator").arg(toQString(control->Name));

    // The whole state at each box and once the click is over, as the rules
    // give it: for a hidden control, one with no handler, and the axis
    // before "Démarrer" or once its part is chosen, the state before.
    ModelState e = before;
    std::size_t box = 0;
    for (const Moment &moment : clickMoments(click)) {
        e = changed(e, moment.changes);
        if (moment.box && atBox_[box++] != e)
            return QStringLiteral("while box %1 was open the model showed %2 where %3 was due")
                .arg(moment.box).arg(describe(atBox_[box - 1]), describe(e));
    }
    if (after != e)
        return QStringLiteral("a click on %1%2 at stage %3 made %4 where %5 was due").arg(toQString(control->Name),
            click.shown ? QString() : QStringLiteral(" (hidden)")).arg(before.stage).arg(describe(after), describe(e));
    return {};
}

int Explorer::remember(const ModelState &state, int from, int event, int draw)
{
    const auto [found, added] = index_.try_emplace(state, int(states_.size()));
    if (added) {
        states_.push_back(state);
        ways_.push_back({from, event, draw});
    }
    return found->second;
}

int Explorer::step(int from, int event, int draw)
{
    const ModelState before = states_[from];
    restore(before);
    boxes_.clear();
    atBox_.clear();
    scripted_.asked.clear();
    scripted_.values.clear();
    if (draw != noDraw)
        scripted_.values.assign(draws_[draw].values.begin(), draws_[draw].values.end());
    ++transitions;

    BeforeClick click;
    LastEvent last = LastEvent::Other;
    if (event == helpSwitch()) {
        Form1->aide->Checked = !Form1->aide->Checked;
    } else {
        TControl *control = controls_[event];
        click = BeforeClick::of(control);
        last = lastEvent(click);
        control->Click();
    }
    const ModelState after = capture(&before);

    QString broken = checkStep(before, event, draw, click, after);
    const int to = remember(after, from, event, draw);
    const quint64 rulesKey = quint64(to) << 3 | quint64(last);
    if (broken.isEmpty() && checked_.insert(rulesKey).second)
        broken = brokenInvariant(last);
    if (!broken.isEmpty() && failure_.isEmpty())
        failure_ = QStringLiteral("%1\n  after: %2, then %3\n  state before: %4")
                       .arg(broken, wayTo(from), eventName(event, draw), describe(before));
    return to;
}

QString Explorer::run()
{
    const ModelState start = capture(nullptr);
    remember(start, -1, -1, noDraw);
    if (const QString broken = brokenInvariant(LastEvent::Other); !broken.isEmpty())
        return QStringLiteral("at start: ") + broken;

    const int button3 = int(std::find(controls_.begin(), controls_.end(), Form1->Button3) - controls_.begin());
    for (std::size_t id = 0; id < states_.size() && failure_.isEmpty(); ++id) {
        const int from = int(id);
        for (int event = 0; event <= helpSwitch() && failure_.isEmpty(); ++event) {
            if (event != button3 || !isShown(states_[from], Form1->Button3)) {
                step(from, event, noDraw);
                continue;
            }
            if (everyDrawTried_.insert(carried(states_[from])).second) {
                for (std::size_t draw = 0; draw < draws_.size() && failure_.isEmpty(); ++draw)
                    step(from, event, int(draw));
                everyDrawTransitions += qint64(draws_.size());
                continue;
            }
            for (const std::vector<int> &group : drawsByGroup_) {
                if (group.empty())
                    continue;
                step(from, event, group[(std::size_t(from) * 7919) % group.size()]);
                ++sampledDrawTransitions;
            }
        }
    }
    return failure_;
}

QString Explorer::describe(const ModelState &s) const
{
    QStringList shown;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (s.shown & (1u << i))
            shown << toQString(controls_[i]->Name);
    static const char *axes[] = {"none", "plain", "right red", "left red", "other"};
    return QStringLiteral("{stage %1, relation %2, boundary %3, wording %4, help %5, zero at %6, axis %7, shown: %8}")
        .arg(s.stage).arg(s.relation).arg(s.boundary).arg(s.wording)
        .arg(s.ticked ? QStringLiteral("off") : QStringLiteral("on")).arg(s.zeroLeft)
        .arg(QLatin1String(axes[s.axis]), shown.join(' '));
}

QString Explorer::eventName(int event, int draw) const
{
    if (event == helpSwitch())
        return QStringLiteral("the help switch");
    QString name = QStringLiteral("click on ") + toQString(controls_[event]->Name);
    if (draw != noDraw)
        name += QStringLiteral(" (relation %1, boundary %2, wording %3)").arg(draws_[draw].relation)
                    .arg(draws_[draw].boundary).arg(draws_[draw].wording);
    return name;
}

QString Explorer::wayTo(int state) const
{
    QStringList way;
    for (int at = state; ways_[at].from >= 0; at = ways_[at].from)
        way.prepend(eventName(ways_[at].event, ways_[at].draw));
    way.prepend(QStringLiteral("start"));
    return way.join(QStringLiteral(", "));
}

} // namespace

class Reachable : public QObject {
    Q_OBJECT

private slots:
    void everyReachableStateKeepsTheRules();
};

void Reachable::everyReachableStateKeepsTheRules()
{
    QList<int> only;
    for (const QString &value : qEnvironmentVariable("REACHABLE_BOUNDARIES").split(',', Qt::SkipEmptyParts))
        only << value.trimmed().toInt();
    std::vector<Draw> draws = everyDraw(only);
    QVERIFY(!draws.empty());
    if (only.isEmpty())
        qInfo("every boundary, %zu draws for a new exercise", draws.size());
    else
        qInfo("a slice: only the boundaries %s, %zu draws for a new exercise",
              qPrintable(qEnvironmentVariable("REACHABLE_BOUNDARIES")), draws.size());

    QElapsedTimer clock;
    clock.start();
    Explorer explorer(std::move(draws));
    const QString broken = explorer.run();
    qInfo("%zu states reached, %lld transitions taken (new exercises: %lld with every draw, %lld sampled), in %lld ms",
          explorer.stateCount(), explorer.transitions, explorer.everyDrawTransitions,
          explorer.sampledDrawTransitions, clock.elapsed());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_GUILESS_MAIN(Reachable)
#include "tst_reachable.moc"
