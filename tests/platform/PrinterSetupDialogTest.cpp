// Qt's print dialog over the current printer, opened and answered without a change: the PDF file in
// effect and the page stay. Qt only takes a printer over when a CUPS queue is installed, so this
// runs where one is.
#include "platform/PrinterSetupDialog.h"
#include "platform/PrintSystem.h"
#include "support/TestFolders.h"

#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PrinterSetupDialog, AnsweredWithoutAChangeItKeepsThePdfFileAndThePage)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "no CUPS queue installed";
    struct Case
    {
        bool pdfFile;
        bool ok;
    };
    const Case cases[] = {{false, true}, {true, true}, {true, false}};
    TestFolders folders;
    const QString file = folders.rootPath() + QStringLiteral("/chosen.pdf");
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.pdfFile ? "PDF file" : "queue") << (c.ok ? ", OK" : ", cancel"));
        PrintSystem::UseSystemPrinters();
        ASSERT_TRUE(PrintSystem::SelectPrinter(-1));
        QPrinter &printer = PrintSystem::CurrentPrinter();
        printer.setPageSize(QPageSize(QSizeF(100, 148), QPageSize::Millimeter)); // a postcard
        if (c.pdfFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        }
        const PageSettings before = PrintSystem::CurrentSettings();

        const std::unique_ptr<QDialog> dialog(NewPrinterSetupDialog(nullptr));
        dialog->show();
        if (c.ok)
            dialog->accept();
        else
            dialog->reject();

        EXPECT_EQ(PrintSystem::CurrentPrinterName(), before.PrinterName);
        EXPECT_EQ(PrintSystem::CurrentPrinter().outputFileName(), c.pdfFile ? file : QString());
        const PageSettings after = PrintSystem::CurrentSettings();
        EXPECT_EQ(after.Paper, before.Paper);
        EXPECT_EQ(after.PaperWidth, before.PaperWidth);
        EXPECT_EQ(after.PaperLength, before.PaperLength);
        EXPECT_EQ(after.Orientation, before.Orientation);
    }
    PrintSystem::UseSystemPrinters();
}

} // namespace
