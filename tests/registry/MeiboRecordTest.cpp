// The card's record rules without widgets: display forms, the change test and the input checks.
#include "registry/model/MeiboRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(MeiboRecordTest, TrimRemovesControlsAndBlanksButKeepsIdeographicSpace)
{
    const struct
    {
        QString text;
        QString trimmed;
    } cases[] = {
        {" 山田 ", "山田"}, {"\t\r\n山田\r\n", "山田"}, {"\u3000山田\u3000", "\u3000山田\u3000"}, {"  ", ""},
        {"a b", "a b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrimText(c.text), c.trimmed) << c.text.toStdString();
}

TEST(MeiboRecordTest, PostalCodeShowsHyphenOnlyForFiveOrSevenCharacters)
{
    const struct
    {
        QString stored;
        QString shown;
    } cases[] = {
        {"1234567", "123-4567"}, {"12345", "123-45"}, {"123", "123"}, {"123456", "123456"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosDisplayText(c.stored), c.shown) << c.stored.toStdString();
}

TEST(MeiboRecordTest, MemoColumnSplitsIntoLinesWithoutATrailingEmptyLine)
{
    EXPECT_FALSE(MemoLines(QString()).has_value());
    EXPECT_EQ(*MemoLines("a\r\nb\r\n"), QStringList({"a", "b"}));
    EXPECT_EQ(*MemoLines("a\nb"), QStringList({"a", "b"}));
    EXPECT_EQ(*MemoLines("a\r\n\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(ListText({"a", "b"}), "a\nb");
}

TEST(MeiboRecordTest, NotSetDateIsTheFourteenthOfAugust1872)
{
    EXPECT_EQ(DayNumberToDate(NotSetDate), QDate(1872, 8, 14));
    EXPECT_EQ(DateToDayNumber(QDate(1872, 8, 14)), NotSetDate);
}

// A stored customer and the controls showing it unchanged.
struct ShownCustomer
{
    TMeiboData record;
    TMeiboInput input;

    ShownCustomer()
    {
        record.Tel1 = "0312345678";
        record.Pos = "1234567";
        record.Adrs1 = "中央区";
        record.NameKanji = "@5C71@7530"; // 山田
        record.NameKana = "ﾔﾏﾀﾞ";
        record.Note = QStringList{"line 1", "line 2"};
        record.HasBirth = true;
        record.Birth = DateToDayNumber(QDate(1980, 5, 6));
        record.JointPrint = true;
        input.Tel1 = "03-1234-5678";
        input.Pos = "123-4567";
        input.Adrs1 = " 中央区 ";
        input.NameKanji = "山田";
        input.NameKana = "ﾔﾏﾀﾞ";
        input.Note = "line 1\nline 2\n";
        input.HasBirth = true;
        input.Birth = QDate(1980, 5, 6);
        input.JointPrint[0] = true;
    }
};

TEST(MeiboRecordTest, ControlsShowingTheStoredCustomerAreUnchanged)
{
    const ShownCustomer shown;
    EXPECT_FALSE(CompareMeibo(shown.input, shown.record));
}

TEST(MeiboRecordTest, EachKindOfEditIsADifference)
{
    const struct
    {
        const char *what;
        std::function<void(TMeiboInput &)> edit;
    } cases[] = {
        {"another digit", [](TMeiboInput &in) { in.Tel1 = "03-1234-5679"; }},
        {"postal code", [](TMeiboInput &in) { in.Pos = "123-4568"; }},
        {"address case", [](TMeiboInput &in) { in.Adrs1 = "中央区a"; }},
        {"name", [](TMeiboInput &in) { in.NameKanji = "山田\u3000"; }},
        {"reading", [](TMeiboInput &in) { in.NameKana = "ﾔﾏﾀ"; }},
        {"memo line", [](TMeiboInput &in) { in.Note = "line 1\nline 3"; }},
        {"memo where the column is empty", [](TMeiboInput &in) { in.FreeAdrs1 = " "; }},
        {"birthday cleared", [](TMeiboInput &in) { in.HasBirth = false; }},
        {"birthday day", [](TMeiboInput &in) { in.Birth = QDate(1980, 5, 7); }},
        {"family birthday set", [](TMeiboInput &in) { in.Family[3].HasBirth = true; }},
        {"family name", [](TMeiboInput &in) { in.Family[5].Kanji = "花子"; }},
        {"customer type", [](TMeiboInput &in) { in.Customer = 1; }},
        {"use count", [](TMeiboInput &in) { in.UseCount = 1; }},
        {"coordinates", [](TMeiboInput &in) { in.Latitude = 1; }},
        {"jis code", [](TMeiboInput &in) { in.JisCode = "13101"; }},
        {"joint owner", [](TMeiboInput &in) { in.JointOwner = 2; }},
        {"joint print", [](TMeiboInput &in) { in.JointPrint[4] = true; }},
        {"e-mail case", [](TMeiboInput &in) { in.EMail1 = "A"; }},
    };
    for (const auto &c : cases) {
        ShownCustomer shown;
        c.edit(shown.input);
        EXPECT_TRUE(CompareMeibo(shown.input, shown.record)) << c.what;
    }
}

TEST(MeiboRecordTest, ANewCardWithOnlyTypeAndPrintButtonsIsUnchanged)
{
    TMeiboInput input;
    input.Customer = 1;
    input.JointPrint[0] = true;
    input.Birth = QDate::currentDate(); // a picker without its box holds a date, which does not count
    EXPECT_FALSE(CompareMeibo(input, EmptyMeiboRecord(1)));
    input.Tel1 = "0312345678";
    EXPECT_TRUE(CompareMeibo(input, EmptyMeiboRecord(1)));
}

TEST(MeiboRecordTest, InputChecksNameTheFieldAndTheFault)
{
    const QString telChars = "電話番号は半角の数字とハイフンで入力してください  ";
    const QString telDigit = "電話番号には半角の数字を含めてください  ";
    const QString faxChars = "FAX番号は半角の数字とハイフンで入力してください  ";
    const QString faxDigit = "FAX番号には半角の数字を含めてください  ";
    const QString duplicate = "電話番号１～３にはそれぞれ違う番号を入力してください  ";
    const struct
    {
        QString tel1, tel2, tel3, fax;
        QString message; // empty: accepted
        int field;
    } cases[] = {
        {"", "", "", "", "", 0},
        {" 03-1234-5678 ", "", "", "", "", 0},
        {"０３１２", "", "", "", telChars, 0},
        {"---", "", "", "", telDigit, 0},
        {"", "03(1234)", "", "", telChars, 1},
        {"", "", "-", "", telDigit, 2},
        {"", "", "", "０３１２", faxChars, 3},
        {"", "", "", "---", faxDigit, 3},
        {"03-1234", "031234", "", "", duplicate, 0},
        {"031234", "", "03-12-34", "", duplicate, 0},
        {"", "0451", "045-1", "", duplicate, 1},
        {"0312", "0312", "", "0312", duplicate, 0},
    };
    for (const auto &c : cases) {
        TMeiboInput input;
        input.Tel1 = c.tel1;
        input.Tel2 = c.tel2;
        input.Tel3 = c.tel3;
        input.Fax = c.fax;
        const auto error = CheckMeiboInput(input);
        const std::string label = (c.tel1 + "|" + c.tel2 + "|" + c.tel3 + "|" + c.fax).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << label;
        EXPECT_EQ(error->message, c.message) << label;
        EXPECT_EQ(error->field, c.field) << label;
    }
}

} // namespace
