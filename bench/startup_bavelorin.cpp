// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, exactly as main() in app/BAVELORIN.cpp runs it,
// ending right after the main window's first frame is on the display.
// With --stay it does not end: the window is left alone (idle measurement).

#include "application.h"
#include "firstframe.h"

#include <cstring>

int main(int argc, char *argv[])
{
    const bool stay = argc > 1 && std::strcmp(argv[argc - 1], "--stay") == 0;
    Application application(argc, argv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    std::unique_ptr<FirstFrame> firstFrame;
    if (!stay)
        firstFrame = std::make_unique<FirstFrame>(application.MainWindow());
    return application.Run();
}
