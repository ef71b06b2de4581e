// A fresh folder only the running user can enter (mode 0700), for files an outside library writes
// for us to read: nobody else can plant or swap them, as in a shared folder. Removed with the object.
#pragma once

#include <QString>

class PrivateFolder
{
public:
    // Made below the system's temporary folder; path() is empty when it could not be made.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool isValid() const { return !folder.isEmpty(); }
    // With a trailing separator.
    QString path() const { return folder; }

private:
    QString folder;
};
