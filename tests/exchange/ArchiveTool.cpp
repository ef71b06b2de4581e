/*
 * Runs the 7zz command-line tool in a child process to extract or list an archive, and returns its
 * printed output with Qt's error string appended, so a failing test can show both. Extraction goes
 * into a fresh folder below the work folder, which stays on disk; its files are then read into a
 * map from file name to bytes.
 */
#include "ArchiveTool.h"

#include "support/FileBytes.h"
#include "support/Waits.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString RunSevenZip(const QStringList &arguments, bool &ok)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("7zz"), arguments);
    // Success needs all four checks; a timeout at either wait leaves ok false.
    ok = tool.waitForStarted(PatientWaitMs) && tool.waitForFinished(PatientWaitMs) &&
         tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromUtf8(tool.readAll()) + tool.errorString();
}

} // namespace

ExtractedArchive ExtractArchive(const QString &archive, const QString &password, const QString &workFolder)
{
    ExtractedArchive result;
    QTemporaryDir target(workFolder + QStringLiteral("/extract-XXXXXX"));
    // Without this the folder would be deleted when target goes out of scope, before its contents
    // are read.
    target.setAutoRemove(false);
    // -p: the password; -y: no questions, so a wrong password fails instead of asking.
    result.output = RunSevenZip({QStringLiteral("x"), QStringLiteral("-p") + password,
                                 QStringLiteral("-o") + target.path(), QStringLiteral("-y"), archive},
                                result.ok);
    const QDir folder(target.path());
    // Only the folder's own files, hidden ones included, are read; subfolders are not entered.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        result.files.insert(name, ReadFileBytes(folder.filePath(name)));
    return result;
}

QString ArchiveListing(const QString &archive)
{
    bool ok = false;
    // The listing is returned whether or not the tool succeeded; its output carries the failure
    // text.
    return RunSevenZip({QStringLiteral("l"), QStringLiteral("-slt"), archive}, ok);
}
