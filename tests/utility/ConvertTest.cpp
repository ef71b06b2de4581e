// The bulk conversions of telephone numbers and addresses on a real database, with the stand-in
// address libraries and the postal fixture.
#include "utility/model/AddConvLibs.h"
#include "utility/model/ConvertAdrsPos.h"
#include "utility/model/ConvertKykbn.h"
#include "utility/model/JobProgress.h"

#include "common/app/Folders.h"
#include "dictionary/PosDicClass.h"
#include "platform/Cp932.h"
#include "support/DatabaseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/StandInDictionaries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Progress sink that records what the job reports and can throw from a chosen step. This lets a
// test make the job fail partway through its rows. With failAt left at -1 it never throws: after
// start, position is at least 1, and before start, ++position gives 0.
class RecordedProgress : public IJobProgress
{
public:
    // Resetting position here makes the first step count as 1, so position equals the number of
    // rows stepped.
    void start(int max) override
    {
        maximum = max;
        position = 0;
    }
    void step() override
    {
        // With failAt = 3, the exception leaves the job during its third row, after two rows have
        // already been handled.
        if (++position == failAt)
            throw std::runtime_error("injected failure");
    }

    // All three fields start at -1, so a test can tell whether start was ever called.
    int maximum = -1;
    int position = -1;
    int failAt = -1;
};

// Installs a fixed date for TConvertKykbn for the guard's lifetime. On destruction it hands an
// empty clock back, so the fixed date does not carry into later tests.
class ClockGuard
{
public:
    explicit ClockGuard(QDate today)
    {
        TConvertKykbn::SetClock([today] { return today; });
    }
    ~ClockGuard() { TConvertKykbn::SetClock({}); }
};

// Each stored number goes through ConvertPrefix and then Convert0720, so both rewrites are checked
// together. For example, the 9-digit 061234567 gains a 6 (0661234567), while the 10-digit
// 0612345678 is left alone. 0101234567, 0501234567 and 0601234567 each grow to eleven digits, and
// even the short 0101 becomes 09011. The bare prefixes 0720 and 072, the non-digit P and the empty
// string all come back unchanged.
TEST(ConvertKykbn, NumbersFollowTheNumberingChanges)
{
    const struct
    {
        const char *stored;
        const char *converted;
    } cases[] = {
        {"061234567", "0661234567"},
        {"0612345678", "0612345678"},
        {"08012345678", "08012345678"},
        {"0720", "0720"},
        {"P", "P"},
        {"", ""},
        {"0101234567", "09011234567"},
        {"0501234567", "07051234567"},
        {"0601234567", "07061234567"},
        {"0101", "09011"},
        {"0720123456", "0728123456"},
        {"072", "072"},
    };
    // A date in 2000 puts the 0720 rewrite in force, which is why 0720123456 becomes 0728123456 in
    // the table above.
    ClockGuard clock(QDate(2000, 1, 1));
    for (const auto &c : cases)
        EXPECT_EQ(TConvertKykbn::Convert0720(TConvertKykbn::ConvertPrefix(QString::fromLatin1(c.stored))),
                  QString::fromLatin1(c.converted))
            << c.stored;
    // This second guard replaces the clock while the first is still alive. One day earlier the
    // same 0720 number stays as it is, so that rewrite depends on the date. Both destructors hand
    // back an empty clock, so their order does not matter.
    ClockGuard before(QDate(1999, 12, 31));
    EXPECT_EQ(TConvertKykbn::Convert0720(QStringLiteral("0720123456")), QStringLiteral("0720123456"));
}

class ConvertTest : public DatabaseFixture
{
protected:
    // Columns and values are pasted into the SQL as raw text, so text values must carry their own
    // quotes and NULL is written bare.
    void addCustomer(int recNo, const QString &columns, const QString &values)
    {
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, %1) VALUES (%2, %3)").arg(columns).arg(recNo).arg(values));
    }
    // Runs the job with the test's own connection closed, then opens it again.
    int run(TConvertJob &job)
    {
        // The progress sink must be attached before Execute, because the test reads maximum and
        // position afterwards.
        job.SetProgressBar(&progress);
        // The job is run with the fixture's connection closed. The connection is reopened before
        // the result is returned, so the checks that follow can query the converted tables.
        dm->CloseDatabase();
        const int result = job.Execute();
        EXPECT_TRUE(dm->OpenDatabase());
        return result;
    }

    RecordedProgress progress;
    MessageBoxRecorder boxes;
};

TEST_F(ConvertTest, TelephoneNumbersOfEveryTableAreConvertedTogether)
{
    ClockGuard clock(QDate(2024, 4, 1));
    // Five rows in four tables: two customers, one reservation, one received call and one sender.
    // NULL columns and the non-digit values P and O show what the job leaves alone.
    addCustomer(1, QStringLiteral("Tel1, Tel2, Tel3, Fax"),
                QStringLiteral("'061234567', '0612345678', NULL, '0101234567'"));
    addCustomer(2, QStringLiteral("Tel1"), QStringLiteral("'P'"));
    exec(QStringLiteral("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, Contact, AcptDateTime, RsvDateTime) "
                        "VALUES (1, 1, '0720123456', '0501234567', '2024-01-01', '2024-01-02')"));
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel) VALUES (1, '2024-01-01', 2, 'O')"));
    exec(QStringLiteral("INSERT INTO Sender (RecNo, Tel, Fax, Mobile) VALUES (1, '0312345678', NULL, '0801234567')"));

    TConvertKykbn job;
    ASSERT_EQ(run(job), TConvertJob::Done) << job.ErrorText().toStdString();
    // Counts are per row, not per column. Customer 1 (Tel1 and Fax), the reservation and the
    // sender change, giving 3; customer 2 and the received call do not. The sink saw one step for
    // each of the 5 rows.
    EXPECT_EQ(job.RowCount(), 5);
    EXPECT_EQ(job.ChangeCount(), 3);
    EXPECT_EQ(job.FailedCount(), 0);
    EXPECT_EQ(progress.maximum, 5);
    EXPECT_EQ(progress.position, 5);
    EXPECT_EQ(text(QStringLiteral("SELECT Tel1 || '/' || Tel2 || '/' || Fax FROM CsmMeibo WHERE RecNo = 1")),
              QStringLiteral("0661234567/0612345678/09011234567"));
    // A NULL column stays NULL rather than becoming an empty string.
    EXPECT_EQ(text(QStringLiteral("SELECT Tel3 FROM CsmMeibo WHERE RecNo = 1")), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("SELECT Tel || '/' || Contact FROM RsvHis")),
              QStringLiteral("0728123456/07051234567"));
    EXPECT_EQ(text(QStringLiteral("SELECT Tel FROM RecvHis")), QStringLiteral("O"));
    // The sender's 0801234567 becomes 09081234567, which is the change that makes the sender row
    // count.
    EXPECT_EQ(text(QStringLiteral("SELECT Mobile FROM Sender")), QStringLiteral("09081234567"));
    EXPECT_EQ(text(QStringLiteral("SELECT Fax FROM Sender")), QStringLiteral("<null>"));
    // The done text puts the row count and the change count on their own lines after a blank line,
    // each framed by two spaces.
    EXPECT_EQ(ConvertDoneText(QStringLiteral("局番変換が終わりました  "), job),
              QStringLiteral("局番変換が終わりました  \r\n\r\n  処理件数 = 5 件  \r\n  変換件数 = 3 件  "));

    TConvertKykbn again; // converted numbers never convert again
    ASSERT_EQ(run(again), TConvertJob::Done);
    EXPECT_EQ(again.ChangeCount(), 0);
}

// Four 10-digit numbers that no rule touches: every row is processed and none is changed, and the
// text still reports both counts.
TEST_F(ConvertTest, NothingToConvertReportsZero)
{
    for (int recNo = 1; recNo <= 4; ++recNo)
        addCustomer(recNo, QStringLiteral("Tel1"), QStringLiteral("'0312345678'"));
    TConvertKykbn job;
    ASSERT_EQ(run(job), TConvertJob::Done);
    EXPECT_EQ(ConvertDoneText(QStringLiteral("局番変換が終わりました  "), job),
              QStringLiteral("局番変換が終わりました  \r\n\r\n  処理件数 = 4 件  \r\n  変換件数 = 0 件  "));
}

TEST_F(ConvertTest, AnErrorInTheMiddleUndoesTheWholeJob)
{
    for (int recNo = 1; recNo <= 4; ++recNo)
        addCustomer(recNo, QStringLiteral("Tel1"), QStringLiteral("'061234567'"));
    // The third of the four rows throws. Two rows may already have been rewritten by then, so
    // finding all four rows unchanged shows that the whole job was undone.
    progress.failAt = 3;
    TConvertKykbn job;
    ASSERT_EQ(run(job), TConvertJob::RolledBack);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo WHERE Tel1 = '061234567'")), QStringLiteral("4"));
    // The rolled-back text ends with the exception's own message after a blank line.
    EXPECT_EQ(ConvertRolledBackText(job),
              QStringLiteral("変換中にエラーが発生したため  \r\n変換を取り消しました  \r\n\r\ninjected failure"));
}

// Addresses: the stand-in libraries and a postal fixture in a program folder of the test's own.
class ConvertAdrsPosTest : public ConvertTest
{
protected:
    // SetUp runs the database fixture, builds a program folder, and links both built libraries
    // into it. It then writes the two CP932 data files under AddConv and only at the end points
    // ProgramFolder there. The library and file paths are joined to program without a separator,
    // so the folder path returned must already end in one.
    void SetUp() override
    {
        ConvertTest::SetUp();
        program = MakeStandInProgramFolder(folders.rootPath() + QStringLiteral("/program"));
        for (const char *library : {"Dladcvor", "Dlzpcvor"}) {
            const QString name = QString::fromLatin1(library) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::link(TestProgramFolder() + u'/' + name, program + name));
        }
        QDir().mkpath(program + QStringLiteral("AddConv"));
        // Each line holds the old address, the prefecture and the new city, separated by tabs and
        // ending in an empty field. The last line's old name carries 20 丁, which the long-address
        // tests use.
        writeData(QStringLiteral("CvtAdrs.txt"), QStringLiteral("東京都保谷市\t東京都\t西東京市\t\r\n"
                                                                "東京都高木村\t東京都\t髙木市\t\r\n"
                                                                "東京都伸市\t東京都\t伸びた市\t\r\n"
                                                                "東京都長い市") +
                                                     QString(20, u'丁') + QStringLiteral("\t東京都\t長い市\t\r\n"));
        // Each line holds an address, its JIS code and a postal code. These give customer 1 its
        // 13229 and 2020000, and give the unknown postal code its 1830099.
        writeData(QStringLiteral("YAdrsTo.txt"), QStringLiteral("東京都西東京市\t13229\t2020000\r\n"
                                                                "東京都府中市\t13206\t1830099\r\n"));
        ProgramFolder = program;
    }
    void writeData(const QString &name, const QString &text)
    {
        QFile file(program + QStringLiteral("AddConv/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text is encoded to CP932 bytes before it is written, so the files hold CP932 and not
        // UTF-8.
        file.write(Cp932::FromUnicode(text));
    }

    QString program;
};

TEST_F(ConvertAdrsPosTest, MergedAddressesAndTheirPostalCodesAreRewritten)
{
    // Customer 1 has every field of a merged city, including a JIS code and a half-width Adrs2, so
    // all of them can be checked after the rewrite.
    addCustomer(1, QStringLiteral("Pos, Tdfkn, Adrs1, Adrs2, JisCode"),
                QStringLiteral("'2020001', '東京都', '保谷市', '東町1-2', '13216'"));
    // A postal code the dictionary still knows stays; one it does not know takes the library's.
    addCustomer(2, QStringLiteral("Pos, Tdfkn, Adrs1, Adrs2"),
                QStringLiteral("'1830001', '東京都', '府中市', '浅間町'"));
    addCustomer(3, QStringLiteral("Pos, Tdfkn, Adrs1, Adrs2"),
                QStringLiteral("'9999999', '東京都', '府中市', '浅間町'"));
    // Customer 4 has only a free-form address, which is rewritten in place.
    addCustomer(4, QStringLiteral("FreeAdrs1"), QStringLiteral("'東京都保谷市住吉町'"));
    addCustomer(5, QStringLiteral("Tdfkn, Adrs1"), QStringLiteral("'東京都', '高木村'"));
    // The sender uses a merged city that the sample data file does not list.
    exec(QStringLiteral("INSERT INTO Sender (RecNo, Pos, Tdfkn, Adrs1, Adrs2) VALUES (1, '', '東京都', '田無市', '')"));

    TConvertAdrsPos job;
    ASSERT_EQ(run(job), TConvertJob::Done) << job.ErrorText().toStdString();
    EXPECT_EQ(boxes.count(), 0);
    // Six rows were read (five customers and the sender). Customers 1, 3, 4 and 5 changed, giving
    // 4, while customer 2 and the sender did not.
    EXPECT_EQ(job.RowCount(), 6);
    EXPECT_EQ(job.ChangeCount(), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs1 FROM CsmMeibo WHERE RecNo = 5")), QStringLiteral("髙木市"));
    EXPECT_EQ(text(QStringLiteral("SELECT Pos || '/' || Tdfkn || '/' || Adrs1 || '/' || Adrs2 || '/' || JisCode "
                                  "FROM CsmMeibo WHERE RecNo = 1")),
              QStringLiteral("2020000/東京都/西東京市/東町１－２/13229"));
    EXPECT_EQ(text(QStringLiteral("SELECT Pos FROM CsmMeibo WHERE RecNo = 2")), QStringLiteral("1830001"));
    EXPECT_EQ(text(QStringLiteral("SELECT Pos FROM CsmMeibo WHERE RecNo = 3")), QStringLiteral("1830099"));
    EXPECT_EQ(text(QStringLiteral("SELECT FreeAdrs1 FROM CsmMeibo WHERE RecNo = 4")),
              QStringLiteral("東京都西東京市住吉町"));
    // The sample has no row for Tanashi: the sender stays.
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs1 FROM Sender")), QStringLiteral("田無市"));
}

TEST_F(ConvertAdrsPosTest, ValidPostalCodesAreThoseTheDictionaryKnows)
{
    TConvertAdrsPos job;
    // The job's postal search is built here by hand from the program folder and its Dic subfolder,
    // since no job has run to set it up.
    job.PosSearch = std::make_unique<TPosSearch>(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
    EXPECT_TRUE(job.IsValidPostCode(QStringLiteral("1830001")));
    EXPECT_FALSE(job.IsValidPostCode(QStringLiteral("9999999")));
    // A 6-digit code and an empty one are both refused, as well as a 7-digit code the dictionary
    // lacks.
    EXPECT_FALSE(job.IsValidPostCode(QStringLiteral("183000")));
    EXPECT_FALSE(job.IsValidPostCode(QStringLiteral("")));
}

TEST_F(ConvertAdrsPosTest, LongAddressesKeepTheirTailAndCutOnACharacter)
{
    // Both libraries are loaded directly, and 0 means success. They are freed at the end because
    // no job run does it here.
    ASSERT_EQ(LoadDladcvor(), 0);
    ASSERT_EQ(LoadDlzpcvor(), 0);
    TConvertAdrsPos job;
    const QString old20 = QString(20, u'丁'); // part of the old prefix, gone after the conversion
    const struct
    {
        const char *what;
        QString rest;
        QString converted;
    } cases[] = {
        // 12 + 172 bytes reach the library; "末尾" is kept aside and follows the converted part.
        {"tail after 184 bytes", QString(86, u'丁') + QStringLiteral("末尾"),
         QString(66, u'丁') + QStringLiteral("末尾")},
        // One single byte puts a lead byte at byte 184: 183 bytes go, two characters are kept aside.
        {"lead byte at 184", old20 + QStringLiteral("\t") + QString(67, u'丁'), QString(67, u'丁')},
    };
    for (const auto &c : cases) {
        // The three slots are the prefecture, Adrs1 and the rest. ConvertAddress rewrites the
        // entry in place and returns whether it succeeded.
        AddressEntry entry{QStringLiteral("東京都"), QStringLiteral("長い市"), c.rest};
        EXPECT_TRUE(job.ConvertAddress(entry)) << c.what;
        // The new city replaces the old one. The 20 丁 that belonged to the old name disappear,
        // which is why 86 丁 come back as 66.
        EXPECT_EQ(entry[SlotAdrs1], QStringLiteral("長い市")) << c.what;
        EXPECT_EQ(entry[SlotAdrs2], c.converted) << c.what;
    }
    FreeDladcvor();
    FreeDlzpcvor();
}

TEST_F(ConvertAdrsPosTest, ARowTooLongForItsColumnStaysAndIsCounted)
{
    // 187 characters: the library gets 92 of them and fills its rest (75); with the 95 kept aside,
    // Adrs2 would hold 170 characters, more than its column takes.
    addCustomer(1, QStringLiteral("Tdfkn, Adrs1, Adrs2"),
                QStringLiteral("'東京都', '伸市") + QString(30, u'丁') + QStringLiteral("', '") + QString(152, u'丁') +
                    QStringLiteral("'"));
    TConvertAdrsPos job;
    ASSERT_EQ(run(job), TConvertJob::Done);
    // The row is neither changed nor dropped silently: it counts as failed, and both address
    // columns keep their 184 characters (伸市 plus 182 丁).
    EXPECT_EQ(job.ChangeCount(), 0);
    EXPECT_EQ(job.FailedCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs1 || Adrs2 FROM CsmMeibo")),
              QStringLiteral("伸市") + QString(182, u'丁'));
    // Unlike the runs without failures, the done text gains a third line with the failed count.
    EXPECT_TRUE(
        ConvertDoneText(QStringLiteral("x"), job).endsWith(QStringLiteral("\r\n  変換できなかった件数 = 1 件  ")));
}

TEST_F(ConvertAdrsPosTest, AnAddressTheLibraryWouldCutStaysWholeAndIsCounted)
{
    // Both columns full: 保谷市 and 13 characters in Adrs1 (32 bytes), 76 in Adrs2 (152 bytes). The
    // library's rest field would keep 75 of the 86 characters after the city it is given.
    const QString adrs1 = QStringLiteral("保谷市") + QString(13, u'丁');
    const QString adrs2 = QString(76, u'丁');
    addCustomer(1, QStringLiteral("Tdfkn, Adrs1, Adrs2, FreeAdrs1"),
                QStringLiteral("'東京都', '") + adrs1 + QStringLiteral("', '") + adrs2 +
                    QStringLiteral("', '東京都保谷市住吉町'"));
    // Customer 2 has the same merged city with a short address, so it converts and shows that the
    // failed row did not stop the job.
    addCustomer(2, QStringLiteral("Tdfkn, Adrs1, Adrs2"), QStringLiteral("'東京都', '保谷市', '東町1-2'"));
    exec(QStringLiteral("INSERT INTO Sender (RecNo, Tdfkn, Adrs1, Adrs2) VALUES (1, '東京都', '") + adrs1 +
         QStringLiteral("', '") + adrs2 + QStringLiteral("')"));
    TConvertAdrsPos job;
    ASSERT_EQ(run(job), TConvertJob::Done);
    // Customer 1 and the sender fail while customer 2 converts. Customer 1's free-form address,
    // which would convert on its own, also stays, because the whole row is left as it was.
    EXPECT_EQ(job.ChangeCount(), 1);
    EXPECT_EQ(job.FailedCount(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT Tdfkn || Adrs1 || Adrs2 || '/' || FreeAdrs1 FROM CsmMeibo WHERE RecNo = 1")),
              QStringLiteral("東京都") + adrs1 + adrs2 + QStringLiteral("/東京都保谷市住吉町"));
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs1 FROM CsmMeibo WHERE RecNo = 2")), QStringLiteral("西東京市"));
    EXPECT_EQ(text(QStringLiteral("SELECT Adrs1 || Adrs2 FROM Sender")), adrs1 + adrs2);
    EXPECT_EQ(ConvertDoneText(QStringLiteral("住所変換が終わりました  "), job),
              QStringLiteral("住所変換が終わりました  \r\n\r\n  処理件数 = 3 件  \r\n  変換件数 = 1 件  "
                             "\r\n  変換できなかった件数 = 2 件  "));
}

TEST_F(ConvertAdrsPosTest, MissingLibrariesAreReportedAndTheJobGoesOn)
{
    // Dladcvor is removed, so loading it fails. Dlzpcvor is replaced by a build that loads but
    // lacks the entry point, so the second box reports a GetProcAddress failure instead.
    QFile::remove(program + QStringLiteral("Dladcvor.so"));
    QFile::remove(program + QStringLiteral("Dlzpcvor.so"));
    ASSERT_TRUE(QFile::link(QStringLiteral(DLZPCVOR_WITHOUT_ENTRY), program + QStringLiteral("Dlzpcvor.so")));
    addCustomer(1, QStringLiteral("Tdfkn, Adrs1"), QStringLiteral("'東京都', '保谷市'"));

    TConvertAdrsPos job;
    // The missing libraries do not stop the job: it finishes as Done, reads the row and changes
    // nothing.
    ASSERT_EQ(run(job), TConvertJob::Done);
    EXPECT_EQ(job.RowCount(), 1);
    EXPECT_EQ(job.ChangeCount(), 0);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Dladcvor.dll LoadLibrary Error"));
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Dladcvor.dll\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(boxes.shown()[1].caption, QStringLiteral("Dlzpcvor.dll GetProcAddress Error"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("YJgZipToEx\r\n関数の割り当てに失敗しました"));
    for (const auto &box : boxes.shown())
        EXPECT_EQ(box.icon, unsigned(MB_ICONERROR));
    TCvtAdrsOutput output;
    std::int32_t code = 0;
    // With the conversion library unloaded, the call fails and reports code 103 through its out
    // parameter.
    EXPECT_FALSE(CallCvtAdrs(TCvtAdrsInput{}, output, code));
    EXPECT_EQ(code, 103);
}

} // namespace
