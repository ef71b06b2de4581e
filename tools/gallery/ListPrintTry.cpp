// ListPrintTry: the list-print dialog over the customer list of the sample database, with 120 more
// customers and a PDF-file printer, for trying the dialog and its preview by hand on a desktop
// without printers. Not part of the test run. The printout goes to list.pdf in the temporary folder.
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/ui/ProgramEntry.h"
#include "listprint/ListPrt.h"
#include "platform/PrintSystem.h"
#include "tools/gallery/SampleProgram.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgramWindows();
    QTemporaryDir root;
    if (!OpenSampleProgram(root.path())) {
        std::fprintf(stderr, "ListPrintTry: the sample database could not be opened\n");
        return 1;
    }
    {
        FbTransaction transaction(*DMQVDiner->Database);
        for (int n = 1; n <= 120; ++n) {
            DMQVDiner->SQLWork->setSql(
                QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji, Tdfkn, Adrs1) VALUES (%1, '0422%2', "
                               "'お客様%3', '東京都', '武蔵野市中町%3-%4')")
                    .arg(1000 + n)
                    .arg(n, 6, 10, QChar(u'0'))
                    .arg(n)
                    .arg(n % 7 + 1));
            DMQVDiner->SQLWork->execute();
        }
        transaction.commit();
    }
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), root.filePath(QStringLiteral("list.pdf"))}});
    // The menu window's place: the dialog is modal to it only, as in the program.
    QWidget menu;
    menu.setWindowTitle(QStringLiteral("ListPrintTry"));
    menu.resize(200, 60);
    menu.show();
    {
        TListPrint dialog(&menu);
        dialog.exec();
    }
    delete DMQVDiner;
    return 0;
}
