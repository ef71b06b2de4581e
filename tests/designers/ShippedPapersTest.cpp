/*
 * Checks the standard papers from ShippedStandardPapers, and the shipped backgrounds, by walking
 * the paper table record by record. It checks the grouping by name and direction, the order of
 * kinds and categories, that each sheet holds its cells, the frame counts, and that frames stay
 * within the paper. It also checks that postal code frames lie on the boxes of each postcard or
 * standard envelope background, and that text frames are wide enough across their writing to be
 * read. The last test builds a new label or card layout for each paper under a 600 dpi printer and
 * measures the font of a long merged address.
 */
#include "tools/shipped/ShippedPapers.h"

#include "designers/model/DesignDocument.h"
#include "designers/model/FrameSets.h"
#include "designers/model/LabelPaper.h"
#include "designers/model/PaperGeometry.h"
#include "designers/model/PaperLists.h"
#include "designers/model/RecordMerge.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BmpReader.h"
#include "drawing/model/FontHeights.h"
#include "support/ProgramStateGuard.h"
#include "tests/drawing/PrinterScope.h"
#include "tools/shipped/PostalBoxes.h"
#include "tools/shipped/ShippedBackgrounds.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Records of one name in a row: postcards and labels 2, envelopes and cards 3.
int GroupSize(uint8_t kind)
{
    // Each paper name appears as one record per direction, numbered 0 up to this size less 1,
    // which the order test checks.
    return kind == PaperEnvelope || kind == PaperCardSheet ? 3 : 2;
}

TEST(ShippedPapers, KeepTheOrderTheDialogsRelyOn)
{
    const TStandardPapers shipped = ShippedStandardPapers();
    const QVector<TPaperFormat> &papers = shipped.Papers;
    ASSERT_FALSE(papers.isEmpty());
    EXPECT_EQ(papers[0].Kind(), PaperPostcard);
    int previousKind = 0;
    QStringList finishedCategories;
    // The loop steps a whole group at a time, so each group's first record decides how far the
    // next step goes.
    for (int i = 0; i < papers.size();) {
        const TPaperFormat &first = papers[i];
        // Kinds never fall from one group to the next, so all papers of one kind form a single
        // run.
        ASSERT_GE(first.Kind(), previousKind) << i;
        previousKind = first.Kind();
        const int size = GroupSize(first.Kind());
        // Stops before reading past the end when the table ends inside a group.
        ASSERT_LE(i + size, papers.size()) << i;
        // Every record of a group repeats the first one's kind, name, category and sheet index,
        // and carries its place in the group as its direction.
        for (int d = 0; d < size; ++d) {
            const TPaperFormat &p = papers[i + d];
            EXPECT_EQ(p.Kind(), first.Kind()) << i + d;
            EXPECT_EQ(p.Name(), first.Name()) << i + d;
            EXPECT_EQ(p.Category(), first.Category()) << i + d;
            EXPECT_EQ(p.Direction(), d) << i + d;
            EXPECT_EQ(p.SheetIndex(), first.SheetIndex()) << i + d;
        }
        // A category's records stand together.
        if (i > 0 && papers[i - 1].Category() != first.Category()) {
            EXPECT_FALSE(finishedCategories.contains(first.Category())) << i;
            finishedCategories << papers[i - 1].Category();
        }
        i += size;
    }
    // Postcards are one category: the postcard page lists all standard postcards from record 0.
    EXPECT_EQ(CategoryEntries(papers, PaperPostcard).size(), 1);
    // Record 0 is a single postcard, not a cell of a sheet.
    EXPECT_EQ(papers[0].SheetIndex(), 0);
}

TEST(ShippedPapers, SheetsFramesAndBarcodesFit)
{
    const TStandardPapers shipped = ShippedStandardPapers();
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &p = shipped.Papers[i];
        // Label and card sheets must name a sheet, numbered from 1. Any other paper that names a
        // sheet is checked in the same way.
        const bool sheetKind = p.Kind() == PaperLabelSheet || p.Kind() == PaperCardSheet;
        if (sheetKind) {
            EXPECT_GE(p.SheetIndex(), 1) << i;
        }
        if (p.SheetIndex() != 0) {
            const TSheetLayout *sheet = shipped.Sheet(p.SheetIndex());
            ASSERT_NE(sheet, nullptr) << i;
            // Sideways labels and cards are stored turned with their sheet.
            const bool turned = sheetKind && p.Direction() != 0;
            const qint32 across = turned ? p.Height().value() : p.Width().value();
            const qint32 down = turned ? p.Width().value() : p.Height().value();
            // The left margin plus every cell and the gaps between them must fit on the sheet, so
            // the far margin may be 0. For example, 130 + 2 × 900 + 40 = 1970 ≤ 2100.
            EXPECT_LE(sheet->LeftMargin.value() + sheet->Columns * across +
                          (sheet->Columns - 1) * sheet->HorizontalGap.value(),
                      sheet->SheetWidth.value())
                << i;
            EXPECT_LE(sheet->TopMargin.value() + sheet->Rows * down + (sheet->Rows - 1) * sheet->VerticalGap.value(),
                      sheet->SheetHeight.value())
                << i;
        }
        // Kinds up to PaperEnvelope have 9 normal and 21 split frames, label sheets have 8 and 13,
        // and the other kinds have 7 and 12.
        const int normal = p.Kind() <= PaperEnvelope ? 9 : p.Kind() == PaperLabelSheet ? 8 : 7;
        EXPECT_EQ(p.NormalFrameCount(), normal) << i;
        EXPECT_EQ(p.SplitFrameCount(), normal + (p.Kind() <= PaperEnvelope ? 12 : 5)) << i;
        // Frames are compared in the pixels PaperPixels gives for the paper's size.
        // QRect::contains with a rectangle needs that rectangle wholly inside.
        const QRect paperRect(0, 0, PaperPixels(p.Width()), PaperPixels(p.Height()));
        for (int f = 0; f < p.NormalFrameCount(); ++f)
            EXPECT_TRUE(paperRect.contains(p.NormalFrame(f).toQRect())) << i << " frame " << f;
        for (int f = 0; f < p.SplitFrameCount(); ++f)
            EXPECT_TRUE(paperRect.contains(p.SplitFrame(f).toQRect())) << i << " split frame " << f;
        // For postcards and envelopes, AddressBarcodeFit must find some barcode size that fits.
        if (p.Kind() <= PaperEnvelope) {
            EXPECT_FALSE(AddressBarcodeFit(p).NoBarcode) << i;
        }
    }
}

// Postcards and upright standard envelopes name a background of ours, with their recipient postal
// code frames (and on postcards the sender's) exactly on its rows of boxes; every other paper names
// none.
TEST(ShippedPapers, PostcardsAndStandardEnvelopesHaveTheirBoxes)
{
    const TStandardPapers shipped = ShippedStandardPapers();
    const QList<TShippedBackground> &backgrounds = ShippedBackgrounds();
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &p = shipped.Papers[i];
        const bool postcard = p.Kind() == PaperPostcard;
        // Standard envelopes are those in directions 0 and 1 of at most 120 × 235 mm; any other
        // envelope must name no background.
        const bool standardEnvelope =
            p.Kind() == PaperEnvelope && p.Direction() < 2 && p.Width() <= TenthMm(1200) && p.Height() <= TenthMm(2350);
        if (!postcard && !standardEnvelope) {
            EXPECT_TRUE(p.BackgroundName().isEmpty()) << i;
            continue;
        }
        // Backgrounds are matched by exact name.
        const auto background = std::find_if(backgrounds.begin(), backgrounds.end(),
                                             [&](const TShippedBackground &b) { return b.Name == p.BackgroundName(); });
        ASSERT_NE(background, backgrounds.end()) << i << " " << p.BackgroundName().toStdString();
        // The name fits in 15 Latin-1 bytes.
        EXPECT_LE(background->Name.toLatin1().size(), 15) << i;
        // The background's size, in tenths of a millimetre, equals the paper's size.
        EXPECT_EQ(TenthMm(background->Width), p.Width()) << i;
        EXPECT_EQ(TenthMm(background->Height), p.Height()) << i;
        // Only postcards carry the sender's row of boxes, and the bitmap must be readable.
        EXPECT_EQ(background->SenderBoxes, postcard) << i;
        const QImage image = ReadBitmapFile(BackgroundBitmapFile(*background));
        EXPECT_FALSE(image.isNull()) << i;

        // The rule's row within 1.5 mm: top 12.0 mm, right edge 8.0 mm in, 47.7 mm wide, 8.0 mm high.
        const QRect row = RecipientBoxRow(p.Width().value());
        EXPECT_NEAR(row.top(), 120, 15) << i;
        EXPECT_NEAR(p.Width().value() - (row.left() + row.width()), 80, 15) << i;
        EXPECT_EQ(row.width(), 477) << i;
        EXPECT_EQ(row.height(), 80) << i;
        // The row is cut into seven boxes whose outer edges are the row's own edges.
        const QList<QRect> boxes = PostalBoxes(row);
        ASSERT_EQ(boxes.size(), 7);
        EXPECT_EQ(boxes.first().left(), row.left());
        EXPECT_EQ(boxes.last().left() + boxes.last().width(), row.left() + row.width());

        for (const bool split : {false, true}) {
            // The frame at index f is taken as the frame of slot f, so each paper's frames follow
            // the order FrameSetSlots gives.
            const QList<TFrameSlot> places = FrameSetSlots(DesignerKind::Address, split);
            for (int f = 0; f < places.size(); ++f) {
                // Only postal code slots are checked, and the sender's slots only on postcards.
                if (places[f].Role != TFrameRole::PostCode || (places[f].Sender && !postcard))
                    continue;
                const QRect tenths = places[f].Sender ? SenderBoxRow(p.Height().value()) : row;
                const QRect frame = (split ? p.SplitFrame(f) : p.NormalFrame(f)).toQRect();
                // Design pixels are 96 to the inch, so 45 pixels are 45 × 25.4 / 96 ≈ 11.9 mm. The
                // 0.2 mm tolerance is under one pixel.
                const auto mm = [](qint32 pixels) { return pixels * 25.4 / 96; };
                // Each edge of the frame must lie within 0.2 mm of the same edge of its row, whose
                // values are in tenths of a millimetre.
                EXPECT_NEAR(mm(frame.left()), tenths.left() / 10.0, 0.2) << i << " frame " << f;
                EXPECT_NEAR(mm(frame.top()), tenths.top() / 10.0, 0.2) << i << " frame " << f;
                EXPECT_NEAR(mm(frame.left() + frame.width()), (tenths.left() + tenths.width()) / 10.0, 0.2)
                    << i << " frame " << f;
                EXPECT_NEAR(mm(frame.top() + frame.height()), (tenths.top() + tenths.height()) / 10.0, 0.2)
                    << i << " frame " << f;
            }
        }
    }
}

// The recipient's lines of the split set that the layout-detail dialog can show leave text of at least
// 8 pixels (about 2 mm) between the 4-pixel margins a text frame keeps on each side. The third address
// line is left out: it always stays empty.
TEST(ShippedPapers, SplitRecipientLinesHoldReadableText)
{
    constexpr qint32 ReadableAcross = 8 + 2 * 4;
    const TStandardPapers shipped = ShippedStandardPapers();
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &p = shipped.Papers[i];
        const DesignerKind kind = p.Kind() <= PaperEnvelope     ? DesignerKind::Address
                                  : p.Kind() == PaperLabelSheet ? DesignerKind::Label
                                                                : DesignerKind::Card;
        // On postcards and envelopes a nonzero direction means horizontal writing; labels and
        // cards take their direction from WritingDirectionOf.
        const bool horizontal = kind == DesignerKind::Address ? p.Direction() != 0 : WritingDirectionOf(p);
        const QList<TFrameSlot> places = FrameSetSlots(kind, true);
        // The paper must have a split frame for every slot, so that SplitFrame(f) below stays in
        // range.
        ASSERT_LE(places.size(), p.SplitFrameCount()) << i;
        for (int f = 0; f < places.size(); ++f) {
            const TFrameSlot &slot = places[f];
            // Only the recipient's text frames are measured.
            if (slot.Sender || slot.Role == TFrameRole::Barcode || slot.Role == TFrameRole::Addition ||
                (slot.Role == TFrameRole::Address && slot.Line == 2))
                continue;
            const QRect frame = p.SplitFrame(f).toQRect();
            // The postal code is written horizontally on every paper.
            const bool across = horizontal || slot.Role == TFrameRole::PostCode;
            // The measure across a line is the frame's height for horizontal writing and its width
            // for vertical writing. A vertical frame 20 pixels wide passes, while one 12 pixels
            // wide fails.
            EXPECT_GE(across ? frame.height() : frame.width(), ReadableAcross)
                << i << " " << p.Name().toStdString() << " split frame " << f;
        }
    }
}

TEST(ShippedPapers, AdditionalLinesOfLabelsAndCardsHoldReadableText)
{
    constexpr qint32 ReadableAcross = 8 + 2 * 4;
    const TStandardPapers shipped = ShippedStandardPapers();
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &p = shipped.Papers[i];
        // Only labels and cards are checked. Each of their additional lines in the normal set
        // needs the same 16 pixels across its writing.
        if (p.Kind() <= PaperEnvelope)
            continue;
        const DesignerKind kind = p.Kind() == PaperLabelSheet ? DesignerKind::Label : DesignerKind::Card;
        const bool horizontal = WritingDirectionOf(p);
        const QList<TFrameSlot> places = FrameSetSlots(kind, false);
        for (int f = 0; f < places.size(); ++f) {
            if (places[f].Role != TFrameRole::Addition)
                continue;
            const QRect frame = p.NormalFrame(f).toQRect();
            EXPECT_GE(horizontal ? frame.height() : frame.width(), ReadableAcross)
                << i << " " << p.Name().toStdString() << " frame " << f;
        }
    }
}

// What a layout sends to the printer.
class OutputRecorder : public DrawSink
{
public:
    // Keeps every text output in the order it is drawn, for the font check below.
    void Output(const TextOutput &output) override { outputs.append(output); }
    QList<TextOutput> outputs;
};

// A new label or card layout merges a 72-character address (prefecture and first line 36
// characters, the building 36) into the address frame; printed at 600 dpi it stays at 6 pt or more.
// A label too short for a line of 37 characters (the line and the one the layout keeps free) at 6 pt
// gets at least nine tenths of what its whole length would allow.
TEST(ShippedPapers, ALongAddressOnLabelsAndCardsPrintsAtSixPointsOrMore)
{
    constexpr int Dpi = 600;
    const QString tdfkn = QStringLiteral("神奈川県");
    const QString adrs1 = QStringLiteral("横浜市都筑区茅ケ崎中央一丁目二番三号港北ニュータウン東口通り南側");
    const QString adrs2 = QStringLiteral("センター北駅前グランドパークサイドレジデンス東側棟二十三階第二三〇一号室");
    // Guards the sample's length, so the case stays the one the comment above describes.
    ASSERT_EQ((tdfkn + adrs1 + adrs2).size(), 72);
    TestFolders folders;
    ProgramStateGuard guard{folders, folders.rootPath() + QStringLiteral("/program/")};
    // Program state and a printer at 600 dpi each way are set up once, for all papers.
    PrinterScope printer({true, Dpi, Dpi, 0, 0});
    const TStandardPapers shipped = ShippedStandardPapers();
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &p = shipped.Papers[i];
        // Address papers are skipped, because only labels and cards get this address frame.
        if (p.Kind() <= PaperEnvelope)
            continue;
        // Frames are created first, then the paper, its sheet and the writing direction are set,
        // and InitNewLayout runs last.
        TDesignDocument document(p.Kind() == PaperLabelSheet ? DesignerKind::Label : DesignerKind::Card);
        document.CreateFrames();
        document.PaperIndex = i;
        document.Paper = p;
        document.Sheet = *shipped.Sheet(p.SheetIndex());
        document.WritingDirection = WritingDirectionOf(p);
        InitNewLayout(document);
        const QList<TFrame> &frames = document.frames().Normal();
        // The address frame of the normal set receives the merged lines.
        const auto frame = std::find_if(frames.begin(), frames.end(),
                                        [](const TFrame &f) { return f.Slot.Role == TFrameRole::Address; });
        ASSERT_NE(frame, frames.end()) << i;
        auto &address = dynamic_cast<TAddressRect &>(*frame->Object);
        // The three lines are merged with the document's detail and the negated writing direction
        // flag, then set one by one.
        const std::array<QString, 3> lines =
            MergedAddressLines(tdfkn, adrs1, adrs2, TMergeStyle::From(document.Detail, !document.WritingDirection));
        for (int line = 0; line < 3; ++line)
            address.SetLine(line, lines[line]);

        // The frame's design size is converted to 600 dpi device pixels, which also sizes the
        // drawing surface.
        const DesignRectangle rect = address.GetDesignRect();
        const QSize size(DesignToDevice(DesignPx(rect.width()), Dpi).value(),
                         DesignToDevice(DesignPx(rect.height()), Dpi).value());
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        PainterText metrics(painter, Dpi, Dpi);
        OutputRecorder recorder;
        // Drawing sends each piece of text with its chosen font to the recorder. A paper that
        // draws nothing fails.
        address.DrawContents(painter, metrics, recorder, size);
        ASSERT_FALSE(recorder.outputs.isEmpty()) << i << " " << p.Name().toStdString();
        // The length of one line in millimetres: the paper's width when WritingDirection is set,
        // otherwise its height.
        const double lineMm = (document.WritingDirection ? p.Width() : p.Height()).value() / 10.0;
        // The wanted size in points is nine tenths of the line length shared among 37 characters,
        // capped at 6. A 50 mm line gives 50 / 37 / 25.4 × 72 × 0.9 ≈ 3.45 pt, and a 90 mm line
        // would allow 6.2, held to 6.
        const double wanted = std::min(6.0, 0.9 * lineMm / 37 / 25.4 * 72);
        for (const TextOutput &output : recorder.outputs)
            EXPECT_GE(-output.font.height * 72.0 / Dpi, wanted) << i << " " << p.Name().toStdString() << " direction "
                                                                << p.Direction() << ": " << output.text.toStdString();
    }
    // Leaves the global FontScaleLength at 1480 for whatever runs after this test.
    FontScaleLength = 1480;
}

} // namespace
