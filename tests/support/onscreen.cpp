// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/onscreen.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Asks the xwininfo program where a window stands on an X11 screen. It climbs from parent to
// parent up to the window just below the root, then reads that one's place and size; having had to
// climb at all is what marks the window as framed.
std::optional<OnScreen> onScreen(WId window)
{
    auto xwininfo = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("xwininfo"), arguments);
        // Waits ten seconds at most. A program that cannot start leaves the output empty, so the
        // fields come out empty and the climb gives nullopt.
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    };
    auto field = [](const QString &text, const QString &name) {
        const QRegularExpressionMatch match
            = QRegularExpression(QRegularExpression::escape(name) + QStringLiteral(":\\s+(-?\\w+)")).match(text);
        return match.hasMatch() ? match.captured(1) : QString();
    };
    OnScreen seen;
    QString top = QStringLiteral("0x") + QString::number(window, 16);
    for (int depth = 0;; ++depth) {
        const QString tree = xwininfo({QStringLiteral("-children"), QStringLiteral("-id"), top});
        const QString root = field(tree, QStringLiteral("Root window id"));
        const QString parent = field(tree, QStringLiteral("Parent window id"));
        // The bound on depth ends a climb that never meets the root.
        if (root.isEmpty() || parent.isEmpty() || depth > 8)
            return std::nullopt;
        if (parent == root)
            break;
        top = parent;
        seen.framed = true;
    }
    const QString info = xwininfo({QStringLiteral("-id"), top});
    // The upper-left corner is the outer corner of the window's border.
    const int border = field(info, QStringLiteral("Border width")).toInt();
    // Width and Height leave the border out, so it is added for both sides: 100 with a border of 2
    // gives 104.
    seen.outer = QRect(field(info, QStringLiteral("Absolute upper-left X")).toInt(),
                       field(info, QStringLiteral("Absolute upper-left Y")).toInt(),
                       field(info, QStringLiteral("Width")).toInt() + 2 * border,
                       field(info, QStringLiteral("Height")).toInt() + 2 * border);
    return seen;
}
