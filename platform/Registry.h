// Our stand-in for the Windows registry: a small key store in INI files, one file per root, whose
// sections are named like the Windows keys ("SOFTWARE\Maker\Product\1.0") and whose keys are the
// values of a key. The program only reads it; the machine-wide file belongs to the administrator.
#pragma once

#include <QString>
#include <QStringList>

enum class RegistryRoot {
    LocalMachine, // HKEY_LOCAL_MACHINE: /etc/qvdiner/machine.ini
    CurrentUser,  // HKEY_CURRENT_USER: <user config folder>/qvdiner/user.ini
};

// The file that holds a root's keys. QVDINER_REGISTRY_DIR, when set, names one folder that holds
// both files instead, so tests can give the program a registry of their own.
QString RegistryStoreFile(RegistryRoot root);

// Whether the root's store can be read: true when its file is readable or does not exist (a store
// without keys); false when something stands at its place that this user cannot read.
bool RegistryStoreReadable(RegistryRoot root);

// One key opened for reading, as the callers open a key read-only and then read named values.
class RegistryKey
{
public:
    // False when neither the key nor any key below it exists; the key then reads nothing.
    bool OpenReadOnly(RegistryRoot root, const QString &keyPath);

    bool IsOpen() const { return !storeFile.isEmpty(); }
    bool ValueExists(const QString &name) const;
    // The value's text; empty when the key is not open or has no such value.
    QString ReadString(const QString &name) const;
    // The names of the keys directly below this one, each once, in the store's order.
    QStringList GetKeyNames() const;
    bool HasSubKeys() const { return !GetKeyNames().isEmpty(); }

private:
    QString storeFile;
    QString section;
};
