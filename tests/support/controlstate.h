// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control's state read kind by kind, in the model and on its widget,
// written once; the window model as the program creates it, for the tests
// of the model alone; and every click a control takes, noted.

#include "support/rules.h"

#include "controls.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

class FormWindow;
class QObject;
class QWidget;

// The caption of a label, a button or a check box; nullptr for an image.
const Property<std::string> *captionOf(const TControl &control);
// The picture of an image; nullptr for any other kind.
const Property<PictureId> *pictureOf(const TControl &control);

// What a control shows: everything the program changes as it runs.
struct ControlState {
    ControlKind kind = ControlKind::Label;
    bool visible = false;
    QPoint place;      // Left and Top, in the window's client
    QString caption;   // a label's, button's or check box's text
    bool checked = false;
    PictureId picture = PictureId::None;   // an image's
    bool operator==(const ControlState &) const = default;
    // In the words of the table of controls: the caption, or what the
    // picture shows (pictureContent).
    QString content() const;
};

ControlState modelState(const TControl &control);
// The same read off the control's widget.
ControlState widgetState(const TControl &control, const QWidget &widget);

// The control whose widget an object is, or nullptr.
TControl *controlOf(const FormWindow &window, const QObject *object);

// Form1 as the program creates it, with no window, and a fresh exercise,
// while it lives.
class ModelSession {
public:
    ModelSession();
    ~ModelSession();
    ModelSession(const ModelSession &) = delete;
    ModelSession &operator=(const ModelSession &) = delete;
};

// While it lives, every control of Form1 notes each click it takes,
// handler or none, with what decided it just before; then does as it did.
class ClickSpy {
public:
    ClickSpy();
    ~ClickSpy();
    ClickSpy(const ClickSpy &) = delete;
    ClickSpy &operator=(const ClickSpy &) = delete;

    struct Click {
        TControl *control;
        const TObject *sender;
        BeforeClick before;
    };
    std::vector<Click> clicks;

private:
    std::vector<TNotifyEvent> handlers_;   // the controls' own, in creation order
};
