// The designers' printable area on PDF-file printers (no CUPS queue assumed).
#include "designers/core/PrinterArea.h"

#include "common/ui/PrtInfo.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/PrintSystem.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Width and height are in tenths of a millimetre.
TPaperFormat AreaPaper(PaperKind kind, qint32 width, qint32 height, qint32 direction)
{
    TPaperFormat paper;
    paper.SetKind(kind);
    paper.SetWidth(TenthMm(width));
    paper.SetHeight(TenthMm(height));
    paper.SetDirection(direction);
    return paper;
}

class PrinterAreaTest : public ::testing::Test
{
protected:
    // Restores the real printers and clears the current printer's metrics, so the PDF printers set
    // up by a test do not reach later tests.
    ~PrinterAreaTest() override
    {
        PrintSystem::UseSystemPrinters();
        SetCurrentPrinter(PrinterMetrics{});
    }

    TestFolders folders;
};

TEST_F(PrinterAreaTest, WithoutAPrinterTheAreaIsTheWholePaper)
{
    // An empty PDF printer list leaves no printer at all.
    PrintSystem::UsePdfPrinters({});
    TDesignDocument document(DesignerKind::Address);
    document.Paper = AreaPaper(PaperPostcard, 1000, 1480, 0);
    document.PaperPixelWidth = 378;
    document.PaperPixelHeight = 559;
    TPrinterInfo info(folders.settingsFolder() + QStringLiteral("Layout.pi"));
    UpdatePrinterArea(document, &info);
    // With no printer, the printable rectangle is the whole paper in the document's own pixels,
    // whether a TPrinterInfo or nullptr is passed.
    EXPECT_EQ(document.PrintableRect, DesignRectangle({0, 0, 378, 559}));
    UpdatePrinterArea(document, nullptr);
    EXPECT_EQ(document.PrintableRect, DesignRectangle({0, 0, 378, 559}));
}

TEST_F(PrinterAreaTest, ThePrinterTakesTheDocumentsPaperAndGivesItsArea)
{
    // One PDF printer, whose output goes into the temporary folder.
    PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
    struct Case
    {
        const char *name;
        DesignerKind kind;
        TPaperFormat paper;
        int orientation;
    } cases[] = {
        {"postcard", DesignerKind::Address, AreaPaper(PaperPostcard, 1000, 1480, 0), 1},
        {"sideways envelope", DesignerKind::Address, AreaPaper(PaperEnvelope, 1200, 2350, 2), 2},
        {"sideways label", DesignerKind::Label, AreaPaper(PaperLabelSheet, 423, 864, 1), 2},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.Paper = c.paper;
        // With a 1 × 1 document, the expected rectangle can only come from the printer's page
        // size, not from the document.
        document.PaperPixelWidth = 1;
        document.PaperPixelHeight = 1;
        TPrinterInfo info(folders.settingsFolder() + QStringLiteral("Layout.pi"));
        UpdatePrinterArea(document, &info);
        // The print system's current settings show that UpdatePrinterArea passed the orientation
        // on to it.
        const PageSettings settings = PrintSystem::CurrentSettings();
        EXPECT_EQ(settings.Orientation, c.orientation) << c.name;
        EXPECT_EQ(info.GetOrientation(), c.orientation) << c.name;
        // The current printer's metrics take the printer info's horizontal dpi and mark the
        // printer as installed.
        EXPECT_EQ(CurrentPrinter().dpiX, info.DpiX) << c.name;
        EXPECT_TRUE(CurrentPrinter().installed) << c.name;
        // A PDF printer prints to the paper's edges: the area is the page in 96-dpi pixels.
        const QSize page = info.GetPageSize();
        EXPECT_EQ(document.PrintableRect, DesignRectangle({0, 0, page.width(), page.height()})) << c.name;
        if (c.kind == DesignerKind::Address && c.orientation == 1) {
            // The printer's postcard paper, within a pixel of the design's 378 × 559.
            EXPECT_NEAR(page.width(), 378, 1) << c.name;
            EXPECT_NEAR(page.height(), 559, 1) << c.name;
        }
    }
}

} // namespace
