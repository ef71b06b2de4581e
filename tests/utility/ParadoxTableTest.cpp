// The Paradox table reader on tables written by pxlib's writer: values of every type, row order
// over many blocks, passwords, the exclusive lock, and damaged files that must fail fast.
#include "utility/model/ParadoxTable.h"
#include "utility/model/ParadoxMemo.h"

#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/ParadoxFixture.h"
#include "support/TestFolders.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>

namespace {

// Both indexes pick entries of the fixture's version list. FixturePassword(index) gives the
// password that is used to open each one.
constexpr int GroupAIndex = 0; // version 18, encrypted
constexpr int PlainIndex = 16; // version 2, not encrypted
// RefusesDamagedTablesQuickly relies on this many NumberedRows: it asserts that the plain table is
// larger than 8192 bytes and edits its second data block.
constexpr int ManyRows = 100;  // several data blocks

// Runs the reads on another thread and gives up the whole test binary when they hang, so a table
// that sends pxlib into an endless loop fails the run instead of stalling it.
void WithinTimeLimit(const std::function<void()> &reads)
{
    // std::launch::async forces a new thread, so the wait below can time out even if reads never
    // returns. A deferred launch would run reads only inside get().
    auto done = std::async(std::launch::async, reads);
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "reading a table did not end";
        // std::_Exit ends the process without unwinding. The future's destructor would block on
        // the hung thread, so a normal return would stall the run anyway.
        std::_Exit(1);
    }
    // get() rethrows here, on the test's thread, any exception that escaped reads.
    done.get();
}

// MeiboNo runs from 1 to count. Both phone fields are "06" followed by the number padded to eight
// digits, so i = 7 gives "0600000007".
QList<ParadoxRow> NumberedRows(int count)
{
    QList<ParadoxRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << ParadoxRow{{QStringLiteral("MeiboNo"), qint64(i)},
                           {QStringLiteral("Tel1"), QStringLiteral("06%1").arg(i, 8, 10, QChar(u'0'))},
                           {QStringLiteral("TEL2"), QStringLiteral("06%1").arg(i, 8, 10, QChar(u'0'))}};
    return rows;
}

QString ManyRowsTable(const TestFolders &folders, int versionIndex)
{
    // folders.file of "v0/x" ends in "x", and chopped(1) leaves the folder with its trailing
    // separator. Each version index therefore gets its own folder, and the table name can be
    // appended directly.
    const QString folder = folders.file(QStringLiteral("v%1/x").arg(versionIndex)).chopped(1);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. A failed write still marks the test, and the open that follows fails.
    EXPECT_TRUE(WriteMeiboTable(folder, versionIndex, NumberedRows(ManyRows)));
    return folder + QStringLiteral("Meibo.DB");
}

TEST(ParadoxTable, ReadsEveryFieldTypeAndEmptyValues)
{
    TestFolders folders;
    const QString file = folders.file(QStringLiteral("t/All.DB"));
    // Covers one field of each type other than Memo. Only the Alpha field takes a length.
    const std::vector<ParadoxField> fields = {
        {QStringLiteral("Name"), ParadoxType::Alpha, 30},  {QStringLiteral("Small"), ParadoxType::Short},
        {QStringLiteral("Big"), ParadoxType::Long},        {QStringLiteral("Counter"), ParadoxType::AutoInc},
        {QStringLiteral("Amount"), ParadoxType::Number},   {QStringLiteral("Flag"), ParadoxType::Logical},
        {QStringLiteral("Day"), ParadoxType::Date},        {QStringLiteral("Clock"), ParadoxType::Time},
        {QStringLiteral("Stamp"), ParadoxType::Timestamp},
    };
    const QDateTime stamp(QDate(1999, 12, 31), QTime(23, 59, 58, 987));
    // The second row is empty, so every field of it is written without a value and must read back
    // as null.
    const QList<ParadoxRow> rows = {
        {{QStringLiteral("Name"), QStringLiteral("①髙ｶﾅ 山田")},
         {QStringLiteral("Small"), qint64(-123)},
         {QStringLiteral("Big"), qint64(-35123456)},
         {QStringLiteral("Counter"), qint64(7)},
         {QStringLiteral("Amount"), 1234.5},
         {QStringLiteral("Flag"), true},
         {QStringLiteral("Day"), QDate(2003, 1, 2)},
         {QStringLiteral("Clock"), QTime(12, 34, 56)},
         {QStringLiteral("Stamp"), stamp}},
        {},
    };
    ASSERT_TRUE(WriteParadoxTable(file, fields, rows, QString(), false));

    ParadoxTable table;
    ASSERT_TRUE(table.open(file, QString())) << table.errorText().toStdString();
    EXPECT_EQ(table.recordCount(), 2);
    // open leaves the cursor on the first record, so no first() is needed before reading.
    ASSERT_FALSE(table.eof());
    // Field names match regardless of case: "NAME", "name" and "Name" reach the same field.
    // asBytes gives the stored bytes, which must equal the CP932 encoding of text that mixes a
    // circled digit, half-width kana and 髙.
    EXPECT_EQ(table.asBytes(QStringLiteral("NAME")), Cp932::FromUnicode(QStringLiteral("①髙ｶﾅ 山田")));
    EXPECT_EQ(table.asString(QStringLiteral("name")), QStringLiteral("①髙ｶﾅ 山田"));
    EXPECT_EQ(table.asInteger(QStringLiteral("Small")), -123);
    EXPECT_EQ(table.asInteger(QStringLiteral("Big")), -35123456);
    EXPECT_EQ(table.asString(QStringLiteral("Big")), QStringLiteral("-35123456"));
    EXPECT_EQ(table.asInteger(QStringLiteral("Counter")), 7);
    // A Number field formats as text without trailing zeros, and a true Logical reads as the
    // integer 1.
    EXPECT_EQ(table.asString(QStringLiteral("Amount")), QStringLiteral("1234.5"));
    EXPECT_EQ(table.asInteger(QStringLiteral("Flag")), 1);
    EXPECT_EQ(table.asDate(QStringLiteral("Day")), QDate(2003, 1, 2));
    // Dates format as yyyy/MM/dd and times as HH:mm:ss. The timestamp's text drops the 987
    // milliseconds that asDateTime keeps.
    EXPECT_EQ(table.asString(QStringLiteral("Day")), QStringLiteral("2003/01/02"));
    EXPECT_EQ(table.asTime(QStringLiteral("Clock")), QTime(12, 34, 56));
    EXPECT_EQ(table.asString(QStringLiteral("Clock")), QStringLiteral("12:34:56"));
    EXPECT_EQ(table.asDateTime(QStringLiteral("STAMP")), stamp);
    EXPECT_EQ(table.asString(QStringLiteral("Stamp")), QStringLiteral("1999/12/31 23:59:58"));
    // An unknown field is not an error: hasField says false and asString gives empty text.
    EXPECT_FALSE(table.hasField(QStringLiteral("Missing")));
    EXPECT_TRUE(table.asString(QStringLiteral("Missing")).isEmpty());

    table.next();
    ASSERT_FALSE(table.eof());
    // On the empty row every type, Alpha included, must be null, empty as text and 0 as an
    // integer.
    for (const ParadoxField &field : fields) {
        EXPECT_TRUE(table.isNull(field.name)) << field.name.toStdString();
        EXPECT_TRUE(table.asString(field.name).isEmpty()) << field.name.toStdString();
        EXPECT_EQ(table.asInteger(field.name), 0) << field.name.toStdString();
    }
    // A null timestamp gives an invalid QDateTime rather than some fixed day.
    EXPECT_FALSE(table.asDateTime(QStringLiteral("Stamp")).isValid());
    // The table holds two rows, so the second next() reaches eof.
    table.next();
    EXPECT_TRUE(table.eof());
}

TEST(ParadoxTable, ReadsRowsOfManyBlocksInKeyOrder)
{
    TestFolders folders;
    // The encrypted version 18 table and the plain version 2 table must both come back in MeiboNo
    // order across block boundaries.
    for (const int index : {GroupAIndex, PlainIndex}) {
        ParadoxTable table;
        ASSERT_TRUE(table.open(ManyRowsTable(folders, index), FixturePassword(index)))
            << table.errorText().toStdString();
        EXPECT_EQ(table.recordCount(), ManyRows);
        int expected = 1;
        // expected rises with each row. Ending at ManyRows + 1 proves that no row was skipped or
        // repeated and that eof came right after the last one.
        for (table.first(); !table.eof(); table.next(), ++expected)
            ASSERT_EQ(table.asInteger(QStringLiteral("MeiboNo")), expected);
        EXPECT_EQ(expected, ManyRows + 1);
    }
}

TEST(ParadoxTable, OpensAnEncryptedTableOnlyWithItsPassword)
{
    TestFolders folders;
    const QString encrypted = ManyRowsTable(folders, GroupAIndex);
    const QString plain = ManyRowsTable(folders, PlainIndex);
    // The password must match exactly: a near miss, a change of case or no password all fail. A
    // table that is not encrypted opens whatever password is given.
    const struct
    {
        QString file;
        QString password;
        bool opens;
    } cases[] = {
        {encrypted, QStringLiteral("trivex18"), true},
        {encrypted, QStringLiteral("trivex17"), false},
        {encrypted, QStringLiteral("TRIVEX18"), false},
        {encrypted, QString(), false},
        {plain, QString(), true},
        {plain, QStringLiteral("trivex18"), true},
    };
    for (const auto &c : cases) {
        ParadoxTable table;
        EXPECT_EQ(table.open(c.file, c.password), c.opens) << c.password.toStdString();
        // isOpen must agree with open's result, so a failed open leaves no half-open table.
        EXPECT_EQ(table.isOpen(), c.opens);
    }
}

TEST(ParadoxTable, HoldsTheTableExclusivelyWhileOpen)
{
    TestFolders folders;
    const QString file = ManyRowsTable(folders, PlainIndex);
    ParadoxTable first;
    ASSERT_TRUE(first.open(file, QString()));
    ParadoxTable second;
    // While first holds the table, a second reader on the same file fails to open.
    EXPECT_FALSE(second.open(file, QString()));
    first.close();
    // After close releases the lock, the same object opens, so a failed open leaves it reusable.
    EXPECT_TRUE(second.open(file, QString()));
}

// An older version's folder can hold anything under a table's name.
TEST(ParadoxTable, RefusesAFifoOrAFolderAtOnce)
{
    TestFolders folders;
    const QString file = folders.file(QStringLiteral("old/Meibo.DB"));
    // The callback ignores its NotRegularKind, so every kind placed at the path must fail with the
    // same text.
    ForEachNotRegularFile(file, [&](NotRegularKind) {
        ParadoxTable table;
        // opened starts true, so EXPECT_FALSE(opened) also fails if the lambda never ran.
        bool opened = true;
        // ReturnsAtOnce wraps open because opening a FIFO for reading can wait for a writer.
        EXPECT_TRUE(ReturnsAtOnce([&] { opened = table.open(file, QString()); }));
        EXPECT_FALSE(opened);
        EXPECT_EQ(table.errorText(), QStringLiteral("not a regular file"));
    });
}

// Byte changes of a plain table of several blocks, each of which pxlib alone would trust.
TEST(ParadoxTable, RefusesDamagedTablesQuickly)
{
    TestFolders folders;
    const QByteArray valid = ReadFileBytes(ManyRowsTable(folders, PlainIndex));
    // The file must be larger than 8192 bytes so that block(2) and the cuts below fall inside data
    // blocks.
    ASSERT_GT(valid.size(), 8192);
    // The header size is the little-endian word at bytes 2 and 3, so bytes 0x00 and 0x08 give
    // 2048. The block size is byte 5 in kilobytes, so 4 gives 4096.
    const int headerSize = static_cast<unsigned char>(valid[2]) | (static_cast<unsigned char>(valid[3]) << 8);
    const int blockSize = static_cast<unsigned char>(valid[5]) * 1024;
    // setWord takes the bytes by value, so every case edits its own copy and valid stays whole for
    // the next case. The value is written low byte first: 0x7FFF becomes FF 7F.
    const auto setWord = [](QByteArray bytes, qsizetype at, int value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
        return bytes;
    };
    // Data blocks are numbered from 1 and follow the header: block(1) is headerSize, and block(2)
    // is headerSize + blockSize.
    const auto block = [&](int number) { return headerSize + (number - 1) * blockSize; };

    // The fixed seed gives the same noise on every run, so a failure can be reproduced.
    QRandomGenerator random(74);
    QByteArray noise(4096, '\0');
    for (char &b : noise)
        b = static_cast<char>(random.bounded(256));

    // Each case's label names the one damage it makes and is printed on failure. Every edit starts
    // from the valid file, so only one thing is wrong per case.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"cut to 2 kB", valid.left(2048)},
        {"cut in the middle", valid.left(valid.size() / 2)},
        {"last byte missing", valid.chopped(1)},
        {"random bytes", noise},
        {"block chain loops", setWord(valid, block(2), 1)},
        {"block outside the file", setWord(valid, block(1), 0x7FFF)},
        {"one row more in the header", setWord(valid, 6, ManyRows + 1)},
        {"many more blocks in the header", setWord(valid, 0x0C, 0xFFFF)},
        {"header larger than the file", setWord(valid, 2, 0xFFFF)},
        {"no fields", setWord(valid, 0x21, 0)},
        {"record size off", setWord(valid, 0, 7)},
        {"block fill beyond the block", setWord(valid, block(1) + 4, blockSize)},
    };
    WithinTimeLimit([&] {
        for (const auto &c : cases) {
            // Every case reuses the same path, overwriting the bytes of the case before.
            const QString file = folders.file(QStringLiteral("bad/Meibo.DB"));
            ASSERT_TRUE(WriteFileBytes(file, c.bytes));
            ParadoxTable table;
            EXPECT_FALSE(table.open(file, QString())) << c.what;
            EXPECT_FALSE(table.errorText().isEmpty()) << c.what;
            // Reading the bytes back proves that a refused open left the file as it was.
            EXPECT_EQ(ReadFileBytes(file), c.bytes) << c.what; // never written to
        }
    });
}

TEST(ParadoxTable, FuzzedTablesEndInAnAnswer)
{
    TestFolders folders;
    const QString plain = ManyRowsTable(folders, PlainIndex);
    const QString encrypted = ManyRowsTable(folders, GroupAIndex);
    // The fixed seed makes the 150 rounds per source repeatable. The test checks no result, only
    // that open and a full read return within the time limit.
    QRandomGenerator random(7474);
    WithinTimeLimit([&] {
        // The encrypted source is opened with its real password, so the fuzzed bytes also pass
        // through decryption.
        for (const auto &[source, password] :
             {std::pair{plain, QString()}, std::pair{encrypted, QStringLiteral("trivex18")}}) {
            const QByteArray valid = ReadFileBytes(source);
            for (int round = 0; round < 150; ++round) {
                const QString file = folders.file(QStringLiteral("fuzz/Meibo.DB"));
                ASSERT_TRUE(WriteFileBytes(file, FuzzedBytes(random, valid)));
                ParadoxTable table;
                // When a damaged table still opens, every row is read as text so that the
                // data-block code runs, not only the header checks.
                if (table.open(file, password))
                    for (table.first(); !table.eof(); table.next())
                        table.asString(QStringLiteral("Tel1"));
            }
        }
    });
}

// Memos of every length: in the row, in a shared block, and in blocks of their own.
const QList<std::pair<QString, QString>> MemoRows = {
    {QStringLiteral("short"), QStringLiteral("電話で予約")},
    {QStringLiteral("empty"), QString()},
    {QStringLiteral("medium"), QStringLiteral("毎週金曜日に来店、辛口が好み。").repeated(6)},
    {QStringLiteral("long"), QStringLiteral("①髙ｶﾅ 長いメモ ").repeated(400)},
    {QStringLiteral("exactly the leader"), QStringLiteral("12345678901234567890")},
    {QStringLiteral("one more"), QStringLiteral("123456789012345678901")},
};

// Note is a Memo field of size 30, and Tel is never set. A row whose memo is empty leaves Note
// unset, so it is written as null, which the reading tests check through isNull.
QString MemoTable(const TestFolders &folders, const QString &name, const QString &password)
{
    const QString file = folders.file(QStringLiteral("memo/") + name + QStringLiteral(".DB"));
    QList<ParadoxRow> rows;
    for (const auto &[key, memo] : MemoRows) {
        ParadoxRow row{{QStringLiteral("Name"), key}};
        if (!memo.isEmpty())
            row.insert(QStringLiteral("Note"), memo);
        rows << row;
    }
    EXPECT_TRUE(WriteParadoxTable(file,
                                  {{QStringLiteral("Name"), ParadoxType::Alpha, 20},
                                   {QStringLiteral("Note"), ParadoxType::Memo, 30},
                                   {QStringLiteral("Tel"), ParadoxType::Alpha, 11}},
                                  rows, password, false));
    return file;
}

TEST(ParadoxTable, ReadsMemosOfEveryLengthFromPlainAndEncryptedTables)
{
    TestFolders folders;
    for (const QString &password : {QStringLiteral("trivex18"), QString()}) {
        // Separate names keep the plain and encrypted tables in separate files.
        const QString file = MemoTable(folders, password.isEmpty() ? "Plain" : "Secret", password);
        // The memo file sits beside the table with MB in place of DB: chopped(2) turns
        // memo/Plain.DB into memo/Plain.
        const QByteArray memoFile = ReadFileBytes(file.chopped(2) + QStringLiteral("MB"));
        ASSERT_EQ(memoFile.size() % 4096, 0) << "whole blocks, as every real memo file";
        ParadoxTable table;
        ASSERT_TRUE(table.open(file, password)) << table.errorText().toStdString();
        int row = 0;
        for (table.first(); !table.eof(); table.next(), ++row) {
            ASSERT_LT(row, MemoRows.size());
            EXPECT_EQ(table.asString(QStringLiteral("Name")), MemoRows[row].first);
            EXPECT_EQ(table.asString(QStringLiteral("NOTE")), MemoRows[row].second)
                << MemoRows[row].first.toStdString();
            EXPECT_EQ(table.isNull(QStringLiteral("Note")), MemoRows[row].second.isEmpty());
        }
        EXPECT_EQ(row, MemoRows.size());
        // damagedMemoCount stays 0 when every memo reads back as written.
        EXPECT_EQ(table.damagedMemoCount(), 0);
    }
}

TEST(ParadoxTable, ADamagedOrMissingMemoFileGivesEmptyMemosAndCountsThem)
{
    TestFolders folders;
    const QString file = MemoTable(folders, QStringLiteral("Meibo"), QString());
    const QString memoPath = file.chopped(2) + QStringLiteral("MB");
    const QByteArray valid = ReadFileBytes(memoPath);
    // At least three 4096-byte blocks, so there is a header block plus memo blocks to cut and
    // retype.
    ASSERT_GE(valid.size(), 3 * 4096);
    QByteArray noHeader = valid;
    // Only the first byte of the header block changes.
    noHeader[0] = 7;
    QByteArray blocksRetyped = valid;
    for (qsizetype block = 4096; block < blocksRetyped.size(); block += 4096)
        blocksRetyped[block] = 4; // a free block
    const struct
    {
        const char *what;
        std::optional<QByteArray> bytes; // nullopt: no memo file
    } cases[] = {
        {"no memo file", std::nullopt},          {"empty", QByteArray()},
        {"header block only", valid.left(4096)}, {"cut in a memo", valid.left(valid.size() - 4000)},
        {"not a memo file", noHeader},           {"blocks of another type", blocksRetyped},
    };
    // Removing first means the nullopt case has no memo file, and every other case starts from a
    // fresh write.
    for (const auto &c : cases) {
        QFile::remove(memoPath);
        if (c.bytes) {
            ASSERT_TRUE(WriteFileBytes(memoPath, *c.bytes));
        }
        ParadoxTable table;
        // The table must open in every case; damage to the memo file shows only in the memo
        // values.
        ASSERT_TRUE(table.open(file, QString())) << c.what;
        QStringList memos;
        for (table.first(); !table.eof(); table.next())
            memos << table.asString(QStringLiteral("Note"));
        ASSERT_EQ(memos.size(), MemoRows.size()) << c.what;
        int lost = 0;
        for (int i = 0; i < memos.size(); ++i) {
            // Memos kept in the row never need the memo file.
            const bool inRow = Cp932::FromUnicode(MemoRows[i].second).size() <= 20;
            // A memo kept outside the row may still read correctly, for example one before a cut
            // near the end. Otherwise it must come back empty and is counted as lost.
            if (inRow || memos[i] == MemoRows[i].second) {
                EXPECT_EQ(memos[i], MemoRows[i].second) << c.what << " " << i;
            } else {
                EXPECT_TRUE(memos[i].isEmpty()) << c.what << " " << i;
                ++lost;
            }
        }
        // Each case must lose at least one memo. damagedMemoCount must equal exactly the empties
        // found, so memos that read correctly are not counted.
        EXPECT_GT(lost, 0) << c.what;
        EXPECT_EQ(table.damagedMemoCount(), lost) << c.what;
    }
}

// The memo reader on fuzzed memo files and rows: an answer every time, never more bytes than the
// file holds.
TEST(ParadoxMemoFile, FuzzedFilesAndRowsEndInAnAnswer)
{
    TestFolders folders;
    const QString file = MemoTable(folders, QStringLiteral("Fuzz"), QString());
    const QByteArray valid = ReadFileBytes(file.chopped(2) + QStringLiteral("MB"));
    QRandomGenerator random(8383);
    // The seed makes all 3000 rounds repeatable. Each round opens a fresh fuzzed copy of the valid
    // memo file.
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        // The memo reader works on any QIODevice, here an in-memory buffer, and takes ownership of
        // it through the move.
        auto device = std::make_unique<QBuffer>();
        device->setData(bytes);
        device->open(QIODevice::ReadOnly);
        ParadoxMemoFile memo;
        // One round in four passes a random key instead of 0.
        const quint32 key = random.bounded(4) == 0 ? random.generate() : 0;
        // Fuzzed bytes may fail to open; only files that open go on to a read.
        if (!memo.open(std::move(device), key))
            continue;
        // bounded(10, 40) excludes 40, so the field has 10 to 39 random bytes.
        QByteArray field(random.bounded(10, 40), Qt::Uninitialized);
        for (char &b : field)
            b = static_cast<char>(random.bounded(256));
        // Mostly pointers near the file's blocks, so the reads get past the first checks.
        if (random.bounded(2) == 0) {
            // place is a multiple of 4096 from 4096 to 20480, plus either 0xFF or 0 to 69. For
            // example, 2 and 0xFF give 8447. length runs from 1 to 8999.
            const quint32 place = random.bounded(1, 6) * 4096 + (random.bounded(2) ? 0xFF : random.bounded(70));
            const quint32 length = random.bounded(1, 9000);
            // Writes place little-endian into the four bytes starting 10 from the field's end and
            // length into the four starting 6 from the end. In a 20-byte field these are bytes 10
            // to 13 and 14 to 17; the last two bytes stay random.
            for (int i = 0; i < 4; ++i) {
                field[field.size() - 10 + i] = static_cast<char>(place >> (8 * i));
                field[field.size() - 6 + i] = static_cast<char>(length >> (8 * i));
            }
        }
        const std::optional<QByteArray> read = memo.read(field.constData(), int(field.size()));
        if (read) {
            // The bound is the larger of the memo file's size and the field's size.
            EXPECT_LE(read->size(), std::max<qsizetype>(bytes.size(), field.size()));
        }
    }
}

} // namespace
