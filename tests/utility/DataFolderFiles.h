// Files of a data folder in the utility's tests: placing one, and every file below a folder.
#pragma once

#include "support/FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <map>

inline void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path.toStdString();
}

// Every file below the folder with its bytes, by relative path.
inline std::map<QString, QByteArray> Snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFileBytes(path);
    }
    return files;
}
