// The designers' print job onto a 600-dpi PDF-file printer, read back word by word: merged records in
// their cells, copies of the whole set, and a job an object's print error ends; the preview page.
#include "designers/core/DesignerPrintJob.h"

#include "common/app/AppError.h"
#include "designers/core/LayoutTurn.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/MetafileEx.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/PrintSystem.h"
#include "support/FileBytes.h"
#include "support/PdfPages.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// The printer and the PDF read-back both use this resolution, so word boxes, sheet geometry and
// page sizes are all in the same 600-dpi pixels.
constexpr int JobDpi = 600;

// A text whose print fails, as a printer error half-way through a job would.
class FailingWord final : public TWordRect
{
public:
    // Throws instead of drawing, so the exception has to travel out of PrintDesign while a job is
    // under way, and the tests can check what the job leaves behind.
    void Print(QPainter &, int, int) override { throw EAppError(QStringLiteral("印刷エラー")); }
};

class DesignerPrintJobTest : public WindowTest
{
protected:
    // Set in the constructor, so the flag is already in place when WindowTest::SetUp runs.
    DesignerPrintJobTest() { withDatabase = false; }
    void SetUp() override
    {
        WindowTest::SetUp();
        // A single PDF-file printer named "PDF" that writes to the fixture's pdf path; index 0
        // selects it.
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
        PrintSystem::SelectPrinter(0);
        PrintSystem::CurrentPrinter().setResolution(JobDpi);
        // Object metrics are set to the same 600 dpi as the printer, so the layout is measured in
        // the pixels it prints in.
        SetCurrentPrinter(PrinterMetrics{true, JobDpi, JobDpi, 0, 0});
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order before the base teardown, so later tests see default
        // metrics and the system printers.
        SetCurrentPrinter(PrinterMetrics{});
        PrintSystem::UseSystemPrinters();
        WindowTest::TearDown();
    }

    // A one-line text at the design rectangle, on top of the drawing order.
    TWordRect *addWord(std::unique_ptr<TWordRect> word, const DesignRectangle &rect, const QString &text)
    {
        word->SetDesignRect(rect);
        word->SetLineCount(1);
        word->SetLine(0, text);
        word->Update(true);
        // The raw pointer is taken before the move empties the unique_ptr; document.Words then
        // owns the object, and the pointer stays valid while the document keeps it.
        TWordRect *placed = word.get();
        document.ZOrder.prepend(placed);
        document.Words.push_back(std::move(word));
        return placed;
    }

    // The merge: the record number into the name text; the restore after the job marked as -1.
    TDesignerPrintHooks mergeInto(TWordRect *name)
    {
        TDesignerPrintHooks hooks;
        // Each merge is logged in the order the job asks for it, and the name text becomes "R"
        // plus the record number. For example, record 101 gives "R101", which the PDF read-back
        // can then find.
        hooks.MergeRecord = [this, name](qint32 recordNo) {
            merged << recordNo;
            name->SetLine(0, QStringLiteral("R%1").arg(recordNo));
            name->Update(true);
        };
        // Logs -1, so a test can see that the restore ran after the merges and ran only once.
        hooks.RestoreRecords = [this] { merged << -1; };
        return hooks;
    }

    QString pdf = folders.file(QStringLiteral("out/job.pdf"));
    TDesignDocument document{DesignerKind::Label};
    QList<qint32> merged;
};

TSheetLayout JobSheet()
{
    // A4, 2 × 5 labels of 90 × 50 mm, margins 13 and 18.5 mm, gaps 4 and 5 mm.
    TSheetLayout s;
    // The sheet fits A4 in tenths of a millimetre. Across, 130 + 2×900 + 40 = 1970 ≤ 2100. Down,
    // 185 + 5×500 + 4×50 = 2885 ≤ 2970. That makes 10 cells.
    s.SheetWidth = TenthMm(2100);
    s.SheetHeight = TenthMm(2970);
    s.Columns = 2;
    s.Rows = 5;
    s.LeftMargin = TenthMm(130);
    s.TopMargin = TenthMm(185);
    s.HorizontalGap = TenthMm(40);
    s.VerticalGap = TenthMm(50);
    return s;
}

TEST_F(DesignerPrintJobTest, EveryMergedRecordLiesInItsCell)
{
    document.Paper.SetKind(PaperLabelSheet);
    document.Paper.SetWidth(TenthMm(900));
    document.Paper.SetHeight(TenthMm(500));
    document.Paper.SetSheetIndex(1);
    document.Sheet = JobSheet();
    TWordRect *name = addWord(std::make_unique<TWordRect>(), {20, 20, 300, 80}, {});
    TDesignerPrintSettings settings;
    // Three records with two labels each make six labels. Starting at cell 4, they fill cells 4 to
    // 9 of the 10, so they fit on one page.
    settings.DataList = {101, 102, 103};
    settings.LabelStart = 4;
    settings.LabelCount = 2;

    PrintDesign(document, settings, QStringLiteral("ラベル印刷"), mergeInto(name));

    const QList<QList<PdfWord>> pages = PdfWords(pdf, JobDpi);
    ASSERT_EQ(pages.size(), 1) << "six labels from cell 4 fit one sheet";
    // Geometry is at JobDpi, so cell rectangles compare directly with the word boxes read at the
    // same dpi.
    const TSheetGeometry sheet = SheetGeometry(document.Paper, document.Sheet, JobDpi, JobDpi);
    const QStringList expected{"R101", "R101", "R102", "R102", "R103", "R103"};
    ASSERT_EQ(WordTexts(pages[0]), expected);
    TSheetCell cell = StartCell(4, sheet);
    for (const PdfWord &word : pages[0]) {
        const QRect box(CellOrigin(cell, sheet), QSize(sheet.CellWidth, sheet.CellHeight));
        // Only the word's centre has to lie in the cell, so a glyph box that runs over the cell
        // edge still passes.
        EXPECT_TRUE(box.contains(word.box.center().toPoint()))
            << word.text.toStdString() << " in cell " << cell.Column << "," << cell.Row;
        AdvanceCell(cell, sheet);
    }
    EXPECT_EQ(merged, (QList<qint32>{101, 102, 103, -1})) << "the current record merged again at the end";
}

TEST_F(DesignerPrintJobTest, APrinterWithoutCopiesGetsTheWholeSetAgain)
{
    document.Paper.SetKind(PaperPostcard);
    document.Paper.SetWidth(TenthMm(1000));
    document.Paper.SetHeight(TenthMm(1480));
    TWordRect *name = addWord(std::make_unique<TWordRect>(), {40, 40, 300, 100}, {});
    // Asks for two copies. The expected pages show the whole set repeated (R1 R2 R3 R1 R2 R3), not
    // each page doubled.
    PrintSystem::CurrentPrinter().setCopyCount(2);
    TDesignerPrintSettings settings;
    settings.DataList = {1, 2, 3};
    settings.LabelStart = 1;
    settings.LabelCount = 1;

    PrintDesign(document, settings, QStringLiteral("宛名印刷"), mergeInto(name));

    QStringList texts;
    for (const QList<PdfWord> &page : PdfWords(pdf, JobDpi))
        texts << WordTexts(page).join(' ');
    EXPECT_EQ(texts, (QStringList{"R1", "R2", "R3", "R1", "R2", "R3"}));
    EXPECT_EQ(PrintSystem::CurrentPrinter().copyCount(), 2) << "the printer's copies set back";
}

TEST_F(DesignerPrintJobTest, AFailingPrintEndsTheJobAndKeepsTheFile)
{
    // Earlier bytes sit in the target, so the test can show that a failed job leaves them
    // unchanged.
    ASSERT_TRUE(WriteFileBytes(pdf, QByteArray("earlier output")));
    document.Paper.SetKind(PaperEnvelope);
    document.Paper.SetWidth(TenthMm(1200));
    document.Paper.SetHeight(TenthMm(2350));
    TWordRect *name = addWord(std::make_unique<TWordRect>(), {40, 40, 300, 100}, {});
    addWord(std::make_unique<FailingWord>(), {40, 200, 300, 260}, QStringLiteral("x"));
    QWidget other;
    // A shown widget gives the TurnLayout hook a window whose enabled state it can check mid-job.
    other.show();
    TDesignerPrintHooks hooks = mergeInto(name);
    int turns = 0;
    hooks.TurnLayout = [&] {
        ++turns;
        EXPECT_FALSE(other.isEnabled()) << "other windows disabled while printing";
    };
    TDesignerPrintSettings settings;
    settings.DataList = {7, 8};
    settings.LabelStart = 1;
    settings.LabelCount = 1;
    settings.Reverse = true;

    EXPECT_THROW(PrintDesign(document, settings, QStringLiteral("宛名印刷"), hooks), EAppError);

    EXPECT_EQ(turns, 2) << "the reversed layout turned back";
    // The failure on record 7 stops the job before record 8, but the restore still runs.
    EXPECT_EQ(merged, (QList<qint32>{7, -1}));
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(ReadFileBytes(pdf), QByteArray("earlier output"));
    // No hidden ".print-*" files may be left in the output folder after the failure.
    EXPECT_TRUE(QDir(folders.rootPath() + QStringLiteral("/out"))
                    .entryList({QStringLiteral(".print-*")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
}

// A printer removed (as a queue is) before the job begins, or while it runs: the job is reported as
// not printed, naming the printer, and nothing reaches its file.
TEST_F(DesignerPrintJobTest, AJobThePrinterDidNotTakeIsReportedAsNotPrinted)
{
    struct Case
    {
        bool duringJob;
        const char *message;
    };
    const Case cases[] = {
        {false, "プリンター「PDF」が見つかりません。\n印刷されませんでした。"},
        {true, "プリンター「PDF」が印刷を受け付けませんでした。\n印刷されませんでした。"},
    };
    document.Paper.SetKind(PaperPostcard);
    document.Paper.SetWidth(TenthMm(1000));
    document.Paper.SetHeight(TenthMm(1480));
    TWordRect *name = addWord(std::make_unique<TWordRect>(), {40, 40, 300, 100}, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.duringJob ? "during the job" : "before the job");
        // The printer list is reset on each pass, because the previous case removed "PDF".
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
        PrintSystem::SelectPrinter(0);
        TDesignerPrintHooks hooks = mergeInto(name);
        // The merge hook is replaced, so the printer disappears at the first merge, inside the
        // running job. Otherwise it is removed before PrintDesign is called.
        if (c.duringJob)
            hooks.MergeRecord = [](qint32) { PrintSystem::RemovePdfPrinter(QStringLiteral("PDF")); };
        else
            PrintSystem::RemovePdfPrinter(QStringLiteral("PDF"));
        TDesignerPrintSettings settings;
        settings.DataList = {1};
        settings.LabelStart = 1;
        settings.LabelCount = 1;

        // Stays empty when nothing is thrown, so the comparison below then fails.
        QString reported;
        try {
            PrintDesign(document, settings, QStringLiteral("宛名印刷"), hooks);
        } catch (const EAppError &error) {
            reported = error.message();
        }
        EXPECT_EQ(reported, QString::fromUtf8(c.message));
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(DesignerPrintJobTest, AReverseJobPrintsTurnedAndLeavesTheLayoutAsItWas)
{
    document.Paper.SetKind(PaperEnvelope);
    document.Paper.SetWidth(TenthMm(1200));
    document.Paper.SetHeight(TenthMm(2350));
    // These are the envelope's 120 × 235 mm at 96 dpi: 453.5 rounds to 454 and 888.2 rounds to
    // 888.
    document.PaperPixelWidth = 454;
    document.PaperPixelHeight = 888;
    const DesignRectangle place{40, 60, 240, 110};
    TWordRect *name = addWord(std::make_unique<TWordRect>(), place, {});
    // The printer's page matches the envelope, so the PDF page has the same size as the layout.
    PrintSystem::CurrentPrinter().setPageSize(QPageSize(QSizeF(120, 235), QPageSize::Millimeter));
    TDesignerPrintHooks hooks = mergeInto(name);
    // The turn happens through the hook, so the layout really is upside down while the reversed
    // job prints.
    hooks.TurnLayout = [this] { TurnDocument180(document); };
    TDesignerPrintSettings settings;
    settings.DataList = {5};
    settings.LabelStart = 1;
    settings.LabelCount = 1;
    // Where the text prints upright, and where it prints on the reversed job.
    auto printedCentre = [&](bool reverse) {
        settings.Reverse = reverse;
        PrintDesign(document, settings, QStringLiteral("宛名印刷"), hooks);
        const QList<QList<PdfWord>> pages = PdfWords(pdf, JobDpi);
        EXPECT_EQ(pages.size(), 1);
        // Returns (-1, -1) unless exactly one word came out, so the later checks fail instead of
        // indexing past the end.
        return pages.size() == 1 && pages[0].size() == 1 ? pages[0][0].box.center() : QPointF(-1, -1);
    };
    const QPointF upright = printedCentre(false);
    const QPointF turned = printedCentre(true);
    // Mirrored through the page's centre: what stood near the top left prints near the bottom right.
    const QSizeF page(454.0 * JobDpi / 96, 888.0 * JobDpi / 96);
    EXPECT_LT(upright.x(), page.width() / 2);
    EXPECT_NEAR(turned.x(), page.width() - upright.x(), 20);
    EXPECT_NEAR(turned.y(), page.height() - upright.y(), 20);
    EXPECT_EQ(name->GetDesignRect(), place) << "turned back after the job";
    EXPECT_FALSE(name->upsideDown());
}

TEST_F(DesignerPrintJobTest, PreviewPageDrawsTheLabelsOfItsRecords)
{
    document.Paper.SetKind(PaperLabelSheet);
    document.Paper.SetWidth(TenthMm(900));
    document.Paper.SetHeight(TenthMm(500));
    document.Paper.SetSheetIndex(1);
    document.Sheet = JobSheet();
    SetCurrentPrinter(PrinterMetrics{});
    TWordRect *name = addWord(std::make_unique<TWordRect>(), {20, 20, 300, 80}, {});
    TDesignerPrintSettings settings;
    settings.DataList = {1, 2, 3, 4, 5, 6, 7, 8};
    settings.LabelStart = 3;
    settings.LabelCount = 3;
    const TSheetGeometry sheet = SheetGeometry(document.Paper, document.Sheet, 96, 96);
    TMetafileEx page;

    // Page 1 is the second sheet. Page 0 skips cells 1 and 2 and holds eight labels:
    // 1,1,1,2,2,2,3,3. Page 1 therefore begins with the third copy of record 3, then three each of
    // 4 and 5, and one of 6, filling ten cells.
    RenderPreviewPage(page, {794, 1123}, document, settings, sheet, 1, mergeInto(name));

    EXPECT_EQ(merged, (QList<qint32>{3, 4, 5, 6})) << "page 1 begins inside the third record's copies";
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Draw(painter, image.rect());
    // The painter is ended before pixels are read, so all of the drawing is in the image.
    painter.end();
    // The first cell's outline is grey at its corner, and the label's text darkens its inside.
    const QPoint corner = CellOrigin({0, 0}, sheet);
    EXPECT_EQ(image.pixelColor(corner), QColor(128, 128, 128));
    bool inked = false;
    // Scans the word's design rectangle, offset from the cell's corner, and stops at the first
    // pixel darker than grey 100.
    for (int y = corner.y() + 20; y < corner.y() + 80 && !inked; ++y)
        for (int x = corner.x() + 20; x < corner.x() + 300 && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);
}

} // namespace
