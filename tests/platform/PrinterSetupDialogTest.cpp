// The printer setup. Qt's print dialog over the current printer, opened and answered without a
// change: the PDF file in effect and the page stay (Qt only takes a printer over when a CUPS queue
// is installed, so that runs where one is). A chosen printer that is gone: what the setup opens on
// and what a cancel leaves.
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

// The chosen printer removed (as a queue is) before the setup opens: the setup opens over the
// default printer, or none when none is left, never over the printer that is gone; OK keeps what it
// chose, a cancel leaves the removed printer current, for the caller to report it gone.
TEST(PrinterSetupDialog, ItOpensOverAnInstalledPrinterAndACancelLeavesTheRemovedChoice)
{
    struct Case
    {
        bool otherLeft;
        bool ok;
        const char *openedOn;
        const char *after;
    };
    const Case cases[] = {
        {true, false, "Front", "Back"},
        {true, true, "Front", "Front"},
        {false, false, nullptr, "Back"},
    };
    TestFolders folders;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.otherLeft ? "another left" : "none left") << (c.ok ? ", OK" : ", cancel"));
        PrintSystem::UsePdfPrinters({{QStringLiteral("Front"), folders.rootPath() + QStringLiteral("/front.pdf")},
                                     {QStringLiteral("Back"), folders.rootPath() + QStringLiteral("/back.pdf")}});
        ASSERT_TRUE(PrintSystem::SelectPrinter(1));
        PrintSystem::RemovePdfPrinter(QStringLiteral("Back"));
        if (!c.otherLeft)
            PrintSystem::RemovePdfPrinter(QStringLiteral("Front"));
        QString openedOn;
        SetPrinterSetupResponder([&](QPoint) {
            openedOn = PrintSystem::CurrentPrinterName();
            return c.ok;
        });

        EXPECT_EQ(ShowPrinterSetupDialog(nullptr, {}), c.ok);
        SetPrinterSetupResponder(nullptr);
        if (c.otherLeft)
            EXPECT_EQ(openedOn, QString::fromUtf8(c.openedOn));
        else
            EXPECT_NE(openedOn, QStringLiteral("Back"));
        EXPECT_EQ(PrintSystem::CurrentPrinterName(), QString::fromUtf8(c.after));
    }
    PrintSystem::UseSystemPrinters();
}

} // namespace
