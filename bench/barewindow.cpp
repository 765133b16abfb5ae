// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt Widgets window, one QLabel in the default font,
// of the main window's size, ending right after its first frame is on the
// display, as startup_bavelorin does. With --stay it does not end.

#include "firstframe.h"

#include <QApplication>
#include <QLabel>

#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    const bool stay = argc > 1 && std::strcmp(argv[argc - 1], "--stay") == 0;
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Nouvelle consigne"));
    label.resize(853, 584);
    std::unique_ptr<FirstFrame> firstFrame;
    if (!stay)
        firstFrame = std::make_unique<FirstFrame>(&label);
    label.show();
    return application.exec();
}
