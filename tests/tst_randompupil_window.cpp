// SPDX-License-Identifier: GPL-3.0-or-later
// A random pupil at the real window on the offscreen platform: left clicks
// at the place of every control, shown or hidden, and anywhere on the axis,
// double-clicks, drags, other mouse buttons, the help check box, Tab,
// Shift+Tab, the arrows, Space and Enter, "Nouvelle consigne" at any stage;
// every message box answered at random (OK, Enter, Escape or closed), now
// and then after a click or key sent to the window behind it. After every
// event, the rules that must always hold. PUPIL_SEED replays a run,
// WINDOW_PUPIL_EVENTS sets its length.

#include "formtable.h"
#include "support/boxanswerer.h"
#include "support/controlstate.h"
#include "support/invariants.h"
#include "support/program.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "numbers.h"
#include "qtcore.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QtTest>

#include <deque>
#include <random>

namespace {

// A box's code from its caption, icon and text; a box that is none of the
// seven is described in full.
QString boxCode(const QMessageBox &box)
{
    const ExerciseBox *known = exerciseBox(boxNumber(box.text()));
    if (known && box.windowTitle() == boxCaption(known->kind) && box.icon() == boxIcon(known->kind))
        return QString::fromLatin1(known->code);
    return QStringLiteral("unknown box \"%1\" (caption \"%2\", icon %3)").arg(box.text(), box.windowTitle()).arg(int(box.icon()));
}

// All the model holds, to tell that an event changed nothing.
struct Snapshot {
    int stage, relation, wording, boundary;
    QString statement;
    std::vector<ControlState> controls;

    static Snapshot take()
    {
        Snapshot s{ExerciseState.Stage, ExerciseState.Relation, ExerciseState.Wording, ExerciseState.Boundary,
                   toQString(ExerciseState.Statement), {}};
        for (const auto &control : Form1->Controls())
            s.controls.push_back(modelState(*control));
        return s;
    }

    // The names of the controls that differ, and "exercise" if its state does.
    QStringList differences(const Snapshot &other) const
    {
        QStringList found;
        if (stage != other.stage || relation != other.relation || wording != other.wording
            || boundary != other.boundary || statement != other.statement)
            found << QStringLiteral("exercise");
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (!(controls[i] == other.controls[i]))
                found << toQString(Form1->Controls()[i]->Name);
        return found;
    }
};

class Pupil {
public:
    Pupil(quint64 seed, FormWindow &window)
        : seed_(seed), random_(seed), window_(window), boxes_([this] {
              static const Answer ways[] = {Answer::OkClicked, Answer::Enter, Answer::Escape, Answer::ClosedByWindowManager};
              return ways[below(4)];
          })
    {
        // The tab stops in the table's tab order.
        for (int order = 0;; ++order) {
            const auto stop = std::find_if(formTable.begin(), formTable.end(), [order](const FormRow &row) { return row.tabOrder == order; });
            if (stop == formTable.end())
                break;
            tabStops_.push_back(Form1->FindControl(stop->name));
        }
        boxes_.shown = [this](QMessageBox &box) { boxShown(box); };
        boxes_.look = [this](QMessageBox &) {
            beforeAnswering();
            return true;
        };
        focusLeft_ = focusedControl();
    }

    // One event at random, then every check; an empty string if all hold.
    QString step(quint64 index);

    QStringList history() const { return QStringList(history_.begin(), history_.end()); }
    quint64 boxesSeen = 0;
    quint64 strayEvents = 0;
    QMap<QString, int> boxesByCode;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QPoint anywhereIn(const QRect &area)
    {
        return {area.left() + below(area.width()), area.top() + below(area.height())};
    }
    QWidget *widgetAt(QPoint point) const
    {
        QWidget *target = window_.childAt(point);
        return target ? target : &window_;
    }
    TControl *controlOf(const QWidget *widget) const { return ::controlOf(window_, widget); }
    // The control the table's places and stacking put at a point, by what
    // the model shows now.
    static TControl *controlAt(QPoint point)
    {
        const FormRow *row = formRowAt(point, seenInModel);
        return row ? Form1->FindControl(row->name) : nullptr;
    }
    QString where(QPoint point) const
    {
        const QWidget *target = widgetAt(point);
        return QStringLiteral("(%1,%2) on %3").arg(point.x()).arg(point.y())
            .arg(target->objectName().isEmpty() ? QStringLiteral("the window") : target->objectName());
    }

    QPoint pointOnControl(TControl *control);
    QPoint pointOnAxis();
    TControl *focusedControl() const { return controlOf(window_.focusWidget()); }
    // A mouse event handed to a widget that takes the focus on a click
    // gives it the focus.
    void touch(QWidget *widget)
    {
        if (TControl *control = controlOf(widget); control && (widget->focusPolicy() & Qt::ClickFocus))
            focusGiven_ = control;
    }
    TControl *nextTabStop(TControl *from, bool forward) const;

    void boxShown(QMessageBox &box);
    void beforeAnswering();
    void click(QPoint point, Qt::MouseButton button);
    void doubleClick(QPoint point);
    void drag(QPoint from, QPoint to);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void strayEvent();
    void fail(const QString &what)
    {
        if (failure_.isEmpty())
            failure_ = what;
    }

    quint64 seed_;
    std::mt19937_64 random_;
    FormWindow &window_;
    ClickSpy calls_;                        // every handler run, and what decided it
    std::vector<QStringList> opened_;       // the codes of the boxes each run opened
    BoxAnswerer boxes_;                     // in the way the pupil picks
    std::vector<TControl *> tabStops_;
    std::deque<QString> history_;
    QString failure_;
    std::vector<TControl *> expectedClicks_;
    bool secondPressPending_ = false;
    QPoint secondPressAt_;
    TControl *focusGiven_ = nullptr;   // the last control the event gave the focus to
    TControl *focusLeft_ = nullptr;    // the focused control after the last event
};

void Pupil::boxShown(QMessageBox &box)
{
    ++boxesSeen;
    const QString code = boxCode(box);
    ++boxesByCode[code];
    if (calls_.clicks.empty()) {
        fail(QStringLiteral("a box opened with no handler running: %1").arg(code));
    } else {
        opened_.resize(calls_.clicks.size());
        opened_.back() << code;
    }
    QStringList buttons;
    for (QAbstractButton *button : box.buttons())
        buttons << button->text();
    if (buttons != QStringList{QStringLiteral("OK")} || box.windowModality() != Qt::ApplicationModal)
        fail(QStringLiteral("box %1 with buttons %2, modality %3").arg(code, buttons.join(',')).arg(int(box.windowModality())));
}

// Before the pupil answers a box, a pupil who double-clicked gives the
// second click to the window behind, and now and then clicks or types
// there: the box keeps them all away from the window.
void Pupil::beforeAnswering()
{
    if (secondPressPending_) {
        secondPressPending_ = false;
        const std::size_t callsBefore = calls_.clicks.size();
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, secondPressAt_);
        if (calls_.clicks.size() != callsBefore)
            fail(QStringLiteral("the second click of a double-click went through a box to %1").arg(toQString(calls_.clicks.back().control->Name)));
    }
    if (below(4) == 0)
        strayEvent();
}

// A click or key sent through the window system to the main window while a
// box is open: it must reach no control.
void Pupil::strayEvent()
{
    ++strayEvents;
    const std::size_t callsBefore = calls_.clicks.size();
    QString what;
    switch (below(3)) {
    case 0: {
        const auto &controls = Form1->Controls();
        const QPoint at = pointOnControl(controls[std::size_t(below(int(controls.size())))].get());
        what = QStringLiteral("click at %1").arg(where(at));
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at);
        break;
    }
    case 1:
        what = QStringLiteral("Space");
        QTest::keyClick(window_.windowHandle(), Qt::Key_Space);
        break;
    default:
        what = QStringLiteral("Enter");
        QTest::keyClick(window_.windowHandle(), Qt::Key_Return);
        break;
    }
    if (calls_.clicks.size() != callsBefore)
        fail(QStringLiteral("with a box open, a %1 reached %2").arg(what, toQString(calls_.clicks.back().control->Name)));
}

// A point of the control's place as the table gives it (the zero marker's
// Left as it stands), shown or not.
QPoint Pupil::pointOnControl(TControl *control)
{
    const FormRow *row = formRow(toQString(control->Name));
    const int left = control == Form1->zero ? Form1->zero->Left.get() : row->left;
    return anywhereIn(QRect(left, row->top, row->width, row->height));
}

// Anywhere on the axis's two parts and a pixel round them, the columns and
// rows of their edges often: 135/136, 440/441, 736/737, 175/176, 224/225.
QPoint Pupil::pointOnAxis()
{
    static const int columns[] = {135, 136, 440, 441, 736, 737};
    static const int rows[] = {175, 176, 224, 225};
    switch (below(4)) {
    case 0: return {columns[below(6)], 175 + below(51)};
    case 1: return {135 + below(603), rows[below(4)]};
    case 2: return anywhereIn(QRect(136, 176, 305, 49));
    default: return anywhereIn(QRect(440, 176, 297, 49));
    }
}

// The control the focus goes to from a control, forward or back: the next
// shown tab stop round and round; from none, the first or the last.
TControl *Pupil::nextTabStop(TControl *from, bool forward) const
{
    std::vector<TControl *> shown;
    for (TControl *stop : tabStops_)
        if (stop->Visible)
            shown.push_back(stop);
    if (shown.empty())
        return nullptr;
    const auto at = std::find(shown.begin(), shown.end(), from);
    if (at == shown.end())
        return forward ? shown.front() : shown.back();
    const auto count = std::ptrdiff_t(shown.size());
    return shown[std::size_t(((at - shown.begin()) + (forward ? 1 : count - 1)) % count)];
}

// A press and release of one button at a point of the window, handed to the
// widget that lies there, as Qt routes a real click. Only a left click
// clicks that widget's control.
void Pupil::click(QPoint point, Qt::MouseButton button)
{
    QWidget *target = widgetAt(point);
    if (button == Qt::LeftButton)
        if (TControl *control = controlAt(point))
            expectedClicks_.push_back(control);
    touch(target);
    QTest::mouseClick(target, button, {}, target->mapFrom(&window_, point));
}

// A quick double-click: its second press comes as a double-click event to
// whatever lies there then. A button or the check box takes it as a press,
// so it clicks them again; on a label it clicks nothing. If the first click
// opened a box, the second press comes while the box is open and goes
// nowhere.
void Pupil::doubleClick(QPoint point)
{
    const quint64 boxesBefore = boxesSeen;
    secondPressPending_ = true;
    secondPressAt_ = point;
    click(point, Qt::LeftButton);
    if (boxesSeen != boxesBefore)
        return;
    secondPressPending_ = false;
    QWidget *target = widgetAt(point);
    const QPoint local = target->mapFrom(&window_, point);
    if (TControl *control = controlOf(target);
        control && (control->Kind() == ControlKind::Button || control->Kind() == ControlKind::CheckBox))
        expectedClicks_.push_back(control);
    touch(target);
    QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

// The left button pressed on one widget and released off it: no click.
void Pupil::drag(QPoint from, QPoint to)
{
    QWidget *pressed = widgetAt(from);
    touch(pressed);
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFrom(&window_, from));
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(&window_, to));
}

// A key to the window, which hands it to its focused control. Space presses
// a focused button or ticks the check box, Enter presses a focused button.
void Pupil::key(Qt::Key which, Qt::KeyboardModifiers modifiers)
{
    TControl *focused = focusedControl();
    if (focused && which == Qt::Key_Space
        && (focused->Kind() == ControlKind::Button || focused->Kind() == ControlKind::CheckBox))
        expectedClicks_.push_back(focused);
    if (focused && (which == Qt::Key_Return || which == Qt::Key_Enter) && focused->Kind() == ControlKind::Button)
        expectedClicks_.push_back(focused);
    QTest::keyClick(window_.windowHandle(), which, modifiers);
}

QString Pupil::step(quint64 index)
{
    const Snapshot before = Snapshot::take();
    calls_.clicks.clear();
    opened_.clear();
    expectedClicks_.clear();
    failure_.clear();
    secondPressPending_ = false;
    const quint64 boxesBefore = boxesSeen;
    // Nothing between two events moves the focus.
    if (focusedControl() != focusLeft_)
        return QStringLiteral("seed %1, before event %2: the focus went from %3 to %4 with no event")
            .arg(seed_).arg(index)
            .arg(focusLeft_ ? toQString(focusLeft_->Name) : QStringLiteral("no control"),
                 focusedControl() ? toQString(focusedControl()->Name) : QStringLiteral("no control"));
    focusGiven_ = focusedControl();
    TControl *focusWanted = nullptr;
    bool focusMoves = false;

    const auto &controls = Form1->Controls();
    QString what;
    const int roll = below(100);
    if (roll < 30) {
        TControl *control = controls[std::size_t(below(int(controls.size())))].get();
        const QPoint at = pointOnControl(control);
        what = QStringLiteral("click on %1%2 at %3").arg(toQString(control->Name),
            control->Visible ? QString() : QStringLiteral(" (hidden)"), where(at));
        click(at, Qt::LeftButton);
    } else if (roll < 48) {
        const QPoint at = pointOnAxis();
        what = QStringLiteral("click on the axis at %1").arg(where(at));
        click(at, Qt::LeftButton);
    } else if (roll < 60) {
        static const char *buttons[] = {"Button1", "Button2", "Button3", "Button4"};
        TControl *control = Form1->FindControl(buttons[below(4)]);
        const QPoint at = pointOnControl(control);
        what = QStringLiteral("click on %1%2 at %3").arg(toQString(control->Name),
            control->Visible ? QString() : QStringLiteral(" (hidden)"), where(at));
        click(at, Qt::LeftButton);
    } else if (roll < 63) {
        const QPoint at = pointOnControl(Form1->aide);
        what = QStringLiteral("click on the help check box at %1").arg(where(at));
        click(at, Qt::LeftButton);
    } else if (roll < 68) {
        const QPoint at = below(2) ? pointOnAxis() : pointOnControl(controls[std::size_t(below(int(controls.size())))].get());
        what = QStringLiteral("double-click at %1").arg(where(at));
        doubleClick(at);
    } else if (roll < 72) {
        static const Qt::MouseButton others[] = {Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
        const Qt::MouseButton button = others[below(3)];
        const QPoint at = below(2) ? pointOnAxis() : pointOnControl(controls[std::size_t(below(int(controls.size())))].get());
        what = QStringLiteral("button %1 clicked at %2").arg(int(button)).arg(where(at));
        click(at, button);
    } else if (roll < 74) {
        const QPoint from = below(2) ? pointOnAxis() : pointOnControl(controls[std::size_t(below(int(controls.size())))].get());
        // Released off the control pressed, if one was.
        QWidget *pressed = widgetAt(from);
        const QRect place = controlOf(pressed) ? pressed->geometry() : QRect();
        QPoint to;
        do
            to = anywhereIn(window_.rect());
        while (place.contains(to));
        what = QStringLiteral("drag from %1 to %2").arg(where(from), where(to));
        drag(from, to);
    } else if (roll < 86) {
        struct Walk {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool forward;
            const char *name;
        };
        static const Walk walks[] = {
            {Qt::Key_Tab, {}, true, "Tab"}, {Qt::Key_Backtab, Qt::ShiftModifier, false, "Shift+Tab"},
            {Qt::Key_Right, {}, true, "Right"}, {Qt::Key_Down, {}, true, "Down"},
            {Qt::Key_Left, {}, false, "Left"}, {Qt::Key_Up, {}, false, "Up"},
        };
        const Walk &walk = walks[below(6)];
        focusWanted = nextTabStop(focusedControl(), walk.forward);
        focusMoves = true;
        what = QStringLiteral("%1 from %2").arg(QLatin1String(walk.name),
            focusedControl() ? toQString(focusedControl()->Name) : QStringLiteral("no control"));
        key(walk.key, walk.modifiers);
    } else {
        static const std::pair<Qt::Key, const char *> presses[] = {
            {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "keypad Enter"}};
        const auto &[which, name] = presses[below(3)];
        what = QStringLiteral("%1 on %2").arg(QLatin1String(name),
            focusedControl() ? toQString(focusedControl()->Name) : QStringLiteral("no control"));
        key(which, which == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    // What the event loop does between two of the pupil's gestures.
    QCoreApplication::processEvents();

    history_.push_back(QStringLiteral("%1: %2").arg(index).arg(what));
    if (history_.size() > 12)
        history_.pop_front();
    auto failed = [&](const QString &rule) {
        return QStringLiteral("seed %1, event %2 (%3): %4").arg(seed_).arg(index).arg(what, rule);
    };

    if (!failure_.isEmpty())
        return failed(failure_);
    if (!boxes_.trouble.isEmpty())
        return failed(boxes_.trouble);
    if (boxes_.open != 0)
        return failed(QStringLiteral("%1 boxes left open").arg(boxes_.open));

    // The controls clicked: exactly the shown ones the gesture reached.
    QStringList clicked, wanted;
    for (const ClickSpy::Click &call : calls_.clicks)
        clicked << toQString(call.control->Name);
    for (TControl *control : expectedClicks_)
        wanted << toQString(control->Name);
    if (clicked != wanted)
        return failed(QStringLiteral("clicked [%1] where [%2] was expected").arg(clicked.join(' '), wanted.join(' ')));

    // Each handler run opened the boxes its judgment calls for.
    opened_.resize(calls_.clicks.size());
    for (std::size_t i = 0; i < calls_.clicks.size(); ++i) {
        const BeforeClick &call = calls_.clicks[i].before;
        QStringList due;
        for (int number : dueBoxes(call))
            due << QString::fromLatin1(exerciseBox(number)->code);
        if (opened_[i] != due)
            return failed(QStringLiteral("%1 at stage %2 (relation %3, boundary %4, help %5) opened [%6] instead of [%7]")
                              .arg(call.control).arg(call.stage).arg(call.relation).arg(call.boundary)
                              .arg(call.helpWanted ? QStringLiteral("on") : QStringLiteral("off"), opened_[i].join(' '), due.join(' ')));
    }

    // Clicks on controls without a handler change nothing but the check box.
    bool handled = false;
    int ticks = 0;
    for (const ClickSpy::Click &call : calls_.clicks) {
        handled = handled || formRow(toQString(call.control->Name))->handler;
        ticks += call.control == Form1->aide;
    }
    if (!handled) {
        Snapshot wantedAfter = before;
        if (ticks % 2 == 1) {
            for (std::size_t i = 0; i < controls.size(); ++i)
                if (controls[i].get() == Form1->aide)
                    wantedAfter.controls[i].checked = !wantedAfter.controls[i].checked;
        }
        const QStringList changed = Snapshot::take().differences(wantedAfter);
        if (!changed.isEmpty())
            return failed(QStringLiteral("changed %1 with no handler run").arg(changed.join(' ')));
        if (boxesSeen != boxesBefore)
            return failed(QStringLiteral("a box opened with no handler run"));
    }

    // The focus stays where the pupil put it, by the mouse or the keys; a
    // control that hides takes it away, and then no control has it.
    if (!focusMoves)
        focusWanted = focusGiven_ && focusGiven_->Visible ? focusGiven_ : nullptr;
    focusLeft_ = focusedControl();
    if (focusedControl() != focusWanted)
        return failed(QStringLiteral("the focus went to %1 instead of %2")
                          .arg(focusedControl() ? toQString(focusedControl()->Name) : QStringLiteral("no control"),
                               focusWanted ? toQString(focusWanted->Name) : QStringLiteral("no control")));

    const LastEvent last = calls_.clicks.empty() ? LastEvent::Other : lastEvent(calls_.clicks.back().before);
    if (const QString broken = brokenInvariant(last); !broken.isEmpty())
        return failed(broken);
    if (const QString broken = brokenWindowInvariant(window_); !broken.isEmpty())
        return failed(broken);
    return {};
}

} // namespace

class RandomPupilWindow : public QObject {
    Q_OBJECT

private slots:
    void anySequenceKeepsTheRules();
};

// Whatever the pupil does at the window, in whatever order, the exercise and
// its window keep every rule after every event.
void RandomPupilWindow::anySequenceKeepsTheRules()
{
    const auto [seed, events] = pupilWalk("random pupil at the window", "WINDOW_PUPIL_EVENTS", 50000);
    const SeededDraws draws(seed);

    // A click the widget under the point does not take (the client's empty
    // space, a right click on a button) is what the pupil did: nothing to
    // warn about thousands of times, no more than the offscreen boxes.
    const QuietWarnings quiet({QStringLiteral("not accepted by receiving widget"), QString::fromLatin1(kNoSizeHints)});
    WindowSession session;
    QVERIFY(session.ready());
    FormWindow *window = session.window;

    QElapsedTimer clock;
    clock.start();
    QString failure;
    quint64 done = 0;
    {
        Pupil pupil(seed, *window);
        for (; done < events && failure.isEmpty(); ++done)
            failure = pupil.step(done);
        QStringList counts;
        for (auto it = pupil.boxesByCode.cbegin(); it != pupil.boxesByCode.cend(); ++it)
            counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("%llu events, %llu boxes (%s), %llu clicks or keys behind a box, %lld ms", done, pupil.boxesSeen,
              qPrintable(counts.join(QStringLiteral(", "))), pupil.strayEvents, qint64(clock.elapsed()));
        if (!failure.isEmpty())
            qInfo("last events:\n  %s", qPrintable(pupil.history().join(QStringLiteral("\n  "))));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(RandomPupilWindow)
#include "tst_randompupil_window.moc"
