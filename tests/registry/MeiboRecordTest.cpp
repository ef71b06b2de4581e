// The card's record rules without widgets: display forms, the change test and the input checks.
#include "registry/model/MeiboRecord.h"
#include "common/app/Settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each row pairs an input with its TrimText result. Tabs, CR/LF and ASCII blanks go from both
// ends, but U+3000 at either end stays. A text of blanks only becomes empty, and a blank between
// letters is kept.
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

// PosDisplayText puts a hyphen after the third character only for lengths 7 and 5, so "1234567"
// becomes "123-4567" and "12345" becomes "123-45". Lengths 6 and 3 and the empty text come back
// unchanged.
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

// MemoLines splits on either CRLF or LF. A final break adds no empty last line, but a blank line
// between two others stays. ListText joins with LF and adds no break at the end.
TEST(MeiboRecordTest, MemoColumnSplitsIntoLinesWithoutATrailingEmptyLine)
{
    // A null QString gives no list at all, which is not the same as an empty list.
    EXPECT_FALSE(MemoLines(QString()).has_value());
    EXPECT_EQ(*MemoLines("a\r\nb\r\n"), QStringList({"a", "b"}));
    EXPECT_EQ(*MemoLines("a\nb"), QStringList({"a", "b"}));
    EXPECT_EQ(*MemoLines("a\r\n\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(ListText({"a", "b"}), "a\nb");
}

TEST(MeiboRecordTest, NotSetDateIsTheFourteenthOfAugust1872)
{
    // Both directions are checked, so the constant and the date convert into each other.
    EXPECT_EQ(DayNumberToDate(NotSetDate), QDate(1872, 8, 14));
    EXPECT_EQ(DateToDayNumber(QDate(1872, 8, 14)), NotSetDate);
}

// A stored customer and the controls showing it unchanged.
struct ShownCustomer
{
    // The record in its stored form: digits only, a list of memo lines, a day number and one print
    // flag.
    TMeiboData record;
    // The same customer as the controls hold it: hyphens, padding blanks, one memo text and a
    // QDate.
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
    // CompareMeibo returns true for a difference, so false means the card would see nothing to
    // save.
    EXPECT_FALSE(CompareMeibo(shown.input, shown.record));
}

// Each row changes one input field of the matching pair. The name row adds a trailing U+3000,
// which TrimText keeps, so it counts. The memo row shows that even one blank counts when the
// stored column is empty.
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
        // A fresh pair for each row, so edits never add up and each one is judged alone.
        ShownCustomer shown;
        c.edit(shown.input);
        EXPECT_TRUE(CompareMeibo(shown.input, shown.record)) << c.what;
    }
}

// Against EmptyMeiboRecord(1), the customer type, print slot 0 and a birthday date with HasBirth
// off count as no change. A single typed telephone number then does count.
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

// CheckMeiboInput returns either nothing or the first fault, with its message and the name of the
// control to focus. The rows show the rules. Blanks around a number are trimmed, and full-width
// digits or parentheses are refused. A number made only of hyphens is refused for having no digit.
// Numbers are compared without hyphens, so "03-1234" and "031234" are duplicates, reported on the
// first control of the pair.
TEST(MeiboRecordTest, InputChecksNameTheFieldAndTheFault)
{
    // The expected messages end in two ASCII spaces, and the comparison includes them.
    const QString telChars = "電話番号は半角の数字とハイフンで入力してください  ";
    const QString telDigit = "電話番号には半角の数字を含めてください  ";
    const QString faxChars = "FAX番号は半角の数字とハイフンで入力してください  ";
    const QString faxDigit = "FAX番号には半角の数字を含めてください  ";
    const QString duplicate = "電話番号１～３にはそれぞれ違う番号を入力してください  ";
    const struct
    {
        QString tel1, tel2, tel3, fax;
        QString message; // empty: accepted
        QString control;
    } cases[] = {
        {"", "", "", "", "", "edtTel1"},
        {" 03-1234-5678 ", "", "", "", "", "edtTel1"},
        {"０３１２", "", "", "", telChars, "edtTel1"},
        {"---", "", "", "", telDigit, "edtTel1"},
        {"", "03(1234)", "", "", telChars, "edtTel2"},
        {"", "", "-", "", telDigit, "edtTel3"},
        {"", "", "", "０３１２", faxChars, "edtFax"},
        {"", "", "", "---", faxDigit, "edtFax"},
        {"03-1234", "031234", "", "", duplicate, "edtTel1"},
        {"031234", "", "03-12-34", "", duplicate, "edtTel1"},
        {"", "0451", "045-1", "", duplicate, "edtTel2"},
        {"0312", "0312", "", "0312", duplicate, "edtTel1"},
    };
    for (const auto &c : cases) {
        TMeiboInput input;
        input.Tel1 = c.tel1;
        input.Tel2 = c.tel2;
        input.Tel3 = c.tel3;
        input.Fax = c.fax;
        const auto error = CheckMeiboInput(input);
        // The four inputs are joined with "|", so a failure shows which row it was.
        const std::string label = (c.tel1 + "|" + c.tel2 + "|" + c.tel3 + "|" + c.fax).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error.has_value()) << label;
            continue;
        }
        // ASSERT stops the test before error is dereferenced when it holds no value.
        ASSERT_TRUE(error.has_value()) << label;
        EXPECT_EQ(error->message, c.message) << label;
        EXPECT_EQ(error->control, c.control) << label;
    }
}

TEST(MeiboRecordTest, ATextWithACharacterTheDatabaseCannotHoldIsRefusedNamingItsItem)
{
    // CsmMemoName supplies the item names used in the Memo1 and Memo2 messages. The names are set
    // here in the global before any check, and they stay set for later tests in the process.
    CsmMemoName[1] = QStringLiteral("好み");
    CsmMemoName[2] = QStringLiteral("席");
    const struct
    {
        std::function<QString &(TMeiboInput &)> field;
        QString item, control;
    } cases[] = {
        {[](TMeiboInput &i) -> QString & { return i.Tdfkn; }, "都道府県", "edtTdfkn"},
        {[](TMeiboInput &i) -> QString & { return i.Adrs1; }, "住所１", "edtAdrs1"},
        {[](TMeiboInput &i) -> QString & { return i.Adrs2; }, "住所２", "edtAdrs2"},
        {[](TMeiboInput &i) -> QString & { return i.AdrsMemo; }, "住所メモ", "edtAdrsMemo"},
        {[](TMeiboInput &i) -> QString & { return i.FreeAdrs1; }, "フリー住所1", "mmoFreeAdrs1"},
        {[](TMeiboInput &i) -> QString & { return i.FreeAdrs2; }, "フリー住所2", "mmoFreeAdrs2"},
        {[](TMeiboInput &i) -> QString & { return i.Rank; }, "ランク", "cbxRank"},
        {[](TMeiboInput &i) -> QString & { return i.CorpKanji; }, "会社名", "edtCorpKanji"},
        {[](TMeiboInput &i) -> QString & { return i.CorpKana; }, "会社名カナ", "edtCorpKana"},
        {[](TMeiboInput &i) -> QString & { return i.Dptmnt; }, "部署", "cbxDptmnt"},
        {[](TMeiboInput &i) -> QString & { return i.Post; }, "役職", "cbxPost"},
        {[](TMeiboInput &i) -> QString & { return i.NameKana; }, "名前カナ", "nmedtNameKana"},
        {[](TMeiboInput &i) -> QString & { return i.Trouble; }, "トラブル", "mmoTrouble"},
        {[](TMeiboInput &i) -> QString & { return i.Memo1; }, "好み", "cbxCsmMemo1"},
        {[](TMeiboInput &i) -> QString & { return i.Memo2; }, "席", "cbxCsmMemo2"},
        {[](TMeiboInput &i) -> QString & { return i.Note; }, "備考", "mmoCsmNote"},
        {[](TMeiboInput &i) -> QString & { return i.EMail1; }, "E-Mail1", "edtEMail1"},
        {[](TMeiboInput &i) -> QString & { return i.EMail2; }, "E-Mail2", "edtEMail2"},
        {[](TMeiboInput &i) -> QString & { return i.Family[1].Kana; }, "家族1の名前カナ", "nmedtFamilyKana1"},
        {[](TMeiboInput &i) -> QString & { return i.Family[5].Kana; }, "家族5の名前カナ", "nmedtFamilyKana5"},
    };
    // Each byte string becomes one character, put between characters the check accepts. The
    // message must name exactly that character, in parentheses after a CRLF, and the item name in
    // 「」.
    for (const char *bad : {"\xF0\x9F\x98\x80", "\xF0\xA0\xAE\xB7"}) {
        const QString character = QString::fromUtf8(bad);
        for (const auto &c : cases) {
            TMeiboInput input;
            c.field(input) = QStringLiteral("東京①") + character + QStringLiteral("髙");
            const auto error = CheckMeiboInput(input);
            ASSERT_TRUE(error.has_value()) << c.control.toStdString();
            EXPECT_EQ(error->message,
                      QStringLiteral("「%1」に使用できない文字が含まれています  \r\n（%2）  ").arg(c.item, character))
                << c.control.toStdString();
            EXPECT_EQ(error->control, c.control);
            // Characters the code page has pass.
            c.field(input) = QStringLiteral("東京①～髙ｱ");
            EXPECT_FALSE(CheckMeiboInput(input).has_value()) << c.control.toStdString();
        }
    }
    // The wide-name columns keep every character.
    TMeiboInput names;
    names.NameKanji = QString::fromUtf8("\xF0\xA0\xAE\xB7野家\xF0\x9F\x98\x80");
    // A family member's kanji name follows the customer's own rule and accepts the same text.
    names.Family[3].Kanji = names.NameKanji;
    EXPECT_FALSE(CheckMeiboInput(names).has_value());
}

// Only digits count toward a length. "123-4567" has 7 digits and passes, while "123-45678" has 8.
// "090-1234-56789" has 12, over the limit of 11. When a stored value is passed and the typed text
// equals it, the length check is skipped. One changed digit brings it back.
TEST(MeiboRecordTest, ANumberLongerThanItsColumnIsRefusedUnlessItIsTheStoredOne)
{
    const struct
    {
        const char *control;
        QString typed, stored;
        QString message; // empty: accepted
    } cases[] = {
        {"edtTel1", "03-1234-5678", "", ""},
        {"edtTel1", "090-1234-56789", "", "「電話番号１」は数字11桁以内で入力してください  "},
        {"edtTel2", "0312345678901", "", "「電話番号２」は数字11桁以内で入力してください  "},
        {"edtTel3", "031234567890", "", "「電話番号３」は数字11桁以内で入力してください  "},
        {"edtFax", "031234567890", "", "「FAX番号」は数字11桁以内で入力してください  "},
        {"edtPos", "123-45678", "", "「郵便番号」は数字7桁以内で入力してください  "},
        {"edtPos", "123-4567", "", ""},
        // Older data longer than the column stays as long as nobody edits it.
        {"edtTel1", "0312345678901", "0312345678901", ""},
        {"edtTel1", "0312345678902", "0312345678901", "「電話番号１」は数字11桁以内で入力してください  "},
        {"edtPos", "12345678", "12345678", ""},
    };
    for (const auto &c : cases) {
        TMeiboInput input;
        TMeiboData stored;
        const QString control = QString::fromLatin1(c.control);
        // Each input field is paired with its stored field, and controls.indexOf picks the pair
        // named by the row. The other four pairs stay empty.
        const std::array<std::pair<QString *, QString *>, 5> fields = {{{&input.Tel1, &stored.Tel1},
                                                                        {&input.Tel2, &stored.Tel2},
                                                                        {&input.Tel3, &stored.Tel3},
                                                                        {&input.Fax, &stored.Fax},
                                                                        {&input.Pos, &stored.Pos}}};
        const QStringList controls = {"edtTel1", "edtTel2", "edtTel3", "edtFax", "edtPos"};
        *fields[controls.indexOf(control)].first = c.typed;
        *fields[controls.indexOf(control)].second = c.stored;
        // Passing the stored record is what lets an unchanged long value pass.
        const auto error = CheckMeiboInput(input, &stored);
        const std::string label = (control + u' ' + c.typed).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << label;
        EXPECT_EQ(error->message, c.message) << label;
        EXPECT_EQ(error->control, control) << label;
    }
}

} // namespace
