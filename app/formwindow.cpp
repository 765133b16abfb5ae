// SPDX-License-Identifier: GPL-3.0-or-later
#include "formwindow.h"

#include "accessibility.h"
#include "mirrors.h"
#include "pictureicon.h"
#include "qtcore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

QColor systemColour(SystemColour colour)
{
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case SystemColour::ButtonFace: return palette.color(QPalette::Button);
    }
    return palette.color(QPalette::Window);
}

// The outer place the description asks for, where it fits the screen's
// available area; otherwise moved, then shrunk, as little as it takes to fit.
QRect placeOnScreen(const QRect &asked, const QRect &available)
{
    if (available.isEmpty() || available.contains(asked))
        return asked;
    const QSize size = asked.size().boundedTo(available.size());
    const QPoint at(std::clamp(asked.x(), available.left(), available.right() + 1 - size.width()),
                    std::clamp(asked.y(), available.top(), available.bottom() + 1 - size.height()));
    return QRect(at, size);
}

} // namespace

FormWindow::FormWindow(TForm &form, QWidget *parent)
    : QWidget(parent), form_(form)
{
    // Before any widget is told to assistive technology.
    installAccessibility();
    const FormDesign &design = form.Design;
    setObjectName(toQString(form.Name));
    setWindowTitle(toQString(form.Caption));
    if (form.Icon != PictureId::None)
        setWindowIcon(pictureIcon(form.Icon));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, systemColour(design.colour));
    setPalette(palette);
    setFont(controlFont(design.font, design));
    setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setBackgroundRole(QPalette::Window);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_);

    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Window);

    // Creation order is stacking order: a later widget lies above an earlier
    // one. Buttons and the check box then go above every label and image.
    const auto changed = [self = QPointer<FormWindow>(this)] {
        if (self)
            self->updateExtent();
    };
    for (const auto &control : form.Controls())
        widgets_.emplace_back(control.get(), makeMirror(*control, design, client_, changed));
    for (const auto &[control, widget] : widgets_) {
        if (control->Kind() == ControlKind::Button || control->Kind() == ControlKind::CheckBox)
            widget->raise();
        widget->installEventFilter(this);
    }
    installEventFilter(this);

    std::vector<std::pair<int, QWidget *>> stops;
    for (const auto &[control, widget] : widgets_)
        if (control->Design.tabOrder >= 0)
            stops.emplace_back(control->Design.tabOrder, widget);
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[order, widget] : stops)
        tabStops_.push_back(widget);

    scroll_->setWidget(client_);
    updateExtent();
    narrator_ = std::make_unique<Narrator>(form, this, [this](const TControl &control) { return widgetOf(control); });

    // The focus starts on the first shown control in tab order.
    const std::vector<QWidget *> shown = shownTabStops();
    if (!shown.empty())
        shown.front()->setFocus(Qt::OtherFocusReason);

    // The outer size includes the frame, unknown until the window is shown:
    // the client size is corrected once it is known (see fitOuterSize).
    const QRect place = outerPlace();
    move(place.topLeft());
    resize(place.size());
}

FormWindow::~FormWindow() = default;

QWidget *FormWindow::widgetOf(const TControl &control) const
{
    for (const auto &[model, widget] : widgets_)
        if (model == &control)
            return widget;
    return nullptr;
}

// The client area scrolls once it is smaller than the extent of the visible
// controls; the controls themselves never move.
void FormWindow::updateExtent()
{
    QSize extent(0, 0);
    for (const auto &[control, widget] : widgets_) {
        if (widget->isHidden())
            continue;
        const QRect place = widget->geometry();
        extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    if (extent == extent_)
        return;
    extent_ = extent;
    // The scroll area keeps the client at least this big, and the bars follow.
    client_->setMinimumSize(extent);
}

bool FormWindow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        fitOuterSize();
        break;
    case QEvent::ChildAdded:
        // A box is made for the window, or opens over it: what changed
        // before is told first, before the box comes into view.
        if (auto *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType() && static_cast<QWidget *>(child)->isWindow())
            narrator_->tellNow();
        break;
    case QEvent::WindowBlocked:
        narrator_->tellNow();
        break;
    case QEvent::WindowActivate:
        // The hidden labels take their size once the window is in use.
        for (const auto &[control, widget] : widgets_)
            if (control->Kind() == ControlKind::Label)
                static_cast<LabelMirror *>(widget)->fitWaiting();
        break;
    default:
        break;
    }
    return done;
}

// The description's place and outer size, on a screen whose available area
// holds them; on a smaller one, where it fits (see placeOnScreen). The
// scroll bars then reach the controls out of view.
QRect FormWindow::outerPlace() const
{
    const FormDesign &design = form_.Design;
    const QRect asked(design.left, design.top, design.width, design.height);
    const QScreen *screen = isWindow() && windowHandle() ? windowHandle()->screen() : QGuiApplication::screenAt(asked.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return asked;
    // At a fractional scale (1.5) Qt rounds the screen's size in its own
    // pixels to the nearest one, which may be half a pixel more than the
    // screen holds: a window that reached that edge would lose its last
    // column or row of device pixels off the screen.
    QRect available = screen->availableGeometry();
    if (const qreal ratio = screen->devicePixelRatio(); ratio != std::floor(ratio))
        available.adjust(0, 0, -1, -1);
    return placeOnScreen(asked, available);
}

// Qt sizes a window's client area; the description gives the outer size.
// Once the window manager has told the frame's margins, the client is made
// that much smaller, once, and a window moved to fit the screen is moved
// again with its frame. With no window manager there is no frame and the
// client keeps the outer size.
void FormWindow::fitOuterSize()
{
    if (outerSizeFitted_ || !isVisible())
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer.size() == inner.size())
        return;
    outerSizeFitted_ = true;
    const FormDesign &design = form_.Design;
    const QRect place = outerPlace();
    resize(place.width() - (outer.width() - inner.width()), place.height() - (outer.height() - inner.height()));
    if (place != QRect(design.left, design.top, design.width, design.height))
        move(place.topLeft());
}

std::vector<QWidget *> FormWindow::shownTabStops() const
{
    std::vector<QWidget *> shown;
    for (QWidget *widget : tabStops_)
        if (!widget->isHidden() && widget->isEnabled())
            shown.push_back(widget);
    return shown;
}

// Tab, Shift+Tab and the arrow keys walk the shown controls in tab order,
// round and round. With no control focused, forward starts at the first,
// backward at the last.
bool FormWindow::focusNextPrevChild(bool next)
{
    QWidget *current = focusWidget();
    if (current && current != this && current->isHidden()) {
        // Qt asks for the next control when the focused one hides; none gets it.
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    const std::vector<QWidget *> shown = shownTabStops();
    if (shown.empty())
        return false;
    QWidget *target = next ? shown.front() : shown.back();
    const auto at = std::find(shown.begin(), shown.end(), current);
    if (at != shown.end()) {
        const auto count = std::ptrdiff_t(shown.size());
        const auto index = (at - shown.begin() + (next ? 1 : count - 1)) % count;
        target = shown[std::size_t(index)];
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scroll_->ensureWidgetVisible(target, 0, 0);
    return true;
}

// The window's keys, whichever of its controls has the focus, or none: the
// arrows walk the controls as Tab does (Right and Down forward, Left and Up
// back), and a letter may click a control. The buttons' own arrow handling,
// and the scroll area's, never see them.
bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return true;
    default:
        return clickByKey(key);
    }
}

// A letter key clicks the shown control that answers to it, as the mouse
// would, whichever control has the focus; either case, no other modifier.
// A held key clicks once.
bool FormWindow::clickByKey(const QKeyEvent *event)
{
    if (event->key() < Qt::Key_A || event->key() > Qt::Key_Z)
        return false;
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const char letter = char('A' + (event->key() - Qt::Key_A));
    for (const auto &[control, widget] : widgets_) {
        if (control->Design.key != letter)
            continue;
        if (!event->isAutoRepeat() && !blockedByModal(this))
            const_cast<TControl *>(control)->Click();
        return true;
    }
    return false;
}
