// SPDX-License-Identifier: GPL-3.0-or-later
// BAVELORIN: the pupil shows the solutions of an inequality on a number line.

#include "app/application.h"

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    return application.Run();
}
