// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the event loop right after a window's first frame. Qt paints a window
// and hands the painted backing store to the display in one go (on an expose
// or an update request); a zero timer queued from the first paint event of any
// widget of that window therefore runs once the frame is on the display.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class FirstFrame : public QObject {
public:
    // Watches every widget of `window`, or of any window when it is null.
    explicit FirstFrame(QWidget *window = nullptr) : window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (!window_ || widget->window() == window_) {
                seen_ = true;
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    QWidget *window_;
    bool seen_ = false;
};
