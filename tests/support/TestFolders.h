// Temporary settings, data and program folders for one test.
#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder tree that disappears with the object: settings/ and data/ exist at once.
class TestFolders
{
public:
    TestFolders();

    bool isValid() const { return root.isValid(); }
    QString rootPath() const { return root.path(); }
    QString settingsFolder() const; // with a trailing separator
    QString dataFolder() const;     // with a trailing separator
    // Path of a file below the root; its folders are created.
    QString file(const QString &relativePath) const;

private:
    QTemporaryDir root;
};

// The program folder of this build (build/bin), or QVDINER_PROGRAM_FOLDER when set.
QString TestProgramFolder();
