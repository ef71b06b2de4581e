// Registry keys read from the file-backed store; key and value names match case-insensitively.
#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Key paths are written with backslashes as on Windows; surplus separators mean nothing.
QString NormalizedKeyPath(const QString &keyPath)
{
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\');
}

} // namespace

QString RegistryStoreFile(RegistryRoot root)
{
    const QString fileName =
        root == RegistryRoot::LocalMachine ? QStringLiteral("machine.ini") : QStringLiteral("user.ini");
    const QString override = qEnvironmentVariable("QVDINER_REGISTRY_DIR");
    if (!override.isEmpty())
        return QDir(override).filePath(fileName);
    if (root == RegistryRoot::LocalMachine)
        return QStringLiteral("/etc/qvdiner/") + fileName;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("qvdiner/") + fileName);
}

bool RegistryStoreReadable(RegistryRoot root)
{
    const QString file = RegistryStoreFile(root);
    struct stat status
    {};
    // Only a path that names nothing means "no store"; a folder on the way this user may not
    // enter hides a file that may well exist.
    if (::lstat(QFile::encodeName(file).constData(), &status) != 0)
        return errno == ENOENT;
    QFile store(file);
    return store.open(QIODevice::ReadOnly);
}

bool RegistryKey::OpenReadOnly(RegistryRoot root, const QString &keyPath)
{
    storeFile.clear();
    section.clear();
    const QString path = NormalizedKeyPath(keyPath);
    if (path.isEmpty())
        return false;
    const QString file = RegistryStoreFile(root);
    const IniFile store(file);
    bool exists = store.SectionExists(path);
    // A key that only has subkeys exists as well.
    const QString below = path + u'\\';
    const QStringList sections = store.ReadSections();
    for (qsizetype i = 0; !exists && i < sections.size(); ++i)
        exists = sections[i].startsWith(below, Qt::CaseInsensitive);
    if (!exists)
        return false;
    storeFile = file;
    section = path;
    return true;
}

bool RegistryKey::ValueExists(const QString &name) const
{
    return IsOpen() && IniFile(storeFile).ValueExists(section, name);
}

QString RegistryKey::ReadString(const QString &name) const
{
    if (!IsOpen())
        return {};
    return IniFile(storeFile).ReadString(section, name, QString());
}

QStringList RegistryKey::GetKeyNames() const
{
    QStringList names;
    if (!IsOpen())
        return names;
    const QString below = section + u'\\';
    for (const QString &name : IniFile(storeFile).ReadSections()) {
        if (!name.startsWith(below, Qt::CaseInsensitive))
            continue;
        // A deeper key names its parent below this key as well.
        const QString child = NormalizedKeyPath(name.mid(below.size())).section(u'\\', 0, 0);
        if (child.isEmpty())
            continue;
        bool known = false;
        for (const QString &seen : std::as_const(names))
            known = known || seen.compare(child, Qt::CaseInsensitive) == 0;
        if (!known)
            names << child;
    }
    return names;
}
