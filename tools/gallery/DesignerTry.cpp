// DesignerTry: the address designer (or with "label" or "card" the label designer) on the sample
// database and a PDF-file printer, run twice in a row on the same folders, for trying a first start,
// a new document, saving, closing and reopening from the recent list by hand on a desktop. Not part
// of the test run.
#include "common/database/DBInfo.h"
#include "common/ui/ProgramEntry.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "platform/PrintSystem.h"
#include "tools/gallery/SampleProgram.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgramWindows();
    QTemporaryDir root;
    if (!OpenSampleProgram(root.path())) {
        std::fprintf(stderr, "DesignerTry: the sample database could not be opened\n");
        return 1;
    }
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), root.filePath(QStringLiteral("print.pdf"))}});
    const char *kind = argc > 1 ? argv[1] : "layout";
    for (int run = 0; run < 2; ++run) {
        std::unique_ptr<TDesignerWindow> designer;
        if (std::strcmp(kind, "layout") == 0) {
            designer = std::make_unique<TLayoutForm>();
        } else {
            auto label = std::make_unique<TLabelForm>();
            label->SetCardMode(std::strcmp(kind, "card") == 0);
            designer = std::move(label);
        }
        designer->exec();
    }
    delete DMQVDiner;
    return 0;
}
