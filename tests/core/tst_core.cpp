// SPDX-License-Identifier: GPL-3.0-or-later
// The core on its own, with no toolkit: the draws a seed gives, the same on
// every compiler, standard library and platform, and the journal of two
// exercises played on the window model alone.

#include "jeu.h"
#include "journal.h"
#include "numbers.h"
#include "screenreadertext.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string &what)
{
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL: %s\n", what.c_str());
}

struct Draw {
    int relation;
    int boundary;
    int wording;
};

struct SeedRow {
    std::uint32_t seed;
    Draw first[3];
};

// Worked out by hand from the generator's definition (SplitMix64 from the
// seed, a draw below 2^64 mod n drawn again, the value mod n) and the order
// of an exercise's draws: relation 1 + Random(4), boundary 50 - Random(100)
// drawn again while 0, wording Random(3).
const SeedRow seedRows[] = {
    {0, {{4, 50, 1}, {1, 3, 0}, {2, 10, 2}}},
    {1, {{2, 31, 0}, {4, -11, 2}, {2, 17, 0}}},
    {12345, {{1, -47, 0}, {3, -13, 1}, {3, -18, 1}}},
    {86399999, {{3, 3, 1}, {2, -2, 0}, {3, 41, 0}}},   // the last millisecond of a day
    {4294967295u, {{1, -10, 1}, {3, 28, 2}, {4, -22, 2}}},
};

// A seed draws the same three exercises wherever the program is built.
void seededDraws()
{
    for (const SeedRow &row : seedRows) {
        RandSeed(row.seed);
        for (int i = 0; i < 3; ++i) {
            DrawExercise();
            const Draw &want = row.first[i];
            const Draw got{ExerciseState.Relation, ExerciseState.Boundary, ExerciseState.Wording};
            char what[160];
            std::snprintf(what, sizeof what, "seed %u, exercise %d: drew relation %d, boundary %d, wording %d; want %d, %d, %d",
                          row.seed, i + 1, got.relation, got.boundary, got.wording, want.relation, want.boundary, want.wording);
            check(got.relation == want.relation && got.boundary == want.boundary && got.wording == want.wording, what);
        }
    }
}

// Every value of a small range is drawn, none outside it, and about as
// often as the others.
void uniformDraw()
{
    RandSeed(7);
    for (int n : {1, 2, 3, 4, 7, 100}) {
        std::vector<int> counts(std::size_t(n), 0);
        const int draws = 2000 * n;
        bool inRange = true;
        for (int i = 0; i < draws; ++i) {
            const int value = Random(n);
            if (value < 0 || value >= n)
                inRange = false;
            else
                ++counts[std::size_t(value)];
        }
        check(inRange, "Random(" + std::to_string(n) + ") drew outside 0 .. n - 1");
        for (int count : counts)
            check(count > 1700 && count < 2300, "Random(" + std::to_string(n) + ") drew a value " + std::to_string(count)
                                                    + " times in " + std::to_string(draws) + " draws");
    }
    check(Random(0) == 0, "Random(0) is 0");
}

void compare(const std::vector<std::string> &got, const std::vector<std::string> &want, const std::string &what)
{
    const std::size_t lines = std::max(got.size(), want.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string g = i < got.size() ? got[i] : "(nothing)";
        const std::string w = i < want.size() ? want[i] : "(nothing)";
        if (g != w) {
            check(false, what + ", line " + std::to_string(i + 1) + ": \"" + g + "\", want \"" + w + "\"");
            return;
        }
    }
    check(true, what);
}

// Seed 12345 draws x ≥ -47 written "x ≥ -47", then x > -13 written
// "-13 < x". The first exercise is played with help on, the zero and the
// bracket wrong, the second with help off and every answer right. Pictures
// are journalled by number: 1 the plain axis, 2 the right part red. Each
// answer is judged before any box: zero lies right of a negative boundary,
// x ≥ v and x > v hold the right part, "[" closes x ≥ v and "]" x > v.
void journalOfTwoExercises()
{
    const std::vector<PupilEvent> events = {
        {PupilEvent::Click, "Button3"}, {PupilEvent::Click, "Button4"}, {PupilEvent::Key, "G"},
        {PupilEvent::Key, "D"},         {PupilEvent::Click, "Button2"}, {PupilEvent::Tick, "aide"},
        {PupilEvent::Click, "Button3"}, {PupilEvent::Key, "D"},         {PupilEvent::Key, "D"},
        {PupilEvent::Click, "Button2"},
    };
    const std::vector<std::string> want = {
        "click Button3",
        "Image4.Picture 1",
        "proposition.Caption On veut représenter l'ensemble qui correspond à l'inégalité     x               -47",
        "Image7.Visible 1",
        "Button4.Visible 1",
        "Label5.Caption -47",
        "click Button4",
        "box Information | Information | Cliquez sur la partie de l'axe où doit se trouver le zéro.",
        "Button4.Visible 0",
        "key G",
        "zero.Visible 1",
        "judged 1 zero left, expected right: wrong, first",
        "box Warning | Warning | Non le zéro est de l'autre côté de la valeur-frontière.",
        "zero.Left 600",
        "box Information | Information | Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
        "key D",
        "Image4.Picture 2",
        "judged 1 part right, expected right: right, first",
        "box Information | Information | Choisissez le sens du crochet à l'aide des boutons.",
        "Button1.Visible 1",
        "Button2.Visible 1",
        "click Button2",
        "Label3.Visible 1",
        "judged 1 bracket ], expected [: wrong, first",
        "box Warning | Warning | Non, le crochet est dans l'autre sens. Notez bien la correction.",
        "Label2.Visible 1",
        "Label3.Visible 0",
        "Button1.Visible 0",
        "Button2.Visible 0",
        "tick aide",
        "aide.Checked 1",
        "click Button3",
        "Image4.Picture 1",
        "Image7.Visible 0",
        "Label2.Visible 0",
        "zero.Visible 0",
        "proposition.Caption On veut représenter l'ensemble qui correspond à l'inégalité   -13              x",
        "Image6.Visible 1",
        "Label5.Caption -13",
        "key D",
        "zero.Visible 1",
        "judged 2 zero right, expected right: right, first",
        "key D",
        "Image4.Picture 2",
        "judged 2 part right, expected right: right, first",
        "Button1.Visible 1",
        "Button2.Visible 1",
        "click Button2",
        "Label3.Visible 1",
        "judged 2 bracket ], expected ]: right, first",
        "box Plain | Bavelorin | Bravo ! Vous pouvez faire une nouvelle représentation.",
        "Button1.Visible 0",
        "Button2.Visible 0",
    };
    int boxesHere = 0, judgmentsHere = 0;
    InstallMessageBoxes([&boxesHere](MessageKind, const std::string &) { ++boxesHere; });
    InstallJudgments([&judgmentsHere](const Judgment &) { ++judgmentsHere; });
    compare(PlayJournal(12345, events, "Bavelorin"), want, "journal of seed 12345");
    check(Form1 == nullptr, "the played window is no longer Form1 once played");
    ShowMessageBox(MessageKind::Plain, "after");
    check(boxesHere == 1, "the boxes installed before the play are given back, and met none of its boxes");
    ReportJudgment({1, JudgedStage::Zero, Choice::Left, Choice::Left, true, true});
    check(judgmentsHere == 1, "the judgments' hook installed before the play is given back, and heard none of its judgments");
    InstallMessageBoxes({});
    InstallJudgments({});
}

// Seed 1 draws x < 31 written "x < 31", x ≤ -11 in words, x < 17 written
// "x < 17", then x > 13 written "13 < x". Exercise 1 is left at its bracket
// and its bracket buttons judge exercise 2, which then shows them again and
// takes a second bracket; "Démarrer", left shown by exercise 3 once help is
// turned off, is pressed in exercise 4 after its zero, and the zero is
// placed and judged again. A second answer to a stage is judged "again";
// the exercise's number is its place in the run. Pictures: 3 the left part red.
void journalOfAnswersGivenAgain()
{
    const std::vector<PupilEvent> events = {
        {PupilEvent::Click, "Button3"}, {PupilEvent::Click, "Button4"}, {PupilEvent::Key, "D"},
        {PupilEvent::Key, "G"},         {PupilEvent::Tick, "aide"},     {PupilEvent::Click, "Button3"},
        {PupilEvent::Click, "Button1"}, {PupilEvent::Key, "G"},         {PupilEvent::Key, "G"},
        {PupilEvent::Click, "Button2"}, {PupilEvent::Tick, "aide"},     {PupilEvent::Click, "Button3"},
        {PupilEvent::Tick, "aide"},     {PupilEvent::Click, "Button3"}, {PupilEvent::Key, "D"},
        {PupilEvent::Click, "Button4"}, {PupilEvent::Key, "G"},         {PupilEvent::Key, "D"},
    };
    const std::vector<std::string> want = {
        "click Button3",
        "Image4.Picture 1",
        "proposition.Caption On veut représenter l'ensemble qui correspond à l'inégalité     x               31",
        "Image6.Visible 1",
        "Button4.Visible 1",
        "Label5.Caption 31",
        "click Button4",
        "box Information | Information | Cliquez sur la partie de l'axe où doit se trouver le zéro.",
        "Button4.Visible 0",
        "key D",
        "zero.Left 600",
        "zero.Visible 1",
        "judged 1 zero right, expected left: wrong, first",
        "box Warning | Warning | Non le zéro est de l'autre côté de la valeur-frontière.",
        "zero.Left 280",
        "box Information | Information | Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
        "key G",
        "Image4.Picture 3",
        "judged 1 part left, expected left: right, first",
        "box Information | Information | Choisissez le sens du crochet à l'aide des boutons.",
        "Button1.Visible 1",
        "Button2.Visible 1",
        // Exercise 1 left at its bracket, help turned off.
        "tick aide",
        "aide.Checked 1",
        "click Button3",
        "Image4.Picture 1",
        "Image6.Visible 0",
        "zero.Visible 0",
        "proposition.Caption On veut représenter l'ensemble des nombres inférieurs ou égaux à   -11",
        "Label5.Caption -11",
        // The buttons left shown judge exercise 2's bracket before its zero.
        "click Button1",
        "Label2.Visible 1",
        "judged 2 bracket [, expected ]: wrong, first",
        "box Warning | Warning | Non, le crochet est dans l'autre sens. Notez bien la correction.",
        "Label2.Visible 0",
        "Label3.Visible 1",
        "Button1.Visible 0",
        "Button2.Visible 0",
        "key G",
        "zero.Visible 1",
        "judged 2 zero left, expected right: wrong, first",
        "box Warning | Warning | Non le zéro est de l'autre côté de la valeur-frontière.",
        "zero.Left 600",
        "key G",
        "Image4.Picture 3",
        "judged 2 part left, expected left: right, first",
        "Button1.Visible 1",
        "Button2.Visible 1",
        // The bracket shown already: nothing changes but the judgment.
        "click Button2",
        "judged 2 bracket ], expected ]: right, again",
        "box Plain | Bavelorin | Bravo ! Vous pouvez faire une nouvelle représentation.",
        "Button1.Visible 0",
        "Button2.Visible 0",
        "tick aide",
        "aide.Checked 0",
        "click Button3",
        "Image4.Picture 1",
        "Label3.Visible 0",
        "zero.Visible 0",
        "proposition.Caption On veut représenter l'ensemble qui correspond à l'inégalité     x               17",
        "Image6.Visible 1",
        "Button4.Visible 1",
        "Label5.Caption 17",
        // Help off with "Démarrer" still shown: exercise 4 opens at its zero.
        "tick aide",
        "aide.Checked 1",
        "click Button3",
        "Image6.Visible 0",
        "proposition.Caption On veut représenter l'ensemble qui correspond à l'inégalité   13              x",
        "Image6.Visible 1",
        "Label5.Caption 13",
        "key D",
        "zero.Visible 1",
        "judged 4 zero right, expected left: wrong, first",
        "box Warning | Warning | Non le zéro est de l'autre côté de la valeur-frontière.",
        "zero.Left 280",
        "click Button4",
        "Button4.Visible 0",
        "key G",
        "judged 4 zero left, expected left: right, again",
        "key D",
        "Image4.Picture 2",
        "judged 4 part right, expected right: right, first",
        "Button1.Visible 1",
        "Button2.Visible 1",
    };
    compare(PlayJournal(1, events, "Bavelorin"), want, "journal of seed 1, answers given again");
}

// An event for no control, or a key that clicks nothing, changes nothing.
void eventsForNothing()
{
    const std::vector<PupilEvent> events = {
        {PupilEvent::Click, "Button9"}, {PupilEvent::Tick, "Button3"}, {PupilEvent::Key, "Q"}, {PupilEvent::Key, ""},
    };
    compare(PlayJournal(1, events, "Bavelorin"), {"click Button9", "tick Button3", "key Q", "key "},
            "events for no control");
}

// Where a reader's focus goes when its control has gone: the control of
// the exercise's next step. Seed 12345 draws x ≥ -47 (zero on the right,
// the right part, "["); help on, so boxes open, answered at once.
void nextStep()
{
    struct Step {
        PupilEvent event;
        const char *next;
    };
    const Step steps[] = {
        {{PupilEvent::Click, "Button3"}, "Button4"},   // an exercise: "Démarrer"
        {{PupilEvent::Click, "Button4"}, "Label4"},    // the zero: the left part first
        {{PupilEvent::Key, "G"}, "Label4"},            // the part, the zero corrected
        {{PupilEvent::Key, "D"}, "Button1"},           // the bracket: "[" first
        {{PupilEvent::Click, "Button2"}, "Button3"},   // answered: "Nouvelle consigne"
        {{PupilEvent::Tick, "aide"}, "Button3"},
        {{PupilEvent::Click, "Button3"}, "Label4"},    // help off: no "Démarrer"
    };
    TForm1 *const before = Form1;
    ExerciseState = TExerciseState{};
    TForm1 window;
    Form1 = &window;
    window.DoCreate();
    RandSeed(12345);
    MessageBoxes boxesBefore = InstallMessageBoxes([](MessageKind, const std::string &) {});
    check(NextStepControl() == "Button3", "at start, the next step is " + NextStepControl() + ", want Button3");
    for (const Step &step : steps) {
        ApplyEvent(window, step.event);
        check(NextStepControl() == step.next, "after " + step.event.target + ", the next step is "
                                                  + NextStepControl() + ", want " + step.next);
    }
    InstallMessageBoxes(std::move(boxesBefore));
    Form1 = before;
}

// The answer key: the window once its exercise is answered right, and the
// interval written the French way. x ≥ v and x > v hold the right part,
// x < v and x ≤ v the left; "[" closes x ≥ v and x < v at v, "]" the other
// two; zero lies left of a positive boundary, right of a negative one.
void solutions()
{
    struct Row {
        int relation, boundary;
        const char *interval;
        int zeroLeft;
        PictureId part;
        bool opening;   // "[" shown at the boundary, else "]"
    };
    const Row rows[] = {
        {1, 23, "[23 ; +\u221e[", 280, PictureId::RightPartRed, true},
        {2, 23, "]\u2212\u221e ; 23[", 280, PictureId::LeftPartRed, true},
        {3, -7, "]\u22127 ; +\u221e[", 600, PictureId::RightPartRed, false},
        {4, -7, "]\u2212\u221e ; \u22127]", 600, PictureId::LeftPartRed, false},
        {4, 50, "]\u2212\u221e ; 50]", 280, PictureId::LeftPartRed, false},
        {1, -49, "[\u221249 ; +\u221e[", 600, PictureId::RightPartRed, true},
    };
    TForm1 *const before = Form1;
    TForm1 window;
    Form1 = &window;
    window.DoCreate();
    for (const Row &row : rows) {
        ExerciseState = TExerciseState{};
        ExerciseState.Relation = std::uint8_t(row.relation);
        ExerciseState.Boundary = std::int8_t(row.boundary);
        ShowSolution();
        const std::string what = "relation " + std::to_string(row.relation) + ", boundary " + std::to_string(row.boundary);
        check(SolutionInterval() == row.interval, what + ": interval " + SolutionInterval() + ", want " + row.interval);
        check(window.zero->Visible && window.zero->Left == row.zeroLeft, what + ": the zero's place");
        check(window.Image4->Picture == row.part, what + ": the red part");
        check(window.Label2->Visible == row.opening && window.Label3->Visible == !row.opening, what + ": the bracket");
        check(!window.Button1->Visible && !window.Button2->Visible && !window.Button4->Visible, what + ": no button left to answer");
    }
    Form1 = before;
}

// What a reader is told of the window, as both windows tell it: a letter
// key in the description or apart, nothing described where nothing shows,
// and the news of each event, taken first by each box as it opens, then by
// the page's live region once the event is over. Seed 12345 draws x ≥ -47
// with x first: zero on the right, the right part, "[".
void readerWordsAndNews()
{
    ExerciseState = TExerciseState{};
    TForm1 *const before = Form1;
    TForm1 window;
    Form1 = &window;
    window.DoCreate();
    RandSeed(12345);

    const ReaderWords left = readerWords(window, *window.Label4, KeyTelling::InDescription);
    check(left.name == "partie gauche de l'axe" && left.description == "touche G",
          "the left part's words: " + left.name + " / " + left.description);
    check(readerWords(window, *window.Label4, KeyTelling::AsShortcut).description.empty(),
          "a key given apart is not in the description");
    check(readerWords(window, *window.Label5, KeyTelling::InDescription).description.empty(),
          "the value shows nothing before an exercise: nothing described");

    ReaderNews news(window, KeyTelling::AsShortcut);
    news.takeStock();
    for (const auto &control : window.Controls())
        control->Observe([&](TControl &, ControlProperty) { news.look(); });
    std::vector<std::string> told;
    MessageBoxes boxesBefore = InstallMessageBoxes([&](MessageKind kind, const std::string &) {
        told.push_back("box: " + news.take());
        news.boxClosed(kind);
    });
    const std::vector<std::pair<PupilEvent, std::vector<std::string>>> steps = {
        {{PupilEvent::Click, "Button3"},
         {"live: On veut représenter l'ensemble qui correspond à l'inégalité x supérieur ou égal à -47"}},
        {{PupilEvent::Click, "Button4"}, {"box: ", "live: "}},
        {{PupilEvent::Key, "G"},   // wrong: zero lies right of a negative boundary
         {"box: zéro, à gauche de la valeur-frontière", "box: Correction : zéro, à droite de la valeur-frontière", "live: "}},
        {{PupilEvent::Key, "D"}, {"box: partie droite de l'axe en rouge", "live: "}},
        {{PupilEvent::Click, "Button2"},   // wrong: "[" closes x ≥ v
         {"box: crochet tourné vers la gauche, sur la valeur-frontière",
          "live: Correction : crochet tourné vers la droite, sur la valeur-frontière"}},
    };
    for (const auto &[event, want] : steps) {
        told.clear();
        ApplyEvent(window, event);
        news.eventOver();
        told.push_back("live: " + news.take());
        std::string got;
        for (const std::string &line : told)
            got += "\n  " + line;
        check(told == want, "after " + event.target + ", told:" + got);
    }
    InstallMessageBoxes(std::move(boxesBefore));
    Form1 = before;
}

} // namespace

int main()
{
    seededDraws();
    uniformDraw();
    journalOfTwoExercises();
    journalOfAnswersGivenAgain();
    eventsForNothing();
    nextStep();
    solutions();
    readerWordsAndNews();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
