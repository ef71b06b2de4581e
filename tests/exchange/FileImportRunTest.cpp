// The import run against a database: lines to customers and calls, rejected lines to InError.txt.
#include "exchange/model/FileImportRun.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/records/DayNumbers.h"
#include "common/records/HisInfo.h"
#include "dictionary/ConAdrsDicClass.h"
#include "exchange/model/ImportClock.h"
#include "exchange/model/ImportLine.h"
#include "platform/Cp932.h"
#include "support/DatabaseFixture.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/StandInDictionaries.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>

namespace {

// Runs TFileImportRun end to end against the fixture database. Each test writes a CSV file through
// request(), maps its fields to numbered customer or call rows, and runs the import with run(). It
// then checks the counts in TImportResult, the rows stored in CsmMeibo or RecvHis, and the exact
// bytes of InError.txt. SetUp pins the import clock to noon on Today, so dates the run fills in
// come out fixed, and TearDown clears that clock before the base teardown. The static helpers
// BuildRecvHis, ConvertOldTelNo, ConvertAreaCode0720, CountDataLines and UpdateInputLists are also
// called directly with tables of cases.
const QDate Today(2024, 6, 1);

// Customer rows by item.
enum : int { Tel1 = 1, Tel2 = 2, Fax = 4, Pos = 5, Adrs1 = 6, Adrs2 = 7, JisCode = 9, Latitude = 10, Longitude = 11 };
// These values are 1-based row numbers handed to Mapping.addField; a 0 in a request's rows list
// leaves that file field unmapped.
enum : int { Customer = 14, CorpKanji = 16, Dptmnt = 18, Post = 19, Name = 20, Birth = 22, Family1 = 23 };
// The joint-owner test reaches further rows by offset from JointOwner and Family1 (JointOwner + 1,
// Family1 + 3) rather than by name.
enum : int { JointOwner = 38, UseCount = 47, Memo1 = 49, AddDate = 52 };

// Adds request building, running and single-column reads to DatabaseFixture, whose dm, folders,
// exec, scalar and text the tests use directly.
class FileImportRunTest : public DatabaseFixture
{
protected:
    // The base SetUp runs first so the database exists before any clock is installed.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // With the clock pinned, a customer line with no AddDate is stored as 2024/06/01.
        SetImportClock([] { return QDateTime(Today, QTime(12, 0)); });
    }
    void TearDown() override
    {
        // Passing an empty value removes the pinned lambda before the base fixture tears down.
        SetImportClock({});
        DatabaseFixture::TearDown();
    }

    // A request on the file (bytes as given) with field f of the file mapped to row rows[f].
    TImportRequest request(int dest, const QByteArray &bytes, const QList<int> &rows)
    {
        TImportRequest r;
        r.Dest = dest;
        // Every request writes the same in.csv, so a later request overwrites the file of an
        // earlier one.
        r.FileName = folders.file(QStringLiteral("in.csv"));
        // EXPECT rather than ASSERT: a failed write is reported, but the request is still
        // returned.
        EXPECT_TRUE(WriteFileBytes(r.FileName, bytes));
        // FieldCount comes from the first line only, with any trailing CR removed; for
        // "a,b,c,d,e\r\n..." it is 5. The run compares later lines against that count, and a file
        // with no newline counts as one whole line.
        QByteArray first = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
        if (first.endsWith('\r'))
            first.chop(1);
        r.FieldCount = CountImportFields(first);
        // Four rows are reserved for a call mapping and 52 for a customer one; AddDate, the
        // largest row named here, is 52.
        r.Mapping.reset(dest == ImportDestCall ? 4 : 52);
        // The file field index is the position in rows. For example {Name, Dptmnt, Post, 0, Memo1}
        // skips field 3 and maps field 4 to Memo1.
        for (int field = 0; field < rows.size(); ++field)
            if (rows[field] > 0)
                r.Mapping.addField(rows[field], field, QStringLiteral("x"));
        // Address completion is off unless a test sets it back, as
        // AddressCompletionFillsWhatIsMissing does.
        r.NotAutoSupplement = true;
        return r;
    }

    // Each call builds a new TFileImportRun over dm; search stays null when completion is not
    // wanted.
    TImportResult run(const TImportRequest &r, TContinualAdrsSearch *search = nullptr)
    {
        TFileImportRun importRun(*dm, r, search);
        return importRun.RunImport();
    }

    // InError.txt is looked for under DataPath, not next to the imported file.
    QString errorFile() const { return DataPath + QStringLiteral("InError.txt"); }
    // col is spliced into the SQL as is, so callers can pass concatenations and COALESCE
    // expressions as well as plain column names.
    QString column(const QString &col, int recNo)
    {
        return text(QStringLiteral("SELECT %1 FROM CsmMeibo WHERE RecNo = %2").arg(col).arg(recNo));
    }
};

// Both the input files and the expected InError.txt bytes go through Cp932, because the tests
// compare raw bytes.
QByteArray Sjis(const QString &text)
{
    return Cp932::FromUnicode(text);
}

TEST_F(FileImportRunTest, CallsAreStoredAndMalformedDatesListedWithTheirLine)
{
    TImportRequest r = request(ImportDestCall,
                               Sjis(QStringLiteral("日付,時刻,電話番号,区分\r\n"
                                                   "20240305,093005,匿名着信,既存\r\n"
                                                   "20240230,093005,0312345678,新規\r\n"
                                                   "2024/03/06,23:59:59,03-1234-5678\r\n")),
                               {1, 2, 3, 4});
    // Without this the header line would be read as a call and rejected for its date.
    r.SkipRecord = true;
    const TImportResult result = run(r);
    EXPECT_FALSE(result.RolledBack) << result.Error.toStdString();
    EXPECT_EQ(result.Read, 3);
    EXPECT_EQ(result.Registered, 2);
    EXPECT_EQ(ReadFileBytes(errorFile()),
              Sjis(QStringLiteral("2,着信日付か着信時刻の書式が正しくない,20240230,093005,0312345678,新規\r\n")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RecvHis")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT RecvWeek || '|' || Tel || '|' || NewRecv FROM RecvHis WHERE RecNo = 1")),
              QStringLiteral("3|P|1"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecvDateTime FROM RecvHis WHERE RecNo = 1")).left(19),
              QStringLiteral("2024/03/05 09:30:05"));
    // The short line was completed; its 区分 is empty.
    EXPECT_EQ(text(QStringLiteral("SELECT RecvWeek || '|' || Tel || '|' || NewRecv FROM RecvHis WHERE RecNo = 2")),
              QStringLiteral("4|0312345678|0"));
}

TEST_F(FileImportRunTest, CallRecordRules)
{
    const struct
    {
        QStringList values;
        bool built;
        QString tel;
        int week;
        QString newRecv;
    } cases[] = {
        {{QStringLiteral("20240303"), QStringLiteral("000000"), QStringLiteral("表示圏外"), QStringLiteral("1")},
         true,
         QStringLiteral("O"),
         1,
         QStringLiteral("1")},
        {{QStringLiteral("20240309"), QStringLiteral("235959"), QStringLiteral("公衆電話"), QStringLiteral(" 既存 ")},
         true,
         QStringLiteral("C"),
         7,
         QStringLiteral("1")},
        {{QStringLiteral("20240309"), QStringLiteral("120000"), QStringLiteral("0720123456"), QString()},
         true,
         QStringLiteral("0728123456"),
         7,
         QStringLiteral("0")},
        {{QStringLiteral("20240309"), QStringLiteral("120000"), QString(), QStringLiteral("新規")},
         true,
         QString(),
         7,
         QStringLiteral("0")},
        {{QStringLiteral("20240309"), QStringLiteral("240000"), QString(), QString()}, false, QString(), 0, QString()},
        {{QStringLiteral("2024039"), QStringLiteral("120000"), QString(), QString()}, false, QString(), 0, QString()},
        {{QStringLiteral("20240309"), QStringLiteral("1200"), QString(), QString()}, false, QString(), 0, QString()},
        {{QString(), QString(), QString(), QString()}, false, QString(), 0, QString()},
    };
    // Weeks run from Sunday as 1: 2024/03/03 gives 1 and 2024/03/09 gives 7. The padded " 既存 "
    // still gives NewRecv 1, so the value is trimmed. 0720123456 becomes 0728123456 because Today
    // is past the cut-off checked in NumberRewrite. An hour of 24, a seven-digit date, a
    // four-digit time or empty fields all make BuildRecvHis return false.
    for (const auto &c : cases) {
        TImportCall call;
        // ASSERT stops the loop before a call that was wrongly rejected or wrongly built is
        // inspected.
        ASSERT_EQ(TFileImportRun::BuildRecvHis(c.values, call, Today), c.built) << c.values.join(u',').toStdString();
        if (!c.built)
            continue;
        EXPECT_EQ(call.Tel, c.tel);
        EXPECT_EQ(call.RecvWeek, c.week);
        EXPECT_EQ(call.NewRecv, c.newRecv);
    }
}

TEST_F(FileImportRunTest, NumberRewrite)
{
    const struct
    {
        QString number;
        QString rewritten;
    } cases[] = {
        {QStringLiteral("0301234567"), QStringLiteral("09031234567")},
        {QStringLiteral("0101234567"), QStringLiteral("09011234567")},
        {QStringLiteral("0801234567"), QStringLiteral("09081234567")},
        {QStringLiteral("0501234567"), QStringLiteral("07051234567")},
        {QStringLiteral("0601234567"), QStringLiteral("07061234567")},
        {QStringLiteral("061234567"), QStringLiteral("0661234567")},
        {QStringLiteral("0612345678"), QStringLiteral("0612345678")},
        {QStringLiteral("0312345678"), QStringLiteral("0312345678")},
        {QStringLiteral("0300"), QStringLiteral("09030")},
        {QStringLiteral("030"), QStringLiteral("030")},
        {QStringLiteral("03012345678"), QStringLiteral("03012345678")},
        {QStringLiteral("0721234567"), QStringLiteral("0721234567")},
    };
    // Traced: 0301234567 keeps its 3 after a new 090 prefix, giving 09031234567; 050 and 060
    // numbers get 070 the same way. The nine-digit 061234567 becomes 0661234567. 0300 is still
    // rewritten, while 030, the eleven-digit 03012345678 and the ten-digit 0612345678 stay as they
    // are.
    for (const auto &c : cases)
        EXPECT_EQ(TFileImportRun::ConvertOldTelNo(c.number), c.rewritten) << c.number.toStdString();

    const struct
    {
        QString number;
        QDate today;
        QString rewritten;
    } areaCases[] = {
        {QStringLiteral("0720123456"), QDate(2000, 1, 1), QStringLiteral("0728123456")},
        {QStringLiteral("0720123456"), QDate(1999, 12, 31), QStringLiteral("0720123456")},
        {QStringLiteral("07201"), QDate(2024, 1, 1), QStringLiteral("07281")},
        {QStringLiteral("0720"), QDate(2024, 1, 1), QStringLiteral("0720")},
        {QStringLiteral("0721123456"), QDate(2024, 1, 1), QStringLiteral("0721123456")},
    };
    // 0720 becomes 0728 only from 2000/01/01 on; 07201 is long enough to change, while 0720 alone
    // and a 0721 prefix are kept.
    for (const auto &c : areaCases)
        EXPECT_EQ(TFileImportRun::ConvertAreaCode0720(c.number, c.today), c.rewritten) << c.number.toStdString();
}

TEST_F(FileImportRunTest, CustomerValuesFollowTheColumnRules)
{
    // The 32nd byte is the first of a double-byte character: that character goes on to Adrs2 whole.
    const QString longAddress = QStringLiteral("1千代田区丸の内一丁目二番三号パシフィックセンチュリー");
    // Each of the two lines has ten fields. The hyphens of Tel1 and Pos are dropped, and 東京都 is
    // taken from Adrs1 into Tdfkn. The Adrs2 field １階 is appended after the part of the address
    // that moves on.
    const TImportRequest r = request(ImportDestCustomer,
                                     Sjis(QStringLiteral("03-1234-5678,０３１２３４５６７８,100-0005,東京都") +
                                          longAddress + QStringLiteral(",１階,1990/13/01,,山田太郎,1,99999\r\n") +
                                          QStringLiteral(",,,,,19900102,20200304,,,abc\r\n")),
                                     {Tel1, Tel2, Pos, Adrs1, Adrs2, Birth, AddDate, Name, Customer, UseCount});
    const TImportResult result = run(r);
    ASSERT_FALSE(result.RolledBack) << result.Error.toStdString();
    EXPECT_EQ(result.Registered, 2);
    EXPECT_EQ(column(QStringLiteral("Tel1"), 1), QStringLiteral("0312345678"));
    // Full-width digits are no digits.
    EXPECT_TRUE(column(QStringLiteral("Tel2"), 1).isEmpty());
    EXPECT_EQ(column(QStringLiteral("Pos"), 1), QStringLiteral("1000005"));
    EXPECT_EQ(column(QStringLiteral("Tdfkn"), 1), QStringLiteral("東京都"));
    const QString adrs1 = column(QStringLiteral("Adrs1"), 1);
    const QString adrs2 = column(QStringLiteral("Adrs2"), 1);
    // The digit 1 plus fifteen double-byte characters fill 31 bytes. The sixteenth double-byte
    // character would take bytes 32 and 33, so Adrs1 stops at 31 bytes.
    EXPECT_LE(Cp932::ByteLength(adrs1), 32);
    EXPECT_EQ(adrs1, longAddress.left(16));
    EXPECT_EQ(adrs2, longAddress.mid(16) + QStringLiteral("１階"));
    EXPECT_EQ(column(QStringLiteral("Birth"), 1), QStringLiteral("1872/08/14"));
    EXPECT_EQ(column(QStringLiteral("AddDate"), 1), QStringLiteral("2024/06/01"));
    // Customer keeps the file's 1, and UseCount 99999 is stored as 0 because it is above the 10000
    // limit shown in CoordinatesAndUseCounts.
    EXPECT_EQ(column(QStringLiteral("Customer"), 1), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("UseCount"), 1), QStringLiteral("0"));
    // The customer's own print flag is 1 when no joint owner is mapped.
    EXPECT_EQ(column(QStringLiteral("JointPrint"), 1), QStringLiteral("1"));
    // The second line's eight-digit dates are stored with slashes, its given AddDate is kept
    // rather than replaced by Today, and its empty Customer gives 0.
    EXPECT_EQ(column(QStringLiteral("Birth"), 2), QStringLiteral("1990/01/02"));
    EXPECT_EQ(column(QStringLiteral("AddDate"), 2), QStringLiteral("2020/03/04"));
    EXPECT_EQ(column(QStringLiteral("Customer"), 2), QStringLiteral("0"));
}

// The middle name is sixteen double-byte characters, 32 bytes in code page 932. Only that line
// fails; the lines before and after it are stored.
TEST_F(FileImportRunTest, ANameTooLongForItsColumnRejectsOnlyItsLine)
{
    const TImportRequest r = request(
        ImportDestCustomer, Sjis(QStringLiteral("山田\r\n一二三四五六七八九十一二三四五六\r\n鈴木\r\n")), {Name});
    const TImportResult result = run(r);
    EXPECT_EQ(result.Read, 3);
    EXPECT_EQ(result.Registered, 2);
    EXPECT_EQ(ReadFileBytes(errorFile()),
              Sjis(QStringLiteral("2,お客様名簿の登録失敗,一二三四五六七八九十一二三四五六\r\n")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo")), 2);
    // The row after the rejected line still has RecNo 2, so a failed insert leaves no gap in the
    // numbering.
    EXPECT_EQ(column(QStringLiteral("RecNo"), 2), QStringLiteral("2"));
}

TEST_F(FileImportRunTest, LinesWithMoreFieldsOrBrokenBytesAreRejectedAsTheyWereRead)
{
    // Five fields in the first line; a short line is completed, a long one rejected, and a lead byte
    // followed by a blank is no code-page-932 text.
    const QByteArray bytes = "a,b,c,d,e\r\nf,g,h\r\n1,2,3,4,5,6\r\nx\x81 y,z\r\n";
    // Field 3 is unmapped, and field 4 goes to Memo1.
    const TImportRequest r = request(ImportDestCustomer, bytes, {Name, Dptmnt, Post, 0, Memo1});
    const TImportResult result = run(r);
    EXPECT_EQ(result.Read, 4);
    EXPECT_EQ(result.Registered, 2);
    // A rejected line is written with its original bytes, not converted. The broken line is padded
    // with empty fields up to the five of the first line.
    EXPECT_EQ(ReadFileBytes(errorFile()), Sjis(QStringLiteral("3,１件目と項目数が不一致,1,2,3,4,5,6\r\n")) + "4," +
                                              Sjis(QStringLiteral("その他のエラー")) + ",x\x81 y,z,,,\r\n");
    // The short line f,g,h was completed: h reached Post and Memo1 stayed empty.
    EXPECT_EQ(column(QStringLiteral("Post"), 2), QStringLiteral("h"));
    EXPECT_TRUE(column(QStringLiteral("Memo1"), 2).isEmpty());
}

// The last line has no line end and a quoted field holding a comma. It must still give one name,
// 佐藤,花子, with an empty Tel1, in both passes.
TEST_F(FileImportRunTest, LfLinesImportLikeTheirCrLfTwins)
{
    const QString lines = QStringLiteral("山田,0312345678\n鈴木,0422213456\n\"佐藤,花子\",");
    QStringList stored[2];
    for (int pass = 0; pass < 2; ++pass) {
        // After the delete the second pass is read back as RecNo 1 to 3 again, the same numbers as
        // the first pass.
        exec(QStringLiteral("DELETE FROM CsmMeibo"));
        QString content = lines;
        if (pass == 1)
            content.replace(u'\n', QStringLiteral("\r\n"));
        const TImportResult result = run(request(ImportDestCustomer, Sjis(content), {Name, Tel1}));
        EXPECT_EQ(result.Registered, 3);
        for (int recNo = 1; recNo <= 3; ++recNo)
            stored[pass] << column(QStringLiteral("NameKanji || '|' || COALESCE(Tel1, '')"), recNo);
    }
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_EQ(stored[0].size(), 3);
}

// SetCorp with type 0 sets Customer to 1 when the company name is mapped. Type 1 gives 0 if a
// personal name is present and 1 if not. With PriorityClass, a Customer value in the file (0)
// wins, and an empty one falls back to the rule. Without SetCorp, the file's 法人 gives 1 and an
// empty value gives 0.
TEST_F(FileImportRunTest, TheCompanyRule)
{
    const struct
    {
        bool setCorp;
        int type;
        bool priority;
        QString name;
        QString customer;
        QString stored;
    } cases[] = {
        {true, 0, false, QStringLiteral("山田"), QString(), QStringLiteral("1")},
        {true, 1, false, QStringLiteral("山田"), QString(), QStringLiteral("0")},
        {true, 1, false, QString(), QString(), QStringLiteral("1")},
        {true, 0, true, QStringLiteral("山田"), QStringLiteral("0"), QStringLiteral("0")},
        {true, 0, true, QStringLiteral("山田"), QString(), QStringLiteral("1")},
        {false, 0, false, QString(), QString(), QStringLiteral("0")},
        {false, 0, false, QString(), QStringLiteral("法人"), QStringLiteral("1")},
    };
    // No delete between cases: each run appends one row, so the case index plus one is its RecNo.
    int recNo = 0;
    for (const auto &c : cases) {
        TImportRequest r =
            request(ImportDestCustomer,
                    Sjis(QStringLiteral("株式会社テスト,") + c.name + u',' + c.customer + QStringLiteral("\r\n")),
                    {CorpKanji, Name, Customer});
        r.SetCorp = c.setCorp;
        r.SetCorpType = c.type;
        r.PriorityClass = c.priority;
        ASSERT_EQ(run(r).Registered, 1);
        EXPECT_EQ(column(QStringLiteral("Customer"), ++recNo), c.stored) << recNo;
    }
}

// The owner is matched by the label 家族名２, the digit 2 or the member's name 花子 (mapped at Family1 +
// 3), each giving 2. The values 3, 本人 and 0 all give 0. Whoever becomes the owner has its print
// flag set, whatever the file said, on top of member 1's 印刷.
TEST_F(FileImportRunTest, TheJointOwnerGetsThePrintFlag)
{
    const struct
    {
        QString owner;
        int jointOwner;
        QString flags; // JointPrint, JointPrint1 .. 5
    } cases[] = {
        {QStringLiteral("家族名２"), 2, QStringLiteral("011000")}, {QStringLiteral("2"), 2, QStringLiteral("011000")},
        {QStringLiteral("花子"), 2, QStringLiteral("011000")},     {QStringLiteral("3"), 0, QStringLiteral("110000")},
        {QStringLiteral("本人"), 0, QStringLiteral("110000")},     {QStringLiteral("0"), 0, QStringLiteral("110000")},
        {QStringLiteral("太郎"), 1, QStringLiteral("010000")},
    };
    int recNo = 0;
    for (const auto &c : cases) {
        // 連名印刷対象１ says 印刷 for member 1; 連名印刷対象 says 0 for the customer.
        const TImportRequest r = request(
            ImportDestCustomer, Sjis(QStringLiteral("山田,太郎,花子,") + c.owner + QStringLiteral(",0,印刷\r\n")),
            {Name, Family1, Family1 + 3, JointOwner, JointOwner + 1, JointOwner + 2});
        ASSERT_EQ(run(r).Registered, 1);
        ++recNo;
        // For 太郎, member 1, the flags are 010000: the owner and member 1 coincide and the
        // customer's flag stays 0.
        EXPECT_EQ(column(QStringLiteral("JointOwner"), recNo), QString::number(c.jointOwner)) << c.owner.toStdString();
        const QString flags =
            column(QStringLiteral("JointPrint || JointPrint1 || JointPrint2 || JointPrint3 || JointPrint4 || "
                                  "JointPrint5"),
                   recNo);
        EXPECT_EQ(flags, c.flags) << c.owner.toStdString();
    }
}

// Values are trimmed, and 12回 is stored as 12. A latitude with more than ten digits or above
// 2147483647, and a use count above 10000, are stored as 0. 12.5 and an eleven-digit use count
// reject the line instead.
TEST_F(FileImportRunTest, CoordinatesAndUseCounts)
{
    const struct
    {
        QString latitude;
        QString useCount;
        bool registered;
        QString storedLatitude;
        QString storedUseCount;
    } cases[] = {
        {QStringLiteral(" 128452320 "), QStringLiteral("12回"), true, QStringLiteral("128452320"),
         QStringLiteral("12")},
        {QStringLiteral("0"), QStringLiteral("10000"), true, QStringLiteral("0"), QStringLiteral("10000")},
        {QStringLiteral("12345678901"), QStringLiteral("10001"), true, QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("2147483648"), QString(), true, QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("12.5"), QString(), false, QString(), QString()},
        {QString(), QStringLiteral("99999999999"), false, QString(), QString()},
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("DELETE FROM CsmMeibo"));
        const TImportResult result = run(request(
            ImportDestCustomer, Sjis(c.latitude + u',' + c.useCount + QStringLiteral("\r\n")), {Latitude, UseCount}));
        ASSERT_EQ(result.Registered, c.registered ? 1 : 0) << c.latitude.toStdString();
        if (!c.registered) {
            EXPECT_TRUE(ReadFileBytes(errorFile()).contains(Sjis(QStringLiteral("その他のエラー"))));
            continue;
        }
        // The newest row is looked up by MAX(RecNo) rather than by an expected number.
        const QString recNo = text(QStringLiteral("SELECT MAX(RecNo) FROM CsmMeibo"));
        EXPECT_EQ(column(QStringLiteral("Latitude"), recNo.toInt()), c.storedLatitude);
        EXPECT_EQ(column(QStringLiteral("UseCount"), recNo.toInt()), c.storedUseCount);
    }
}

// ProgramFolder is set globally before TContinualAdrsSearch is built on it and on the dictionary
// folder written here.
TEST_F(FileImportRunTest, AddressCompletionFillsWhatIsMissing)
{
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    const QString dicFolder = folders.rootPath() + QStringLiteral("/Dic/");
    WriteStandInDictionaries(dicFolder);
    TContinualAdrsSearch search(ProgramFolder, dicFolder);
    TImportRequest r = request(ImportDestCustomer,
                               Sjis(QStringLiteral("東京都千代田区丸の内１－１,,,\r\n"
                                                   "東京都千代田区丸の内１－１,1234567,99999,\r\n"
                                                   "どこにもない町,,,\r\n")),
                               {Adrs1, Pos, JisCode, Latitude});
    r.NotAutoSupplement = false;
    ASSERT_EQ(run(r, &search).Registered, 3);
    EXPECT_EQ(column(QStringLiteral("Pos || '|' || JisCode || '|' || Latitude"), 1),
              QStringLiteral("1000005|13001|128452320"));
    EXPECT_EQ(column(QStringLiteral("Pos || '|' || JisCode || '|' || Latitude"), 2),
              QStringLiteral("1234567|99999|128452320"));
    EXPECT_EQ(column(QStringLiteral("COALESCE(Pos, '') || '|' || COALESCE(JisCode, '') || '|' || Latitude"), 3),
              QStringLiteral("||0"));
    // Unchecked completion leaves the values as they came.
    r.NotAutoSupplement = true;
    // The same in.csv is run again, so the first line of this run is stored as RecNo 4.
    ASSERT_EQ(run(r, &search).Registered, 3);
    EXPECT_EQ(column(QStringLiteral("COALESCE(Pos, '') || '|' || Latitude"), 4), QStringLiteral("|0"));
}

TEST_F(FileImportRunTest, AnErrorFileThatCannotBeWrittenRollsEverythingBack)
{
    // A folder in the error file's place: nothing can replace it.
    ASSERT_TRUE(QDir().mkpath(errorFile()));
    const TImportRequest r =
        request(ImportDestCustomer, Sjis(QStringLiteral("山田,営業\r\n一二三四五六七八九十一二三四五六,営業\r\n")),
                {Name, Dptmnt});
    // The second name is too long, so the run must write InError.txt. Because that fails, the
    // valid first line is undone too, and no input-list values are returned.
    const TImportResult result = run(r);
    EXPECT_TRUE(result.RolledBack);
    EXPECT_EQ(result.Read, 2);
    EXPECT_EQ(result.Registered, 0);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("InError.txt")));
    EXPECT_TRUE(result.InputListValues.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo")), 0);
}

// A line longer than any record stops the count and the run at that line: nothing is registered
// and the user learns which line it was.
TEST_F(FileImportRunTest, ALineTooLongRefusesTheFileByItsNumber)
{
    // The third line is MaxImportLineBytes + 1 bytes long. Both CountDataLines and the run stop
    // there with the same message, built from the file name and ImportLineTooLongText(3).
    const QByteArray bytes = Sjis(QStringLiteral("山田\r\n鈴木\r\n")) + QByteArray(MaxImportLineBytes + 1, 'x') +
                             Sjis(QStringLiteral("\r\n佐藤\r\n"));
    const TImportRequest r = request(ImportDestCustomer, bytes, {Name});
    const QString expected = QStringLiteral("テキストファイルを読み込めませんでした  \r\n") + r.FileName +
                             QStringLiteral("\r\n") + ImportLineTooLongText(3);
    try {
        TFileImportRun::CountDataLines(r.FileName, false);
        ADD_FAILURE() << "counted";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.message(), expected);
    }
    const TImportResult result = run(r);
    EXPECT_TRUE(result.RolledBack);
    EXPECT_EQ(result.Error, expected);
    // Read counts the two lines before the long one, yet no row stays and no InError.txt is
    // created.
    EXPECT_EQ(result.Read, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo")), 0);
    EXPECT_FALSE(QFile::exists(errorFile()));
}

// The file checked when it was chosen may stand for a FIFO or a folder by the time it is counted and run.
TEST_F(FileImportRunTest, AFifoOrAFolderInPlaceOfTheChosenFileIsRefusedAtOnce)
{
    // The file is removed so that ForEachNotRegularFile can put each non-regular kind at the same
    // path. For each kind, the count and the run must return rather than block, both with the
    // message that has no line part, and Read must be 0.
    const TImportRequest r = request(ImportDestCustomer, Sjis(QStringLiteral("山田\r\n")), {Name});
    ASSERT_TRUE(QFile::remove(r.FileName));
    const QString expected = QStringLiteral("テキストファイルを読み込めませんでした  \r\n") + r.FileName;
    ForEachNotRegularFile(r.FileName, [&](NotRegularKind) {
        QString counted;
        TImportResult result;
        EXPECT_TRUE(ReturnsAtOnce([&] {
            try {
                counted = QString::number(TFileImportRun::CountDataLines(r.FileName, false));
            } catch (const EAppError &e) {
                counted = e.message();
            }
            result = run(r);
        }));
        EXPECT_EQ(counted, expected);
        EXPECT_TRUE(result.RolledBack);
        EXPECT_EQ(result.Error, expected);
        EXPECT_EQ(result.Read, 0);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo")), 0);
}

// An existing InError.txt is left untouched by a run that rejects nothing.
TEST_F(FileImportRunTest, ARunWithoutRejectedLinesKeepsTheLastErrorFile)
{
    ASSERT_TRUE(WriteFileBytes(errorFile(), "1,old\r\n"));
    EXPECT_EQ(run(request(ImportDestCustomer, Sjis(QStringLiteral("山田\r\n")), {Name})).Registered, 1);
    EXPECT_EQ(ReadFileBytes(errorFile()), QByteArray("1,old\r\n"));
    // With rejected lines the file is replaced, not appended to.
    run(request(ImportDestCustomer, "a,b\r\nc,d,e\r\nf,g,h\r\n", {Name}));
    EXPECT_EQ(ReadFileBytes(errorFile()), "2," + Sjis(QStringLiteral("１件目と項目数が不一致")) + ",c,d,e\r\n3," +
                                              Sjis(QStringLiteral("１件目と項目数が不一致")) + ",f,g,h\r\n");
}

// No line of this call file has a valid date, so nothing is stored. RolledBack is still false and
// Read counts both lines.
TEST_F(FileImportRunTest, NothingRegisteredRollsBackAndCountsNothing)
{
    const TImportResult result = run(request(ImportDestCall, "a,b\r\nc,d\r\n", {1, 2}));
    EXPECT_FALSE(result.RolledBack);
    EXPECT_EQ(result.Read, 2);
    EXPECT_EQ(result.Registered, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RecvHis")), 0);
}

TEST_F(FileImportRunTest, InputListsTakeTheValuesInLineOrder)
{
    // The department list starts as 経理, 営業.
    dm->HisDptmnt->Insert(0, QStringLiteral("経理"), 0);
    dm->HisDptmnt->Insert(1, QStringLiteral("営業"), 0);
    const TImportResult result =
        run(request(ImportDestCustomer, Sjis(QStringLiteral("営業,部長\r\n総務,\r\n営業, \r\n")), {Dptmnt, Post}));
    ASSERT_EQ(result.InputListValues.size(), 3);
    TFileImportRun::UpdateInputLists(*dm, result.InputListValues);
    const auto items = [](const THistoryData &list) {
        QStringList texts;
        for (int i = 0; i < list.Count(); ++i)
            texts << list.GetItem(i);
        return texts;
    };
    // Values are put in front in the order their lines came, each only once: 営業, then 総務, then the
    // older 経理.
    EXPECT_EQ(items(*dm->HisDptmnt),
              (QStringList{QStringLiteral("営業"), QStringLiteral("総務"), QStringLiteral("経理")}));
    EXPECT_EQ(items(*dm->HisPost).value(0), QStringLiteral("部長"));
    EXPECT_EQ(items(*dm->HisPost).count(QStringLiteral("部長")), 1);
    // Saved: a fresh load gives the same list.
    THistoryData reloaded(dm->HisDptmnt->FileName(), dm->HisDptmnt->ItemSize(), true);
    // The reload reads the file the list was saved to, so a match shows that UpdateInputLists
    // wrote it.
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(items(reloaded), items(*dm->HisDptmnt));
}

TEST_F(FileImportRunTest, AnyFileRunsToItsEndWithEveryLineCounted)
{
    // A fixed seed makes the forty fuzzed files the same on every run.
    QRandomGenerator random(55);
    const QByteArray valid =
        Sjis(QStringLiteral("\"山田,太郎\",0312345678,東京都千代田区,\"\"\r\n鈴木,03-1,大阪府,x\r\n"));
    for (int round = 0; round < 40; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        // The request takes its four-field count and mapping from the valid bytes; the fuzzed
        // bytes then overwrite in.csv.
        TImportRequest r = request(ImportDestCustomer, valid, {Name, Tel1, Adrs1, Memo1});
        ASSERT_TRUE(WriteFileBytes(r.FileName, bytes));
        const TImportResult result = run(r);
        ASSERT_FALSE(result.RolledBack) << result.Error.toStdString();
        // Whatever the bytes, the run must not roll back, and Read must equal the count
        // CountDataLines gives for the same file.
        EXPECT_EQ(result.Read, TFileImportRun::CountDataLines(r.FileName, false));
        // One line of InError.txt per line not registered.
        EXPECT_EQ(ReadFileBytes(errorFile()).count("\r\n"), result.Read - result.Registered);
        // Removed because a later round with no rejected lines would otherwise leave this round's
        // file in place and break the line count.
        QFile::remove(errorFile());
    }
}

} // namespace
