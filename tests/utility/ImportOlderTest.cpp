// The import routine of the older versions' tables into a real database.
#include "utility/model/ImportOlder.h"

#include "support/DatabaseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ParadoxFixture.h"
#include "utility/model/VersionPasswords.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr int Version18 = 0; // group A
constexpr int Version6 = 12; // group D
constexpr int Version3 = 15; // group F

// DatabaseFixture supplies dm, folders, exec and text, so each test works on a real database.
class ImportOlderTest : public DatabaseFixture
{
protected:
    QString source() const
    {
        // Every call returns the same fixed folder, so tables written before run() are the ones it
        // imports.
        const QString folder = folders.rootPath() + QStringLiteral("/old/");
        QDir().mkpath(folder);
        return folder;
    }
    // A new TImportOlder is built for each run, so the counts always reflect the latest run only.
    void run(int index, LongNameRule rule = LongNameRule::Company)
    {
        import = std::make_unique<TImportOlder>(*dm, nullptr);
        import->Run(index, source(), rule);
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<TImportOlder> import;
};

TEST_F(ImportOlderTest, GroupACustomersFollowTheKeysPresentAndAreCut)
{
    // With RecNo 1 to 3 already used, imported customers are appended and take RecNo 4 and 5.
    for (int recNo = 1; recNo <= 3; ++recNo)
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo) VALUES (%1)").arg(recNo));
    ASSERT_TRUE(WriteMeiboTable(source(), Version18,
                                {{{QStringLiteral("Tel1"), QStringLiteral("03-1234-5678")},
                                  {QStringLiteral("Adrs2"), QStringLiteral("A")},
                                  {QStringLiteral("Adrs3"), QString(76, u'あ')},
                                  {QStringLiteral("Rank"), QStringLiteral("123456789あ")},
                                  {QStringLiteral("NameKanji"), QStringLiteral(" 山田太郎 ")},
                                  {QStringLiteral("PrivCorp"), QStringLiteral("1")},
                                  {QStringLiteral("Memo3"), QStringLiteral("m3")},
                                  {QStringLiteral("Note"), QStringLiteral("n")},
                                  {QStringLiteral("AddDateTime"), QDateTime(QDate(2003, 1, 2), QTime(9, 0))}},
                                 {{QStringLiteral("NameKanji"), QString(16, u'山')}}}));
    run(Version18);
    // No call table was written, so no calls are imported.
    EXPECT_EQ(import->CsmImportCount, 2);
    EXPECT_EQ(import->RecvImportCount, 0);
    // Hyphens leave the phone number, Rank is cut to 9 characters and drops its final あ, spaces
    // around the name are trimmed, each kanji is stored as an @ code, PrivCorp 1 becomes Customer
    // 1, and Memo3 and Note are joined with CRLF.
    EXPECT_EQ(text(QStringLiteral("SELECT Tel1 || '/' || Rank || '/' || NameKanji || '/' || Customer || '/' || Note "
                                  "FROM CsmMeibo WHERE RecNo = 4")),
              QStringLiteral("0312345678/123456789/@5C71@7530@592A@90CE/1/m3\r\nn"));
    // Adrs2 and Adrs3 are joined and then cut: A plus 76 あ makes 77 characters, which is cut to
    // 76, that is A plus 75 あ.
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs2 FROM CsmMeibo WHERE RecNo = 4")), u'A' + QString(75, u'あ'));
    EXPECT_EQ(text(QStringLiteral("SELECT AddDate FROM CsmMeibo WHERE RecNo = 4")), QStringLiteral("2003/01/02"));
    EXPECT_EQ(text(QStringLiteral("SELECT Birth FROM CsmMeibo WHERE RecNo = 5")), QStringLiteral("1872/08/14"));
    // Sixteen kanji are cut to 15, so 15 codes remain.
    EXPECT_EQ(text(QStringLiteral("SELECT NameKanji FROM CsmMeibo WHERE RecNo = 5")),
              QString(QStringLiteral("@5C71")).repeated(15));

    // The second run appends the two rows again after RecNo 5, so the highest RecNo becomes 7.
    run(Version18); // a second import appends again
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(RecNo) FROM CsmMeibo")), QStringLiteral("7"));
}

TEST_F(ImportOlderTest, NotesFromTheMemoFileImportWholeAndADamagedOneGivesEmptyNotesAndANote)
{
    // Twenty repeats make a note long enough that it goes to the memo file, which must then be
    // read back in full.
    const QString note = QStringLiteral("毎週金曜日に来店、辛口が好み。").repeated(20);
    ASSERT_TRUE(WriteMeiboTable(
        source(), Version18,
        {{{QStringLiteral("Memo3"), QStringLiteral("m3")}, {QStringLiteral("Note"), note}},
         {{QStringLiteral("Memo3"), QStringLiteral("m3")}, {QStringLiteral("Note"), QStringLiteral("n")}}}));
    run(Version18);
    EXPECT_EQ(import->CsmImportCount, 2);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Note FROM CsmMeibo WHERE RecNo = 1")), QStringLiteral("m3\r\n") + note);

    QFile memo(source() + QStringLiteral("Meibo.MB"));
    // Keeping only the first 4096 bytes drops every stored memo, so the long note cannot be read
    // on the next run.
    ASSERT_TRUE(memo.resize(4096)); // the header block alone
    run(Version18);
    // Both customers are still imported even though one note is lost.
    EXPECT_EQ(import->CsmImportCount, 2);
    // RecNo 3 is the first row of the second run; its note is lost and only the Memo3 part with
    // its CRLF remains, while the short note of RecNo 4 survives.
    EXPECT_EQ(text(QStringLiteral("SELECT Note FROM CsmMeibo WHERE RecNo = 3")), QStringLiteral("m3\r\n"));
    EXPECT_EQ(text(QStringLiteral("SELECT Note FROM CsmMeibo WHERE RecNo = 4")), QStringLiteral("m3\r\nn"));
    // A single warning reports how many notes were imported empty, here 1.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("メモファイルが壊れているため  \r\n1 件のメモを空のまま取り込みました  "));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("テブロ１８"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
}

TEST_F(ImportOlderTest, LongPersonalNamesFollowTheOption)
{
    // Eleven and twelve kanji sit on either side of the length at which a personal name counts as
    // long.
    const QString eleven(11, u'山');
    const QString twelve(12, u'山');
    const struct
    {
        QString kanji;
        const char *privCorp;
        LongNameRule rule;
        const char *expected; // Customer, then "y" or "-" for a company name and a personal name
    } cases[] = {
        {eleven, "0", LongNameRule::Company, "0/-/y"},      {twelve, "0", LongNameRule::Company, "0/y/-"},
        {twelve, "0", LongNameRule::PersonalOnly, "0/-/y"}, {twelve, "0", LongNameRule::PersonalAndCompany, "0/y/y"},
        {eleven, "1", LongNameRule::PersonalOnly, "1/y/-"},
    };
    // Each case imports one row into the same database, so the row to check is the next RecNo.
    int recNo = 0;
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteMeiboTable(
            source(), Version6,
            {{{QStringLiteral("NameKanji"), c.kanji}, {QStringLiteral("PrivCorp"), QString::fromLatin1(c.privCorp)}}}));
        run(Version6, c.rule);
        ++recNo;
        // Under the Company rule, twelve kanji go to the company name; PersonalOnly keeps them as
        // a personal name; PersonalAndCompany fills both; PrivCorp 1 puts even eleven kanji in the
        // company name.
        EXPECT_EQ(text(QStringLiteral("SELECT Customer || '/' || IIF(COALESCE(CorpKanji, '') = '', '-', 'y') || '/' || "
                                      "IIF(COALESCE(NameKanji, '') = '', '-', 'y') FROM CsmMeibo WHERE RecNo = %1")
                           .arg(recNo)),
                  QString::fromLatin1(c.expected))
            << c.kanji.size() << c.privCorp << int(c.rule);
    }
}

TEST_F(ImportOlderTest, GroupFCallsWithInvalidDatesAreSkipped)
{
    // An empty customer table is written as well, so only the calls import.
    ASSERT_TRUE(WriteMeiboTable(source(), Version3, {}));
    ASSERT_TRUE(WriteRecvHisTable(source(), Version3,
                                  {{{QStringLiteral("DATE"), QStringLiteral("2003/01/02")},
                                    {QStringLiteral("TIME"), QStringLiteral("12:34:56")},
                                    {QStringLiteral("TEL"), QStringLiteral("03-1234-5678")},
                                    {QStringLiteral("DIVISION"), QStringLiteral("1")}},
                                   {{QStringLiteral("DATE"), QStringLiteral("03/1/2")},
                                    {QStringLiteral("TIME"), QStringLiteral("12:34:56")},
                                    {QStringLiteral("TEL"), QStringLiteral("0311112222")}},
                                   {{QStringLiteral("DATE"), QStringLiteral("2003/01/03")},
                                    {QStringLiteral("TIME"), QStringLiteral("00:00:01")},
                                    {QStringLiteral("TEL"), QStringLiteral("P")}}}));
    // The date 03/1/2 is not in the full yyyy/MM/dd form, so its call is skipped and two of the
    // three calls remain.
    run(Version3);
    EXPECT_EQ(import->CsmImportCount, 0);
    EXPECT_EQ(import->RecvImportCount, 2);
    // 2003-01-02 was a Thursday and is stored as 5, so weekdays count from Sunday as 1; DIVISION 1
    // gives NewRecv 1, and the hyphens are removed from Tel.
    EXPECT_EQ(text(QStringLiteral("SELECT RecvDateTime || '/' || RecvWeek || '/' || Tel || '/' || NewRecv FROM RecvHis "
                                  "WHERE RecNo = 1")),
              QStringLiteral("2003-01-02 12:34:56.0000/5/0312345678/1"));
    // The skipped call takes no RecNo, so the third call becomes RecNo 2; without a DIVISION value
    // its NewRecv is 0, and P is kept as it is.
    EXPECT_EQ(text(QStringLiteral("SELECT Tel || '/' || NewRecv FROM RecvHis WHERE RecNo = 2")), QStringLiteral("P/0"));
}

} // namespace
