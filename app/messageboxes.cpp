// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxes.h"

#include "qtcore.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

// Placed at the centre of its screen once it has sized itself to its text,
// its frame included, and again whenever the window system reports that it
// moved or changed size. Deaf to the repeats of a held key.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent *event) override
    {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::Show) {
            if (QWindow *window = windowHandle(); window && !watched_) {
                window->installEventFilter(this);
                watched_ = true;
            }
            centre();
        }
        return done;
    }

    // A window manager puts its frame round the box before the box is first
    // exposed, but Qt may have read the frame before that, and reads it
    // again only with the next report of the box's place or size: the box is
    // nudged by a pixel then. Each report is followed, once the box has
    // taken it, by centring again with the frame as Qt then knows it.
    //
    // A held key repeats: only its first press is for the box. The window
    // hands the repeats on to the focused button no more, so that a key held
    // to press a button, or to close one box, closes no box opened after it
    // went down.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == windowHandle()) {
            switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
                    return true;
                break;
            case QEvent::Expose:
                if (!nudged_ && windowHandle()->isExposed()) {
                    nudged_ = true;
                    setGeometry(geometry().translated(0, 1));
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                QMetaObject::invokeMethod(this, &CentredMessageBox::centre, Qt::QueuedConnection);
                break;
            default:
                break;
            }
        }
        return QMessageBox::eventFilter(object, event);
    }

private:
    // A window manager that keeps the box elsewhere is asked a few times only.
    void centre()
    {
        const QScreen *screen = this->screen();
        const QWindow *window = windowHandle();
        if (!screen || !window || !isVisible() || moves_ >= 8)
            return;
        const QRect inner = geometry();
        const QMargins frame = window->frameMargins();
        const QSize outer = inner.marginsAdded(frame).size();
        const QPoint place = screen->availableGeometry().center() - QRect(QPoint(0, 0), outer).center()
                           + QPoint(frame.left(), frame.top());
        if (place == inner.topLeft())
            return;
        ++moves_;
        setGeometry(QRect(place, inner.size()));
    }

    bool watched_ = false;
    bool nudged_ = false;
    int moves_ = 0;
};

// Qt's box asks its style for the OK button's icon anew, and Qt keeps the
// pixmaps of every icon it draws in its pixmap cache under that icon's own
// key: box after box, copies of one picture would pile up there. Every box
// shows the one icon its style gave first, kept with the style.
void shareButtonIcon(QAbstractButton *button)
{
    if (button->icon().isNull())
        return;
    QStyle *style = button->style();
    static const char kept[] = "bavelorinOkIcon";
    const QVariant first = style->property(kept);
    if (first.isValid())
        button->setIcon(first.value<QIcon>());
    else
        style->setProperty(kept, button->icon());
}

} // namespace

void showQtMessageBox(MessageKind kind, const QString &text, const QString &plainTitle, QWidget *owner)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Plain:
        break;
    }
    const QString title = toQString(MessageCaption(kind, toUtf8(plainTitle)));

    // Qt wraps a long text at no more than half the screen's width.
    CentredMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    shareButtonIcon(ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // The window the box belonged to gets the keyboard back, as it had it.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

void InstallQtMessageBoxes(const QString &plainTitle, std::function<QWidget *()> owner)
{
    InstallMessageBoxes([plainTitle, owner = std::move(owner)](MessageKind kind, const std::string &text) {
        showQtMessageBox(kind, toQString(text), plainTitle, owner ? owner() : nullptr);
    });
}
