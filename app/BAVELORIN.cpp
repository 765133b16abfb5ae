// SPDX-License-Identifier: GPL-3.0-or-later
// BAVELORIN: the pupil shows the solutions of an inequality on a number line.

#include "application.h"
#include "commandline.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A launcher may start the program with standard input, output or error
// closed. The next file or connection opened would take that number, and a
// warning meant for standard error would be written into it: into the X
// connection, which then waits forever for a reply. Each closed one is
// opened on /dev/null before anything else is opened.
void openClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself: those below it are open.
        open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    openClosedStandardDescriptors();
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    Application application(argc, argv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    return application.Run();
}
