// FbInit: sets up the embedded engine of the program folder it stands in, for a program folder
// installed, moved or copied to another path. It points Fb/firebird.conf at this folder and makes
// the engine's lock folder of the user who runs it, then says what it did.
#include "platform/EmbeddedFirebird.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QString error;
    if (!EmbeddedFirebird::WriteConfiguration(programFolder, &error)) {
        std::fprintf(stderr, "FbInit: データベースの設定ファイルが書き込めませんでした  \n%s\n", qUtf8Printable(error));
        return 1;
    }
    const QString lockFolder = EmbeddedFirebird::LockFolder(&error);
    if (lockFolder.isEmpty()) {
        std::fprintf(stderr, "FbInit: データベースのロックフォルダーが作成できませんでした  \n%s\n",
                     qUtf8Printable(error));
        return 1;
    }
    std::printf("FbInit: データベースの設定ファイルを書き込みました  \n%s\nロックフォルダー: %s\n",
                qUtf8Printable(QDir::toNativeSeparators(programFolder + QStringLiteral("/Fb/firebird.conf"))),
                qUtf8Printable(lockFolder));
    return 0;
}
