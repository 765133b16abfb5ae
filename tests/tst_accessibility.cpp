// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the window: each control's role, name and
// description through Qt's accessibility, before and after each stage of
// exercises played through the accessible actions alone, the message boxes,
// the keys of the axis, and (where assistive technology is listening) the
// change events and, through a screen reader's stand-in on the
// accessibility bus, what it hears of an exercise played with the keyboard.

#include "support/boxanswerer.h"
#include "support/controlstate.h"
#include "support/recorder.h"
#include "support/windowsession.h"

#include "messageboxes.h"
#include "screenreadertext.h"
#include "qtcore.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <set>

namespace {

using Session = WindowSession;

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString roleWord(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::StaticText: return QStringLiteral("text");
    case QAccessible::Graphic: return QStringLiteral("graphic");
    case QAccessible::Button: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

// One line of what a screen reader reads of a control: "role: name", and
// the description in brackets if there is one.
QString line(const QAccessibleInterface *iface)
{
    QString text = roleWord(iface->role()) + QStringLiteral(": ") + iface->text(QAccessible::Name);
    const QString description = iface->text(QAccessible::Description);
    if (!description.isEmpty())
        text += QStringLiteral(" (") + description + QLatin1Char(')');
    return text;
}

// What a screen reader meets walking the window's accessible tree from the
// window down: the controls it is not told are unseen, in the tree's order.
QStringList heard(const FormWindow &window)
{
    QStringList lines;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        if (!iface || iface->state().invisible)
            return;
        if (controlOf(window, iface->object()))
            lines << line(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(accessible(const_cast<FormWindow *>(&window)));
    return lines;
}

// Where a screen reader is out of step with the model: a control's widget
// is unseen exactly when the control is hidden, or is an image with no
// picture; its object name is the control's.
QStringList outOfStep(const FormWindow &window)
{
    QStringList found;
    for (const auto &control : window.form().Controls()) {
        QWidget *widget = window.widgetOf(*control);
        QAccessibleInterface *iface = accessible(widget);
        if (!iface || iface->object() != widget) {
            found << toQString(control->Name) + QStringLiteral(" has no interface of its own");
            continue;
        }
        const Property<PictureId> *picture = pictureOf(*control);
        const bool shows = control->Visible && !(picture && picture->get() == PictureId::None);
        if (iface->state().invisible == shows)
            found << toQString(control->Name) + (shows ? QStringLiteral(" unseen while shown") : QStringLiteral(" seen while hidden"));
        if (widget->objectName() != toQString(control->Name))
            found << toQString(control->Name) + QStringLiteral(" named ") + widget->objectName();
    }
    return found;
}

// Presses a control through its accessible interface, as a screen reader's
// user does.
bool press(QWidget *widget)
{
    QAccessibleInterface *iface = accessible(widget);
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions)
        return false;
    const QString action = iface->role() == QAccessible::CheckBox ? QAccessibleActionInterface::toggleAction()
                                                                  : QAccessibleActionInterface::pressAction();
    if (!actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// What a screen reader is told of a message box: its role, name and value,
// whether an icon shows, and whether it finds the OK button to press.
struct HeardBox {
    QAccessible::Role role;
    QString name;
    QString value;
    bool iconShown;
    bool okFound;
};

// Answers each message box through its OK button's press action, after
// noting what the box's interface tells.
class HeardBoxes {
public:
    HeardBoxes()
        : answerer(Answer::OkPressedByScreenReader)
    {
        answerer.look = [this](QMessageBox &box) {
            QAccessibleInterface *iface = accessible(&box);
            HeardBox heard{iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Value), false,
                           accessibleOk(box) != nullptr};
            for (int i = 0; i < iface->childCount(); ++i)
                if (iface->child(i)->role() == QAccessible::Graphic && !iface->child(i)->state().invisible)
                    heard.iconShown = true;
            seen.push_back(heard);
            return true;
        };
    }

    BoxAnswerer answerer;
    std::vector<HeardBox> seen;
};

// The events assistive technology is sent, by widget, while recording.
std::vector<std::pair<QObject *, QAccessible::Event>> announced;

void recordAnnouncement(QAccessibleEvent *event)
{
    announced.emplace_back(event->object(), event->type());
}

// What one exercise played through the accessible actions should make a
// screen reader hear.
struct Played {
    int relation, boundary, wording;
    bool zeroOnTheLeftPart;      // the part pressed for the zero
    bool solutionsOnTheLeftPart; // the part pressed for the solutions
    bool openBracketButton;      // "[" pressed, else "]"
    QString glyph;               // the sign's name, empty for a statement in words
    QString zero;                // the zero's description once placed (and corrected)
    QString redPart;             // the axis's description once the part is chosen (and corrected)
    QString bracket;             // the bracket shown at the end, and its description
    QString statement;           // the statement as read: its sign in words where the picture stands
};

// The lines a screen reader reads at each step: 0 the exercise stated,
// 1 started, 2 the zero placed, 3 the part chosen, 4 the bracket chosen.
QStringList expected(const Played &p, int step)
{
    QStringList lines;
    lines << QStringLiteral("text: ") + p.statement;
    lines << (step >= 3 ? QStringLiteral("graphic: axe gradué (%1)").arg(p.redPart) : QStringLiteral("graphic: axe gradué"));
    if (step >= 4)
        lines << QStringLiteral("text: ") + p.bracket;
    lines << QStringLiteral("button: partie droite de l'axe (touche D)") << QStringLiteral("button: partie gauche de l'axe (touche G)");
    lines << QStringLiteral("text: %1 (valeur-frontière)").arg(p.boundary);
    if (step >= 2)
        lines << QStringLiteral("text:  |   0 (%1)").arg(p.zero);
    if (!p.glyph.isEmpty())
        lines << QStringLiteral("graphic: ") + p.glyph;
    if (step == 3)
        lines << QStringLiteral("button: [ (crochet tourné vers la droite)")
              << QStringLiteral("button: ] (crochet tourné vers la gauche)");
    lines << QStringLiteral("button: Nouvelle consigne");
    if (step == 0)
        lines << QStringLiteral("button: Démarrer");
    lines << QStringLiteral("check box: Ne pas afficher les messages d'aide");
    return lines;
}

void addPlayedRows()
{
    QTest::addColumn<Played>("played");
    // x ≥ 23: zero to the left of 23, the numbers to its right, "[" at 23.
    QTest::newRow("x >= 23, all right")
        << Played{1, 23, 0, true, false, true, QStringLiteral("supérieur ou égal à"),
                  QStringLiteral("zéro, à gauche de la valeur-frontière"), QStringLiteral("partie droite de l'axe en rouge"),
                  QStringLiteral("[ (crochet tourné vers la droite, sur la valeur-frontière)"),
                  QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité x supérieur ou égal à 23")};
    // -7 > x: every answer wrong and corrected: zero to the right of -7,
    // the numbers to its left, "[" at -7; the sign, x after it, is ">".
    QTest::newRow("-7 > x, all wrong")
        << Played{2, -7, 1, true, false, false, QStringLiteral("supérieur à"),
                  QStringLiteral("zéro, à droite de la valeur-frontière"), QStringLiteral("partie gauche de l'axe en rouge"),
                  QStringLiteral("[ (crochet tourné vers la droite, sur la valeur-frontière)"),
                  QStringLiteral("On veut représenter l'ensemble qui correspond à l'inégalité -7 supérieur à x")};
    // The numbers less than or equal to -12, in words: no sign; "]".
    QTest::newRow("x <= -12 in words, all right")
        << Played{4, -12, 2, false, true, false, QString(),
                  QStringLiteral("zéro, à droite de la valeur-frontière"), QStringLiteral("partie gauche de l'axe en rouge"),
                  QStringLiteral("] (crochet tourné vers la gauche, sur la valeur-frontière)"),
                  QStringLiteral("On veut représenter l'ensemble des nombres inférieurs ou égaux à   -12")};
}

// Plays one exercise through the accessible actions; after each step,
// `check` is called with the step's number.
void play(const Session &s, const Played &p, const std::function<void(int)> &check)
{
    ScriptedDraws draws;
    draws.exercise(p.relation, p.boundary, p.wording);
    HeardBoxes answerer;

    // Each step's press, and what shows it is over, every box answered.
    const auto part = [](bool left) -> TControl * { return left ? Form1->Label4 : Form1->Label1; };
    const std::pair<TControl *, std::function<bool()>> steps[] = {
        {Form1->Button3, [&draws] { return draws.values.empty() && Form1->Button4->Visible; }},
        {Form1->Button4, [] { return Shown::now().stage == 1; }},
        {part(p.zeroOnTheLeftPart), [] { return Shown::now().stage == 2; }},
        {part(p.solutionsOnTheLeftPart), [] { return Shown::now().stage == 3; }},
        {p.openBracketButton ? Form1->Button1 : Form1->Button2, [] { return !Form1->Button1->Visible; }},
    };
    for (int step = 0; step < 5; ++step) {
        QVERIFY(press(s.widget(steps[step].first)));
        QTRY_VERIFY(steps[step].second() && !QApplication::activeModalWidget());
        check(step);
        if (QTest::currentTestFailed())
            return;
    }

    // Every box a pupil met was an alert whose OK button it could press.
    QVERIFY(answerer.seen.size() >= 4);
    QCOMPARE(answerer.answerer.trouble, QString());
    for (const HeardBox &box : answerer.seen) {
        QCOMPARE(box.role, QAccessible::AlertMessage);
        QVERIFY(box.okFound);
    }
}


// A screen reader's stand-in on the accessibility bus, in a process of its
// own (atspi_reader.py): it notes what a screen reader is told, and presses
// what it is asked to, through AT-SPI as Orca does.
class Reader {
public:
    bool start()
    {
        // Debian's own Python, where python3-pyatspi installs.
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral(BAVELORIN_ATSPI_READER)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        return QTest::qWaitFor([this] { return takeLine() == QLatin1String("ready"); }, 20000);
    }

    ~Reader()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }

    // The reader's answer to one command, the program answering its calls
    // meanwhile.
    QStringList ask(const QString &command)
    {
        process_.write((command + QLatin1Char('\n')).toUtf8());
        QStringList lines;
        bool ended = false;
        const bool answered = QTest::qWaitFor([&] {
            while (!ended) {
                const QString line = takeLine();
                if (line.isNull())
                    break;
                if (line == QLatin1String("end"))
                    ended = true;
                else
                    lines << line;
            }
            return ended;
        }, 20000);
        if (!answered)
            lines << QStringLiteral("(no answer to %1)").arg(command);
        return lines;
    }

private:
    QString takeLine()
    {
        if (!process_.canReadLine())
            return {};
        return QString::fromUtf8(process_.readLine()).chopped(1);
    }

    QProcess process_;
};

// Runs whatever was posted so far, the reader's presses included.
void drainPosted()
{
    bool done = false;
    QMetaObject::invokeMethod(qApp, [&done] { done = true; }, Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&done] { return done; }, 5000));
}

// Answers each message box with Enter handed to it, once the reader has
// heard it; over the first box, first tries every way into the window
// behind it. A box opening over the box would mean the window took what it
// should not: the answerer notes it as trouble.
class BoxKeys {
public:
    BoxKeys(Reader &reader, QStringList &heard, const Session &s)
        : answerer(Answer::EnterHanded), reader_(reader), heard_(heard), session_(s)
    {
        answerer.look = [this](QMessageBox &box) {
            heard_ << reader_.ask(QStringLiteral("heard"));
            if (!probed) {
                probed = true;
                tryTheWindow(&box);
            }
            return true;
        };
    }

    BoxAnswerer answerer;
    QStringList probeFailures;
    bool probed = false;

private:
    // The axis's parts and "Nouvelle consigne" pressed, the check box
    // toggled, through AT-SPI; G, D, Space and Enter at the window; none of
    // it reaches the window while the box is open.
    void tryTheWindow(QMessageBox *box)
    {
        const Shown before = Shown::now();
        const QStringList asked[] = {
            {QStringLiteral("press partie gauche de l'axe"), QStringLiteral("pressed")},
            {QStringLiteral("press partie droite de l'axe"), QStringLiteral("pressed")},
            {QStringLiteral("press Nouvelle consigne"), QStringLiteral("pressed")},
            {QStringLiteral("toggle Ne pas afficher les messages d'aide"), QStringLiteral("toggled")},
        };
        for (const QStringList &command : asked) {
            const QStringList answer = reader_.ask(command[0]);
            if (answer != QStringList{command[1]})
                probeFailures << command[0] + QStringLiteral(": ") + answer.join(QLatin1Char('|'));
        }
        for (Qt::Key key : {Qt::Key_G, Qt::Key_D, Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(session_.window->windowHandle(), key);
        drainPosted();
        auto *button3 = qobject_cast<QPushButton *>(session_.widget(Form1->Button3));
        if (button3->isDown())
            probeFailures << QStringLiteral("Nouvelle consigne went down");
        if (Shown::now() != before)
            probeFailures << QStringLiteral("the window changed: ") + Shown::now().describe();
        if (QApplication::activeModalWidget() != box)
            probeFailures << QStringLiteral("another box opened");
    }

    Reader &reader_;
    QStringList &heard_;
    const Session &session_;
};

// x ≥ 23 stated on the model, help on or off, its boxes recorded; then, by
// the mouse, as many parts chosen as asked: the zero's on the left, where
// it belongs, and the numbers' on the right.
struct AtLeast23 {
    AtLeast23(bool helpOff, int partsChosen)
    {
        draws.exercise(1, 23, 0);
        Form1->aide->Checked = helpOff;
        Form1->Button3->Click();
        if (partsChosen >= 1)
            Form1->Label4->Click();
        if (partsChosen >= 2)
            Form1->Label1->Click();
    }
    BoxRecorder boxes;
    ScriptedDraws draws;
};

Qt::Key keyNamed(const QString &name)
{
    static const std::map<QString, Qt::Key> keys = {
        {QStringLiteral("Tab"), Qt::Key_Tab}, {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("G"), Qt::Key_G},
        {QStringLiteral("D"), Qt::Key_D}, {QStringLiteral("g"), Qt::Key_G}, {QStringLiteral("d"), Qt::Key_D},
    };
    const auto found = keys.find(name);
    return found == keys.end() ? Qt::Key_unknown : found->second;
}

} // namespace

Q_DECLARE_METATYPE(Played)
Q_DECLARE_METATYPE(MessageKind)

class Accessibility : public QObject {
    Q_OBJECT

private slots:
    void beforeAnyExercise();
    void stagesAsHeard_data();
    void stagesAsHeard();
    void messageBoxes_data();
    void messageBoxes();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void keyboardExerciseAsHeard_data();
    void keyboardExerciseAsHeard();
    void axisKeys_data();
    void axisKeys();
    void tabLeavesTheAxisOut();
    void lineReadWithItsPicture_data();
    void lineReadWithItsPicture();
};

// Before any exercise a screen reader meets the empty statement and value,
// the value with nothing described since it shows nothing, the two parts of
// the axis as buttons, "Nouvelle consigne" and the check box; the axis, with
// no picture yet, is not met; no hidden control is.
void Accessibility::beforeAnyExercise()
{
    Session s;
    QVERIFY(s.ready());
    QCOMPARE(outOfStep(*s.window), QStringList());
    // The window is a frame, as a desktop's main windows are.
    QCOMPARE(accessible(s.window)->role(), QAccessible::Window);
    QCOMPARE(accessible(s.window)->text(QAccessible::Name), QStringLiteral("BAVELORIN"));
    QCOMPARE(heard(*s.window), (QStringList{
        QStringLiteral("text: "),
        QStringLiteral("button: partie droite de l'axe (touche D)"),
        QStringLiteral("button: partie gauche de l'axe (touche G)"),
        QStringLiteral("text: "),
        QStringLiteral("button: Nouvelle consigne"),
        QStringLiteral("check box: Ne pas afficher les messages d'aide"),
    }));
    // The hidden pictures are named all the same, for when they show.
    QCOMPARE(accessible(s.widget(Form1->Image1))->text(QAccessible::Name), QStringLiteral("axe gradué"));
    QCOMPARE(accessible(s.widget(Form1->Image2))->text(QAccessible::Description), QStringLiteral("partie droite de l'axe en rouge"));
    QCOMPARE(accessible(s.widget(Form1->Image3))->text(QAccessible::Description), QStringLiteral("partie gauche de l'axe en rouge"));
    const std::pair<TImage *, const char *> signs[] = {
        {Form1->Image5, "supérieur à"}, {Form1->Image6, "inférieur à"},
        {Form1->Image7, "supérieur ou égal à"}, {Form1->Image8, "inférieur ou égal à"}};
    for (const auto &[image, name] : signs) {
        QCOMPARE(accessible(s.widget(image))->role(), QAccessible::Graphic);
        QCOMPARE(accessible(s.widget(image))->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

// At each stage of an exercise played with the accessible actions alone,
// a screen reader hears every shown control and only those: the texts as
// shown, the statement with its sign in words, the sign and the parts of
// the axis by name, the parts' keys, the red part, the zero's side and the
// bracket's shape by description, corrections included.
void Accessibility::stagesAsHeard_data()
{
    addPlayedRows();
}

void Accessibility::stagesAsHeard()
{
    QFETCH(Played, played);
    Session s;
    QVERIFY(s.ready());
    play(s, played, [&](int step) {
        QCOMPARE(outOfStep(*s.window), QStringList());
        QCOMPARE(heard(*s.window), expected(played, step));
    });
}

// A message box is an alert named by its caption, its text as its value,
// with the icon of its kind shown and its OK button reachable.
void Accessibility::messageBoxes_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("icon");
    QTest::newRow("warning") << MessageKind::Warning << "Warning" << true;
    QTest::newRow("information") << MessageKind::Information << "Information" << true;
    QTest::newRow("plain") << MessageKind::Plain << "Bavelorin" << false;
}

void Accessibility::messageBoxes()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, caption);
    QFETCH(bool, icon);
    HeardBoxes answerer;
    showQtMessageBox(kind, exerciseBox(2)->text, QStringLiteral("Bavelorin"), nullptr);
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    const HeardBox &box = answerer.seen.front();
    QCOMPARE(box.role, QAccessible::AlertMessage);
    QCOMPARE(box.name, caption);
    QCOMPARE(box.value, exerciseBox(2)->text);
    QCOMPARE(box.iconShown, icon);
    QVERIFY(box.okFound);
}

// Where assistive technology listens, every change of a control's name or
// description reaches it as that widget's NameChanged or DescriptionChanged
// event, and nothing is announced that did not change. Qt only sends
// events while assistive technology is connected: this runs under X11 with
// an accessibility bus (the tst_accessibility_atspi test).
void Accessibility::changesAreAnnounced_data()
{
    addPlayedRows();
}

void Accessibility::changesAreAnnounced()
{
    QFETCH(Played, played);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("no assistive technology listens on the offscreen platform");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    Session s;
    QVERIFY(s.ready());

    using Words = std::map<QString, std::pair<QString, QString>>;
    auto words = [&] {
        Words now;
        for (const auto &control : Form1->Controls()) {
            QAccessibleInterface *iface = accessible(s.widget(control.get()));
            now[toQString(control->Name)] = {iface->text(QAccessible::Name), iface->text(QAccessible::Description)};
        }
        return now;
    };
    Words before = words();
    const auto previous = QAccessible::installUpdateHandler(recordAnnouncement);
    announced.clear();
    std::size_t changes = 0;
    play(s, played, [&](int step) {
        const Words after = words();
        std::set<QString> changed, told;
        for (const auto &control : Form1->Controls()) {
            const QString &name = toQString(control->Name);
            if (after.at(name).first != before.at(name).first)
                changed.insert(name + QStringLiteral(" name"));
            if (after.at(name).second != before.at(name).second)
                changed.insert(name + QStringLiteral(" description"));
        }
        for (const auto &[object, type] : announced) {
            for (const auto &control : Form1->Controls()) {
                if (s.widget(control.get()) != object)
                    continue;
                if (type == QAccessible::NameChanged)
                    told.insert(toQString(control->Name) + QStringLiteral(" name"));
                if (type == QAccessible::DescriptionChanged)
                    told.insert(toQString(control->Name) + QStringLiteral(" description"));
            }
        }
        QCOMPARE(QStringList(told.begin(), told.end()), QStringList(changed.begin(), changed.end()));
        changes += changed.size();
        QCOMPARE(heard(*s.window), expected(played, step));
        before = after;
        announced.clear();
    });
    QAccessible::installUpdateHandler(previous);
    // The statement, the value and the axis's picture at least were told.
    QVERIFY(changes >= 3);
}

// A whole exercise played with the keyboard alone, every box answered with
// Enter, as a screen reader on the accessibility bus hears it: each focused
// control, each box's caption and text, and told unasked, the statement with
// its sign in words, where the zero stands, which part of the axis is red
// and which bracket is shown, corrections included. Over the first box, no
// press, toggle or key reaches the window. Runs under X11 with an
// accessibility bus (the tst_accessibility_atspi test).
void Accessibility::keyboardExerciseAsHeard_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("wording");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("heard");

    const QString statement = QStringLiteral("notification: On veut représenter l'ensemble qui correspond à l'inégalité ");
    // x ≥ 23, help on, every answer right: zero left of 23 (G), the
    // numbers to its right (D), "[" (the first bracket button).
    QTest::newRow("x >= 23, help on, all right")
        << 1 << 23 << 0
        << QStringList{"Space", "Tab", "Space", "G", "D", "Tab", "Enter"}
        << QStringList{
               statement + "x supérieur ou égal à 23",
               "focus: push button: Démarrer",
               "alert: Information: Cliquez sur la partie de l'axe où doit se trouver le zéro.",
               "notification: zéro, à gauche de la valeur-frontière",
               "alert: Information: Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
               "notification: partie droite de l'axe en rouge",
               "alert: Information: Choisissez le sens du crochet à l'aide des boutons.",
               "focus: push button: [",
               "notification: crochet tourné vers la droite, sur la valeur-frontière",
               "alert: Bavelorin: Bravo ! Vous pouvez faire une nouvelle représentation.",
           };
    // -7 > x (x < -7 written with x last, so the sign is ">"), help off,
    // every answer wrong and corrected: zero right of -7, the numbers to
    // its left, "[". Tab goes from "Nouvelle consigne" to the check box
    // and round to "[" and "]".
    QTest::newRow("-7 > x, help off, all wrong")
        << 2 << -7 << 1
        << QStringList{"Tab", "Space", "Tab", "Space", "G", "d", "Tab", "Tab", "Tab", "Space"}
        << QStringList{
               "focus: check box: Ne pas afficher les messages d'aide",
               "focus: push button: Nouvelle consigne",
               statement + "-7 supérieur à x",
               "notification: zéro, à gauche de la valeur-frontière",
               "alert: Warning: Non le zéro est de l'autre côté de la valeur-frontière.",
               "notification: zéro, à droite de la valeur-frontière",
               "notification: partie droite de l'axe en rouge",
               "alert: Warning: Non, les nombres qui nous intéressent sont de l'autre côté.",
               "notification: partie gauche de l'axe en rouge",
               "focus: check box: Ne pas afficher les messages d'aide",
               "focus: push button: [",
               "focus: push button: ]",
               "notification: crochet tourné vers la gauche, sur la valeur-frontière",
               "alert: Warning: Non, le crochet est dans l'autre sens. Notez bien la correction.",
               "notification: crochet tourné vers la droite, sur la valeur-frontière",
           };
    // The numbers less than or equal to -12, in words, help on: the zero
    // wrong and corrected, the part and "]" right.
    QTest::newRow("x <= -12 in words, help on, zero wrong")
        << 4 << -12 << 2
        << QStringList{"Enter", "Tab", "Enter", "g", "G", "Tab", "Tab", "Space"}
        << QStringList{
               "notification: On veut représenter l'ensemble des nombres inférieurs ou égaux à   -12",
               "focus: push button: Démarrer",
               "alert: Information: Cliquez sur la partie de l'axe où doit se trouver le zéro.",
               "notification: zéro, à gauche de la valeur-frontière",
               "alert: Warning: Non le zéro est de l'autre côté de la valeur-frontière.",
               "notification: zéro, à droite de la valeur-frontière",
               "alert: Information: Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
               "notification: partie gauche de l'axe en rouge",
               "alert: Information: Choisissez le sens du crochet à l'aide des boutons.",
               "focus: push button: [",
               "focus: push button: ]",
               "notification: crochet tourné vers la gauche, sur la valeur-frontière",
               "alert: Bavelorin: Bravo ! Vous pouvez faire une nouvelle représentation.",
           };
}

void Accessibility::keyboardExerciseAsHeard()
{
    QFETCH(int, relation);
    QFETCH(int, boundary);
    QFETCH(int, wording);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, heard);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("no accessibility bus on the offscreen platform");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    // One reader for every row: the accessibility bus ends with the first
    // client that leaves it.
    static Reader reader;
    static const bool started = reader.start();
    QVERIFY(started);
    Session s;
    QVERIFY(s.ready());
    ScriptedDraws draws;
    draws.exercise(relation, boundary, wording);

    QStringList said;
    reader.ask(QStringLiteral("heard"));   // the window's first showing
    {
        BoxKeys boxes(reader, said, s);
        for (const QString &name : keys) {
            const Qt::Key key = keyNamed(name);
            QVERIFY2(key != Qt::Key_unknown, qPrintable(name));
            // To the focused widget, as the window passes it on: every box
            // the key opens is answered before the reader is asked.
            QWidget *focused = QApplication::focusWidget();
            handKey(focused ? focused : s.window, key,
                    name == QLatin1String("G") || name == QLatin1String("D") ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(!QApplication::activeModalWidget());
            said << reader.ask(QStringLiteral("heard"));
        }
        QCOMPARE(boxes.probeFailures.join(QStringLiteral("; ")), QString());
        QCOMPARE(boxes.answerer.trouble, QString());
        QVERIFY(boxes.probed);
    }
    if (said != heard)
        qWarning().noquote() << "heard:\n" + said.join(QLatin1Char('\n'));
    QCOMPARE(said, heard);
    // The exercise went to its end: the bracket is judged, and no other
    // exercise was drawn.
    QVERIFY(draws.values.empty());
    QCOMPARE(draws.asked.size(), std::size_t(3));
    QVERIFY(!Form1->Button1->Visible);
}

// G and D, in either case, click the left and the right part of the axis
// as the mouse does, whichever control has the focus: the zero goes where
// the part clicked says, the part clicked turns red. Nothing at stage 0 or
// 3, nothing with Ctrl or Alt, nothing for a held key's repeats.
void Accessibility::axisKeys_data()
{
    QTest::addColumn<bool>("helpOff");      // help off: the exercise opens at stage 1
    QTest::addColumn<int>("partsChosen");   // parts of the axis chosen before the key: 0 or 1
    QTest::addColumn<QString>("focus");     // the control focused as the key comes
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("stage");         // after the key
    QTest::addColumn<int>("zeroLeft");      // 0: the zero not shown
    QTest::addColumn<QString>("axis");

    const int none = Qt::NoModifier;
    // x ≥ 23 with help off; a first G places the zero left, where it belongs.
    QTest::newRow("g at stage 1") << true << 0 << "Button3" << int(Qt::Key_G) << none << false << 2 << 280 << "plain";
    QTest::newRow("Shift+D at stage 1, check box focused") << true << 0 << "aide" << int(Qt::Key_D) << int(Qt::ShiftModifier) << false << 2 << 280 << "plain";
    QTest::newRow("d at stage 2") << true << 1 << "Button3" << int(Qt::Key_D) << none << false << 3 << 280 << "right red";
    QTest::newRow("G at stage 2, wrong and corrected") << true << 1 << "Button3" << int(Qt::Key_G) << int(Qt::ShiftModifier) << false << 3 << 280 << "right red";
    QTest::newRow("G at stage 0") << false << 0 << "Button3" << int(Qt::Key_G) << none << false << 0 << 0 << "plain";
    QTest::newRow("D at stage 3") << true << 2 << "Button1" << int(Qt::Key_D) << none << false << 3 << 280 << "right red";
    QTest::newRow("Ctrl+G") << true << 0 << "Button3" << int(Qt::Key_G) << int(Qt::ControlModifier) << false << 1 << 0 << "plain";
    QTest::newRow("Alt+D") << true << 0 << "Button3" << int(Qt::Key_D) << int(Qt::AltModifier) << false << 1 << 0 << "plain";
    QTest::newRow("a held G's repeat") << true << 0 << "Button3" << int(Qt::Key_G) << none << true << 1 << 0 << "plain";
    QTest::newRow("another letter") << true << 0 << "Button3" << int(Qt::Key_H) << none << false << 1 << 0 << "plain";
}

void Accessibility::axisKeys()
{
    QFETCH(bool, helpOff);
    QFETCH(int, partsChosen);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, stage);
    QFETCH(int, zeroLeft);
    QFETCH(QString, axis);
    Session s;
    QVERIFY(s.ready());
    const AtLeast23 scene(helpOff, partsChosen);
    QWidget *focused = s.window->findChild<QWidget *>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
    QCoreApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
    QCoreApplication::sendEvent(focused, &release);

    const Shown now = Shown::now();
    QCOMPARE(now.stage, stage);
    QCOMPARE(now.zeroShown ? now.zeroLeft : 0, zeroLeft);
    QCOMPARE(now.axis, axis);
    QCOMPARE(QApplication::focusWidget(), focused);
}

// Tab walks the buttons and the check box; the parts of the axis, which
// answer to G and D, are never on its way.
void Accessibility::tabLeavesTheAxisOut()
{
    Session s;
    QVERIFY(s.ready());
    const AtLeast23 scene(true, 2);
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(s.window->windowHandle(), Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(walked, (QStringList{"aide", "Button1", "Button2", "Button3", "aide"}));
    for (const char *part : {"Label1", "Label4"})
        QCOMPARE(s.window->findChild<QWidget *>(QLatin1String(part))->focusPolicy(), Qt::NoFocus);
}

// A line of text read with the picture standing in its gap: the picture's
// words take the widest run of spaces, the other runs read as one space.
void Accessibility::lineReadWithItsPicture_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("read");
    QTest::newRow("x, then the sign, then the value")
        << "qui correspond à l'inégalité     x               35" << "inférieur à"
        << "qui correspond à l'inégalité x inférieur à 35";
    QTest::newRow("the value, then the sign, then x")
        << "qui correspond à l'inégalité   -7              x" << "supérieur à"
        << "qui correspond à l'inégalité -7 supérieur à x";
    QTest::newRow("no picture: as shown")
        << "des nombres strictement inférieurs à   35" << ""
        << "des nombres strictement inférieurs à   35";
    QTest::newRow("equal gaps: the first") << "a  b  c" << "w" << "a w b c";
    QTest::newRow("no gap: after the text") << "x" << "w" << "x w";
}

void Accessibility::lineReadWithItsPicture()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QFETCH(QString, read);
    QCOMPARE(toQString(readInLine(toUtf8(text), toUtf8(words))), read);
}

QTEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
