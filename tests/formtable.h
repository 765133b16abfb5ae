// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as its table of controls gives it, written out here so that
// the tests hold the program to these numbers and texts, never to its own
// description: the twenty controls in creation order, and which control
// takes a click at a point of the window.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

struct FormFont {
    const char *family;
    int pixels;   // character height
    bool italic;
};

struct FormRow {
    const char *name;
    const char *kind;      // "label", "image", "button" or "check box"
    int left, top, width, height;
    bool shown;            // at start
    const char *content;   // a label's, button's or check box's text; an image's picture
    FormFont font;
    bool ownSize;          // a label that grows right and down to fit its text
    int tabOrder;          // -1: no tab stop
    const char *handler;   // of a click; nullptr: none
};

namespace formtable {
inline constexpr FormFont windowFont{"Comic Sans MS", 16, false};
inline constexpr FormFont statementFont{"Times New Roman", 21, true};
inline constexpr FormFont bracketFont{"Comic Sans MS", 19, false};
} // namespace formtable

// The window: at (95, 10), 853 x 584 with its frame, captioned "BAVELORIN".
inline constexpr QRect formOuterPlace{95, 10, 853, 584};
inline constexpr const char *formCaption = "BAVELORIN";

inline constexpr std::array<FormRow, 20> formTable{{
    // name          kind         left top  wid  hei  shown  content                                  font                       own    tab  handler
    {"proposition", "label",      120, 104,   5,  23, true,  "",                                      formtable::statementFont, true,  -1, nullptr},
    {"Image1",      "image",      136, 384, 601,  17, false, "plain axis",                            formtable::windowFont,    false, -1, nullptr},
    {"Image2",      "image",      136, 400, 601,  17, false, "axis, right part red",                  formtable::windowFont,    false, -1, nullptr},
    {"Image3",      "image",      136, 416, 601,  17, false, "axis, left part red",                   formtable::windowFont,    false, -1, nullptr},
    {"Image4",      "image",      136, 192, 601,  17, true,  "no picture",                            formtable::windowFont,    false, -1, nullptr},
    {"Label2",      "label",      438, 184,   7,  26, false, "[",                                     formtable::bracketFont,   true,  -1, nullptr},
    {"Label3",      "label",      436, 184,   7,  26, false, "]",                                     formtable::bracketFont,   true,  -1, nullptr},
    {"Label1",      "label",      440, 176, 297,  49, true,  "",                                      formtable::windowFont,    false, -1, "Label4Click"},
    {"Label4",      "label",      136, 176, 305,  49, true,  "",                                      formtable::windowFont,    false, -1, "Label4Click"},
    {"Label5",      "label",      432, 216,   5,  23, true,  "",                                      formtable::windowFont,    true,  -1, nullptr},
    {"zero",        "label",      280, 187,  17,  49, false, " |   0",                                formtable::windowFont,    false, -1, nullptr},
    {"Image5",      "image",      680, 104,  25,  25, false, "glyph >",                               formtable::windowFont,    false, -1, nullptr},
    {"Image6",      "image",      680, 104,  25,  25, false, "glyph <",                               formtable::windowFont,    false, -1, nullptr},
    {"Image7",      "image",      680, 104,  25,  25, false, "glyph ≥",                               formtable::windowFont,    false, -1, nullptr},
    {"Image8",      "image",      680, 104,  25,  25, false, "glyph ≤",                               formtable::windowFont,    false, -1, nullptr},
    {"Button1",     "button",     376, 264,  57,  25, false, "[",                                     formtable::windowFont,    false,  0, "Button1Click"},
    {"Button2",     "button",     448, 264,  57,  25, false, "]",                                     formtable::windowFont,    false,  1, "Button1Click"},
    {"Button3",     "button",     368,  16, 153,  33, true,  "Nouvelle consigne",                     formtable::windowFont,    false,  2, "Button3Click"},
    {"Button4",     "button",     376, 312, 129,  33, false, "Démarrer",                              formtable::windowFont,    false,  3, "Button4Click"},
    {"aide",        "check box",  296, 480, 305,  25, true,  "Ne pas afficher les messages d'aide",   formtable::windowFont,    false,  4, nullptr},
}};

inline const FormRow *formRow(const QString &name)
{
    for (const FormRow &row : formTable)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

inline QFont formFont(const FormFont &font)
{
    QFont qfont(QString::fromLatin1(font.family));
    qfont.setPixelSize(font.pixels);
    qfont.setItalic(font.italic);
    return qfont;
}

// What a control shows at a moment: whether it is shown, its Left (only
// the zero marker moves) and a label's text (own-sized labels grow with it).
struct FormSeen {
    bool shown = false;
    int left = 0;
    QString text;
};

// The rectangle a control covers: its place and size from the table; a
// label that sizes itself covers its text's extent in its font from its
// top-left corner, or its starting size while it has no text.
inline QRect formPlace(const FormRow &row, const FormSeen &seen)
{
    if (row.ownSize && !seen.text.isEmpty()) {
        // Measured once per label and text: the pupils ask at every click.
        static QHash<QString, QSize> measured;
        const QString key = QLatin1String(row.name) + QLatin1Char('\n') + seen.text;
        auto size = measured.constFind(key);
        if (size == measured.cend()) {
            const QFontMetrics metrics(formFont(row.font));
            size = measured.insert(key, metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, seen.text).size());
        }
        return {seen.left, row.top, size->width(), size->height()};
    }
    return {seen.left, row.top, row.width, row.height};
}

// The control that takes a left click at a point of the window's client
// area, or nullptr for the window itself. A hidden control takes nothing;
// buttons and the check box lie above every label and image, and among the
// rest a control created later lies above one created earlier.
inline const FormRow *formRowAt(QPoint point, const std::function<FormSeen(const FormRow &)> &seen)
{
    const auto onTop = [](const FormRow &row) { return QLatin1String(row.kind) == QLatin1String("button")
                                                    || QLatin1String(row.kind) == QLatin1String("check box"); };
    for (bool upper : {true, false}) {
        for (auto row = formTable.rbegin(); row != formTable.rend(); ++row) {
            if (onTop(*row) != upper)
                continue;
            const FormSeen now = seen(*row);
            if (now.shown && formPlace(*row, now).contains(point))
                return &*row;
        }
    }
    return nullptr;
}
