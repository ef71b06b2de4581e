// The rule buttons' switching, and the rules as the line-type list and the rule sample draw them,
// read back pixel by pixel.
#include "listprint/model/RuleStyle.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Indices into the six slots of RuleSwitches and RuleTypes, in the order top, inner row, bottom,
// left, inner column, right. PressRuleButton takes one of them as its tag to act on that single
// rule.
constexpr int TopRule = 0, InnerRow = 1, BottomRule = 2, LeftRule = 3, InnerColumn = 4, RightRule = 5;
// These are group tags, as the cases below expect. NoneTag turns every rule off and keeps all
// types, FrameTag acts on slots 0, 2, 3 and 5 together, and InnerTag acts on slots 1 and 4
// together.
constexpr int NoneTag = 6, FrameTag = 7, InnerTag = 8;

// Holding both arrays in one value lets a single EXPECT_EQ compare switches and types through the
// defaulted ==.
struct RuleState
{
    RuleSwitches on{};
    RuleTypes types{};
    bool operator==(const RuleState &) const = default;
};

// Prints each slot as on/off and its type, such as "on/2 off/0 …", so a failed comparison shows
// which rule differs.
std::ostream &operator<<(std::ostream &out, const RuleState &state)
{
    for (int rule = 0; rule < 6; ++rule)
        out << (state.on[rule] ? "on" : "off") << '/' << state.types[rule] << ' ';
    return out;
}

TEST(RuleStyle, TheButtonsSwitchTheRules)
{
    const RuleState allOff{};
    // The frame rules on with type 2 and the inner pair off with type 0: what FrameTag with type 2
    // makes from all off.
    const RuleState frameOn2{{true, false, true, true, false, true}, {2, 0, 2, 2, 0, 2}};
    // A short initialiser such as {{true}, {3}} sets only the top slot. Every later slot is
    // value-initialised to off and type 0.
    struct Case
    {
        const char *what;
        RuleState before;
        int tag, lineType;
        RuleState after;
    } cases[] = {
        {"a rule that is off goes on with the type", allOff, TopRule, 3, {{true}, {3}}},
        {"on with that type: off, the type kept", {{true}, {3}}, TopRule, 3, {{false}, {3}}},
        {"on with another type: stays on, takes the type", {{true}, {1}}, TopRule, 4, {{true}, {4}}},
        {"the vertical inner rule alone",
         allOff,
         InnerColumn,
         5,
         {{false, false, false, false, true}, {0, 0, 0, 0, 5}}},
        {"none: all off, types kept",
         {{true, true, true, true, true, true}, {1, 2, 3, 4, 5, 0}},
         NoneTag,
         0,
         {{}, {1, 2, 3, 4, 5, 0}}},
        {"the frame from nothing", allOff, FrameTag, 2, frameOn2},
        {"the frame again with the same type: off",
         frameOn2,
         FrameTag,
         2,
         {{false, false, false, false, false, false}, {2, 0, 2, 2, 0, 2}}},
        {"the frame with another type stays on",
         frameOn2,
         FrameTag,
         5,
         {{true, false, true, true, false, true}, {5, 0, 5, 5, 0, 5}}},
        {"the frame with one side missing comes on whole",
         {{true, false, true, false, false, true}, {2, 0, 2, 2, 0, 2}},
         FrameTag,
         2,
         frameOn2},
        {"the inner pair leaves the frame alone",
         frameOn2,
         InnerTag,
         1,
         {{true, true, true, true, true, true}, {2, 1, 2, 2, 1, 2}}},
        {"the inner pair again: off",
         {{false, true, false, false, true, false}, {0, 1, 0, 0, 1, 0}},
         InnerTag,
         1,
         {{false, false, false, false, false, false}, {0, 1, 0, 0, 1, 0}}},
    };
    for (const Case &c : cases) {
        RuleState state = c.before;
        // Both arrays are changed in place. In these cases a group goes off only when all its
        // rules are already on with the pressed type; a frame with a side missing comes on whole
        // instead.
        PressRuleButton(state.on, state.types, c.tag, c.lineType);
        EXPECT_EQ(state, c.after) << c.what;
    }
}

// The colour must match pure black exactly, so any grey from antialiasing counts as not black.
bool Black(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

// The pixels of a row (or column) from..to: how many are black.
int BlackRun(const QImage &image, int fixed, int from, int to, bool row)
{
    // Both ends of from..to are counted. With row set, fixed is the y and i runs along x;
    // otherwise fixed is the x.
    int black = 0;
    for (int i = from; i <= to; ++i)
        black += Black(image, row ? i : fixed, row ? fixed : i) ? 1 : 0;
    return black;
}

TEST(RuleStyle, TheSampleDrawsEachRuleInsideItsFrame)
{
    // 60 by 40: the frame on rows 6 and 33 and columns 6 and 53, the middles on row 20 and column 30.
    QImage image(60, 40, QImage::Format_RGB32);
    // The sample never draws red, so any red left afterwards marks a pixel the sample did not
    // paint.
    image.fill(Qt::red);
    // The inner column is off. The types give three strokes on top, two on the inner row and the
    // bottom, one on the left, and a dotted two-stroke rule on the right.
    RuleSwitches on{true, true, true, true, false, true};
    RuleTypes types{2, 1, 1, 0, 0, 4};
    {
        QPainter painter(&image);
        DrawRuleSample(painter, image.size(), on, types);
    }
    // Rows counted across x 10 to 49, columns down y 10 to 18: clear of the crossing rules.
    struct Line
    {
        const char *what;
        bool row;
        QList<int> places;
        int black;
    } lines[] = {
        {"top: three strokes, inward", true, {6, 7, 8}, 40},
        {"inner row: the second stroke below", true, {20, 21}, 40},
        {"bottom: two strokes, inward", true, {33, 32}, 40},
        {"left: one stroke", false, {6}, 9},
        {"nothing beside them", true, {5, 9, 19, 22, 31, 34}, 0},
        {"nothing beside the left rule, the vertical inner rule off", false, {5, 7, 29, 30, 31, 51}, 0},
    };
    // Each listed row or column is checked only over the stretch clear of crossing rules: 40
    // pixels along a row, 9 down a column.
    for (const Line &line : lines)
        for (int place : line.places)
            EXPECT_EQ(BlackRun(image, place, 10, line.row ? 49 : 18, line.row), line.black)
                << line.what << " " << (line.row ? "row " : "column ") << place;
    // The right rule is dotted and two strokes thick, inward.
    for (int column : {53, 52}) {
        // A dotted rule leaves gaps, so its nine pixels are neither all white nor all black.
        const int black = BlackRun(image, column, 10, 18, false);
        EXPECT_GT(black, 0) << column;
        EXPECT_LT(black, 9) << column;
    }
    // White paper, silver marks outside the frame where the rules meet the edges, nothing red left.
    EXPECT_EQ(image.pixelColor(2, 6), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(30, 2), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(57, 20), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    // ASSERT stops at the first red pixel rather than reporting up to 2400 failures.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
}

// The row is 20 pixels high with its middle at row 10. One stroke sits on the middle, two add row
// 11 below, and three add row 9 above as well.
TEST(RuleStyle, ALineTypeRowShowsItsStrokesAroundTheMiddle)
{
    struct Case
    {
        int type;
        QList<int> rows; // rows with the line
        bool dotted;
    } cases[] = {{0, {10}, false}, {1, {10, 11}, false}, {2, {9, 10, 11}, false},
                 {3, {10}, true},  {4, {10, 11}, true},  {5, {10}, true}};
    for (const Case &c : cases) {
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawLineTypeSample(painter, image.rect(), c.type);
        }
        for (int y = 0; y < 20; ++y) {
            const int black = BlackRun(image, y, 0, 99, true);
            // Rows outside the set stay white. Dotted rows need 11 to 79 black pixels of 100.
            // Solid rows need at least 90, starting at x 4 and leaving x 3 and x 97 white, a
            // margin at each end.
            if (!c.rows.contains(y))
                EXPECT_EQ(black, 0) << "type " << c.type << " row " << y;
            else if (c.dotted)
                EXPECT_TRUE(black > 10 && black < 80) << "type " << c.type << " row " << y << ": " << black;
            else
                EXPECT_TRUE(black >= 90 && Black(image, 4, y) && !Black(image, 3, y) && !Black(image, 97, y))
                    << "type " << c.type << " row " << y << ": " << black;
        }
    }
}

} // namespace
