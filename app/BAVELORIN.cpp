// SPDX-License-Identifier: GPL-3.0-or-later
// BAVELORIN: the pupil shows the solutions of an inequality on a number line.

#include "app/application.h"
#include "app/commandline.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    Application application(argc, argv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    return application.Run();
}
