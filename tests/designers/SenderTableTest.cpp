/*
 * Tests the sender table functions and the pure rules the editor relies on. InsertSender,
 * ReadSenderRecNos, ReadSenderTitleList, ReadSenderRow, UpdateSender, SenderTitleTaken and
 * DeleteSender all go through dm->SQLSender, and each must leave the shared transaction closed on
 * success and on failure. Failures come back as false, an empty optional or a TSenderWrite value.
 * The rule tests trace title numbering, postal-code hyphens, the conversion of contact values
 * between their stored and shown forms, heading choice, and SenderValuesToStore with worked cases.
 */
#include "designers/model/SenderTable.h"

#include "common/text/WideNameText.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

class SenderTable : public DatabaseFixture
{
protected:
    FbStatement &sql() { return *dm->SQLSender; }

    // Every statement leaves the shared transaction closed, whatever its outcome.
    void expectClosed() { EXPECT_FALSE(db().inTransaction()); }
};

// On a fresh table the number list is empty. After inserting 5 and then 2, titles come back in
// that order.
TEST_F(SenderTable, RowsTravelThroughTheStatementsAndEachEndsItsTransaction)
{
    EXPECT_TRUE(ReadSenderRecNos(sql()).isEmpty());
    ASSERT_TRUE(InsertSender(sql(), 5, QStringLiteral("本店")));
    ASSERT_TRUE(InsertSender(sql(), 2, QStringLiteral("支店")));
    expectClosed();
    EXPECT_EQ(ReadSenderRecNos(sql()).size(), 2);
    EXPECT_EQ(ReadSenderTitleList(sql()), QStringList({QStringLiteral("本店"), QStringLiteral("支店")}));

    TSenderRow row;
    row.Title = QStringLiteral("本店");
    row.Corp = QStringLiteral("①髙橋食堂");
    row.Name = EncodeWideNameText(QStringLiteral("髙橋　一郎"));
    row.Tel = QStringLiteral("0312345678");
    row.Pos = QStringLiteral("1000001");
    row.Head = {QStringLiteral("TEL"), QString(), QStringLiteral("URL"), QString()};
    row.Addition = {QStringLiteral("0312345678"), QString(), QStringLiteral("http://example.jp/"), QString()};
    row.AdditionPrint = {true, false, true, false};
    // The written row must read back unchanged, including the name encoded by EncodeWideNameText.
    EXPECT_EQ(UpdateSender(sql(), 5, row), TSenderWrite::Done);
    expectClosed();

    const std::optional<TSenderRow> read = ReadSenderRow(sql(), 5);
    expectClosed();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Corp, row.Corp);
    EXPECT_EQ(read->Name, row.Name);
    EXPECT_EQ(read->Tel, row.Tel);
    EXPECT_EQ(read->Pos, row.Pos);
    EXPECT_EQ(read->Head, row.Head);
    EXPECT_EQ(read->Addition, row.Addition);
    EXPECT_EQ(read->AdditionPrint, row.AdditionPrint);
    // Print flags 3 and 4 are stored as the characters 1 and 0, so the concatenation gives "10".
    EXPECT_EQ(text(QStringLiteral("SELECT AdditionPrint3 || AdditionPrint4 FROM Sender WHERE RecNo = 5")),
              QStringLiteral("10"));
    // A number with no row gives an empty optional rather than a default row.
    EXPECT_FALSE(ReadSenderRow(sql(), 9));

    // Asked for record 2, record 5's title counts as taken even with spaces around it. Asked for
    // record 5 itself, its own title does not.
    EXPECT_TRUE(SenderTitleTaken(sql(), 2, QStringLiteral(" 本店 ")));
    EXPECT_FALSE(SenderTitleTaken(sql(), 5, QStringLiteral("本店")));
    expectClosed();

    EXPECT_TRUE(DeleteSender(sql(), 5));
    expectClosed();
    EXPECT_EQ(ReadSenderRecNos(sql()), QList<qint32>({2}));
}

TEST_F(SenderTable, FailedWritesAreRolledBackAndReported)
{
    ASSERT_TRUE(InsertSender(sql(), 1, QStringLiteral("差出人1")));
    // The primary key refuses a second record 1.
    EXPECT_FALSE(InsertSender(sql(), 1, QStringLiteral("重複")));
    expectClosed();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Sender")), 1);

    TSenderRow row;
    row.Title = QStringLiteral("新しい名前");
    // A row that is gone is not written and not recreated.
    EXPECT_EQ(UpdateSender(sql(), 7, row), TSenderWrite::NoRow);
    expectClosed();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Sender")), 1);

    exec(QStringLiteral("CREATE EXCEPTION SenderRefused 'refused'"));
    // One trigger refuses both updates and deletes, so both failure paths roll back while the
    // table keeps record 1's title.
    exec(QStringLiteral("CREATE TRIGGER RefuseSender FOR Sender BEFORE UPDATE OR DELETE AS BEGIN "
                        "EXCEPTION SenderRefused; END"));
    EXPECT_EQ(UpdateSender(sql(), 1, row), TSenderWrite::Failed);
    expectClosed();
    EXPECT_FALSE(DeleteSender(sql(), 1));
    expectClosed();
    EXPECT_EQ(text(QStringLiteral("SELECT Title FROM Sender WHERE RecNo = 1")), QStringLiteral("差出人1"));
}

TEST(SenderRules, NextTitleIsTheFirstFreeNumberFromTheCountOn)
{
    // The number starts at the count, and at 1 when the count is 0, then skips taken titles. For
    // example, count 3 with 3, 4 and 5 taken gives 6. Count 2 with no numbered titles gives 2 even
    // though 1 is free. The text must match exactly, so "差出人 1" and "差出人01" do not take 1.
    struct Case
    {
        QStringList titles;
        int count;
        const char *expected;
    } cases[] = {
        {{}, 0, "差出人1"},
        {{"差出人1", "差出人2", "本店"}, 3, "差出人3"},
        {{"本店", "支店"}, 2, "差出人2"},
        {{"差出人3", "差出人4", "差出人5"}, 3, "差出人6"},
        {{"差出人2", "差出人4"}, 2, "差出人3"},
        {{"差出人1"}, 1, "差出人2"},
        {{"差出人 1", "差出人01"}, 1, "差出人1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextSenderTitle(c.titles, c.count), QString::fromUtf8(c.expected))
            << c.titles.join(u',').toStdString();
}

TEST(SenderRules, PostalCodeGetsItsHyphenOnlyForFiveOrSevenCharacters)
{
    // Only lengths 7 and 5 get the hyphen after the third character. Six characters, three
    // characters or an empty code are shown as stored.
    const std::pair<const char *, const char *> cases[] = {
        {"1234567", "123-4567"}, {"12345", "123-45"}, {"123", "123"}, {"", ""}, {"123456", "123456"},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ShownPostalCode(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
}

TEST(SenderRules, ContactValuesFollowTheirTelephoneField)
{
    // The three numbers are, in order, the fields behind TEL, FAX and 携帯. TEL/FAX follows the
    // first.
    const TSenderPhones phones{QStringLiteral("03-1234-5678"), QStringLiteral("03-1234-0000"),
                               QStringLiteral("090-1111-2222")};
    struct Case
    {
        const char *head;
        const char *stored;
        const char *shown;
    } cases[] = {
        {"TEL", "0312345678", "03-1234-5678"},    {"TEL/FAX", "0312345678", "03-1234-5678"},
        {"FAX", "0312340000", "03-1234-0000"},    {"携帯", "09011112222", "090-1111-2222"},
        {"FAX", "0312345678", "0312345678"},      {"URL", "0312345678", "0312345678"},
        {"お問合せ", "0312345678", "0312345678"}, {"TEL", "0312345679", "0312345679"},
    };
    for (const Case &c : cases) {
        const QString head = QString::fromUtf8(c.head);
        const QString shown = ShownContactValue(head, QString::fromUtf8(c.stored), phones);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.head << " " << c.stored;
        EXPECT_EQ(StoredContactValue(head, shown, phones), QString::fromUtf8(c.stored)) << c.head << " " << c.stored;
    }
    // Another value is stored trimmed, never reduced to digits.
    EXPECT_EQ(StoredContactValue(QStringLiteral("TEL"), QStringLiteral(" 03-9999-9999 "), phones),
              QStringLiteral("03-9999-9999"));
}

TEST(SenderRules, AHeadingChosenFromTheListTakesItsFieldsNumber)
{
    // The first field carries text after its number. Choosing TEL gives only the number,
    // 03-1234-5678.
    const TSenderPhones phones{QStringLiteral("03-1234-5678 (代)"), QStringLiteral("03-1234-0000"), QString()};
    struct Case
    {
        const char *head;
        const char *value;
        const char *expected;
    } cases[] = {
        {"TEL", "", "03-1234-5678"},
        {"TEL/FAX", "abc", "03-1234-5678"},
        {"FAX", "", "03-1234-0000"},
        {"携帯", "03-1234-5678", ""},
        {"URL", "03-1234-5678", ""},
        {"E-Mail", "03-1234-0000", ""},
        {"URL", "http://example.jp/", "http://example.jp/"},
        {"", "03-1234-5678", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChosenHeadValue(QString::fromUtf8(c.head), QString::fromUtf8(c.value), phones),
                  QString::fromUtf8(c.expected))
            << c.head << " " << c.value;
    // Without any number in the three fields nothing changes.
    EXPECT_EQ(
        ChosenHeadValue(QStringLiteral("TEL"), QStringLiteral("x"), TSenderPhones{QStringLiteral("代表"), {}, {}}),
        QStringLiteral("x"));
}

// Title, name, address and contact values lose surrounding half-width spaces. The trailing
// ideographic space in Corp stays.
TEST(SenderRules, ValuesToStoreAreTrimmedEncodedAndReducedToDigits)
{
    TSenderRow shown;
    shown.Title = QStringLiteral(" 本店 ");
    shown.Corp = QStringLiteral(" 食堂　");
    shown.Name = QStringLiteral(" 山田　太郎 ");
    shown.Tel = QStringLiteral("03-1234-5678");
    shown.Fax = QStringLiteral("(03)1234-0000");
    shown.Pos = QStringLiteral("100-0001");
    shown.Adrs2 = QStringLiteral(" 1-2-3 ");
    shown.Head = {QStringLiteral(" TEL "), QStringLiteral("FAX"), QStringLiteral("URL"), QString()};
    shown.Addition = {QStringLiteral("03-1234-5678"), QStringLiteral("(03)1234-0000"), QStringLiteral(" http://a.jp "),
                      QString()};
    shown.AdditionPrint = {false, true, false, true};
    const TSenderRow stored = SenderValuesToStore(shown);
    EXPECT_EQ(stored.Title, QStringLiteral("本店"));
    EXPECT_EQ(stored.Corp, QStringLiteral("食堂　"));
    EXPECT_EQ(stored.Name, EncodeWideNameText(QStringLiteral("山田　太郎")));
    // Tel, Fax and the postal code are reduced to digits, so (03)1234-0000 becomes 0312340000.
    EXPECT_EQ(stored.Tel, QStringLiteral("0312345678"));
    EXPECT_EQ(stored.Fax, QStringLiteral("0312340000"));
    EXPECT_EQ(stored.Pos, QStringLiteral("1000001"));
    EXPECT_EQ(stored.Adrs2, QStringLiteral("1-2-3"));
    EXPECT_EQ(stored.Head[0], QStringLiteral("TEL"));
    // Lines under TEL and FAX are reduced to the digits of the matching field. The URL line is
    // only trimmed, and the print flags pass through unchanged.
    EXPECT_EQ(stored.Addition, (std::array<QString, 4>{QStringLiteral("0312345678"), QStringLiteral("0312340000"),
                                                       QStringLiteral("http://a.jp"), QString()}));
    EXPECT_EQ(stored.AdditionPrint, shown.AdditionPrint);
}

} // namespace
