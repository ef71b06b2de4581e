/*
 * Splits a command line into a program and its arguments, resolves the working folder, and hands
 * everything to StartProgram, which waits unless noWait is set.
 */
#include "common/app/ExecProgram.h"

#include "platform/ProcessStart.h"

#include <QFileInfo>

quint32 ExecProgram(const QString &commandLine, const QString &workingFolder, bool noWait, int showCmd)
{
    QStringList tokens = SplitCommandLine(commandLine);
    // A command line that yields no tokens reports "program not found" without starting anything.
    if (tokens.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    const QString program = tokens.takeFirst();
    return ExecProgram(program, tokens, workingFolder, noWait, showCmd);
}

quint32 ExecProgram(const QString &program, const QStringList &arguments, const QString &workingFolder, bool noWait,
                    int /*showCmd*/)
{
    QString folder = workingFolder.trimmed();
    // "@" is resolved to the folder part of the program path: "tools/run" gives "tools", and a
    // bare program name gives ".".
    if (folder == QStringLiteral("@"))
        folder = QFileInfo(program).path();
    return StartProgram(program, arguments, folder, !noWait);
}
