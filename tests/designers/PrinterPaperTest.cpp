// Choosing a printer's paper for a design.
#include "designers/model/PrinterPaper.h"

#include <gtest/gtest.h>

namespace {

// Each entry is a paper code, a width and a height in tenths of a millimetre, and a name. Code 256
// has the A4 size too, but is never chosen by size.
const QList<TPrinterPaperEntry> OfficePapers = {
    {1, 2159, 2794, QStringLiteral("Letter")}, {256, 2100, 2970, QStringLiteral("User defined")},
    {9, 2100, 2970, QStringLiteral("A4")},     {43, 1000, 1480, QStringLiteral("Japanese Postcard")},
    {11, 1480, 2100, QStringLiteral("A5")},
};

TEST(MatchPrinterPaper, CodeThenExactSizeThenCustomSize)
{
    // A missing choice compares as this value, through value_or.
    const TPrinterPaperChoice none{-1, 0, 0};
    struct Case
    {
        const char *name;
        bool customSizes;
        int code;
        int width;
        int height;
        TPrinterPaperChoice expected;
    } cases[] = {
        {"a listed code wins over the size", false, 11, 2100, 2970, {11, 0, 0}},
        {"an unlisted code falls back to the size", false, 70, 1000, 1480, {43, 0, 0}},
        {"code 0 with the A4 size skips the custom entry", false, 0, 2100, 2970, {9, 0, 0}},
        {"one tenth off is no match", false, 0, 1000, 1481, none},
        {"sizes are compared portrait as listed", false, 0, 1480, 1000, none},
        {"an unlisted size on a printer with custom sizes", true, 0, 1000, 1481, {256, 1000, 1481}},
        {"code 256 is never taken as listed", false, 256, 1234, 2345, {256, 0, 0}},
    };
    for (const Case &c : cases) {
        const std::optional<TPrinterPaperChoice> choice =
            MatchPrinterPaper(OfficePapers, c.customSizes, c.code, c.width, c.height);
        EXPECT_EQ(choice.value_or(none), c.expected) << c.name;
    }
}

TEST(MatchPrinterPaper, NoPaperListMeansNoChoiceEvenWithCustomSizes)
{
    // An empty paper list gives no choice, whatever the code, the size or the custom-size flag.
    EXPECT_FALSE(MatchPrinterPaper({}, true, 0, 1000, 1480));
    EXPECT_FALSE(MatchPrinterPaper({}, true, 9, 2100, 2970));
}

} // namespace
