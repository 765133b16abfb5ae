// SPDX-License-Identifier: GPL-3.0-or-later
#include "description.h"

namespace {

constexpr FontDesign windowFont{nullptr, 16, false};
constexpr FontDesign statementFont{"Times New Roman", 21, true};
constexpr FontDesign bracketFont{"Comic Sans MS", 19, false};
constexpr FontDesign valueFont{"Comic Sans MS", 16, false};

constexpr ControlKind Label = ControlKind::Label;
constexpr ControlKind Image = ControlKind::Image;
constexpr ControlKind Button = ControlKind::Button;
constexpr ControlKind CheckBox = ControlKind::CheckBox;
constexpr Sizing Own = Sizing::Own;
constexpr Sizing Fixed = Sizing::Fixed;
constexpr Paint Opaque = Paint::Opaque;
constexpr Paint Clear = Paint::Transparent;
constexpr Wrap Line = Wrap::OneLine;
constexpr Wrap Wrapped = Wrap::WordWrap;
constexpr PictureId None = PictureId::None;
constexpr Announce Quiet = Announce::Nothing;
constexpr Announce ItsName = Announce::Name;
constexpr Announce ItsLook = Announce::Description;

// The zero marker: a space, a bar, three spaces and 0. Its box is so narrow
// that the text breaks in two: the bar stands across the axis line, the 0
// just below it.
constexpr const char *zeroMarker = " |   0";

// The window column of the axis's tick, where the right part's click zone
// begins.
constexpr int tick = 440;

// What the eye learns from a control's look or place, for screen readers.
// The brackets' shapes, the value under the tick, and on which side of the
// tick the zero marker stands.
constexpr PlacedDescription bracketOpenRight[] = {{0, "crochet tourné vers la droite, sur la valeur-frontière"}};
constexpr PlacedDescription bracketOpenLeft[] = {{0, "crochet tourné vers la gauche, sur la valeur-frontière"}};
constexpr PlacedDescription boundaryValue[] = {{0, "valeur-frontière"}};
constexpr PlacedDescription zeroSide[] = {
    {0, "zéro, à gauche de la valeur-frontière"},
    {tick, "zéro, à droite de la valeur-frontière"},
};
constexpr PlacedDescription buttonOpenRight[] = {{0, "crochet tourné vers la droite"}};
constexpr PlacedDescription buttonOpenLeft[] = {{0, "crochet tourné vers la gauche"}};
// The parts of the axis answer to a letter key each, G(auche) and D(roite).
constexpr PlacedDescription keyG[] = {{0, "touche G"}};
constexpr PlacedDescription keyD[] = {{0, "touche D"}};

// In creation order: a control created later lies above an earlier one.
// The last columns, for screen readers, are the name of a control that shows
// neither text nor picture, the description of its look or place, what is
// told unasked when it changes, and the label in whose line a picture
// stands; then the letter key that clicks the control.
constexpr ControlDesign controls[] = {
//   name           kind      left  top  wid  hei  shown  text                  picture                   font           sizing paint   wrap    tab  click  screen reader: name, description, told, stands in; key
    {"proposition", Label,    120, 104,   5,  23, true,  "",                    None,                     statementFont, Own,   Opaque, Line,    -1, nullptr,       nullptr, {}, ItsName},
    {"Image1",      Image,    136, 384, 601,  17, false, "",                    PictureId::PlainAxis,     windowFont,    Fixed, Clear,  Line,    -1, nullptr},
    {"Image2",      Image,    136, 400, 601,  17, false, "",                    PictureId::RightPartRed,  windowFont,    Fixed, Clear,  Line,    -1, nullptr},
    {"Image3",      Image,    136, 416, 601,  17, false, "",                    PictureId::LeftPartRed,   windowFont,    Fixed, Clear,  Line,    -1, nullptr},
    {"Image4",      Image,    136, 192, 601,  17, true,  "",                    None,                     windowFont,    Fixed, Clear,  Line,    -1, nullptr,       nullptr, {}, ItsLook},
    {"Label2",      Label,    438, 184,   7,  26, false, "[",                   None,                     bracketFont,   Own,   Clear,  Line,    -1, nullptr, nullptr, bracketOpenRight, ItsLook},
    {"Label3",      Label,    436, 184,   7,  26, false, "]",                   None,                     bracketFont,   Own,   Clear,  Line,    -1, nullptr, nullptr, bracketOpenLeft, ItsLook},
    {"Label1",      Label,   tick, 176, 297,  49, true,  "",                    None,                     windowFont,    Fixed, Clear,  Line,    -1, "Label4Click", "partie droite de l'axe", keyD, Quiet, nullptr, 'D'},
    {"Label4",      Label,    136, 176, 305,  49, true,  "",                    None,                     windowFont,    Fixed, Clear,  Line,    -1, "Label4Click", "partie gauche de l'axe", keyG, Quiet, nullptr, 'G'},
    {"Label5",      Label,    432, 216,   5,  23, true,  "",                    None,                     valueFont,     Own,   Opaque, Line,    -1, nullptr, nullptr, boundaryValue},
    {"zero",        Label,    280, 187,  17,  49, false, zeroMarker,            None,                     windowFont,    Fixed, Clear,  Wrapped, -1, nullptr, nullptr, zeroSide, ItsLook},
    {"Image5",      Image,    680, 104,  25,  25, false, "",                    PictureId::Greater,       windowFont,    Fixed, Clear,  Line,    -1, nullptr,       nullptr, {}, Quiet, "proposition"},
    {"Image6",      Image,    680, 104,  25,  25, false, "",                    PictureId::Less,          windowFont,    Fixed, Clear,  Line,    -1, nullptr,       nullptr, {}, Quiet, "proposition"},
    {"Image7",      Image,    680, 104,  25,  25, false, "",                    PictureId::GreaterEqual,  windowFont,    Fixed, Clear,  Line,    -1, nullptr,       nullptr, {}, Quiet, "proposition"},
    {"Image8",      Image,    680, 104,  25,  25, false, "",                    PictureId::LessEqual,     windowFont,    Fixed, Clear,  Line,    -1, nullptr,       nullptr, {}, Quiet, "proposition"},
    {"Button1",     Button,   376, 264,  57,  25, false, "[",                   None,                     windowFont,    Fixed, Opaque, Line,     0, "Button1Click", nullptr, buttonOpenRight},
    {"Button2",     Button,   448, 264,  57,  25, false, "]",                   None,                     windowFont,    Fixed, Opaque, Line,     1, "Button1Click", nullptr, buttonOpenLeft},
    {"Button3",     Button,   368,  16, 153,  33, true,  "Nouvelle consigne",   None,                     windowFont,    Fixed, Opaque, Line,     2, "Button3Click"},
    {"Button4",     Button,   376, 312, 129,  33, false, "Démarrer",            None,                     windowFont,    Fixed, Opaque, Line,     3, "Button4Click"},
    {"aide",        CheckBox, 296, 480, 305,  25, true,  "Ne pas afficher les messages d'aide", None,     windowFont,    Fixed, Opaque, Line,     4, nullptr},
};

constexpr FormDesign form{
    .name = "Form1",
    .left = 95, .top = 10, .width = 853, .height = 584,
    .caption = "BAVELORIN",
    .colour = SystemColour::ButtonFace,
    .font = {"Comic Sans MS", 16, false},
    .icon = PictureId::WindowIcon,
    .onCreate = "FormCreate",
    .controls = controls,
};

} // namespace

const FormDesign &mainFormDescription()
{
    return form;
}
