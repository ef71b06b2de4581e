/*
 * Chooses the program's data folder: the machine-wide folder first, then the user's data folder,
 * taking the first that can be made and is writable. New folders are shared with the group below
 * the machine folder and private anywhere else.
 */
#include "platform/CommonDataFolder.h"

#include "platform/GroupFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The machine-wide first choice, shared by the users of the program's group.
QString MachineDataFolder()
{
    const QString override = qEnvironmentVariable(CommonDataOverrideVariable);
    return override.isEmpty() ? QStringLiteral("/var/lib") : override;
}

} // namespace

QString CommonDataFolder()
{
    return FirstWritableFolder(CommonDataCandidates());
}

QStringList CommonDataCandidates()
{
    return {MachineDataFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
}

bool CreateDataFolder(const QString &path)
{
    const QString machine = QDir::cleanPath(MachineDataFolder().trimmed());
    // The trailing '/' makes "/var/lib/qv" shared, while "/var/library" and "/var/lib" itself stay
    // private.
    const bool shared = QDir::cleanPath(path).startsWith(machine + u'/');
    return shared ? CreateGroupFolder(path) : CreatePrivateFolder(path);
}

QString FirstWritableFolder(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        // Blank candidates, such as an unknown data location, are skipped instead of being cleaned
        // into a path.
        if (candidate.trimmed().isEmpty())
            continue;
        const QString folder = QDir::cleanPath(candidate.trimmed());
        QDir().mkpath(folder);
        const QFileInfo info(folder);
        if (info.isDir() && info.isWritable())
            return folder;
    }
    return {};
}
