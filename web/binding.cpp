// SPDX-License-Identifier: GPL-3.0-or-later
// The core's side of the browser binding: a few C functions the page calls
// (web/page/), and three it is called back through, a change in the model,
// a judgment and a modal box. Everything the page shows or says comes from here, out of
// the core; nothing here judges an answer.

#include "jeu.h"
#include "journal.h"
#include "judgment.h"
#include "messageboxhook.h"
#include "numbers.h"
#include "pictures.h"
#include "screenreadertext.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application's title, the plain boxes' caption: the page's file is
// named after the program.
constexpr const char *applicationTitle = "Bavelorin";

EM_JS(void, tellPageChanged, (int index), {
    Module['bavelorinChanged'](index);
});

// What the exercise judged, for whoever listens beside the page.
EM_JS(void, tellPageJudged, (int exercise, const char *stage, const char *answer, const char *expected, int right, int first), {
    Module['bavelorinJudged']({exercise, stage: UTF8ToString(stage), answer: UTF8ToString(answer),
                               expected: UTF8ToString(expected), right: Boolean(right), first: Boolean(first)});
});

// The box is modal: the handler that opened it waits here, unwound by
// Asyncify, until the page's <dialog> has closed.
EM_ASYNC_JS(void, showPageBox, (const char *kind, const char *caption, const char *language, const char *text), {
    await Module['bavelorinBox'](UTF8ToString(kind), UTF8ToString(caption), UTF8ToString(language), UTF8ToString(text));
});

// ---- JSON, just what the page reads ------------------------------------

class Json {
public:
    Json &open() { separate(); text_ += '{'; first_ = true; return *this; }
    Json &close() { text_ += '}'; first_ = false; return *this; }
    Json &openArray(const char *key) { this->key(key); text_ += '['; first_ = true; return *this; }
    Json &closeArray() { text_ += ']'; first_ = false; return *this; }
    Json &openObject(const char *key) { this->key(key); text_ += '{'; first_ = true; return *this; }

    Json &field(const char *key, const std::string &value) { this->key(key); string(value); return *this; }
    Json &field(const char *key, const char *value) { return field(key, std::string(value ? value : "")); }
    Json &field(const char *key, int value) { this->key(key); text_ += std::to_string(value); return *this; }
    Json &field(const char *key, bool value) { this->key(key); text_ += value ? "true" : "false"; return *this; }

    const std::string &text() const { return text_; }

private:
    void separate()
    {
        if (!first_)
            text_ += ',';
        first_ = false;
    }
    void key(const char *name)
    {
        separate();
        string(name);
        text_ += ':';
    }
    void string(const std::string &value)
    {
        text_ += '"';
        for (const char c : value) {
            switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    text_ += escaped;
                } else {
                    text_ += c;
                }
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
};

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Image: return "image";
    case ControlKind::Button: return "button";
    case ControlKind::CheckBox: return "checkbox";
    }
    return "";
}

const char *announceName(Announce announce)
{
    switch (announce) {
    case Announce::Name: return "name";
    case Announce::Description: return "description";
    case Announce::Nothing: break;
    }
    return "";
}

const char *boxKindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return "warning";
    case MessageKind::Information: return "information";
    case MessageKind::Plain: return "plain";
    }
    return "plain";
}

void font(Json &json, const char *key, const FontDesign &font)
{
    json.openObject(key).field("family", font.family).field("height", font.height).field("italic", font.italic).close();
}

TControl &control(int index)
{
    return *Form1->Controls().at(std::size_t(index));
}

// A control as it stands, with what a reader is told of it. A reader's
// browse mode keeps the letter keys for itself: the page gives a control's
// key as its shortcut, not in its words.
std::string stateOf(const TControl &control)
{
    const ReaderWords words = readerWords(*Form1, control, KeyTelling::AsShortcut);
    Json json;
    json.open().field("visible", bool(control.Visible)).field("left", int(control.Left));
    if (const auto *text = dynamic_cast<const TTextControl *>(&control)) {
        json.field("caption", text->Caption.get());
        // The text round the gap where its pictures stand, for the page to
        // keep them between the words they stand between.
        if (picturesStandIn(*Form1, control)) {
            const LineParts parts = splitAtGap(text->Caption);
            json.field("before", parts.before).field("gap", parts.gap).field("after", parts.after);
        }
    }
    if (const auto *box = dynamic_cast<const TCheckBox *>(&control))
        json.field("checked", bool(box->Checked));
    if (const auto *image = dynamic_cast<const TImage *>(&control))
        json.field("picture", int(image->Picture.get()));
    json.field("name", words.name).field("description", words.description).close();
    return json.text();
}

std::string buffer;   // the text last handed to the page
std::unique_ptr<Journal> journal;
std::unique_ptr<ReaderNews> news;
struct PagePicture {
    int width, height;
    std::uint32_t pixels;   // address of width × height RGBA quadruples
};
PagePicture picture{};
std::vector<std::uint8_t> rgba;

} // namespace

extern "C" {

// Builds the window and seeds the run: from the clock, as the window's
// creation does, or with the seed given to replay a run.
EMSCRIPTEN_KEEPALIVE void bv_start(int seeded, std::uint32_t seed)
{
    InstallMessageBoxes([](MessageKind kind, const std::string &text) {
        const std::string caption = MessageCaption(kind, applicationTitle);
        journal->box(kind, caption, text);
        showPageBox(boxKindName(kind), caption.c_str(), MessageCaptionLanguage(kind), text.c_str());
        news->boxClosed(kind);
    });
    InstallJudgments([](const Judgment &judgment) {
        journal->judged(judgment);
        tellPageJudged(judgment.exercise, stageName(judgment.stage), choiceName(judgment.answer),
                       choiceName(judgment.expected), judgment.right, judgment.first);
    });
    CreateForm(Form1);
    if (seeded)
        RandSeed(seed);
    journal = std::make_unique<Journal>(*Form1);
    news = std::make_unique<ReaderNews>(*Form1, KeyTelling::AsShortcut);
    int index = 0;
    for (const auto &each : Form1->Controls()) {
        each->Observe([index](TControl &, ControlProperty) { tellPageChanged(index); });
        ++index;
    }
}

// The window as described: its size, font and caption, and each control's
// starting layout, in creation order.
EMSCRIPTEN_KEEPALIVE const char *bv_description()
{
    const FormDesign &form = mainFormDescription();
    Json json;
    json.open().openObject("form");
    json.field("caption", form.caption).field("width", form.width).field("height", form.height);
    font(json, "font", form.font);
    json.close();
    json.openArray("controls");
    for (const ControlDesign &design : form.controls) {
        json.open()
            .field("name", design.name)
            .field("kind", kindName(design.kind))
            .field("left", design.left)
            .field("top", design.top)
            .field("width", design.width)
            .field("height", design.height);
        font(json, "font", design.font);
        json.field("ownSize", design.sizing == Sizing::Own)
            .field("transparent", design.paint == Paint::Transparent)
            .field("wrap", design.wrap == Wrap::WordWrap)
            .field("tabOrder", design.tabOrder)
            .field("clickable", design.onClick != nullptr)
            .field("key", design.key ? std::string(1, design.key) : std::string())
            .field("announce", announceName(design.announce))
            .field("standsIn", design.standsIn)
            .close();
    }
    json.closeArray().close();
    buffer = json.text();
    return buffer.c_str();
}

// ---- The teacher's sheet -------------------------------------------------
// The exercises a pupil's page started with a seed draws, one after the
// other, each shown as "Nouvelle consigne" shows it, then as it stands once
// answered right. The journal and the pupil's events are not involved.

// The draws start again from `seed`, as at the page's start with it.
EMSCRIPTEN_KEEPALIVE void bv_sheet_seed(std::uint32_t seed)
{
    ExerciseState = TExerciseState{};
    RandSeed(seed);
}

// The next exercise, drawn and shown as "Nouvelle consigne" does.
EMSCRIPTEN_KEEPALIVE void bv_sheet_next()
{
    Form1->Button3Click(Form1->Button3);
}

// The exercise answered right; its solutions as an interval.
EMSCRIPTEN_KEEPALIVE const char *bv_sheet_solve()
{
    ShowSolution();
    buffer = SolutionInterval();
    return buffer.c_str();
}

// The control of the exercise's next step, by name: where a reader's focus
// goes once the control it was on has gone.
EMSCRIPTEN_KEEPALIVE const char *bv_next_step()
{
    return NextStepControl().c_str();
}

// A control as it is now, with what a screen reader is told of it.
EMSCRIPTEN_KEEPALIVE const char *bv_state(int index)
{
    buffer = stateOf(control(index));
    return buffer.c_str();
}

// What the pupil does, as the journal has it: 0 a click on the control
// named, 1 the check box named ticked or cleared, 2 a letter key. A click may
// wait for boxes.
EMSCRIPTEN_KEEPALIVE void bv_event(int kind, const char *target)
{
    const PupilEvent event{static_cast<PupilEvent::Kind>(kind), target};
    journal->event(event);
    ApplyEvent(*Form1, event);
    news->eventOver();
}

// What a reader is told unasked: the window looked at once it has changed,
// what shows at start taken as known, and the news so far, taken to be told.
EMSCRIPTEN_KEEPALIVE void bv_look()
{
    news->look();
}

EMSCRIPTEN_KEEPALIVE void bv_take_stock()
{
    news->takeStock();
}

EMSCRIPTEN_KEEPALIVE const char *bv_news()
{
    buffer = news->take();
    return buffer.c_str();
}

// A picture drawn for `ratio` device pixels to the window's pixel, as it is
// painted (white transparent): width, height and the address of its RGBA
// bytes; null for no picture.
EMSCRIPTEN_KEEPALIVE const PagePicture *bv_picture(int id, double ratio)
{
    const auto which = static_cast<PictureId>(id);
    if (which == PictureId::None)
        return nullptr;
    const Bitmap drawn = pictureImage(which, ratio);
    const std::vector<std::uint32_t> painted = withWhiteTransparent(drawn);
    rgba.resize(painted.size() * 4);
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const std::uint32_t argb = painted[i];
        rgba[i * 4 + 0] = std::uint8_t(argb >> 16);
        rgba[i * 4 + 1] = std::uint8_t(argb >> 8);
        rgba[i * 4 + 2] = std::uint8_t(argb);
        rgba[i * 4 + 3] = std::uint8_t(argb >> 24);
    }
    picture = {drawn.width, drawn.height, std::uint32_t(reinterpret_cast<std::uintptr_t>(rgba.data()))};
    return &picture;
}

// The journal so far, one line each.
EMSCRIPTEN_KEEPALIVE const char *bv_journal()
{
    buffer.clear();
    for (const std::string &line : journal->lines())
        buffer += line + '\n';
    return buffer.c_str();
}

} // extern "C"
