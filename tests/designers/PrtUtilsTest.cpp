// Forcing the current printer's paper and reading it back, on PDF-file printers (no CUPS queue assumed).
#include "designers/core/PrtUtils.h"

#include "platform/PrintSystem.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class PrinterPaper : public ::testing::Test
{
protected:
    // Replaces the printer list with one PDF-file printer, Office, writing into the fixture's
    // folder; no paper list is given, so it carries the default list that later tests read back
    // through FindPrinter.
    PrinterPaper()
    {
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
    }
    // Switching back to the system printers keeps this PDF setup from leaking into later tests.
    ~PrinterPaper() override { PrintSystem::UseSystemPrinters(); }

    // Asks for the current printer on each call, so a check sees whatever SetPrinterPaper or a
    // re-created printer list last left.
    static QPageLayout layout() { return PrintSystem::CurrentPrinter().pageLayout(); }
    // The page size in tenths of a millimetre, the unit SetPrinterPaper takes, rounded to whole
    // tenths: a 100.1 × 148.1 mm page gives 1001 × 1481.
    static QSize tenths()
    {
        const QSizeF size = layout().pageSize().size(QPageSize::Millimeter);
        return QSize(qRound(size.width() * 10), qRound(size.height() * 10));
    }

    TestFolders folders;
};

TEST_F(PrinterPaper, ListedSizeOrCodeIsSetWithTheOrientation)
{
    // Arguments are a paper code, the orientation (2 landscape, 1 portrait, as the checks show)
    // and width and length in tenths of a millimetre; with code 0 the size picks the listed paper,
    // 2100 × 2970 giving the paper GetPrinterPaper later names A4.
    SetPrinterPaper(0, 2, 2100, 2970);
    EXPECT_EQ(layout().pageSize().windowsId(), 9);
    EXPECT_EQ(layout().orientation(), QPageLayout::Landscape);

    SetPrinterPaper(0, 1, 1000, 1480);
    EXPECT_EQ(layout().pageSize().windowsId(), 43);
    EXPECT_EQ(layout().orientation(), QPageLayout::Portrait);

    SetPrinterPaper(70, 1, 2100, 2970); // A6 by its code, whatever the size
    EXPECT_EQ(layout().pageSize().windowsId(), 70);
}

TEST_F(PrinterPaper, UnlistedSizeBecomesACustomPaperOfExactlyThatSize)
{
    // One tenth of a millimetre off the postcard size, so no listed paper is taken and a custom
    // paper of exactly 1001 × 1481 is set, still in landscape.
    SetPrinterPaper(0, 2, 1001, 1481);
    EXPECT_EQ(tenths(), QSize(1001, 1481));
    EXPECT_EQ(layout().orientation(), QPageLayout::Landscape);
    // The stored settings record the custom paper in the same tenths, and the reported name is the
    // one Qt gives a custom millimetre page of that size.
    const PageSettings settings = PrintSystem::CurrentSettings();
    EXPECT_EQ(settings.Paper, PageSettings::CustomPaper);
    EXPECT_EQ(settings.PaperWidth, 1001);
    EXPECT_EQ(settings.PaperLength, 1481);
    QString printer, paper;
    int orientation = 0;
    GetPrinterPaper(printer, paper, orientation);
    EXPECT_EQ(paper, QPageSize(QSizeF(100.1, 148.1), QPageSize::Millimeter).name());
}

TEST_F(PrinterPaper, RefusedCustomSizeFallsBackToTheFirstListedPaper)
{
    const QPageSize first = PrintSystem::FindPrinter(QStringLiteral("Office"))->papers.first();
    SetPrinterPaper(0, 1, 1000, 1480); // away from the first paper, so the fallback shows
    // A zero size and one far too wide are both refused as custom papers; each round returns to
    // the postcard so the fallback shows as a change, and the orientation still reaches the
    // fallback paper.
    for (const QSize size : {QSize(0, 0), QSize(200000, 1000)}) {
        SetPrinterPaper(0, 2, size.width(), size.height());
        EXPECT_EQ(layout().pageSize().windowsId(), first.windowsId()) << size.width();
        EXPECT_EQ(layout().orientation(), QPageLayout::Landscape);
        SetPrinterPaper(0, 1, 1000, 1480);
    }
}

TEST_F(PrinterPaper, GetPrinterPaperReportsNameListedPaperAndOrientation)
{
    SetPrinterPaper(0, 2, 2100, 2970);
    QString printer, paper;
    int orientation = 0;
    GetPrinterPaper(printer, paper, orientation);
    EXPECT_EQ(printer, QStringLiteral("Office"));
    EXPECT_EQ(paper, QPageSize(QPageSize::A4).name());
    EXPECT_EQ(orientation, 2);
}

// The box of the wizard names the paper the printer holds: a postcard on a printer that lists it by
// its name, on one that lists only A4 and A5 (as a CUPS queue may) by its size as a custom paper.
TEST_F(PrinterPaper, APostcardIsNamedWhetherThePrinterListsItOrTakesItAsACustomSize)
{
    const QString file = folders.rootPath() + QStringLiteral("/Office.pdf");
    const std::optional<PrinterDevice> office = PrintSystem::FindPrinter(QStringLiteral("Office"));
    ASSERT_TRUE(office);
    QString listed;
    for (const QPageSize &paper : office->papers)
        if (paper.windowsId() == 43)
            listed = paper.name();
    ASSERT_FALSE(listed.isEmpty());
    // An empty paper list keeps the default list, which holds the postcard; A4 and A5 alone force
    // the custom path, whose name is that of a 100 × 148 mm custom page.
    struct Case
    {
        const char *name;
        QList<QPageSize> papers;
        QString shown;
    } cases[] = {
        {"listed", {}, listed},
        {"custom",
         {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)},
         QPageSize(QSizeF(100, 148), QPageSize::Millimeter).name()},
    };
    for (const Case &c : cases) {
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), file, c.papers}});
        SetPrinterPaper(0, 1, 1000, 1480);
        EXPECT_EQ(tenths(), QSize(1000, 1480)) << c.name;
        QString printer, paper;
        int orientation = 0;
        GetPrinterPaper(printer, paper, orientation);
        EXPECT_EQ(printer, QStringLiteral("Office")) << c.name;
        EXPECT_EQ(paper, c.shown) << c.name;
        EXPECT_FALSE(paper.isEmpty()) << c.name;
    }
}

TEST_F(PrinterPaper, WithoutAnyPrinterNothingIsNamedAndNothingFails)
{
    // With an empty printer list there is no current printer: SetPrinterPaper must simply return,
    // and GetPrinterPaper leaves both names empty yet sets the orientation to portrait, 1, over
    // the caller's 0.
    PrintSystem::UsePdfPrinters({});
    SetPrinterPaper(0, 2, 2100, 2970);
    QString printer, paper;
    int orientation = 0;
    GetPrinterPaper(printer, paper, orientation);
    EXPECT_TRUE(printer.isEmpty());
    EXPECT_TRUE(paper.isEmpty());
    EXPECT_EQ(orientation, 1);
}

} // namespace
