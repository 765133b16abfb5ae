// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A top-level window as the X server holds it, read with xwininfo: for the
// tests run under Xvfb, bare or under a window manager.

#include <QRect>
#include <QWidget>

#include <optional>

struct OnScreen {
    QRect outer;           // in the screen's pixels, the border included
    bool framed = false;   // held in a frame of the window manager
};

// The outermost window below the root that holds `window` (the window
// manager's frame, where there is one); nothing if xwininfo cannot tell.
std::optional<OnScreen> onScreen(WId window);
