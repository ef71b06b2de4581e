// Degree texts, copied coordinate texts, MapFan units and the range selection's states.
#include "maps/MapUnits.h"
#include "maps/MapRange.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each case is checked in both directions, so the text must be the exact inverse of the value. For
// example, 128523456 ms is 35 degrees (126000000), then 42 minutes (2520000), then 3456 ms,
// written "35/42/03456". Zero maps to an empty text. As unsigned, -1 is 4294967295, which gives
// 1193 degrees with 167295 ms left over, that is 2 minutes and 47295.
TEST(MapDegreeTexts, MillisecondsAndDegreeTextsBothWays)
{
    const struct
    {
        std::int32_t msec;
        QString text;
    } cases[] = {
        {128523456, QStringLiteral("35/42/03456")},
        {503311111, QStringLiteral("139/48/31111")},
        {3600000, QStringLiteral("1/00/00000")},
        {0, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MsecToDmsText(c.msec), c.text);
        EXPECT_EQ(DmsTextToMsec(c.text), c.msec);
    }
    // Read as unsigned, as every coordinate is.
    EXPECT_EQ(MsecToDmsText(-1), QStringLiteral("1193/02/47295"));
    // A text that is not three slash-separated numbers reads as zero. This covers a missing slash,
    // a non-digit and a fourth part, and zero is also the value of the empty text.
    for (const QString &bad :
         {QStringLiteral("35-42"), QStringLiteral("35/42"), QStringLiteral("35/4x/100"), QStringLiteral("35/42/1/2")})
        EXPECT_EQ(DmsTextToMsec(bad), 0) << bad.toStdString();
}

TEST(MapDegreeTexts, CopiedSecondsCarryThreeMillisecondDigits)
{
    // The seconds remainder is split into whole seconds and three millisecond digits: 126000005 ms
    // leaves 5 ms after 35 degrees, shown as 00.005.
    EXPECT_EQ(MsecToDegreeMinuteSecondText(128523456), QStringLiteral("35度42分03.456秒"));
    EXPECT_EQ(MsecToDegreeMinuteSecondText(126000005), QStringLiteral("35度00分00.005秒"));
    EXPECT_EQ(MsecToDegreeMinuteSecondText(503311111), QStringLiteral("139度48分31.111秒"));
}

// One second of arc (1000 ms) is 256 units, so units are ms × 0.256. For example, 126671234 gives
// 32427835.904, which rounds to 32427836.
TEST(MapFanUnits, RoundHalfAwayFromZeroBothWays)
{
    EXPECT_EQ(MsecToMapFanUnits(1000), 256);
    EXPECT_EQ(MapFanUnitsToMsec(256), 1000);
    EXPECT_EQ(MsecToMapFanUnits(126671234), 32427836);
    EXPECT_EQ(MapFanUnitsToMsec(1), 4);   // 3.90625
    EXPECT_EQ(MsecToMapFanUnits(-2), -1); // -0.512
}

TEST(MapRangeSelection, PressDragAndReleaseMakeOrDropTheSelection)
{
    TMapRangeSelection selection;
    selection.press({10, 10}, false);
    EXPECT_EQ(selection.state(), TMapRangeSelection::None);
    // Without the tool flag a press starts nothing, so the following move and release both return
    // false.
    EXPECT_FALSE(selection.move({20, 20}));
    EXPECT_FALSE(selection.release({20, 20}));

    selection.press({10, 10}, true);
    EXPECT_EQ(selection.state(), TMapRangeSelection::InProgress);
    EXPECT_TRUE(selection.move({40, 5}));
    // Moving again to the point already reached returns false.
    EXPECT_FALSE(selection.move({40, 5}));
    EXPECT_TRUE(selection.release({40, 5}));
    EXPECT_EQ(selection.state(), TMapRangeSelection::Shown);
    // The frame spans both corners whichever way the drag went, here x 10 to 40 and y 5 to 10.
    // With a 30-wide bound the end x is held at 29, which leaves width 19.
    EXPECT_EQ(selection.frame(QRect(0, 0, 100, 100)), QRect(10, 5, 30, 5));
    EXPECT_EQ(selection.frame(QRect(0, 0, 30, 100)), QRect(10, 5, 19, 5));
    selection.press({0, 0}, false);
    EXPECT_FALSE(selection.active());

    selection.press({10, 10}, true);
    selection.move({30, 30});
    // A release back at the press point leaves no selection, yet still returns true.
    EXPECT_TRUE(selection.release({10, 10}));
    EXPECT_EQ(selection.state(), TMapRangeSelection::None);
}

} // namespace
