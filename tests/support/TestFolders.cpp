#include "support/TestFolders.h"

#include <QDir>
#include <QFileInfo>

TestFolders::TestFolders() : root(QDir::tempPath() + QStringLiteral("/qvdiner-test-XXXXXX"))
{
    QDir(root.path()).mkpath(QStringLiteral("settings"));
    QDir(root.path()).mkpath(QStringLiteral("data"));
}

QString TestFolders::settingsFolder() const
{
    return root.path() + QStringLiteral("/settings/");
}

QString TestFolders::dataFolder() const
{
    return root.path() + QStringLiteral("/data/");
}

QString TestFolders::file(const QString &relativePath) const
{
    const QString path = root.path() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QString TestProgramFolder()
{
    const QString fromEnv = qEnvironmentVariable("QVDINER_PROGRAM_FOLDER");
    return fromEnv.isEmpty() ? QStringLiteral(QVD_PROGRAM_FOLDER) : fromEnv;
}
