// The print wizard's rules without its window: records, paper count, printable area, texts, edit
// rules and its settings sections.
#include "designers/model/PrintWizard.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintWizardData, BuildDataListPerRange)
{
    FakeRecordList list(RecordListKind::Customers);
    list.recNos = {11, 12, 13, 14, 15};
    // With no row selected, the view-data range gives the single entry -1 rather than record
    // numbers.
    EXPECT_EQ(BuildDataList(&list, drViewData, 1, 5), TDataList({-1}));
    list.selected = {1, 3};
    // Once rows are selected, the view-data range takes the record of the first selected row: row
    // 1 holds record 12.
    EXPECT_EQ(BuildDataList(&list, drViewData, 1, 5), TDataList({12}));
    EXPECT_EQ(BuildDataList(&list, drSelected, 1, 5), TDataList({12, 14}));
    // Positions are 1-based and inclusive, so 2 to 4 takes records 12, 13 and 14.
    EXPECT_EQ(BuildDataList(&list, drPositions, 2, 4), TDataList({12, 13, 14}));
    // The whole-list range ignores the bounds, even reversed ones.
    EXPECT_EQ(BuildDataList(&list, drAll, 4, 2), TDataList({11, 12, 13, 14, 15}));
    EXPECT_EQ(BuildDataList(nullptr, drAll, 1, 5), TDataList());
}

// PaperCount counts sheets to print. Tracing the first case: 10 × 3 cells plus a start cell of 4,
// minus 1, gives 33 cells. On 10-cell sheets that is 4 sheets, and twice over it is 8. Without
// data, only the count and the start cell fill cells: 3 + 9 − 1 = 11 cells, so 2 sheets, times 2
// gives 4.
TEST(PrintWizardData, PaperCount)
{
    struct Case
    {
        const char *name;
        TPaperCountInput input;
        qint64 sheets;
    } cases[] = {
        {"ceiling(33 / 10) x 2", {10, true, 10, 4, 3, 2}, 8},
        {"exactly full sheets", {10, true, 10, 1, 1, 1}, 1},
        {"one cell more", {10, true, 10, 2, 1, 1}, 2},
        {"one cell: records x copies", {10, true, 1, 4, 3, 2}, 20},
        {"one cell without data: copies", {10, false, 1, 1, 1, 3}, 3},
        {"sheet without data: count + start - 1 cells", {10, false, 10, 9, 3, 2}, 4},
        {"large lists do not overflow", {1000000, true, 2, 1, 100, 1000}, 50000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaperCount(c.input), c.sheets) << c.name;
}

TEST(PrintWizardData, PrintableAreaWithOffsetsAndFlap)
{
    // A 300-dpi page with 5 mm margins (59 pixels) and a 96-dpi design of 100 x 148 mm.
    const TPrintableArea area{300, 300, 59, 59, 1181 - 118, 1748 - 118};
    const DesignRectangle inside{20, 20, 358, 539};
    // Offsets count tenths of a millimetre from NoPrintOffset, so ±50 moves the design by 5 mm.
    // The last argument is the flap in the same unit.
    EXPECT_TRUE(FitsPrintableArea(inside, area, NoPrintOffset, NoPrintOffset, 0));
    // The design starts 20 pixels from the paper edge, about 5.3 mm at 96 dpi. Moved 5 mm, it
    // comes within about 0.3 mm of the edge, inside the 5 mm margin.
    EXPECT_FALSE(FitsPrintableArea(inside, area, NoPrintOffset - 50, NoPrintOffset, 0)) << "5 mm left";
    EXPECT_FALSE(FitsPrintableArea(inside, area, NoPrintOffset + 50, NoPrintOffset, 0)) << "5 mm right";
    EXPECT_FALSE(FitsPrintableArea(inside, area, NoPrintOffset, NoPrintOffset - 50, 0)) << "5 mm up";
    EXPECT_FALSE(FitsPrintableArea(inside, area, NoPrintOffset, NoPrintOffset, 50)) << "a 5 mm flap";
    // A design 40 pixels, about 10.6 mm, from each edge still fits after a 1 mm shift and a 1 mm
    // flap.
    EXPECT_TRUE(FitsPrintableArea({40, 40, 300, 500}, area, NoPrintOffset + 10, NoPrintOffset, 10)) << "room for 1 mm";
    // The full paper always crosses a printer margin, so it never fits.
    EXPECT_FALSE(FitsPrintableArea({0, 0, 378, 559}, area, NoPrintOffset, NoPrintOffset, 0)) << "the whole paper";
}

TEST(PrintWizardTexts, OffsetTexts)
{
    struct Case
    {
        int position;
        const char *vert;
        const char *horz;
    } cases[] = {
        {0, "上：50.0 mm", "左：50.0 mm"}, {1000, "下：50.0 mm", "右：50.0 mm"}, {500, "上：0.0 mm", "左：0.0 mm"},
        {501, "下：0.1 mm", "右：0.1 mm"}, {499, "上：0.1 mm", "左：0.1 mm"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VertOffsetText(c.position), QString::fromUtf8(c.vert)) << c.position;
        EXPECT_EQ(HorzOffsetText(c.position), QString::fromUtf8(c.horz)) << c.position;
    }
}

TEST(PrintWizardTexts, FlapAndCountTexts)
{
    const std::optional<int> invalid;
    struct FlapCase
    {
        const char *text;
        std::optional<int> tenths;
    } flaps[] = {
        {"12.3", 123},    {"60", 600},   {"0.05", 1},    {".5", 5},       {"5.", 50},      {"1.2.3", invalid},
        {"12a", invalid}, {"", invalid}, {".", invalid}, {"-1", invalid}, {" 1", invalid}, {"99999", 32767},
    };
    for (const FlapCase &c : flaps)
        EXPECT_EQ(FlapTenths(QString::fromUtf8(c.text)), c.tenths) << c.text;

    struct CountCase
    {
        const char *text;
        std::optional<int> value;
    } counts[] = {{"0", 0}, {"40000", 40000}, {"-2", invalid}, {"1a", invalid}, {"", invalid}};
    for (const CountCase &c : counts)
        EXPECT_EQ(CountValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(PrintWizardRange, TypedEndsAndArrows)
{
    const TPositionRange oneToThree{1, 3};
    // A typed start past the end raises the end to it. A start beyond the list count is first
    // lowered to the count: 9 becomes 5.
    EXPECT_EQ(TypedRangeStart(oneToThree, 5, 5), (TPositionRange{5, 5}));
    EXPECT_EQ(TypedRangeStart(oneToThree, 9, 5), (TPositionRange{5, 5}));
    // A typed end below 1 becomes 1, and the start is lowered to stay at or below it.
    EXPECT_EQ(TypedRangeEnd(TPositionRange{2, 3}, 0, 5), (TPositionRange{1, 1}));
    EXPECT_EQ(TypedRangeEnd(oneToThree, 99, 5), (TPositionRange{1, 5}));

    struct Case
    {
        const char *name;
        TPositionRange range;
        bool start;
        bool up;
        TPositionRange expected;
    } cases[] = {
        {"start up at the list count does nothing", {5, 5}, true, true, {5, 5}},
        {"start up with end = start moves both", {2, 2}, true, true, {3, 3}},
        {"start up below the end", {2, 4}, true, true, {3, 4}},
        {"start down at 1 does nothing", {1, 3}, true, false, {1, 3}},
        {"start down", {3, 3}, true, false, {2, 3}},
        {"end up at the list count does nothing", {1, 5}, false, true, {1, 5}},
        {"end up", {3, 3}, false, true, {3, 4}},
        {"end down with start = end moves both", {3, 3}, false, false, {2, 2}},
        {"end down at 1 does nothing", {1, 1}, false, false, {1, 1}},
    };
    for (const Case &c : cases) {
        // The last argument is the list count: no arrow moves a bound outside 1 to 5. An arrow
        // that would cross the other bound carries that bound along.
        const TPositionRange moved = RangeArrow(c.range, c.start, c.up, 5);
        EXPECT_EQ(moved, c.expected) << c.name;
    }
}

TEST(PrintWizardSettings, EachKindWritesItsSectionInOrder)
{
    TestFolders folders;
    const QString file = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
    TPrintWizardOptions options;
    options.Page = 1;
    options.Flap = 120;
    options.Reverse = true;
    options.LabelStart = 3;
    options.LabelCount = 2;
    options.Range = drPositions;
    options.StartRange = 2;
    options.EndRange = 4;
    options.Copy = 5;
    // Deferred mode; the file is read back only after all three saves.
    IniFile ini(file, IniFile::WriteMode::Deferred);
    ASSERT_TRUE(SavePrintWizardOptions(ini, 1, false, true, options));
    ASSERT_TRUE(SavePrintWizardOptions(ini, 2, true, false, options));
    ASSERT_TRUE(SavePrintWizardOptions(ini, 3, true, true, options));
    // Kind 1 writes the LAYOUT PRINT section, and only it writes Flap and Reverse. The first flag
    // adds LabelStart and LabelCount, and the second adds the Range keys. Offsets not set are
    // written as the centre, 500. The file is in CP932, hence the decode before comparing.
    EXPECT_EQ(Cp932::ToUnicode(ReadFileBytes(file)),
              QStringLiteral("[LAYOUT PRINT]\r\nPage=1\r\nOffsetX=500\r\nOffsetY=500\r\nFlap=120\r\nReverse=1\r\n"
                             "Range=2\r\nStartRange=2\r\nEndRange=4\r\nCopy=5\r\n"
                             "[LABEL PRINT]\r\nPage=1\r\nOffsetX=500\r\nOffsetY=500\r\nLabelStart=3\r\nLabelCount=2\r\n"
                             "Copy=5\r\n"
                             "[CARD PRINT]\r\nPage=1\r\nOffsetX=500\r\nOffsetY=500\r\nLabelStart=3\r\nLabelCount=2\r\n"
                             "Range=2\r\nStartRange=2\r\nEndRange=4\r\nCopy=5\r\n"));
}

TEST(PrintWizardSettings, RangeOptionsAreFittedToTheList)
{
    TestFolders folders;
    const QString file = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
    struct Case
    {
        const char *name;
        const char *section;
        int count;
        int page;
        int range;
        int start;
        int end;
        int copy;
    } cases[] = {
        {"nothing stored: the active page, the whole list", "", 7, 1, 0, 1, 7, 1},
        {"a start beyond the list is clamped, the end raised to it",
         "Page=0\r\nRange=2\r\nStartRange=12\r\nEndRange=3\r\nCopy=4\r\n", 7, 0, 2, 7, 7, 4},
        {"an end beyond the list is lowered", "Range=3\r\nStartRange=0\r\nEndRange=99\r\n", 7, 1, 3, 1, 7, 1},
        {"unknown range and page, copies beyond the up-down", "Page=5\r\nRange=7\r\nCopy=5000\r\n", 7, 0, 0, 1, 7,
         1000},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(file, QByteArray("[CARD PRINT]\r\n") + c.section));
        const IniFile ini(file);
        TPrintWizardOptions options;
        // This value stands for the active page, which a stored Page replaces.
        options.Page = 1;
        LoadRangeOptions(ini, 3, true, c.count, options);
        EXPECT_EQ(options.Page, c.page) << c.name;
        EXPECT_EQ(options.Range, c.range) << c.name;
        EXPECT_EQ(options.StartRange, c.start) << c.name;
        EXPECT_EQ(options.EndRange, c.end) << c.name;
        EXPECT_EQ(options.Copy, c.copy) << c.name;
    }
}

TEST(PrintWizardSettings, PrintOptionsReadOnlyWhatTheKindUses)
{
    TestFolders folders;
    const QString file = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
    ASSERT_TRUE(WriteFileBytes(file, "[LAYOUT PRINT]\r\nOffsetX=1200\r\nOffsetY=420\r\nFlap=90\r\nReverse=1\r\n"
                                     "LabelStart=4\r\nLabelCount=300\r\n"));
    const IniFile ini(file);
    TPrintWizardOptions postcard;
    LoadPrintOptions(ini, 0, false, postcard);
    // Kind 0 reads the same LAYOUT PRINT section, but only the offsets. OffsetX is capped at 1000,
    // the largest position, while flap, reverse and the label start keep their defaults.
    EXPECT_EQ(postcard.OffsetX, 1000);
    EXPECT_EQ(postcard.OffsetY, 420);
    EXPECT_EQ(postcard.Flap, 0);
    EXPECT_FALSE(postcard.Reverse);
    EXPECT_EQ(postcard.LabelStart, 1);

    TPrintWizardOptions envelopeSheet;
    LoadPrintOptions(ini, 1, true, envelopeSheet);
    EXPECT_EQ(envelopeSheet.Flap, 90);
    EXPECT_TRUE(envelopeSheet.Reverse);
    EXPECT_EQ(envelopeSheet.LabelStart, 4);
    // With the label flag set, the label keys are read, and LabelCount is capped from 300 down to
    // 100.
    EXPECT_EQ(envelopeSheet.LabelCount, 100);
}

} // namespace
