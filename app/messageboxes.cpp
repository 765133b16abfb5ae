// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messageboxes.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

namespace {

// Placed at the centre of its screen once it has sized itself to its text.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // The whole box is centred, its frame too where the frame is known.
        const QRect outer(QPoint(0, 0), frameGeometry().size());
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - outer.center());
    }
};

} // namespace

namespace {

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
    QString title = plainTitle;
    switch (kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        title = QStringLiteral("Warning");
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        title = QStringLiteral("Information");
        break;
    case MessageKind::Plain:
        break;
    }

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
    InstallMessageBoxes([plainTitle, owner = std::move(owner)](MessageKind kind, const QString &text) {
        showQtMessageBox(kind, text, plainTitle, owner ? owner() : nullptr);
    });
}
