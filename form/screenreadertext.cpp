// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreadertext.h"

#include "pictures.h"

#include <algorithm>

// The loop does not stop at the first match, so list order decides and entries must stand in
// ascending fromLeft. With entries at 0 and 300, a left of 310 takes the second and 200 the first;
// left of them all, the result is empty.
std::string placedDescription(const ControlDesign &design, int left)
{
    const char *text = nullptr;
    for (const PlacedDescription &placed : design.accessibleDescription)
        if (placed.fromLeft <= left)
            text = placed.text;
    return text ? text : "";
}

namespace {

struct Gap {
    // A start of npos means the text has no space at all.
    std::size_t start = std::string::npos, length = 0;
};

// Spaces are single bytes in UTF-8 and never part of another character, so
// the text is walked byte by byte.
Gap widestGap(const std::string &text)
{
    Gap widest;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == ' ')
            ++end;
        // Strictly wider, so of equally wide gaps the first wins.
        if (end - i > widest.length)
            widest = {i, end - i};
        i = end;
    }
    return widest;
}

} // namespace

// Joined in order, the parts give the text back: "a b   c" splits into "a b", three spaces and
// "c".
LineParts splitAtGap(const std::string &text)
{
    const Gap gap = widestGap(text);
    if (gap.start == std::string::npos)
        return {text, {}, {}};
    return {text.substr(0, gap.start), text.substr(gap.start, gap.length), text.substr(gap.start + gap.length)};
}

// Puts the words at the start of the widest gap and shrinks each run of spaces to one: "a   b"
// with "w" reads "a w b". Without words the text keeps its spacing.
std::string readInLine(const std::string &text, const std::string &pictureWords)
{
    if (pictureWords.empty())
        return text;
    const std::size_t gapStart = widestGap(text).start;
    std::string read;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            read += text[i];
            continue;
        }
        if (i == gapStart)
            read += ' ' + pictureWords;
        if (read.empty() || read.back() != ' ')
            read += ' ';
    }
    if (gapStart == std::string::npos)
        read += ' ' + pictureWords;   // no gap: the picture ends the line
    return read;
}

namespace {

bool standsIn(const TControl &picture, const TControl &label)
{
    return picture.Design.standsIn && label.Name == picture.Design.standsIn;
}

Words wordsOf(const TControl &control)
{
    if (const auto *image = dynamic_cast<const TImage *>(&control))
        return pictureWords(image->Picture);
    return {};
}

// A label reads its text with the words of the shown pictures that stand
// in its line.
std::string readLine(const TForm &form, const TTextControl &label)
{
    // Visibility does not count here; with every such picture hidden, the words stay empty and
    // readInLine() returns the caption unchanged.
    if (!picturesStandIn(form, label))
        return label.Caption.get();
    std::string words;
    for (const auto &other : form.Controls()) {
        if (!standsIn(*other, label) || !other->Visible)
            continue;
        const std::string name = wordsOf(*other).name;
        // Several pictures are joined in control order and all go into the same gap.
        if (!name.empty())
            words += (words.empty() ? "" : " ") + name;
    }
    return readInLine(label.Caption, words);
}

} // namespace

bool picturesStandIn(const TForm &form, const TControl &label)
{
    return std::any_of(form.Controls().begin(), form.Controls().end(),
                       [&](const auto &other) { return standsIn(*other, label); });
}

ReaderWords readerWords(const TForm &form, const TControl &control, KeyTelling keys)
{
    const ControlDesign &design = control.Design;
    const Words pictured = wordsOf(control);
    // Depends on Left, so moving a control can change its description and become news in look().
    ReaderWords words{design.accessibleName ? design.accessibleName : "", placedDescription(design, control.Left)};
    if (words.name.empty()) {
        if (const auto *text = dynamic_cast<const TTextControl *>(&control))
            words.name = readLine(form, *text);
        else
            words.name = pictured.name;
    }
    if (words.description.empty())
        words.description = pictured.description;
    // A description is not given without a name to attach it to.
    if (words.name.empty() || (design.key && keys == KeyTelling::AsShortcut))
        words.description.clear();
    return words;
}

// The watched pointers are borrowed, so the form's controls must outlive this object. Each starts
// as not shown, so without takeStock() the first look() reports every visible watched control that
// has words.
ReaderNews::ReaderNews(const TForm &form, KeyTelling keys)
    : form_(form), keys_(keys)
{
    for (const auto &control : form.Controls())
        if (control->Design.announce != Announce::Nothing)
            watched_.push_back({control.get(), false, {}});
}

void ReaderNews::takeStock()
{
    look();
    news_.clear();
}

void ReaderNews::look()
{
    for (Watched &watched : watched_) {
        const TControl &control = *watched.control;
        const ReaderWords now = readerWords(form_, control, keys_);
        const std::string &words = control.Design.announce == Announce::Name ? now.name : now.description;
        const bool shown = control.Visible;
        const bool news = (shown && !watched.shown) || words != watched.words;
        // Recorded before the skip below, so the next look() compares with the present state even
        // if nothing is told now.
        watched.shown = shown;
        watched.words = words;
        if (!news || !shown || words.empty())
            continue;
        // Told once, where it last changed.
        std::erase_if(news_, [&](const auto &told) { return told.first == &control; });
        // The prefix is stored with the words, so a later eventOver() does not remove it from news
        // already gathered.
        news_.emplace_back(&control, (correcting_ ? correctionWords : "") + words);
    }
}

// Other kinds leave the mark as it was; it lasts until eventOver() or take().
void ReaderNews::boxClosed(MessageKind kind)
{
    if (kind == MessageKind::Warning)
        correcting_ = true;
}

void ReaderNews::eventOver()
{
    correcting_ = false;
}

// Joins the news in the order it was last changed, "a" and "b" giving "a. b", and empties the
// list, so a second call without a look() between returns nothing.
std::string ReaderNews::take()
{
    std::string told;
    for (const auto &[control, words] : news_)
        if (control->Visible)   // what has gone again since is not told
            told += (told.empty() ? "" : ". ") + words;
    news_.clear();
    correcting_ = false;
    return told;
}
