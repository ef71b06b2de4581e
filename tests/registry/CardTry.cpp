// The customer card on an empty database in a temporary folder, for trying its fields, keys and
// name popup by hand on a desktop with an input method. Not part of the test run.
#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/FontSubstitutes.h"
#include "registry/MeiboVw.h"
#include "shell/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QTemporaryDir root;
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));
    SettingsFolder = WithTrailingSeparator(root.path() + QStringLiteral("/settings"));
    QDir().mkpath(SettingsFolder);
    qputenv("QVDINER_REGISTRY_DIR", (root.path() + QStringLiteral("/registry")).toLocal8Bit());
    EmbeddedFirebird::Prepare(ProgramFolder);
    SetDataPath(root.path() + QStringLiteral("/data/"));
    DMQVDiner = new TDMQVDiner;
    if (!DMQVDiner->CreateComponents() || !DMQVDiner->OpenDatabase()) {
        std::fprintf(stderr, "CardTry: the database could not be opened\n");
        return 1;
    }
    auto *card = new TMeiboView;
    card->NewMeibo();
    card->show();
    const int result = app.exec();
    delete MeiboView;
    delete DMQVDiner;
    return result;
}
