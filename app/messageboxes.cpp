// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messageboxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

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
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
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
