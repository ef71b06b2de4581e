// CardTry: the customer card on the sample database, for trying its fields, keys and name popup by
// hand on a desktop with an input method. Not part of the test run.
// `CardTry` opens a new card; `CardTry 0312345678` opens it as for a call from a registered number.
#include "common/database/DBInfo.h"
#include "common/ui/ProgramEntry.h"
#include "dictionary/DicLibraries.h"
#include "registry/MeiboVw.h"
#include "tools/gallery/SampleProgram.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgramWindows();
    QTemporaryDir root;
    if (!OpenSampleProgram(root.path())) {
        std::fprintf(stderr, "CardTry: the sample database could not be opened\n");
        return 1;
    }
    // The dictionaries the program loads at start, for the card's lookups.
    LoadDictionaryLibraries();
    auto *card = new TMeiboView;
    if (argc > 1) {
        TRecvInfo call;
        call.Kind = 1;
        call.RecvDateTime = QDateTime::currentDateTime();
        call.Tel = QString::fromLocal8Bit(argv[1]);
        call.Registered = 1;
        card->SetRecvInfo(&call);
    } else {
        card->NewMeibo();
    }
    card->show();
    const int result = app.exec();
    delete MeiboView;
    UnloadDictionaryLibraries();
    delete DMQVDiner;
    return result;
}
