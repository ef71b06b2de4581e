// Digits-only typing and alignment of the number edit.
#include "common/controls/NumEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Typed "1a2-3 " keeps only "123", and Backspace still edits, giving "12". Of the two input-method
// commits, the full-width "４" is refused and "5" is taken, giving "125". setText bypasses the
// filter, and afterwards "7x" still adds only the 7.
TEST(NumEdit, NumOnlyRefusesWhatTheUserTypesUnlessItIsADigit)
{
    TNumEdit edit;
    edit.SetNumOnly(true);
    QTest::keyClicks(&edit, "1a2-3 ");
    EXPECT_EQ(edit.text(), "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12");

    QInputMethodEvent fullWidth;
    fullWidth.setCommitString("４");
    QApplication::sendEvent(&edit, &fullWidth);
    QInputMethodEvent digit;
    digit.setCommitString("5");
    QApplication::sendEvent(&edit, &digit);
    EXPECT_EQ(edit.text(), "125");

    // The program may set anything, and typing digits still works behind it.
    edit.setText("abc");
    QTest::keyClicks(&edit, "7x");
    EXPECT_EQ(edit.text(), "abc7");
}

TEST(NumEdit, WithoutNumOnlyEverythingIsTyped)
{
    TNumEdit edit;
    QTest::keyClicks(&edit, "1a2");
    EXPECT_EQ(edit.text(), "1a2");
}

// alignment() also carries vertical flags, so only the horizontal bit is tested with a bitwise
// and.
TEST(NumEdit, AlignmentPlacesTheText)
{
    TNumEdit edit;
    EXPECT_EQ(edit.Alignment(), taLeftJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    edit.SetAlignment(taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetAlignment(taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}

} // namespace
