// Input-history lists: the .mtd bytes, loading damaged files, the byte cut and the list operations.
#include "common/records/HisInfo.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/MessageBoxRecorder.h"
#include "support/NotRegularFiles.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// One entry "A" dated 1.0.
const QByteArray OneEntry = QByteArray::fromHex("01000000"
                                                "09"
                                                "000000000000F03F"
                                                "BE");

// Two entries: "部署" dated 2.0 and "ab" dated 1.5.
const QByteArray TwoEntries = QByteArray::fromHex("02000000"
                                                  "0C"
                                                  "0000000000000040"
                                                  "6A6B706F"
                                                  "0A"
                                                  "000000000000F83F"
                                                  "9E9D");

// Runs the action and returns the message of any EHistoryDataError it throws, or "(no error)".
// Other exception types pass through to the test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EHistoryDataError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// Each test gets fresh folders, so the list file starts out missing.
class HistoryList : public ::testing::Test
{
protected:
    TestFolders folders;
    QString path = folders.file(QStringLiteral("data/History/List.mtd"));
};

TEST_F(HistoryList, WritesAndReadsTheFileByteForByte)
{
    // Add and Save must produce exactly the OneEntry bytes. Loading TwoEntries and saving again
    // must reproduce it unchanged, including entry order and dates.
    THistoryData list(path, 10, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("A"), 1.0);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path).toHex(), OneEntry.toHex());

    ASSERT_TRUE(WriteFileBytes(path, TwoEntries));
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0), QStringLiteral("部署"));
    EXPECT_EQ(list.GetItem(1), QStringLiteral("ab"));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path).toHex(), TwoEntries.toHex());
}

TEST_F(HistoryList, MissingOrEmptyFileLoadsAsEmptyList)
{
    // With the true flag a missing file loads as an empty list, and a zero-byte file does the
    // same.
    THistoryData list(path, 10, true);
    ASSERT_TRUE(list.Load());
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.Count(), 0);

    ASSERT_TRUE(WriteFileBytes(path, QByteArray()));
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(HistoryList, AFifoOrAFolderInPlaceOfTheFileIsUnreadableAtOnce)
{
    // Each kind of non-regular entry at the path must make Load return false promptly, without
    // blocking as a read from a FIFO could, and leave the list unloaded.
    ForEachNotRegularFile(path, [&](NotRegularKind) {
        THistoryData list(path, 10, true);
        bool loaded = true;
        EXPECT_TRUE(ReturnsAtOnce([&] { loaded = list.Load(); }));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(list.IsLoaded());
    });
}

TEST_F(HistoryList, LoadTrimsBlanksAroundTheText)
{
    // " x " inverted: DF 87 DF; the full-width blank inside "あ　い" stays.
    const QByteArray text = Cp932::FromUnicode(QStringLiteral(" x ")) + Cp932::FromUnicode(QStringLiteral("あ　い"));
    // The file is built by hand: a four-byte count of 1, a length byte of text bytes + 8, eight
    // zero bytes for the date, then the text with every bit inverted.
    QByteArray inverted;
    for (char c : text)
        inverted.append(static_cast<char>(~c));
    QByteArray bytes = QByteArray::fromHex("01000000");
    bytes.append(static_cast<char>(text.size() + 8));
    bytes.append(8, '\0');
    bytes.append(inverted);
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    THistoryData list(path, 100, true);
    ASSERT_TRUE(list.Load());
    // Load strips the ASCII blanks at both ends but keeps the full-width blank between あ and い.
    EXPECT_EQ(list.GetItem(0), QStringLiteral("x あ　い"));
}

TEST_F(HistoryList, EveryTruncationOrImpossibleCountIsReportedAsUnreadable)
{
    // Every proper prefix of TwoEntries is damaged. Size 0 is left out because an empty file is a
    // valid empty list.
    QList<QByteArray> damaged;
    for (int size = 1; size < TwoEntries.size(); ++size)
        damaged.append(TwoEntries.left(size));
    damaged.append(QByteArray::fromHex("FFFFFFFF")); // negative count
    damaged.append(QByteArray::fromHex("FFFFFF7F"
                                       "09000000000000F03F")); // count far beyond the data
    damaged.append(QByteArray::fromHex("01000000"
                                       "07000000000000F03F")); // length byte below 8

    const QString expected = path + QStringLiteral("\r\nデータが読み込めませんでした");
    // Each damaged file must throw with the path and the same reason, and leave the list unloaded.
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        THistoryData list(path, 10, true);
        EXPECT_EQ(errorOf([&] { list.Load(); }), expected);
        EXPECT_FALSE(list.IsLoaded());
    }
}

TEST_F(HistoryList, CreateRefusesBadItemSizesAndMissingFiles)
{
    // The item size must lie between 1 and 255, and the message names the file.
    for (int size : {0, 256, -1}) {
        EXPECT_EQ(errorOf([&] { THistoryData(path, size, true); }),
                  path + QStringLiteral("\r\n項目サイズには1～255の値を指定してください"));
    }
    for (int size : {1, 255})
        EXPECT_EQ(errorOf([&] { THistoryData(path, size, true); }), QStringLiteral("(no error)"));
    // With the false flag a missing file is refused at construction; once the file exists the same
    // call succeeds.
    EXPECT_EQ(errorOf([&] { THistoryData(path, 10, false); }), path + QStringLiteral("\r\nファイルが見つかりません"));
    ASSERT_TRUE(WriteFileBytes(path, OneEntry));
    EXPECT_EQ(errorOf([&] { THistoryData(path, 10, false); }), QStringLiteral("(no error)"));
}

TEST_F(HistoryList, InsertCutsToTheItemSizeWithoutSplittingACharacter)
{
    struct Case
    {
        int itemSize;
        QString text;
        QString kept;
    };
    const QString long300(300, u'x');
    // With size 10, "123456789あ" needs 9 + 2 = 11 bytes, so あ is dropped; "12345678あ" fills
    // exactly 10. With size 3, あ takes 2 bytes and い would make 4. A length byte of text + 8 can
    // be at most 255, which caps the text at 247.
    const Case cases[] = {
        {10, QStringLiteral("123456789あ"), QStringLiteral("123456789")},
        {10, QStringLiteral("12345678あ"), QStringLiteral("12345678あ")},
        {3, QStringLiteral("あいう"), QStringLiteral("あ")},
        // The length byte holds at most 247 text bytes, whatever the item size.
        {255, long300, QString(247, u'x')},
        {100, long300, QString(100, u'x')},
    };
    for (const Case &c : cases) {
        THistoryData list(path, c.itemSize, true);
        ASSERT_TRUE(list.Load());
        // The cut must hold both in memory and after a Save and Load.
        list.Insert(0, c.text, 1.0);
        EXPECT_EQ(list.GetItem(0), c.kept) << c.itemSize;
        ASSERT_TRUE(list.Save());
        ASSERT_TRUE(list.Load());
        EXPECT_EQ(list.GetItem(0), c.kept) << c.itemSize;
    }
    // Byte 4, right after the count, is the first entry's length byte.
    EXPECT_EQ(static_cast<unsigned char>(ReadFileBytes(path).at(4)), 108u); // the last case: 100 bytes + 8
}

TEST_F(HistoryList, IndexesOutsideTheListAreRefused)
{
    THistoryData list(path, 10, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("a"), 1.0);
    const QString outOfRange = QStringLiteral("Indexが範囲外です");
    // Insert accepts 0 to Count; Delete and GetItem accept 0 to Count - 1.
    EXPECT_EQ(errorOf([&] { list.Insert(2, QStringLiteral("b"), 1.0); }), outOfRange);
    EXPECT_EQ(errorOf([&] { list.Insert(-1, QStringLiteral("b"), 1.0); }), outOfRange);
    EXPECT_EQ(errorOf([&] { list.Delete(1); }), outOfRange);
    EXPECT_EQ(errorOf([&] { list.GetItem(1); }), outOfRange);
    EXPECT_EQ(errorOf([&] { list.GetItem(-1); }), outOfRange);
    list.Insert(1, QStringLiteral("b"), 1.0); // at Count: appended
    EXPECT_EQ(list.GetItem(1), QStringLiteral("b"));
}

TEST_F(HistoryList, ATextTheCodePageCannotHoldIsRefusedAndTheFileKeepsNoQuestionMark)
{
    THistoryData list(path, 100, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("営業部"), 1.0);
    ASSERT_TRUE(list.Save());
    const QByteArray before = ReadFileBytes(path);
    // None of these three characters exists in the code page. Insert and Add must both throw,
    // naming the path and the character.
    for (const char *bad : {"\xF0\x9F\x98\x80", "\xF0\xA0\xAE\xB7", "\xC3\xA9"}) {
        const QString character = QString::fromUtf8(bad);
        EXPECT_EQ(errorOf([&] { list.Insert(0, QStringLiteral("企画") + character, 1.0); }),
                  path + QStringLiteral("\r\n使用できない文字が含まれています（%1）").arg(character));
        EXPECT_EQ(errorOf([&] { list.Add(character, 1.0); }),
                  path + QStringLiteral("\r\n使用できない文字が含まれています（%1）").arg(character));
    }
    // The refused texts leave the list unchanged, and saving rewrites the earlier bytes exactly,
    // with no replacement character stored.
    EXPECT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(HistoryList, MostRecentlyUsedAndRewriteInOrderPatterns)
{
    // IndexOf needs an exact match and returns -1 when nothing matches.
    THistoryData list(path, 50, true);
    ASSERT_TRUE(list.Load());
    for (const char *text : {"営業部", "総務部", "経理部"})
        list.Add(QString::fromUtf8(text), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("総務部")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("人事部")), -1);

    const int found = list.IndexOf(QStringLiteral("経理部"));
    // Deleting an entry and inserting it at 0 moves it to the front, giving 経理部, 営業部, 総務部. The
    // reread uses the false flag because the file now exists.
    list.Delete(found);
    list.Insert(0, QStringLiteral("経理部"), 0);
    ASSERT_TRUE(list.Save());
    THistoryData reread(path, 50, false);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetItem(0), QStringLiteral("経理部"));
    EXPECT_EQ(reread.GetItem(2), QStringLiteral("総務部"));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Add returns the new entry's index.
    EXPECT_EQ(list.Add(QStringLiteral("A"), 2), 0);
    EXPECT_EQ(list.Add(QStringLiteral("a"), 1), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), 1); // case-sensitive
}

TEST_F(HistoryList, DateZeroMeansNow)
{
    THistoryData list(path, 10, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("a"), 0);
    ASSERT_TRUE(list.Save());
    const QByteArray bytes = ReadFileBytes(path);
    double stored = 0;
    // The date double sits at offset 5, after the four-byte count and the length byte. It must
    // fall within today's day number plus a small margin in case midnight passes.
    memcpy(&stored, bytes.constData() + 5, 8);
    const QDateTime now = QDateTime::currentDateTime();
    const double today = QDate(1899, 12, 30).daysTo(now.date());
    EXPECT_GE(stored, today);
    EXPECT_LT(stored, today + 1.0001);
}

TEST_F(HistoryList, UnloadedListNeitherChangesNorOverwritesItsFile)
{
    ASSERT_TRUE(WriteFileBytes(path, OneEntry));
    // Before Load the list is empty and unloaded: Save returns false and Add throws a not-loaded
    // error.
    THistoryData list(path, 10, true);
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(errorOf([&] { list.Add(QStringLiteral("b"), 1.0); }),
              path + QStringLiteral("\r\nデータが読み込まれていません"));
    ASSERT_TRUE(list.Load());
    // After Unload, Save refuses again, and the file still holds the bytes it had before.
    list.Unload();
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(ReadFileBytes(path), OneEntry);
}

TEST_F(HistoryList, SaveCreatesTheFolderAndFailsCleanlyWhereNothingCanBeWritten)
{
    // Save creates the missing folders new and deeper along the way.
    const QString nested = folders.rootPath() + QStringLiteral("/new/deeper/List.mtd");
    THistoryData list(nested, 10, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("A"), 1.0);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(nested), OneEntry);

    ASSERT_TRUE(WriteFileBytes(folders.rootPath() + QStringLiteral("/plain"), "x"));
    // A plain file sits where a folder is needed, so Save returns false rather than throwing.
    THistoryData blocked(folders.rootPath() + QStringLiteral("/plain/List.mtd"), 10, true);
    ASSERT_TRUE(blocked.Load());
    EXPECT_FALSE(blocked.Save());
}

TEST(HistoryListOnAFullDisk, SaveReportsTheFailureAndKeepsTheOldList)
{
    FullFileSystem disk;
    // The test is skipped where no full file system can be set up.
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    ASSERT_TRUE(disk.place(QStringLiteral("History/List.mtd"), OneEntry));
    const QString path = disk.folder() + QStringLiteral("History/List.mtd");
    THistoryData list(path, 10, true);
    ASSERT_TRUE(list.Load());
    list.Add(QStringLiteral("B"), 2.0);
    ASSERT_TRUE(disk.fill());
    // On a full disk Save throws the write error, and the file still holds the previous single
    // entry.
    EXPECT_EQ(errorOf([&] { list.Save(); }), path + QStringLiteral("\r\nデータが書き込めませんでした"));
    EXPECT_EQ(ReadFileBytes(path).toHex(), OneEntry.toHex());
}

TEST_F(HistoryList, ReportingLoadShowsTheFileAndReason)
{
    // LoadHistoryListReporting shows one error box for each failed load, both when Load returns
    // false (a folder at the path) and when it throws (a 7-byte file). The box shows the path and
    // reason, the product title and the error icon.
    MessageBoxRecorder boxes;
    const QString folder = folders.rootPath() + QStringLiteral("/Folder.mtd");
    QDir().mkpath(folder);
    THistoryData unopenable(folder, 10, true);
    EXPECT_FALSE(unopenable.Load());
    EXPECT_FALSE(LoadHistoryListReporting(unopenable));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, folder + QStringLiteral("\r\nデータが読み込めませんでした"));

    ASSERT_TRUE(WriteFileBytes(path, OneEntry.left(7)));
    THistoryData list(path, 10, true);
    EXPECT_FALSE(LoadHistoryListReporting(list));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, path + QStringLiteral("\r\nデータが読み込めませんでした"));
    EXPECT_EQ(boxes.last().caption, ProductTitle());
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));

    ASSERT_TRUE(WriteFileBytes(path, OneEntry));
    // A successful load shows no box.
    EXPECT_TRUE(LoadHistoryListReporting(list));
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(HistoryList, RandomAndMutatedFilesNeverCrash)
{
    // The fixed seed makes every run repeat the same inputs. Load may succeed, return false or
    // throw EHistoryDataError. A throw must leave the list unloaded, and any other exception or
    // crash fails the test.
    QRandomGenerator random(20240501);
    for (int round = 0; round < 2000; ++round) {
        const QByteArray bytes = FuzzedBytes(random, round % 2 ? TwoEntries : OneEntry);
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        THistoryData list(path, 255, true);
        try {
            if (list.Load()) {
                for (int i = 0; i < list.Count(); ++i)
                    list.GetItem(i);
            }
        } catch (const EHistoryDataError &) {
            EXPECT_FALSE(list.IsLoaded());
        }
    }
}

TEST(HistoryLists, DataModuleListsAsTabled)
{
    TestFolders folders;
    ProgramStateGuard state(folders);
    // Each string is the file name, the item size and hasMaster as 0 or 1, for the nine lists in
    // table order.
    const QStringList expected = {"Rank.mtd 10 1",      "Dptmnt.mtd 100 0",   "Post.mtd 50 1",
                                  "CsmMemo1.mtd 100 0", "CsmMemo2.mtd 100 0", "Purpose.mtd 30 1",
                                  "DishMenu.mtd 60 0",  "RsvMemo1.mtd 100 0", "RsvMemo2.mtd 100 0"};
    QStringList actual;
    for (const HistoryListDef &def : HistoryListDefs) {
        actual.append(QStringLiteral("%1 %2 %3").arg(def.fileName).arg(def.itemSize).arg(int(def.hasMaster)));
        // Every list may be missing at first.
        const std::unique_ptr<THistoryData> list = CreateHistoryList(def);
        // ProgramStateGuard points the program's folders at the test folders. Each created list
        // lives in HistoryFolder with the item size from its table row.
        EXPECT_EQ(list->FileName(), HistoryFolder + QString::fromLatin1(def.fileName));
        EXPECT_EQ(list->ItemSize(), def.itemSize);
        EXPECT_TRUE(list->Load());
    }
    EXPECT_EQ(actual, expected);
}

} // namespace
