// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "jeu.h"
#include "numbers.h"

namespace {

// Records what happens in a window as lines of text, and replays a pupil's events to obtain such a
// record. The journalLine functions each format one kind of happening, and a Journal appends the
// results in order, partly through observers it sets on the form's controls. PlayJournal creates a
// window, routes boxes and judgments to a journal, and passes each event to ApplyEvent, whose
// effects come back as lines. Form1 and the two hooks are global, so they are swapped for the play
// and put back after it.
const char *propertyName(ControlProperty which)
{
    switch (which) {
    case ControlProperty::Visible: return "Visible";
    case ControlProperty::Left: return "Left";
    case ControlProperty::Caption: return "Caption";
    case ControlProperty::Picture: return "Picture";
    case ControlProperty::Checked: return "Checked";
    }
    return "?";
}

// A property the control's type lacks gives an empty value, such as Caption asked of an image.
std::string valueOf(const TControl &control, ControlProperty which)
{
    switch (which) {
    case ControlProperty::Visible: return control.Visible ? "1" : "0";
    case ControlProperty::Left: return IntToStr(control.Left);
    case ControlProperty::Caption:
        if (auto *text = dynamic_cast<const TTextControl *>(&control))
            return text->Caption;
        break;
    case ControlProperty::Picture:
        // The picture is written as its number, so renumbering the pictures would change the lines
        // and break comparison with journals already kept.
        if (auto *image = dynamic_cast<const TImage *>(&control))
            return IntToStr(int(image->Picture.get()));
        break;
    case ControlProperty::Checked:
        if (auto *box = dynamic_cast<const TCheckBox *>(&control))
            return box->Checked ? "1" : "0";
        break;
    }
    return {};
}

const char *kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return "Warning";
    case MessageKind::Information: return "Information";
    case MessageKind::Plain: return "Plain";
    }
    return "?";
}

} // namespace

std::string journalLine(const PupilEvent &event)
{
    switch (event.kind) {
    case PupilEvent::Click: return "click " + event.target;
    case PupilEvent::Tick: return "tick " + event.target;
    case PupilEvent::Key: return "key " + event.target;
    }
    return {};
}

std::string journalLine(const TControl &control, ControlProperty which)
{
    return control.Name + "." + propertyName(which) + " " + valueOf(control, which);
}

std::string journalLine(MessageKind kind, const std::string &caption, const std::string &text)
{
    return std::string("box ") + kindName(kind) + " | " + caption + " | " + text;
}

std::string journalLine(const Judgment &judgment)
{
    return "judged " + IntToStr(judgment.exercise) + " " + stageName(judgment.stage) + " " + choiceName(judgment.answer)
           + ", expected " + choiceName(judgment.expected) + ": " + (judgment.right ? "right" : "wrong") + ", "
           + (judgment.first ? "first" : "again");
}

Journal::Journal(TForm &form)
    : lines_(std::make_shared<std::vector<std::string>>())
{
    // Each observer holds its own share of the list rather than a pointer to the journal, so a
    // control that changes after the journal is gone still writes to a live list.
    for (const auto &control : form.Controls())
        control->Observe([lines = lines_](TControl &changed, ControlProperty which) {
            lines->push_back(journalLine(changed, which));
        });
}

void Journal::event(const PupilEvent &event)
{
    lines_->push_back(journalLine(event));
}

void Journal::box(MessageKind kind, const std::string &caption, const std::string &text)
{
    lines_->push_back(journalLine(kind, caption, text));
}

void Journal::judged(const Judgment &judgment)
{
    lines_->push_back(journalLine(judgment));
}

void ApplyEvent(TForm &form, const PupilEvent &event)
{
    switch (event.kind) {
    case PupilEvent::Click:
        if (TControl *control = form.FindControl(event.target))
            control->Click();
        break;
    case PupilEvent::Tick:
        // The cast passes a null through, so an unknown name and a control that is not a check box
        // both do nothing. The box is flipped by assignment, not by Click.
        if (auto *box = dynamic_cast<TCheckBox *>(form.FindControl(event.target)))
            box->Checked = !box->Checked;
        break;
    case PupilEvent::Key:
        // Only a target of one character can match, and case counts: "g" does not reach a control
        // whose key is 'G'. The first match is clicked and ends the search.
        for (const auto &control : form.Controls())
            if (event.target.size() == 1 && control->Design.key == event.target[0]) {
                control->Click();
                break;
            }
        break;
    }
}

std::vector<std::string> PlayJournal(std::uint32_t seed, std::span<const PupilEvent> events,
                                     const std::string &applicationTitle)
{
    TForm1 *const before = Form1;
    // The state is global; resetting it makes exercise numbers count from 1 again, so equal events
    // give equal lines.
    ExerciseState = TExerciseState{};   // as at the program's start
    TForm1 window;
    // Set before any handler runs, because the exercise routines use Form1 and not the window that
    // was clicked.
    Form1 = &window;
    window.DoCreate();
    // Must follow DoCreate: the creation handler FormCreate calls Randomize, which would undo the
    // seed.
    RandSeed(seed);
    // Observing starts here, so changes made while the window is created are not recorded.
    Journal journal(window);
    // The hook only writes a line and returns, so play goes on without anyone to close the box.
    MessageBoxes boxesBefore = InstallMessageBoxes([&](MessageKind kind, const std::string &text) {
        journal.box(kind, MessageCaption(kind, applicationTitle), text);
    });
    Judgments judgmentsBefore = InstallJudgments([&](const Judgment &judgment) { journal.judged(judgment); });
    for (const PupilEvent &event : events) {
        // Written before the event is applied, so the changes, judgments and boxes it causes come
        // after it.
        journal.event(event);
        ApplyEvent(window, event);
    }
    // Both hooks refer to the local journal, so they must be replaced before this function
    // returns.
    InstallMessageBoxes(std::move(boxesBefore));
    InstallJudgments(std::move(judgmentsBefore));
    Form1 = before;
    return journal.lines();
}
