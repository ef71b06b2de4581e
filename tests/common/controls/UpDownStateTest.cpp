// The number edit's rules without a widget: steps, page steps, and the check of a typed text in
// whole numbers and in tenths.
#include "common/controls/UpDownState.h"

#include <gtest/gtest.h>

namespace {

// The display is set before the range and value, so the value is held in tenths, e.g. 70 shows as
// 7.0; a refused start value fails the test but the state is still returned.
TUpDownState Tenths(int low, int high, int value)
{
    TUpDownState state;
    state.setDisplay(TUpDownState::Display::Tenths);
    state.setRange(low, high);
    EXPECT_TRUE(state.setValue(value));
    return state;
}

TEST(UpDownState, TenthsShowOneDecimal)
{
    TUpDownState state = Tenths(-50, 500, 0);
    // For example 125 shows as 12.5 and -5 as -0.5.
    for (const auto &[value, text] :
         {std::pair{0, "0.0"}, {5, "0.5"}, {99, "9.9"}, {125, "12.5"}, {500, "50.0"}, {-5, "-0.5"}, {-50, "-5.0"}})
        EXPECT_EQ(state.format(value), QString::fromLatin1(text)) << value;
}

TEST(UpDownState, TypedTenthsAreTakenOrTheHeldValueComesBack)
{
    // Takes at most one decimal, with surrounding spaces trimmed, and a whole number counts as
    // tens of tenths; 7.0 equals the held 70 and so reports no change, while 50.1 gives 501, above
    // 500, and is refused.
    struct Case
    {
        const char *typed;
        int value; // afterwards, the held 70 when refused
    } cases[] = {
        {"9.9", 99},   {"50.", 500},    {"12", 120}, {"7.", 70},   {".5", 5},
        {"0.5", 5},    {" 12.5 ", 125}, {"5", 50},   {"0", 0},     {"50.1", 70},
        {"1.2.3", 70}, {"1.25", 70},    {"123", 70}, {"123.", 70}, {"", 70},
        {".", 70},     {"  ", 70},      {"1a", 70},  {"-1", 70},   {"1,5", 70},
        {"５", 70},    {"7.0", 70},     {"51", 70},  {"00.5", 5},  {"99999999999999999999.9", 70},
    };
    for (const Case &c : cases) {
        TUpDownState state = Tenths(0, 500, 70);
        const bool changed = state.applyTyped(QString::fromUtf8(c.typed));
        EXPECT_EQ(state.value(), c.value) << c.typed;
        EXPECT_EQ(changed, c.value != 70) << c.typed;
        // Either way the text is reset to the held value's display form.
        EXPECT_EQ(state.text(), state.format(c.value)) << c.typed;
    }
}

TEST(UpDownState, AWindowsOwnTypedRuleReplacesTheDisplays)
{
    TUpDownState state = Tenths(0, 500, 70);
    // The rule replaces the display's parsing, so 12.5 is refused; the 999 that many gives is
    // above 500 and is clamped to it.
    state.setTypedRule([](const QString &typed) -> std::optional<qint64> {
        return typed == QLatin1String("many") ? std::optional<qint64>(999) : std::nullopt;
    });
    state.setTypedClamp(true);
    EXPECT_FALSE(state.applyTyped(QStringLiteral("12.5"))); // the display's rule would take it
    EXPECT_EQ(state.value(), 70);
    EXPECT_TRUE(state.applyTyped(QStringLiteral("many")));
    EXPECT_EQ(state.value(), 500);
}

// A page step beyond an end stops at that end, e.g. 495 plus 10 gives 500; a plain step beyond an
// end is refused unless the mode is Clamp.
TEST(UpDownState, PageStepsStopAtTheEndsAndPlainStepsAreRefused)
{
    struct Case
    {
        TUpDownState::StepMode mode;
        int start, delta;
        bool page;
        int value;
    } cases[] = {
        {TUpDownState::StepMode::Refuse, 495, 10, true, 500},  {TUpDownState::StepMode::Refuse, 500, 10, true, 500},
        {TUpDownState::StepMode::Refuse, 5, -10, true, 0},     {TUpDownState::StepMode::Refuse, 50, -10, true, 40},
        {TUpDownState::StepMode::Refuse, 500, 1, false, 500},  {TUpDownState::StepMode::Refuse, 0, -1, false, 0},
        {TUpDownState::StepMode::Refuse, 495, 10, false, 495}, {TUpDownState::StepMode::Clamp, 495, 10, false, 500},
    };
    for (const Case &c : cases) {
        TUpDownState state = Tenths(0, 500, c.start);
        state.setStepMode(c.mode);
        const bool changed = c.page ? state.pageStep(c.delta) : state.step(c.delta);
        EXPECT_EQ(state.value(), c.value) << c.start << " " << c.delta;
        // The return value reports only whether the value moved.
        EXPECT_EQ(changed, c.value != c.start) << c.start << " " << c.delta;
    }
}

// The default display takes only whole numbers: zero, out-of-range values, decimals and signs are
// refused.
TEST(UpDownState, WholeNumbersTakeDigitsOnly)
{
    TUpDownState state;
    state.setRange(1, 999);
    ASSERT_TRUE(state.setValue(14));
    for (const char *typed : {"0", "1000", "", "1.5", "-3", "+3"}) {
        EXPECT_FALSE(state.applyTyped(QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(state.value(), 14) << typed;
    }
    // 014 parses to the held 14, so there is no change and false comes back.
    EXPECT_FALSE(state.applyTyped(QStringLiteral("014"))); // the same value: nothing to apply
    EXPECT_TRUE(state.applyTyped(QStringLiteral("999")));
    EXPECT_EQ(state.text(), QStringLiteral("999"));
    // setValue is held to the range as well.
    EXPECT_FALSE(state.setValue(0));
    EXPECT_EQ(state.value(), 999);
}

} // namespace
