// CardTry: the customer card on the sample database, for trying its fields, keys and name popup by
// hand on a desktop with an input method. Not part of the test run.
#include "common/database/DBInfo.h"
#include "platform/FontSubstitutes.h"
#include "registry/MeiboVw.h"
#include "shell/ProgramWindows.h"
#include "tools/gallery/SampleProgram.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QTemporaryDir root;
    if (!OpenSampleProgram(root.path())) {
        std::fprintf(stderr, "CardTry: the sample database could not be opened\n");
        return 1;
    }
    (new TMeiboView)->NewMeibo();
    MeiboView->show();
    const int result = app.exec();
    delete MeiboView;
    delete DMQVDiner;
    return result;
}
