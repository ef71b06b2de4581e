/*
 * Tests the label-paper helpers. These cover turning a stored sheet layout into the one shown for
 * a sideways paper and back, and the writing flag and direction. They also cover fixed frames, the
 * custom-paper list, in which label papers own sheet layouts through a 1-based SheetIndex, and the
 * dialog's value limits. The last group covers list entries, direction records and the sheet
 * preview. Sheet and Paper build TSheetLayout and TPaperFormat values from plain tenths of a
 * millimetre, so expected results can be written inline. The random tests use fixed seeds, so a
 * failure repeats with the same round and step.
 */
#include "designers/model/LabelPaper.h"

#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TSheetLayout Sheet(int w, int h, int columns, int rows, int left, int top, int hGap, int vGap)
{
    TSheetLayout s;
    s.SheetWidth = TenthMm(w);
    s.SheetHeight = TenthMm(h);
    s.Columns = columns;
    s.Rows = rows;
    s.LeftMargin = TenthMm(left);
    s.TopMargin = TenthMm(top);
    s.HorizontalGap = TenthMm(hGap);
    s.VerticalGap = TenthMm(vGap);
    return s;
}

TPaperFormat Paper(uint8_t kind, int32_t direction, int width, int height)
{
    TPaperFormat p;
    p.SetKind(kind);
    p.SetDirection(direction);
    p.SetWidth(TenthMm(width));
    p.SetHeight(TenthMm(height));
    return p;
}

TEST(LabelPaper, SidewaysSheetIsShownTurnedAQuarter)
{
    // A4 stored upright with two columns of labels 990 high across its 2100: the far margin is
    // 2100 - 2 × 990 - 60 = 60.
    const TSheetLayout stored = Sheet(2100, 2970, 2, 5, 60, 85, 0, 0);
    // Turning swaps the sheet sides, columns with rows, and the gaps. The shown left margin is the
    // stored top, 85, and the shown top is the stored far margin, 60.
    EXPECT_EQ(DisplayedSheet(stored, true, TenthMm(990)), Sheet(2970, 2100, 5, 2, 85, 60, 0, 0));
    // An upright sheet passes through unchanged.
    EXPECT_EQ(DisplayedSheet(stored, false, TenthMm(990)), stored);
    // With gaps the gaps change places and the far margin counts the stored horizontal gaps.
    EXPECT_EQ(DisplayedSheet(Sheet(2100, 2970, 3, 5, 40, 85, 20, 10), true, TenthMm(600)),
              Sheet(2970, 2100, 5, 3, 85, 2100 - 3 * 600 - 2 * 20 - 40, 10, 20));
}

// Checks StoredSheet as the inverse of DisplayedSheet on 500 random sheets. The width is built as
// columns × label height plus gaps, left margin and non-negative slack, so the far margin is never
// negative.
TEST(LabelPaper, StoredSheetUndoesTheTurnForAnyConsistentSheet)
{
    QRandomGenerator random(4711);
    for (int round = 0; round < 500; ++round) {
        const int columns = random.bounded(1, 6), rows = random.bounded(1, 10);
        const int labelHeight = random.bounded(50, 600), hGap = random.bounded(0, 40);
        const int left = random.bounded(0, 100);
        const int width = columns * labelHeight + (columns - 1) * hGap + left + random.bounded(0, 200);
        const TSheetLayout stored = Sheet(width, random.bounded(500, 5940), columns, rows, left, random.bounded(0, 100),
                                          hGap, random.bounded(0, 40));
        for (bool sideways : {false, true})
            ASSERT_EQ(
                StoredSheet(DisplayedSheet(stored, sideways, TenthMm(labelHeight)), sideways, TenthMm(labelHeight)),
                stored)
                << round << sideways;
    }
}

// For cards the direction alone decides in these cases. The two upright label cases differ only in
// size: 860 × 420 writes horizontally and 500 × 500 does not.
TEST(LabelPaper, WritingFlagAndDirectionFollowTheBasePaper)
{
    struct Case
    {
        uint8_t kind;
        int32_t direction;
        int width, height;
        int32_t flag;
        bool horizontal;
    } cases[] = {
        {PaperLabelSheet, LabelUpright, 860, 420, 1, true},
        {PaperLabelSheet, LabelSideways, 420, 860, 0, false},
        {PaperLabelSheet, LabelUpright, 500, 500, 1, false},
        {PaperCardSheet, CardUpright, 910, 550, 1, true},
        {PaperCardSheet, CardSidewaysHorizontal, 550, 910, 1, true},
        {PaperCardSheet, CardSidewaysVertical, 550, 910, 0, false},
    };
    for (const Case &c : cases) {
        const TPaperFormat p = Paper(c.kind, c.direction, c.width, c.height);
        EXPECT_EQ(CustomWritingFlag(p), c.flag) << int(c.kind) << c.direction;
        EXPECT_EQ(WritingDirectionOf(p), c.horizontal) << int(c.kind) << c.direction;
    }
}

// With 8 normal and 13 split frames, the last indexes, 7 and 12, are the fixed ones. KeptInWidth
// is true only for the upright direction, and a card sheet reports -1 for both.
TEST(LabelPaper, OnlyLabelPapersKeepTheirLastFrameAtItsSize)
{
    TPaperFormat label = Paper(PaperLabelSheet, LabelSideways, 600, 900);
    label.SetNormalFrameCount(8);
    label.SetSplitFrameCount(13);
    const TFixedFrames fixed = LabelFixedFrames(label);
    EXPECT_EQ(fixed.Normal, 7);
    EXPECT_EQ(fixed.Split, 12);
    EXPECT_FALSE(fixed.KeptInWidth);
    label.SetDirection(LabelUpright);
    EXPECT_TRUE(LabelFixedFrames(label).KeptInWidth);
    const TFixedFrames card = LabelFixedFrames(Paper(PaperCardSheet, CardUpright, 910, 550));
    EXPECT_EQ(card.Normal, -1);
    EXPECT_EQ(card.Split, -1);
}

// Random appends and removals must keep two invariants: each label paper's SheetIndex names the
// sheet it was registered with, and Sheets holds exactly one entry per label paper. Other kinds
// keep SheetIndex 0.
TEST(LabelPaper, SheetIndexesNameTheirSheetsThroughRegistrationsAndDeletions)
{
    QRandomGenerator random(99);
    for (int round = 0; round < 50; ++round) {
        TCustomPapers papers;
        QMap<int32_t, TSheetLayout> registered; // id → the sheet it was registered with
        for (int step = 0; step < 40; ++step) {
            // Appends when the list is empty, otherwise two times in three; one new paper in four
            // is an envelope, which registers no sheet.
            if (papers.Papers.isEmpty() || random.bounded(3) != 0) {
                const bool address = random.bounded(4) == 0;
                TPaperFormat format = Paper(address ? PaperEnvelope : PaperLabelSheet, 0, 900, 500);
                const TSheetLayout sheet =
                    Sheet(2100, 2970, random.bounded(1, 4), random.bounded(1, 9), step, round, 0, 0);
                if (address)
                    registered.insert(papers.Append(NewCustomPaper(format, 0, QString::number(step))), {});
                else
                    registered.insert(
                        AppendCustomLabelPaper(papers, NewCustomPaper(format, 0, QString::number(step)), sheet), sheet);
            } else {
                const int position = random.bounded(int(papers.Papers.size()));
                // The expected map is updated by id before the removal, while the position still
                // names that paper.
                registered.remove(papers.Papers[position].Id());
                RemoveCustomPaper(papers, position);
            }
            int owners = 0;
            for (const TCustomPaper &paper : papers.Papers) {
                const int32_t index = paper.Paper().SheetIndex();
                if (paper.Paper().Kind() != PaperLabelSheet) {
                    EXPECT_EQ(index, 0);
                    continue;
                }
                ++owners;
                ASSERT_GE(index, 1);
                ASSERT_LE(index, papers.Sheets.size());
                EXPECT_EQ(papers.Sheets[index - 1], registered.value(paper.Id())) << round << step;
            }
            EXPECT_EQ(papers.Sheets.size(), owners) << round << step;
        }
    }
}

// Removing the second of three papers drops sheet 2. The third paper's index falls from 3 to 2 and
// still finds its own sheet, whose left margin is 2.
TEST(LabelPaper, DeletingTheOwnerOfTheMiddleSheetMovesTheLaterIndexDown)
{
    TCustomPapers papers;
    for (int i = 0; i < 3; ++i)
        AppendCustomLabelPaper(papers, NewCustomPaper(Paper(PaperLabelSheet, 0, 900, 500), 0, QString::number(i)),
                               Sheet(2100, 2970, 2, 5, i, 0, 0, 0));
    RemoveCustomPaper(papers, 1);
    ASSERT_EQ(papers.Sheets.size(), 2);
    EXPECT_EQ(papers.Papers[0].Paper().SheetIndex(), 1);
    EXPECT_EQ(papers.Papers[1].Paper().SheetIndex(), 2);
    EXPECT_EQ(papers.Sheets[1].LeftMargin, TenthMm(2));
}

using Values = std::array<qint32, LabelValueCount>;

TEST(LabelPaper, LimitsFollowEachOtherInTheDialogsOrder)
{
    struct Case
    {
        const char *what;
        Values in;
        Values out;
        Values maximum;
        std::array<bool, LabelValueCount> enabled;
    } cases[] = {
        {"a fitting A4 sheet keeps its values",
         {2100, 2970, 700, 420, 3, 7, 0, 20, 0, 0},
         {2100, 2970, 700, 420, 3, 7, 0, 20, 0, 0},
         {5940, 5940, 2100, 2970, 3, 7, 0, 30, 0, 1},
         {true, true, true, true, true, true, false, true, false, true}},
        {"a top margin above its limit takes the limit",
         {2100, 2970, 700, 420, 3, 7, 0, 50, 0, 0},
         {2100, 2970, 700, 420, 3, 7, 0, 30, 0, 0},
         {5940, 5940, 2100, 2970, 3, 7, 0, 30, 0, 0},
         {true, true, true, true, true, true, false, true, false, false}},
        {"too many columns come down to the limit",
         {2100, 2970, 700, 420, 5, 7, 0, 0, 0, 0},
         {2100, 2970, 700, 420, 3, 7, 0, 0, 0, 0},
         {5940, 5940, 2100, 2970, 3, 7, 0, 30, 0, 5},
         {true, true, true, true, true, true, false, true, false, true}},
        {"a narrower sheet lowers the columns, then the margin and gap limits follow",
         {1500, 2970, 700, 420, 3, 7, 100, 0, 30, 0},
         {1500, 2970, 700, 420, 2, 7, 100, 0, 0, 0},
         {5940, 5940, 1500, 2970, 2, 7, 100, 30, 0, 5},
         {true, true, true, true, true, true, true, true, false, true}},
        {"one column: no horizontal gap, the count disabled",
         {1000, 2970, 700, 420, 1, 7, 0, 0, 30, 0},
         {1000, 2970, 700, 420, 1, 7, 0, 0, 0, 0},
         {5940, 5940, 1000, 2970, 1, 7, 300, 30, 0, 5},
         {true, true, true, true, false, true, true, true, false, true}},
        {"a label wider than the sheet takes the sheet's width",
         {1000, 2970, 1200, 420, 2, 7, 0, 0, 0, 0},
         {1000, 2970, 1000, 420, 1, 7, 0, 0, 0, 0},
         {5940, 5940, 1000, 2970, 1, 7, 0, 30, 0, 5},
         {true, true, true, true, false, true, false, true, false, true}},
    };
    // In the narrower case 1500 / 700 allows 2 columns, leaving a left limit of 100; with left at
    // 100 no width remains for a horizontal gap, so 30 drops to 0.
    for (const Case &c : cases) {
        const TLabelLimits l = ApplyLimits(c.in);
        EXPECT_EQ(l.Values, c.out) << c.what;
        EXPECT_EQ(l.Maximum, c.maximum) << c.what;
        EXPECT_EQ(l.Enabled, c.enabled) << c.what;
    }
}

TEST(LabelPaper, SidewaysValuesAreStoredUnturned)
{
    // Shown 2970 × 2100 with 5 × 2 labels 560 × 990, left 85, top 60: stored as the A4 sheet above.
    const Values shown = {2970, 2100, 560, 990, 5, 2, 85, 60, 0, 0};
    const TLabelLimits l = ApplyLimits(shown);
    // SheetOfValues reads the clamped values back into a sheet layout, which StoredSheet turns
    // upright. DisplayedValues goes the other way, from a displayed sheet and the label size to
    // the values.
    EXPECT_EQ(StoredSheet(SheetOfValues(l.Values), true, TenthMm(990)), Sheet(2100, 2970, 2, 5, 60, 85, 0, 0));
    EXPECT_EQ(DisplayedValues(DisplayedSheet(Sheet(2100, 2970, 2, 5, 60, 85, 0, 0), true, TenthMm(990)), TenthMm(560),
                              TenthMm(990)),
              shown);
}

TEST(LabelPaper, ListsStopAtTheCategoryAndNumberNothing)
{
    const auto paper = [](uint8_t kind, const char *category, const char *name) {
        TPaperFormat p;
        p.SetKind(kind);
        p.SetCategory(QString::fromUtf8(category));
        p.SetName(QString::fromUtf8(name));
        return p;
    };
    const QVector<TPaperFormat> papers = {
        paper(PaperPostcard, "はがき", "p"), paper(PaperLabelSheet, "A4", "a"), paper(PaperLabelSheet, "A4", "a"),
        paper(PaperLabelSheet, "A4", "b"),   paper(PaperLabelSheet, "B5", "c"), paper(PaperCardSheet, "A4", "d"),
        paper(PaperLabelSheet, "A4", "a"),
    };
    // Consecutive papers of the wanted kind with the same category form one entry that carries the
    // index of the first. The card at 5 breaks the run, so the A4 label at 6 is a second entry.
    EXPECT_EQ(LabelCategoryEntries(papers, PaperLabelSheet),
              (QVector<TPaperListEntry>{{"A4", 1}, {"B5", 4}, {"A4", 6}}));
    EXPECT_EQ(LabelCategoryEntries(papers, PaperCardSheet), (QVector<TPaperListEntry>{{"A4", 5}}));
    // Names are listed from the given index until the category changes, with repeats dropped (the
    // second "a" at 2). An index past the end gives an empty list.
    EXPECT_EQ(LabelPaperEntries(papers, 1), (QVector<TPaperListEntry>{{"a", 1}, {"b", 3}}));
    EXPECT_EQ(LabelPaperEntries(papers, 6), (QVector<TPaperListEntry>{{"a", 6}}));
    EXPECT_TRUE(LabelPaperEntries(papers, 9).isEmpty());
    // FirstRecordOfKind gives -1 when no paper has the kind.
    EXPECT_EQ(FirstRecordOfKind(papers, PaperCardSheet), 5);
    EXPECT_EQ(FirstRecordOfKind(papers, PaperEnvelope), -1);
}

TEST(LabelPaper, DirectionButtonsChooseTheRecord)
{
    struct Case
    {
        uint8_t kind;
        TLabelDirectionChoice choice;
        int32_t index;
    } cases[] = {
        {PaperLabelSheet, {false, false}, 20}, {PaperLabelSheet, {true, false}, 21},
        {PaperCardSheet, {false, false}, 20},  {PaperCardSheet, {true, false}, 21},
        {PaperCardSheet, {true, true}, 22},
    };
    // Relative to base record 20, sideways adds 1, and a sideways vertical card adds 2.
    for (const Case &c : cases)
        EXPECT_EQ(LabelPaperIndex(c.kind, 20, c.choice), c.index) << int(c.kind) << c.choice.Sideways;
    EXPECT_EQ(LabelDirectionChoice(PaperCardSheet, CardSidewaysVertical), (TLabelDirectionChoice{true, true}));
    EXPECT_EQ(LabelDirectionChoice(PaperCardSheet, CardSidewaysHorizontal), (TLabelDirectionChoice{true, false}));
    EXPECT_EQ(LabelDirectionChoice(PaperLabelSheet, LabelSideways), (TLabelDirectionChoice{true, false}));
}

// The shown sheet is 2970 × 2100 tenths, 1123 × 794 pixels at 96 per inch. The factor 193 / 1123
// follows the frame's width, not its height.
TEST(LabelPaper, PreviewShowsTheTurnedSheetWithTheFramesInTheFirstCell)
{
    TPaperFormat label = Paper(PaperLabelSheet, LabelSideways, 560, 990);
    label.SetSheetIndex(1);
    label.SetNormalFrameCount(1);
    label.SetNormalFrame(0, DesignRectangle{10, 20, 110, 220});
    // Shown 2970 × 2100 (1123 × 794 pixels) in a 214 × 290 frame: the width decides.
    const TPaperPreview preview = LabelSheetPreview(label, Sheet(2100, 2970, 2, 5, 60, 85, 0, 0), QSize(214, 290));
    const double factor = 193.0 / 1123.0;
    EXPECT_DOUBLE_EQ(preview.Factor, factor);
    EXPECT_EQ(preview.Columns, 5);
    EXPECT_EQ(preview.Rows, 2);
    EXPECT_EQ(preview.FirstCell, QPoint(RoundOff(85 / 254.0 * 96 * factor), RoundOff(60 / 254.0 * 96 * factor)));
    // The cell is the label in pixels, 560 → 212 and 990 → 374, times the factor. The first cell
    // sits at the shown margins 85 and 60, converted the same way, and frames are offset from it
    // by their scaled pixel positions.
    EXPECT_EQ(preview.Cell, QSize(RoundOff(212 * factor), RoundOff(374 * factor)));
    ASSERT_EQ(preview.Frames.size(), 1);
    EXPECT_EQ(preview.Frames[0].topLeft(), preview.FirstCell + QPoint(RoundOff(10 * factor), RoundOff(20 * factor)));
    // A paper of width 0 with no sheet index set gives an empty preview.
    EXPECT_TRUE(
        LabelSheetPreview(Paper(PaperLabelSheet, 0, 0, 500), Sheet(2100, 2970, 1, 1, 0, 0, 0, 0), QSize(214, 290))
            .IsEmpty());
}

} // namespace
