// The dictionary installer's last step: writes the install file QVDiner.hdi into the settings folder
// when it is missing, naming the dictionary folder in slot 0, so that the program finds the
// dictionaries installed on the disk. An existing file is left as it is.
// Usage: DicInstall <dictionary folder> [settings folder]
// Without a settings folder it takes the one the program uses.
#include "common/app/FolderTools.h"
#include "dictionary/HdiInfo.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// The program's settings folder as the start-up determines it: the common data folder with the
// maker's and the program's names below it, else the program folder.
QString SettingsFolderSeam(const QString &programFolder)
{
    QString folder = GetCommonDataFolder();
    if (!folder.isEmpty()) {
        folder += QStringLiteral("Kelvo");
        if (CreateSharedFolder(folder)) {
            folder += QStringLiteral("/QVDiner/");
            if (QFileInfo(folder).isDir() || QDir().mkdir(folder))
                return folder;
        }
    }
    return programFolder;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: DicInstall <dictionary folder> [settings folder]\n");
        return 2;
    }
    QString dicFolder = QDir(args[1]).absolutePath();
    if (!dicFolder.endsWith(u'/'))
        dicFolder += u'/';
    QDir programFolder(dicFolder);
    programFolder.cdUp();
    QString settingsFolder = args.size() == 3 ? args[2] : SettingsFolderSeam(programFolder.path() + u'/');
    if (!settingsFolder.endsWith(u'/'))
        settingsFolder += u'/';
    const QString path = settingsFolder + QStringLiteral("QVDiner.hdi");
    if (QFileInfo::exists(path))
        return 0;
    bool ok = true;
    const QByteArray folder = Cp932::FromUnicode(dicFolder, &ok);
    if (!ok) {
        std::fprintf(stderr, "DicInstall: %s cannot be written in code page 932\n", qPrintable(dicFolder));
        return 1;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(settingsFolder) || !file.open(QIODevice::WriteOnly) ||
        file.write(BuildHdiFile("QVDiner", {{0, "QVDiner Dic", folder}})) < 0 || !file.commit()) {
        std::fprintf(stderr, "DicInstall: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
