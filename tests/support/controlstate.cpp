// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/controlstate.h"

#include "support/picturerules.h"
#include "support/shown.h"

#include "formwindow.h"
#include "mirrors.h"
#include "qtcore.h"
#include "jeu.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// Reads a control's state from the model or from its widget into one same structure, so that the
// two can be compared with ==. The kind decides each cast, and the model's reading goes through
// the caption and picture accessors. The two classes at the end work on the global Form1: one
// creates and deletes it, the other wraps its controls' click handlers, and so needs the form to
// exist first.
const Property<std::string> *captionOf(const TControl &control)
{
    switch (control.Kind()) {
    case ControlKind::Label: return &static_cast<const TLabel &>(control).Caption;
    case ControlKind::Button: return &static_cast<const TButton &>(control).Caption;
    case ControlKind::CheckBox: return &static_cast<const TCheckBox &>(control).Caption;
    case ControlKind::Image: break;
    }
    return nullptr;
}

const Property<PictureId> *pictureOf(const TControl &control)
{
    return control.Kind() == ControlKind::Image ? &static_cast<const TImage &>(control).Picture : nullptr;
}

QString ControlState::content() const
{
    return kind == ControlKind::Image ? pictureContent(drawnPicture(picture)) : caption;
}

ControlState modelState(const TControl &control)
{
    // Fields a kind does not have keep the same empty values here as in widgetState, so they never
    // make two states differ.
    ControlState state{control.Kind(), control.Visible, QPoint(control.Left, control.Top()), {}, false, {}};
    if (const Property<std::string> *caption = captionOf(control))
        state.caption = toQString(*caption);
    if (const Property<PictureId> *picture = pictureOf(control))
        state.picture = *picture;
    if (control.Kind() == ControlKind::CheckBox)
        state.checked = static_cast<const TCheckBox &>(control).Checked;
    return state;
}

ControlState widgetState(const TControl &control, const QWidget &widget)
{
    // isHidden(), not isVisible(): a child of a window not yet shown is invisible without being
    // hidden itself.
    ControlState state{control.Kind(), !widget.isHidden(), widget.pos(), {}, false, {}};
    switch (control.Kind()) {
    case ControlKind::Label:
        state.caption = qobject_cast<const QLabel *>(&widget)->text();
        break;
    case ControlKind::Button:
        state.caption = qobject_cast<const QPushButton *>(&widget)->text();
        break;
    case ControlKind::CheckBox:
        state.caption = qobject_cast<const QCheckBox *>(&widget)->text();
        state.checked = qobject_cast<const QCheckBox *>(&widget)->isChecked();
        break;
    case ControlKind::Image:
        state.picture = static_cast<const ImageMirror &>(widget).picture();
        break;
    }
    return state;
}

TControl *controlOf(const FormWindow &window, const QObject *object)
{
    // Without the test of object, nullptr would match a control that has no widget.
    for (const auto &control : window.form().Controls())
        if (object && window.widgetOf(*control) == object)
            return control.get();
    return nullptr;
}

ModelSession::ModelSession()
{
    // The exercise is global, so what an earlier test left there is wiped before the form is
    // created.
    ExerciseState = TExerciseState{};
    CreateForm(Form1);
}

ModelSession::~ModelSession()
{
    delete Form1;
    // ClickSpy's destructor tests this pointer to know whether the form is still there.
    Form1 = nullptr;
    ExerciseState = TExerciseState{};
}

ClickSpy::ClickSpy()
{
    for (const auto &each : Form1->Controls()) {
        TControl *control = each.get();
        // Saved even when empty, so that index i here stays the index of the control in
        // Controls().
        handlers_.push_back(control->OnClick);
        control->OnClick = [this, control, handler = control->OnClick](TObject *sender) {
            // Noted before the handler runs, since the handler may change the state that decided
            // the click.
            clicks.push_back({control, sender, BeforeClick::of(control)});
            if (handler)
                handler(sender);
        };
    }
}

ClickSpy::~ClickSpy()
{
    if (!Form1)
        return;
    for (std::size_t i = 0; i < handlers_.size(); ++i)
        Form1->Controls()[i]->OnClick = handlers_[i];
}
