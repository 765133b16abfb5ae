// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/program.h"

#include <random>

int &InstalledProgram::argc()
{
    static int count = 1;
    return count;
}

char **InstalledProgram::argv()
{
    static char path[] = "/usr/games/BAVELORIN";
    static char *arguments[] = {path, nullptr};
    return arguments;
}

QString InstalledProgram::file()
{
    return QString::fromLatin1(argv()[0]);
}

quint64 setting(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

PupilWalk pupilWalk(const char *who, const char *lengthVariable, quint64 fallback)
{
    const PupilWalk walk{setting("PUPIL_SEED", std::random_device{}()), setting(lengthVariable, fallback)};
    qInfo("%s: seed %llu, %llu events (replay with PUPIL_SEED=%llu)", who, walk.seed, walk.events, walk.seed);
    return walk;
}

namespace {

QtMessageHandler printing = nullptr;
QStringList quiet;

void printUnlessQuiet(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        for (const QString &text : quiet)
            if (message.contains(text))
                return;
    printing(type, context, message);
}

} // namespace

QuietWarnings::QuietWarnings(QStringList texts)
{
    quiet = std::move(texts);
    printing = qInstallMessageHandler(printUnlessQuiet);
}

QuietWarnings::~QuietWarnings()
{
    qInstallMessageHandler(printing);
    quiet.clear();
}
