// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window described as data: the window itself and its twenty
// controls in creation order, each with its starting properties. The window
// model (controls.h) and the real window (app/) are both built from it.

#include "pictures.h"

#include <span>

enum class ControlKind { Label, Image, Button, CheckBox };

// Character height in pixels, without the line's internal leading.
struct FontDesign {
    const char *family;   // nullptr: the window's own font
    int height;
    bool italic;
};

enum class Sizing { Own, Fixed };           // own: a label grows to fit its text
enum class Paint { Opaque, Transparent };   // transparent: nothing painted where there is no ink
enum class Wrap { OneLine, WordWrap };

// What a screen reader is told that the eye learns from a control's look or
// place: of a control's descriptions, the last whose fromLeft is not beyond
// the control's Left holds. UTF-8.
struct PlacedDescription {
    int fromLeft;
    const char *text;
};

// What a screen reader is told, unasked, when a control changes: nothing;
// its name (a text read with the pictures standing in it); or its
// description (what its look or place shows), each time that changes or the
// control comes into view.
enum class Announce { Nothing, Name, Description };

struct ControlDesign {
    const char *name;
    ControlKind kind;
    int left, top, width, height;
    bool visible;
    const char *text;        // caption at start, UTF-8
    PictureId picture;       // image content at start
    FontDesign font;
    Sizing sizing;
    Paint paint;
    Wrap wrap;
    int tabOrder;            // -1: not a tab stop
    const char *onClick;     // handler name, nullptr: none
    // For screen readers: the name of a control that shows neither text nor
    // picture (nullptr: its text, or its picture's name), and what its look
    // or place shows that no visible text says (none: what its picture shows).
    const char *accessibleName = nullptr;
    std::span<const PlacedDescription> accessibleDescription = {};
    Announce announce = Announce::Nothing;
    // A picture that stands in a label's line of text: that label's name;
    // a screen reader hears the picture's words there, in the text.
    const char *standsIn = nullptr;
    // A letter key that clicks the control as the mouse does (0: none).
    char key = 0;
};

enum class SystemColour { ButtonFace };

struct FormDesign {
    const char *name;
    int left, top, width, height;        // outer size, frame and title bar included
    const char *caption;
    SystemColour colour;
    FontDesign font;                       // inherited by the controls
    PictureId icon;
    const char *onCreate;
    std::span<const ControlDesign> controls;
};

const FormDesign &mainFormDescription();
