/*
 * Splits command lines, turns a program name into a file to run, and starts that file either
 * detached or waited on. StartProgram calls ResolveProgram first, then refuses a folder or a file
 * without execute permission before any process is created. A waited start runs a local event loop
 * until the child ends, so the caller's window keeps handling events meanwhile.
 */
#include "platform/ProcessStart.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QStringList SplitCommandLine(const QString &commandLine)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool inToken = false;
    for (const QChar c : commandLine) {
        // A quote also marks a token as begun, so a pair of empty quotes gives an empty argument:
        // a "" b gives a, an empty one, and b.
        if (c == u'"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inToken)
                parts.append(current);
            current.clear();
            inToken = false;
        } else {
            current.append(c);
            inToken = true;
        }
    }
    // The last token has no blank after it to close it.
    if (inToken)
        parts.append(current);
    return parts;
}

QString ResolveProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    // Only a name without a slash is searched in PATH; ./tool contains one and is checked against
    // the current folder instead.
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    if (QFileInfo::exists(program))
        return program;
    if (program.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        const QString bare = program.chopped(4);
        if (QFileInfo::exists(bare))
            return bare;
    }
    return {};
}

quint32 StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder, bool wait)
{
    const QString file = ResolveProgram(program);
    if (file.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    const QFileInfo info(file);
    if (info.isDir() || !info.isExecutable())
        return ERROR_ACCESS_DENIED;
    // Absolute, so that a name relative to this program's current folder still finds the program
    // once the child has moved to its working folder.
    const QString absolute = info.absoluteFilePath();
    const QFileInfo folderInfo(workingFolder);
    // An empty folder makes QProcess start the child in this program's current folder.
    const QString folder = folderInfo.isDir() ? folderInfo.absoluteFilePath() : QString();

    if (!wait)
        return QProcess::startDetached(absolute, arguments, folder) ? 0u : quint32(ERROR_BAD_EXE_FORMAT);

    QProcess process;
    process.setProgram(absolute);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        return quint32(ERROR_BAD_EXE_FORMAT);
    // The child may already have ended inside waitForStarted, with finished already emitted, so
    // the loop would then never be quit.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // A crash or signal death gives no meaningful exit code.
    if (process.exitStatus() != QProcess::NormalExit)
        return KilledProcessExitCode;
    return static_cast<quint32>(process.exitCode());
}
