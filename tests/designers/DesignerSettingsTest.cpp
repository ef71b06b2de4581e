/*
 * Checks how designer settings are read from an ini section, written back, and turned into a
 * window placement. ReadDesignerSettings is given sections written straight to a file.
 * DesignerPlacement gets a scale function and a 20-pixel caption height. The two write calls are
 * checked by reading their keys back.
 */
#include "designers/model/DesignerSettings.h"

#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Scale function for DesignerPlacement: it doubles toward the screen and halves back, so every
// expected size below is twice the stored 96-dpi value.
int DoubleScale(int value, bool toScreen)
{
    return toScreen ? value * 2 : value / 2;
}

TEST(DesignerSettings, StoredValuesOutsideTheirChoicesReadAsTheFirst)
{
    TestFolders folders;
    const QString path = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
    // Ratio 7 and Grid 3 are kept, while 9, 7 and negatives read as 0. Bounds exist only with all
    // of Left, Top, Width and Height, so the third case, which lacks Height, has none. ToolBar
    // defaults to true.
    struct Case
    {
        const char *section;
        int ratio;
        int grid;
        bool bounds;
        bool toolBar;
    } cases[] = {
        {"[LAYOUT]\r\n", 0, 0, false, true},
        {"[LAYOUT]\r\nRatio=7\r\nGrid=3\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\nToolBar=0\r\n", 7, 3, true, false},
        {"[LAYOUT]\r\nRatio=9\r\nGrid=7\r\nLeft=1\r\nTop=2\r\nWidth=3\r\n", 0, 0, false, true},
        {"[LAYOUT]\r\nRatio=-1\r\nGrid=-2\r\n", 0, 0, false, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, QByteArray(c.section)));
        const TDesignerSettings s = ReadDesignerSettings(IniFile(path), QStringLiteral("LAYOUT"));
        EXPECT_EQ(s.Ratio, c.ratio) << c.section;
        EXPECT_EQ(s.Grid, c.grid) << c.section;
        EXPECT_EQ(s.Bounds.has_value(), c.bounds) << c.section;
        EXPECT_EQ(s.ToolBar, c.toolBar) << c.section;
        // None of these four keys appears in any case, so their defaults are checked: Menu and
        // PrintRange on, AdjustGrid and Max off.
        EXPECT_TRUE(s.Menu && s.PrintRange && !s.AdjustGrid && !s.Max) << c.section;
    }
}

TEST(DesignerSettings, PlacementOfAFirstStartAndOfStoredBounds)
{
    const QRect wide(0, 30, 2000, 1600);
    const QRect low(100, 0, 2000, 1300);
    // Stored bounds keep their position, even a negative one. The width is raised to the minimum
    // and the height to 500, so 500 × 300 with minimum 529 gives 1058 × 1000. With minimum 498 it
    // gives 1000 × 1000.
    struct Case
    {
        std::optional<QRect> bounds;
        int minimumWidth;
        QRect workArea;
        TWindowPlacement expected;
    } cases[] = {
        // 1380 × 1360 frame centred; the client is 20 pixels lower than the frame.
        {std::nullopt, 529, wide, {{310, 150}, {1380, 1340}}},
        // 1360 does not fit 1300: 690 × 550.
        {std::nullopt, 529, low, {{410, 100}, {1380, 1080}}},
        {QRect(-5, 7, 600, 520), 529, wide, {{-5, 7}, {1200, 1040}}},
        {QRect(40, 50, 500, 300), 529, wide, {{40, 50}, {1058, 1000}}},
        {QRect(40, 50, 500, 300), 498, wide, {{40, 50}, {1000, 1000}}},
    };
    for (const Case &c : cases) {
        const TWindowPlacement placement = DesignerPlacement(c.bounds, c.minimumWidth, c.workArea, 20, DoubleScale);
        EXPECT_EQ(placement.Position, c.expected.Position) << c.minimumWidth;
        EXPECT_EQ(placement.ClientSize, c.expected.ClientSize) << c.minimumWidth;
    }
}

TEST(DesignerSettings, WrittenKeysReadBackTheSame)
{
    TestFolders folders;
    const QString path = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
    TDesignerSettings s;
    s.Bounds = QRect(-8, 12, 700, 560);
    s.Max = true;
    s.Ratio = 5;
    s.Menu = false;
    s.PrintRange = false;
    s.Grid = 2;
    s.AdjustGrid = true;
    s.ToolBar = false;
    // Deferred mode holds the writes until UpdateFile puts them on disk, so the read below sees
    // both write calls.
    IniFile ini(path, IniFile::WriteMode::Deferred);
    ASSERT_TRUE(WritePlacementSettings(ini, QStringLiteral("CARD"), s));
    ASSERT_TRUE(WriteViewSettings(ini, QStringLiteral("CARD"), s));
    ASSERT_TRUE(ini.UpdateFile());
    const TDesignerSettings read = ReadDesignerSettings(IniFile(path), QStringLiteral("CARD"));
    EXPECT_EQ(read.Bounds, s.Bounds);
    EXPECT_EQ(std::tie(read.Max, read.Ratio, read.Menu, read.PrintRange, read.Grid, read.AdjustGrid, read.ToolBar),
              std::tie(s.Max, s.Ratio, s.Menu, s.PrintRange, s.Grid, s.AdjustGrid, s.ToolBar));
}

} // namespace
