// The export writer against a database: every item's value rule, the header, quoting, the rows of
// the picker, code page 932 with CR LF, and the destination file's bytes.
#include "exchange/model/ExportWriter.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "dictionary/Dlhyp.h"
#include "listprint/model/ListSource.h"
#include "platform/Cp932.h"
#include "support/DatabaseFixture.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/NotRegularFiles.h"

#include <QDir>
#include <QScopeGuard>

#include <span>

namespace {

// Item names by index as a dialog would hand them over; only the ones a test looks at matter.
QStringList ItemNames(int count, const QList<std::pair<int, QString>> &names)
{
    // Each index first gets a placeholder name, so a request's item names always line up with the
    // item numbers. The pairs then overwrite just the names a test checks: ItemNames(51, {{45,
    // "利用回数"}}) gives 51 names, and only index 45 differs from its placeholder.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("項目%1").arg(i);
    for (const auto &[item, name] : names)
        list[item] = name;
    return list;
}

TExportOptions NoOptions()
{
    // Aggregate initialization sets all eight option fields positionally, so every option is off.
    // Tests then turn on only what they need.
    return {false, false, false, false, false, false, false, false};
}

// One record's item with the options, and the text it must give.
struct ValueCase
{
    // RecNo of the row to export, looked up in the fake picker's list.
    int recNo;
    // Item index within the source's item set; one index means a different item in each source.
    int item;
    TExportOptions options;
    QString expected;
};

class ExportWriterTest : public DatabaseFixture
{
protected:
    // A customer with the columns given (SQL literals); the rest take their defaults.
    void customer(int recNo, const QString &columns = {}, const QString &values = {})
    {
        // Columns and values are spliced in as raw SQL, so text values must carry their own
        // quotes, as in "'見本花子'". With no columns, only RecNo is inserted.
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo%1) VALUES (%2%3)")
                 .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
                 .arg(recNo)
                 .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }

    // The bytes of an export of the rows (RecNo by row) with the request given, all rows.
    QByteArray run(TExportRequest request, const QList<int> &recNos, TExportResult *result = nullptr,
                   RecordListKind kind = RecordListKind::Customers)
    {
        FakeRecordList picker(kind);
        picker.recNos = recNos;
        // Under dsList, an empty selection would export nothing, so the run falls back to
        // exporting all rows.
        if (request.DataSelect == dsList && picker.selected.isEmpty())
            request.DataSelect = dsAll;
        TExportWriter writer(*dm, request);
        QByteArray bytes;
        // Bytes are appended to the buffer passed in; here it starts empty, so the result is the
        // export alone.
        const TExportResult r = writer.WriteRecords(picker, bytes);
        if (result)
            *result = r;
        return bytes;
    }

    // The one line of one record: a single column holding the item, no header.
    QString value(int source, int recNo, int item, const TExportOptions &options)
    {
        TExportRequest request;
        request.Source = source;
        request.Columns = {{item}};
        request.Options = options;
        // The header is forced off whatever the case's options say, so the bytes hold exactly one
        // record line.
        request.Options.OutHeader = false;
        request.DataSelect = dsAll;
        const QByteArray bytes = run(request, {recNo});
        EXPECT_TRUE(bytes.endsWith("\r\n")) << bytes.toStdString();
        // The two bytes dropped are the CR LF checked above. The rest is decoded from code page
        // 932 so it can be compared with Unicode text.
        return Cp932::ToUnicode(bytes.chopped(2));
    }

    void checkValues(int source, std::span<const ValueCase> cases)
    {
        for (const ValueCase &c : cases)
            EXPECT_EQ(value(source, c.recNo, c.item, c.options), c.expected)
                << "RecNo " << c.recNo << " item " << c.item;
    }
};

TEST_F(ExportWriterTest, ConcatenatedColumnsWithHeaderAreCodePage932Lines)
{
    // The first column joins items 18 and 19. Its header joins their names with a full-width "＋",
    // and its value joins the two texts with no separator.
    customer(1, QStringLiteral("NameKanji, NameKana, UseCount"), QStringLiteral("'見本花子', 'ミホンハナコ', 12"));
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{18, 19}, {45}};
    request.ItemNames = ItemNames(
        51, {{18, QStringLiteral("名前")}, {19, QStringLiteral("名前カナ")}, {45, QStringLiteral("利用回数")}});
    request.Options.OutHeader = true;
    request.Options.BindDblQuote = false;
    request.DataSelect = dsAll;
    TExportResult result;
    EXPECT_EQ(run(request, {1}, &result).toHex(),
              Cp932::FromUnicode(QStringLiteral("名前＋名前カナ,利用回数\r\n見本花子ミホンハナコ,12\r\n")).toHex());
    // One customer gives one written record. Nothing falls outside the code page, so no record is
    // counted as lossy.
    EXPECT_EQ(result.Written, 1);
    EXPECT_EQ(result.LossyRecords, 0);
    // The writer must not leave a database transaction open after it finishes.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ExportWriterTest, HeaderDropsSpacesAndIsNeverQuoted)
{
    // Memo1 holds a double quote and a comma, to show how quoting treats them.
    customer(1, QStringLiteral("Memo1, Memo2"), QStringLiteral("'a\"b,c', 'x'"));
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{47}, {48, 47}};
    request.ItemNames = ItemNames(51, {{47, QStringLiteral(" 好み メモ ")}, {48, QStringLiteral("記念日　１")}});
    request.Options = NoOptions();
    request.Options.OutHeader = true;
    request.Options.BindDblQuote = true;
    request.DataSelect = dsAll;
    // Inner quotes are not doubled and the comma stays: other programs read the file this way.
    EXPECT_EQ(Cp932::ToUnicode(run(request, {1})),
              QStringLiteral("好みメモ,記念日１＋好みメモ\r\n\"a\"b,c\",\"xa\"b,c\"\r\n"));
}

TEST_F(ExportWriterTest, CustomerItemsFollowTheirRules)
{
    // The scope guard is set only after a successful load, so unloading never runs without a load.
    ASSERT_EQ(LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/")), 0);
    const auto unload = qScopeGuard([] { UnloadDlhyp(); });
    // Record 1's birth date of 1872-08-14 is expected to give empty text for item 20, whatever the
    // options.
    customer(1,
             QStringLiteral("Tel1, Pos, Tdfkn, FreeAdrs1, Customer, NameKanji, Birth, Family2_Kanji, Family3_Birth, "
                            "JointOwner, JointPrint, JointPrint1, UseCount, Trouble, Note, AddDate"),
             QStringLiteral("' 0312345678 ', '1234567', ' 東京都　', ' 一行目\r\n 二行目 ', '1', '@0041@0042', "
                            "'1872-08-14', '見本次郎', '1990-02-03', 2, '0', '1', 7, ' 注意 ', "
                            "'一行目\r\n二行目', '2024-06-01'"));
    customer(2, QStringLiteral("Pos, Customer, NameKanji, Birth, JointOwner"),
             QStringLiteral("'123456', '2', '見本花子', '1985-11-30', 0"));
    customer(3, QStringLiteral("Customer, JointOwner"), QStringLiteral("'0', 6"));

    // The cases call a default-built TExportOptions "all". Its edited forms include hyphens,
    // slashes and digit grouping.
    TExportOptions all;
    TExportOptions none = NoOptions();
    // EditHyphen alone does not hyphenate: item 0 stays "0312345678" and item 4 stays "1234567".
    // The hyphens seen under "all" also depend on other options.
    TExportOptions hyphenOnly = none;
    hyphenOnly.EditHyphen = true;
    // Item 10 turns each CR LF into a space and keeps the outer spaces, while item 49 drops CR LF
    // with nothing in its place. Customer code '1' gives 会社, '0' gives 個人 and '2' gives empty
    // text. A six-digit postal code such as '123456' gets no hyphen.
    const ValueCase cases[] = {
        {1, 0, all, QStringLiteral("03-1234-5678")},
        {1, 0, hyphenOnly, QStringLiteral("0312345678")},
        {1, 4, all, QStringLiteral("123-4567")},
        {1, 4, none, QStringLiteral("1234567")},
        {1, 4, hyphenOnly, QStringLiteral("1234567")},
        {2, 4, all, QStringLiteral("123456")},
        {1, 5, all, QStringLiteral("東京都　")},
        {1, 10, all, QStringLiteral(" 一行目 二行目 ")},
        {1, 12, all, QStringLiteral("会社")},
        {2, 12, all, QString()},
        {3, 12, all, QStringLiteral("個人")},
        {1, 18, all, QStringLiteral("AB")},
        {1, 20, all, QString()},
        {1, 20, none, QString()},
        {2, 20, all, QStringLiteral("1985/11/30")},
        {2, 20, none, QStringLiteral("19851130")},
        {1, 29, all, QStringLiteral("1990/02/03")},
        {1, 36, all, QStringLiteral("見本次郎")},
        {2, 36, all, QStringLiteral("見本花子")},
        {3, 36, all, QString()},
        {1, 37, all, QString()},
        {1, 38, all, QStringLiteral("印刷")},
        {1, 45, all, QStringLiteral("7")},
        {1, 46, all, QStringLiteral(" 注意 ")},
        {1, 49, all, QStringLiteral("一行目二行目")},
        {1, 50, all, QStringLiteral("2024/06/01")},
        {1, 50, none, QStringLiteral("20240601")},
    };
    checkValues(lsCsmMeibo, cases);
}

TEST_F(ExportWriterTest, ReservationItemsFollowTheirRules)
{
    customer(1, QStringLiteral("Tel1, Pos, NameKanji, Birth, Note"),
             QStringLiteral("'0312345678', '1000005', '見本花子', '1872-08-14', 'a\r\nb'"));
    // A customer without a first number is still the reservation's customer.
    customer(2, QStringLiteral("Tel1, NameKanji"), QStringLiteral("NULL, '見本次郎'"));
    const QString rsv = QStringLiteral(
        "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, BeforeCheck, UseType, Persons, "
        "Price, Payment, Manager, Contact) VALUES (%1, %2, '0312345678', '2024-05-20 09:08:07', "
        "'2024-06-01 18:30:05', '%3', '%4', %5, %6, '%7', '@0041', '0312345678')");
    exec(rsv.arg(1).arg(1).arg(1).arg(0).arg(3).arg(1234567).arg(2));
    exec(rsv.arg(2).arg(2).arg(0).arg(1).arg(1).arg(500).arg(9));

    TExportOptions all;
    TExportOptions none = NoOptions();
    // Item 12 is Persons times Price: 3 × 1,234,567 = 3,703,701, grouped only when options allow
    // it. The seven-digit postal code '1000005' becomes "100-0005".
    const ValueCase cases[] = {
        {1, 0, all, QStringLiteral("2024/05/20")},
        {1, 1, all, QStringLiteral("09:08:07")},
        {1, 2, none, QStringLiteral("20240601")},
        {1, 3, all, QStringLiteral("18:30:05")},
        {1, 3, none, QStringLiteral("183005")},
        {1, 4, all, QStringLiteral("あり")},
        {2, 4, all, QStringLiteral("なし")},
        {1, 5, all, QStringLiteral("来店")},
        {2, 5, all, QStringLiteral("出前・ケータリング")},
        {1, 7, all, QStringLiteral("3")},
        {1, 11, all, QStringLiteral("1,234,567")},
        {1, 11, none, QStringLiteral("1234567")},
        {1, 12, all, QStringLiteral("3,703,701")},
        {1, 12, none, QStringLiteral("3703701")},
        // The payment follows its own code, whatever the use type.
        {1, 13, all, QStringLiteral("振込")},
        {2, 13, all, QString()},
        {1, 15, all, QStringLiteral("A")},
        {1, 25, all, QStringLiteral("100-0005")},
        {1, 37, all, QStringLiteral("見本花子")},
        {1, 39, all, QString()},
        {1, 44, all, QStringLiteral("ab")},
        {2, 22, all, QString()},
        {2, 37, all, QStringLiteral("見本次郎")},
    };
    checkValues(lsRsvHis, cases);
}

TEST_F(ExportWriterTest, CallItemsFollowTheirRules)
{
    ASSERT_EQ(LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/")), 0);
    const auto unload = qScopeGuard([] { UnloadDlhyp(); });
    const QString call = QStringLiteral(
        "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (%1, '2024-06-01 07:05:09', 7, "
        "'%2', '%3')");
    // Tel "P" and "C" are expected to give 匿名着信 and 公衆電話 even with every option off. NewRecv '1'
    // gives 既存, '0' gives 新規 and '5' gives empty text.
    exec(call.arg(1).arg(QStringLiteral("0312345678")).arg(1));
    exec(call.arg(2).arg(QStringLiteral("P")).arg(0));
    exec(call.arg(3).arg(QStringLiteral("C")).arg(5));

    TExportOptions all;
    TExportOptions none = NoOptions();
    TExportOptions telOnly = none;
    // Like EditHyphen, EditTel alone leaves the number unhyphenated, as the telOnly case shows.
    telOnly.EditTel = true;
    const ValueCase cases[] = {
        {1, 0, all, QStringLiteral("2024/06/01")},   {1, 1, none, QStringLiteral("070509")},
        {1, 2, all, QStringLiteral("03-1234-5678")}, {1, 2, telOnly, QStringLiteral("0312345678")},
        {2, 2, all, QStringLiteral("匿名着信")},     {2, 2, none, QStringLiteral("匿名着信")},
        {3, 2, all, QStringLiteral("公衆電話")},     {1, 3, all, QStringLiteral("既存")},
        {2, 3, all, QStringLiteral("新規")},         {3, 3, all, QString()},
    };
    checkValues(lsRecvHis, cases);
}

TEST_F(ExportWriterTest, RowsFollowTheDataSelectionInDisplayOrder)
{
    QList<int> recNos;
    for (int n = 1; n <= 10; ++n) {
        customer(n, QStringLiteral("UseCount"), QString::number(n));
        // Prepending makes the picker's display order 10, 9, …, 1, so rows and RecNos differ. This
        // shows that the export follows the display order.
        recNos.prepend(n); // the list shows the newest first
    }
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{45}};
    request.Options = NoOptions();
    struct Case
    {
        int dataSelect;
        QList<int> selected;
        int begin, end;
        QByteArray expected;
    } cases[] = {
        {dsList, {2, 4, 8}, 0, 0, "8\r\n6\r\n2\r\n"},
        {dsRange, {2}, 2, 4, "9\r\n8\r\n7\r\n"},
        {dsAll, {2}, 0, 0, "10\r\n9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n"},
    };
    for (const Case &c : cases) {
        FakeRecordList picker(RecordListKind::Customers);
        picker.recNos = recNos;
        picker.selected = c.selected;
        request.DataSelect = c.dataSelect;
        request.RangeBegin = c.begin;
        request.RangeEnd = c.end;
        TExportWriter writer(*dm, request);
        int progress = 0;
        // Progress is expected once per written record, so the counter must equal result.Written.
        writer.OnProgress = [&progress] { ++progress; };
        QByteArray bytes;
        const TExportResult result = writer.WriteRecords(picker, bytes);
        EXPECT_EQ(bytes, c.expected) << "selection " << c.dataSelect;
        EXPECT_EQ(result.Written, c.expected.count("\r\n"));
        EXPECT_EQ(progress, result.Written);
    }
}

TEST_F(ExportWriterTest, VanishedRecordsAreSkippedAndCounted)
{
    customer(1, QStringLiteral("UseCount"), QStringLiteral("1"));
    customer(3, QStringLiteral("UseCount"), QStringLiteral("3"));
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{45}};
    request.Options = NoOptions();
    request.DataSelect = dsAll;
    TExportResult result;
    // RecNo 2 was never inserted, so its row is skipped without a line. The completion text still
    // counts 3 targets against 2 written.
    EXPECT_EQ(run(request, {1, 2, 3}, &result), "1\r\n3\r\n");
    EXPECT_EQ(result.Written, 2);
    EXPECT_EQ(ExportCompletionText(3, result),
              QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 3 件  \r\n出力件数 : 2 件  "));
}

TEST_F(ExportWriterTest, CharactersOutsideCodePage932BecomeQuestionMarksAndAreCounted)
{
    // "𠮷田" in the wide-name form, and a plain name.
    customer(1, QStringLiteral("NameKanji"), QStringLiteral("'@D842@DFB7@7530'"));
    // Characters of the code page's extensions go out as they are, not as "?".
    {
        // This name is bound as a parameter inside a committed transaction rather than spliced
        // into SQL text.
        FbTransaction transaction(db());
        dm->SQLWork->setSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, NameKanji) VALUES (2, :Name)"));
        dm->SQLWork->param(QStringLiteral("Name")).setString(QStringLiteral("髙橋①～"));
        dm->SQLWork->execute();
        transaction.commit();
    }
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{18}, {45}};
    request.Options = NoOptions();
    request.Options.BindDblQuote = true;
    request.DataSelect = dsAll;
    TExportResult result;
    EXPECT_EQ(run(request, {1, 2}, &result).toHex(),
              Cp932::FromUnicode(QStringLiteral("\"?田\",\"0\"\r\n\"髙橋①～\",\"0\"\r\n")).toHex());
    // Only record 1 lost a character, so one lossy record is counted. That count adds a final line
    // to the completion text.
    EXPECT_EQ(result.LossyRecords, 1);
    EXPECT_EQ(ExportCompletionText(2, result),
              QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 2 件  \r\n出力件数 : 2 件  "
                             "\r\nShift-JISにない文字を「?」で出力した件数 : 1 件  "));
}

TEST_F(ExportWriterTest, AppendingKeepsTheOldBytesAndRepeatsTheHeader)
{
    customer(1, QStringLiteral("UseCount"), QStringLiteral("5"));
    const QString file = folders.file(QStringLiteral("out.txt"));
    const QByteArray old = Cp932::FromUnicode(QStringLiteral("利用回数\r\n4\r\n"));
    ASSERT_TRUE(WriteFileBytes(file, old));
    TExportRequest request;
    request.Source = lsCsmMeibo;
    request.Columns = {{45}};
    request.ItemNames = ItemNames(51, {{45, QStringLiteral("利用回数")}});
    request.Options = NoOptions();
    request.Options.OutHeader = true;
    request.DataSelect = dsAll;

    // The append run goes first; the second run then replaces the file that the first run grew.
    // That is why its expected bytes are just the fresh export.
    for (const bool append : {true, false}) {
        QByteArray bytes = ExportStartBytes(file, append);
        FakeRecordList picker(RecordListKind::Customers);
        picker.recNos = {1};
        TExportWriter(*dm, request).WriteRecords(picker, bytes);
        WriteExportFile(file, bytes);
        const QByteArray fresh = Cp932::FromUnicode(QStringLiteral("利用回数\r\n5\r\n"));
        // When appending, the old bytes come first unchanged, and the header is written again
        // before the new rows.
        EXPECT_EQ(ReadFileBytes(file).toHex(), (append ? old + fresh : fresh).toHex()) << append;
    }
}

TEST_F(ExportWriterTest, UnreadableOldFileEndsAppendingBeforeAnythingIsWritten)
{
    const QString file = folders.file(QStringLiteral("old.txt"));
    ForEachNotRegularFile(file, [&](NotRegularKind kind) {
        QString error;
        // Each non-regular kind must end the call quickly with an EAppError instead of blocking on
        // a FIFO or reading a folder.
        EXPECT_TRUE(ReturnsAtOnce([&] {
            try {
                ExportStartBytes(file, true);
            } catch (const EAppError &e) {
                error = e.message();
            }
        }));
        // The message is the path, CR LF, then the reason for that kind of file.
        EXPECT_EQ(error, file + QStringLiteral("\r\n") + RefusalReason(kind));
        // Without appending, nothing is read from the old path, so the start bytes are empty.
        EXPECT_TRUE(ExportStartBytes(file, false).isEmpty());
    });
}

TEST(ExportFile, FullDiskKeepsTheOldFileWhole)
{
    FullFileSystem disk;
    // The test is skipped where no full file system can be set up.
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    const QByteArray old = "old line\r\n";
    ASSERT_TRUE(disk.place(QStringLiteral("out.txt"), old));
    const QString file = disk.folder() + QStringLiteral("out.txt");
    QByteArray bytes = ExportStartBytes(file, true);
    // 64 KiB of extra bytes make sure the write cannot fit once the disk is filled.
    bytes += QByteArray(64 * 1024, 'x');
    ASSERT_TRUE(disk.fill());
    try {
        WriteExportFile(file, bytes);
        ADD_FAILURE() << "no error";
    } catch (const EAppError &e) {
        // The error message must begin with the file's path and CR LF.
        EXPECT_TRUE(e.message().startsWith(file + QStringLiteral("\r\n"))) << e.message().toStdString();
    }
    // The failed write must leave the old file's bytes exactly as they were.
    EXPECT_EQ(ReadFileBytes(file), old);
}

} // namespace
