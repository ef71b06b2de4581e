/*
 * Checks how a paper index is bound to a design document. BindPaper reads the standard paper file
 * from the program's Common/Format folder, or a custom paper record. It fills in the paper, sheet,
 * pixel size, printable rectangle, writing direction, global font scale and background. Each test
 * gets a private program folder holding a standard file of five papers and two sheets, and
 * rewrites that file to vary its case. Barcode fit, the printer paper request and the printable
 * area are checked against papers set directly.
 */
#include "designers/model/PaperBinding.h"

#include "common/app/AppError.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/PaperFiles.h"
#include "drawing/model/BmpWriter.h"
#include "drawing/model/FontHeights.h"
#include "support/FileBytes.h"
#include "support/ProgramStateGuard.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Sizes are in tenths of a millimetre. A sheet index of 0 means no sheet, and 1 and above pick
// Sheets[index - 1], as the bindings below show.
TPaperFormat Paper(PaperKind kind, qint32 width, qint32 height, qint32 direction = 0, qint32 sheetIndex = 0)
{
    TPaperFormat paper;
    paper.SetKind(kind);
    paper.SetWidth(TenthMm(width));
    paper.SetHeight(TenthMm(height));
    paper.SetDirection(direction);
    paper.SetSheetIndex(sheetIndex);
    return paper;
}

TSheetLayout Sheet(qint32 width, qint32 height, int columns, int rows, qint32 left, qint32 top)
{
    TSheetLayout sheet;
    sheet.SheetWidth = TenthMm(width);
    sheet.SheetHeight = TenthMm(height);
    sheet.Columns = columns;
    sheet.Rows = rows;
    sheet.LeftMargin = TenthMm(left);
    sheet.TopMargin = TenthMm(top);
    return sheet;
}

// A program folder of its own, with the standard papers written into it.
class PaperBindingTest : public ::testing::Test
{
protected:
    // Runs before every test, so each starts from the same five papers and two sheets.
    PaperBindingTest()
    {
        TPaperFormat postcard = Paper(PaperPostcard, 1000, 1480);
        postcard.SetName(QStringLiteral("官製はがき"));
        standard.Papers = {
            postcard,
            Paper(PaperEnvelope, 1200, 2350, 2),
            Paper(PaperLabelSheet, 860, 420, 0, 1),
            Paper(PaperCardSheet, 910, 550, 1, 2),
            Paper(PaperLabelSheet, 500, 300, 0, 3), // a sheet the table lacks
        };
        standard.Sheets = {Sheet(2100, 2970, 2, 6, 140, 215), Sheet(2100, 2970, 2, 5, 145, 110)};
        writeStandard(standard.ToBytes());
    }
    // FontScaleLength is global, and 1480 is the value a postcard binding leaves.
    ~PaperBindingTest() override { FontScaleLength = 1480; }

    // A failed ASSERT here ends only this helper, not the test.
    void writeStandard(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), bytes)); }

    // Members are built in declaration order, so the folders exist before the path below is made
    // and before the guard points the program at them.
    TestFolders folders;
    // The program folder and its Common/Format folder exist.
    QString program = QFileInfo(folders.file(QStringLiteral("program/Common/Format/x"))).path();
    // The guard points the program folder here, so StandardPaperPath resolves inside the test's
    // folders.
    ProgramStateGuard guard{folders, folders.rootPath() + QStringLiteral("/program/")};
    TStandardPapers standard;
};

TEST_F(PaperBindingTest, AStandardPaperBringsItsSheetPixelsAndFontScale)
{
    TDesignDocument address(DesignerKind::Address);
    ASSERT_EQ(BindPaper(address, 0), TPaperBinding::Found);
    EXPECT_EQ(address.Paper.Name(), QStringLiteral("官製はがき"));
    EXPECT_EQ(address.Sheet, TSheetLayout());
    // 1000 × 1480 tenths of a millimetre come to 378 × 559 paper pixels, and the printable
    // rectangle covers all of them.
    EXPECT_EQ(address.PaperPixelWidth, 378);
    EXPECT_EQ(address.PaperPixelHeight, 559);
    EXPECT_EQ(address.PrintableRect, DesignRectangle({0, 0, 378, 559}));
    EXPECT_EQ(FontScaleLength, 1480);

    TDesignDocument label(DesignerKind::Label);
    ASSERT_EQ(BindPaper(label, 2), TPaperBinding::Found);
    EXPECT_EQ(label.Sheet, standard.Sheets[0]);
    // For the label designer the scale is one and a half times the longer side: 860 / 2 × 3 =
    // 1290.
    EXPECT_EQ(FontScaleLength, 860 / 2 * 3);
    EXPECT_TRUE(label.WritingDirection); // wider than high

    TDesignDocument card(DesignerKind::Card);
    ASSERT_EQ(BindPaper(card, 3), TPaperBinding::Found);
    EXPECT_TRUE(card.WritingDirection); // a card of direction 1
    // The file is rewritten between bindings, and the second binding reads the new paper, so each
    // binding reads the file again.
    standard.Papers[3] = Paper(PaperCardSheet, 550, 910, 0, 2);
    writeStandard(standard.ToBytes());
    ASSERT_EQ(BindPaper(card, 3), TPaperBinding::Found);
    EXPECT_FALSE(card.WritingDirection);
}

TEST_F(PaperBindingTest, MissingPapersAndFilesLeaveThePaperAlone)
{
    TDesignDocument document(DesignerKind::Address);
    ASSERT_EQ(BindPaper(document, 1), TPaperBinding::Found);
    const QByteArray kept = document.Paper.ToBytes();

    // The index is stored even when no paper is found, but the paper itself stays the one bound
    // before.
    EXPECT_EQ(BindPaper(document, 5), TPaperBinding::NotFound); // beyond the paper count
    EXPECT_EQ(document.PaperIndex, 5);
    // Paper 4 names sheet 3 while the file has only two sheets.
    EXPECT_EQ(BindPaper(document, 4), TPaperBinding::NotFound); // beyond the sheet count
    EXPECT_EQ(document.Paper.ToBytes(), kept);

    QByteArray foreign = standard.ToBytes();
    // Changing the first byte is enough to make the file foreign, which leaves the paper unchanged
    // but stores the index.
    foreign[0] = 'x';
    writeStandard(foreign);
    EXPECT_EQ(BindPaper(document, 0), TPaperBinding::ForeignStandardFile);
    EXPECT_EQ(document.PaperIndex, 0);
    EXPECT_EQ(document.Paper.ToBytes(), kept);

    ASSERT_TRUE(QFile::remove(StandardPaperPath()));
    // A missing file throws before the index is stored, so PaperIndex stays 0 and not 2.
    EXPECT_THROW(BindPaper(document, 2), EAppError);
    EXPECT_EQ(document.PaperIndex, 0);
    EXPECT_EQ(document.Paper.ToBytes(), kept);
}

// The second argument of NewCustomPaper ties a record to a designer. Address sees only the
// postcard record, and Label sees only the label one.
TEST_F(PaperBindingTest, ACustomPaperIsFoundOnlyByItsOwnDesigner)
{
    TCustomPapers customs;
    TCustomPaper label = NewCustomPaper(Paper(PaperLabelSheet, 600, 900, 0, 1), 2, QStringLiteral("宛名ラベル"));
    label.SetWritingFlag(1);
    const qint32 labelId = customs.Append(label);
    const qint32 postcardId =
        customs.Append(NewCustomPaper(Paper(PaperPostcard, 1000, 1480, 1), 0, QStringLiteral("私製")));
    customs.Sheets = {Sheet(2100, 2970, 3, 3, 50, 60)};
    ASSERT_TRUE(customs.Save());

    TDesignDocument address(DesignerKind::Address);
    ASSERT_EQ(BindPaper(address, 1), TPaperBinding::Found);
    EXPECT_EQ(BindPaper(address, CustomPaperIndex(labelId)), TPaperBinding::NotFound);
    // A refused custom paper leaves the envelope bound from index 1.
    EXPECT_EQ(address.Paper.Kind(), PaperEnvelope);
    EXPECT_EQ(BindPaper(address, CustomPaperIndex(postcardId)), TPaperBinding::Found);
    EXPECT_EQ(address.Paper.Direction(), 1);

    TDesignDocument labels(DesignerKind::Label);
    EXPECT_EQ(BindPaper(labels, CustomPaperIndex(postcardId)), TPaperBinding::NotFound);
    ASSERT_EQ(BindPaper(labels, CustomPaperIndex(labelId)), TPaperBinding::Found);
    EXPECT_TRUE(labels.WritingDirection); // the record's flag, though higher than wide
    EXPECT_EQ(labels.Sheet, customs.Sheets[0]);
    // 900 / 2 × 3 = 1350, taken from the longer side, which here is the height.
    EXPECT_EQ(FontScaleLength, 900 / 2 * 3);
}

// The background must be a bare file name of a readable file in the Format folder. The image is
// then loaded and a work copy in RGB888 is made.
TEST_F(PaperBindingTest, OnlyABareReadableFileNameGivesABackground)
{
    QImage picture(20, 30, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(WriteFileBytes(folders.rootPath() + QStringLiteral("/program/Common/Format/Nenga.bmp"),
                               WriteBitmapFile(picture)));
    // A copy one folder up lets "../Nenga.bmp" name a real file, so its refusal comes from the
    // path and not from a missing file.
    ASSERT_TRUE(
        WriteFileBytes(folders.rootPath() + QStringLiteral("/program/Common/Nenga.bmp"), WriteBitmapFile(picture)));
    struct Case
    {
        const char *name;
        bool shown;
    } cases[] = {{"Nenga.bmp", true}, {"../Nenga.bmp", false}, {"Missing.bmp", false}, {"", false}};
    for (const Case &c : cases) {
        standard.Papers[0].SetBackgroundName(QString::fromUtf8(c.name));
        writeStandard(standard.ToBytes());
        TDesignDocument document(DesignerKind::Address);
        ASSERT_EQ(BindPaper(document, 0), TPaperBinding::Found) << c.name;
        EXPECT_EQ(!document.BackgroundBitmap.isNull(), c.shown) << c.name;
        EXPECT_EQ(!document.BackgroundWork.isNull(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(document.BackgroundWork.format(), QImage::Format_RGB888);
        }
    }
}

// Address papers are measured along the writing direction: the 400-wide postcard of direction 1
// does not fit. Label papers are measured by the longer side: 700 fits at size 0, 1000 at size 3,
// and 600 not at all.
TEST(BarcodeFit, TheAddressDesignerMeasuresAlongItsWritingAndTheLabelItsLongerSide)
{
    struct Case
    {
        DesignerKind kind;
        TPaperFormat paper;
        bool fits;
        quint8 size;
    } cases[] = {
        {DesignerKind::Address, Paper(PaperPostcard, 1000, 1480, 0), true, 3},
        {DesignerKind::Address, Paper(PaperPostcard, 400, 1480, 1), false, 0},
        {DesignerKind::Label, Paper(PaperLabelSheet, 400, 700), true, 0},
        {DesignerKind::Label, Paper(PaperLabelSheet, 1000, 400), true, 3},
        {DesignerKind::Label, Paper(PaperLabelSheet, 600, 300), false, 0},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.Paper = c.paper;
        UpdateBarcodeFit(document);
        // The paper width is streamed so that a failure shows which case it was.
        EXPECT_EQ(!document.BarcodeDoesNotFit, c.fits) << c.paper.Width().value();
        EXPECT_EQ(document.BarcodeFitSize, c.size) << c.paper.Width().value();
    }
}

// A single paper asks for its own size, with the orientation taken from its direction. A sheet
// asks for the sheet's size. An envelope of direction 2 swaps width and height. A label paper in
// the address designer gives an empty request.
TEST(PrinterPaper, EachKindAsksForItsPaperAndOrientation)
{
    const TSheetLayout sheet = Sheet(2100, 2970, 2, 5, 60, 85);
    struct Case
    {
        const char *name;
        DesignerKind kind;
        TPaperFormat paper;
        TSheetLayout sheet;
        TPrinterPaperRequest expected;
    } cases[] = {
        {"postcard", DesignerKind::Address, Paper(PaperPostcard, 1000, 1480, 1), {}, {1000, 1480, 1}},
        {"postcards on a sheet", DesignerKind::Address, Paper(PaperPostcard, 1000, 1480, 0, 1), sheet, {2100, 2970, 1}},
        {"upright envelope", DesignerKind::Address, Paper(PaperEnvelope, 1200, 2350, 1), {}, {1200, 2350, 1}},
        {"sideways envelope", DesignerKind::Address, Paper(PaperEnvelope, 1200, 2350, 2), {}, {2350, 1200, 2}},
        {"a label paper in the address designer", DesignerKind::Address, Paper(PaperLabelSheet, 500, 300), {}, {}},
        {"upright labels", DesignerKind::Label, Paper(PaperLabelSheet, 860, 420, 0, 1), sheet, {2100, 2970, 1}},
        {"sideways labels", DesignerKind::Label, Paper(PaperLabelSheet, 560, 990, 1, 1), sheet, {2100, 2970, 2}},
        {"a single card, sideways", DesignerKind::Card, Paper(PaperCardSheet, 910, 550, 2), {}, {910, 550, 2}},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.Paper = c.paper;
        document.Sheet = c.sheet;
        const TPrinterPaperRequest request = PrinterPaperRequest(document);
        EXPECT_EQ(request.Width, c.expected.Width) << c.name;
        EXPECT_EQ(request.Height, c.expected.Height) << c.name;
        EXPECT_EQ(request.Orientation, c.expected.Orientation) << c.name;
    }
}

TEST(PrintableArea, ThePrintersAreaInPaperPixels)
{
    // With 12.5 printer units per paper pixel, offsets 50 and 75 become 4 and 6, and the far edges
    // (50 + 4700) / 12.5 = 380 and (75 + 6800) / 12.5 = 550.
    const TPrintableMetrics printer{50, 75, 4700, 6800, 12.5, 12.5}; // 1200 dpi
    struct Case
    {
        const char *name;
        DesignerKind kind;
        TPaperFormat paper;
        TSheetLayout sheet;
        std::optional<TPrintableMetrics> metrics;
        DesignRectangle expected;
    } cases[] = {
        {"no printer", DesignerKind::Address, Paper(PaperPostcard, 1000, 1480), {}, std::nullopt, {0, 0, 378, 559}},
        {"a printer without resolution",
         DesignerKind::Address,
         Paper(PaperPostcard, 1000, 1480),
         {},
         TPrintableMetrics{50, 75, 4700, 6800, 0, 0},
         {0, 0, 378, 559}},
        {"a printer without a page",
         DesignerKind::Address,
         Paper(PaperPostcard, 1000, 1480),
         {},
         TPrintableMetrics{50, 75, 0, 0, 12.5, 12.5},
         {0, 0, 378, 559}},
        {"a printer", DesignerKind::Address, Paper(PaperPostcard, 1000, 1480), {}, printer, {4, 6, 380, 550}},
        {"postcards on a sheet keep the area",
         DesignerKind::Address,
         Paper(PaperPostcard, 1000, 1480, 0, 1),
         Sheet(2100, 2970, 2, 2, 50, 60),
         printer,
         {4, 6, 380, 550}},
        {"upright labels move by the margins",
         DesignerKind::Label,
         Paper(PaperLabelSheet, 860, 420, 0, 1),
         Sheet(2100, 2970, 2, 6, 140, 215),
         printer,
         {4 - 53, 6 - 81, 380 - 53, 550 - 81}},
        // Shown turned: the left margin is the stored top one (85), the top margin the stored right
        // one (2100 - 2 × 990 - 60 = 60).
        {"sideways labels move by the margins as shown",
         DesignerKind::Label,
         Paper(PaperLabelSheet, 560, 990, 1, 1),
         Sheet(2100, 2970, 2, 5, 60, 85),
         printer,
         {4 - 32, 6 - 23, 380 - 32, 550 - 23}},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.Paper = c.paper;
        document.Sheet = c.sheet;
        // Every case uses the same paper pixel size, so only the printer data and margins vary.
        document.PaperPixelWidth = 378;
        document.PaperPixelHeight = 559;
        EXPECT_EQ(PrintableArea(document, c.metrics), c.expected) << c.name;
    }
}

// With the third argument false, the printer area is not moved by the sheet margins, and without a
// printer the area is the whole sheet.
TEST(PrintableArea, TheSheetPreviewShowsTheWholeSheetUnshifted)
{
    TDesignDocument document(DesignerKind::Label);
    document.Paper = Paper(PaperLabelSheet, 860, 420, 0, 1);
    document.Sheet = Sheet(2100, 2970, 2, 6, 140, 215);
    document.PaperPixelWidth = 794;
    document.PaperPixelHeight = 1123;
    const TPrintableMetrics printer{50, 75, 4700, 6800, 12.5, 12.5};
    EXPECT_EQ(PrintableArea(document, printer, false), (DesignRectangle{4, 6, 380, 550}));
    EXPECT_EQ(PrintableArea(document, std::nullopt, false), (DesignRectangle{0, 0, 794, 1123}));
}

} // namespace
