// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "formwindow.h"
#include "mirrors.h"
#include "qtcore.h"
#include "screenreadertext.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

bool blockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && widget && modal != widget->window();
}

namespace {

// The object that speaks for the window: an empty, unseen widget whose name
// is the last thing told. Orca speaks an object of the notification role,
// with its name, each time it comes into view, wherever the focus is.
class Voice : public QWidget {
public:
    explicit Voice(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("voice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

// A plain top-level window is a frame to assistive technology, as the
// desktop's other programs' main windows are.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}
};

class VoiceAccessible : public QAccessibleWidget {
public:
    explicit VoiceAccessible(QWidget *voice) : QAccessibleWidget(voice, QAccessible::Notification) {}
};

// An image is a graphic, unseen while it has no picture.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(QWidget *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (auto *image = dynamic_cast<const ImageMirror *>(widget()); image && image->picture() == PictureId::None)
            state.invisible = true;
        return state;
    }
};

// A label with a click handler is a button, which a screen reader can
// press, as a click of the mouse would: not while a modal box is open, and
// the caller is not kept waiting on the message box the click may open.
class ClickableLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickableLabelAccessible(Mirror<QLabel> *label)
        : QAccessibleWidget(label, QAccessible::Button), label_(label) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label_->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || blockedByModal(label_))
            return;
        // A box may have opened by the time the press comes round.
        QMetaObject::invokeMethod(
            label_,
            [label = label_] {
                if (label && !blockedByModal(label))
                    label->control().Click();
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<Mirror<QLabel>> label_;
};

// A button or the check box, as Qt's own interface tells them, except that
// its press or toggle does not reach it while a modal box is open. A press
// comes round as a click, as the mouse's would.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button), button_(button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button_->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button_->isCheckable();
        state.checked = button_->isChecked();
        state.pressed = button_->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button_->isEnabled())
            names << (button_->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!button_->isEnabled() || blockedByModal(button_)) {
            return;
        } else if (action == pressAction() && !button_->isCheckable()) {
            QMetaObject::invokeMethod(
                button_,
                [button = button_] {
                    if (button && !blockedByModal(button))
                        button->click();
                },
                Qt::QueuedConnection);
        } else if (action == toggleAction() && button_->isCheckable()) {
            button_->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAbstractButton> button_;
};

// The mirrors' own base classes are asked, not their kinds: an interface
// asked for while a mirror is being built is kept for its whole life.
QAccessibleInterface *windowAccessible(const QString &, QObject *object)
{
    if (auto *image = dynamic_cast<Mirror<QWidget> *>(object))
        return new ImageAccessible(image);
    if (auto *label = dynamic_cast<Mirror<QLabel> *>(object); label && label->control().OnClick)
        return new ClickableLabelAccessible(label);
    if (auto *button = dynamic_cast<Mirror<QPushButton> *>(object))
        return new ButtonAccessible(button);
    if (auto *box = dynamic_cast<Mirror<QCheckBox> *>(object))
        return new ButtonAccessible(box);
    if (auto *window = dynamic_cast<FormWindow *>(object))
        return new WindowAccessible(window);
    if (auto *voice = dynamic_cast<Voice *>(object))
        return new VoiceAccessible(voice);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Qt keeps one of each factory, and forgets them all with its
    // application object.
    QAccessible::installFactory(windowAccessible);
}

// Qt reads the accessibility bus's switch (IsEnabled, ScreenReaderEnabled)
// once, when it first finds the bus, and does not follow it: a screen
// reader started afterwards, which turns the switch on, would never hear
// the program. Qt's own variable makes it connect to the bus whenever the
// bus is there, at start or later, the switch on or off; a setting of the
// user's own is left as it is.
void keepAccessibilityOn()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

Narrator::Narrator(TForm &form, QWidget *window, std::function<QWidget *(const TControl &)> widgetOf)
    : form_(form), widgetOf_(std::move(widgetOf)), voice_(new Voice(window)), news_(form, KeyTelling::InDescription)
{
    for (const auto &control : form.Controls()) {
        speak(*control);
        // Watched after its mirror, which tells Qt first. The model
        // outlives the window and its narrator.
        control->Observe([this, alive = std::weak_ptr<int>(alive_)](TControl &changed, ControlProperty) {
            if (!alive.expired())
                this->changed(changed);
        });
    }
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive())
        news_.takeStock();
}

Narrator::~Narrator()
{
    QAccessible::removeActivationObserver(this);
}

void Narrator::accessibilityActiveChanged(bool active)
{
    if (active)
        news_.takeStock();
}

void Narrator::changed(const TControl &control)
{
    speak(control);
    // A picture standing in a label's line changes how the line reads.
    if (control.Design.standsIn)
        if (const TControl *label = form_.FindControl(control.Design.standsIn))
            speak(*label);
    if (!QAccessible::isActive())
        return;
    news_.look();
    if (!tellPosted_) {
        tellPosted_ = true;
        QMetaObject::invokeMethod(
            voice_,
            [this, alive = std::weak_ptr<int>(alive_)] {
                if (!alive.expired())
                    tellNow();
            },
            Qt::QueuedConnection);
    }
}

// The control's widget takes the name and description the core gives it.
void Narrator::speak(const TControl &control)
{
    const ReaderWords words = readerWords(form_, control, KeyTelling::InDescription);
    QWidget *widget = widgetOf_(control);
    const QString name = toQString(words.name);
    const QString description = toQString(words.description);
    // Qt tells assistive technology of every call, change or not.
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void Narrator::tellNow()
{
    tellPosted_ = false;
    const std::string told = news_.take();
    if (!told.empty())
        say(toQString(told));
}

// The voice comes into view again with its new name.
void Narrator::say(const QString &text)
{
    voice_->hide();
    voice_->setAccessibleName(text);
    voice_->show();
}
