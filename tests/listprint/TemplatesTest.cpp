// Template files: custom item layouts by name, one INI section each, names matched case-sensitively.
#include "listprint/model/Templates.h"

#include "common/app/AppError.h"
#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/TestFolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Bounds the item numbers. The fuzz test expects every loaded ItemNo to lie in 0..43 for this
// count, and the old-layout test expects item 99 to be dropped.
constexpr int CustomerItems = 44;

// Template files hold names in code page 932, so the expected bytes are built the same way.
QByteArray Sjis(const QString &text)
{
    return Cp932::FromUnicode(text);
}

// Builds one section with CRLF line ends. The defaults give two items, number 2 of size 13 and
// number 0 of size 2, pairing the two lists by position.
QByteArray Section(const QString &name, const char *itemNo = "2,0", const char *itemSize = "13,2")
{
    return Sjis(QStringLiteral("[%1]\r\n").arg(name)) + "ItemNo=" + itemNo + "\r\nItemSize=" + itemSize + "\r\n";
}

QStringList Names(const TTemplateList &templates)
{
    QStringList names;
    for (const TTemplate &t : templates)
        names << t.Name;
    return names;
}

class TemplateFile : public ::testing::Test
{
protected:
    TestFolders folders;
    QString file = folders.dataFolder() + QStringLiteral("LPCsm.tpl");
};

TEST_F(TemplateFile, LoadsAtMostTenUsableTemplatesInFileOrder)
{
    // These four sections load nothing: an empty number list, a missing ItemSize line, two numbers
    // against one size, and a letter in a number.
    QByteArray bytes = Section(QStringLiteral("欠落"), "", "13") // an empty list
                       + Sjis(QStringLiteral("[片方]\r\nItemNo=2\r\n")) +
                       Section(QStringLiteral("不一致"), "1,2", "4") + Section(QStringLiteral("文字"), "1,a", "4,5");
    // Eleven good sections follow. Only the first ten are kept, and the rejected sections before
    // them use up no places.
    for (int i = 1; i <= 11; ++i)
        bytes += Section(QStringLiteral("型%1").arg(i));
    ASSERT_TRUE(WriteFileBytes(file, bytes));
    const TTemplateList templates = LoadTemplateFile(file, CustomerItems);
    ASSERT_EQ(templates.size(), MaxCustomTemplates);
    EXPECT_EQ(templates.first(), (TTemplate{QStringLiteral("型1"), {{2, 13}, {0, 2}}}));
    EXPECT_EQ(templates.last().Name, QStringLiteral("型10"));
}

TEST_F(TemplateFile, NamesDifferingInCaseStayTwoTemplatesAcrossASave)
{
    // The first template saves as a one-item list with no comma. The names differ only in case and
    // must come back as two separate sections.
    const TTemplateList templates{{QStringLiteral("Abc"), {{2, 13}}}, {QStringLiteral("ABC"), {{3, 20}, {0, 2}}}};
    SaveTemplateFile(file, templates, false);
    EXPECT_EQ(ReadFileBytes(file), "[Abc]\r\nItemNo=2\r\nItemSize=13\r\n[ABC]\r\nItemNo=3,0\r\nItemSize=20,2\r\n");
    EXPECT_EQ(LoadTemplateFile(file, CustomerItems), templates);
}

TEST_F(TemplateFile, KeepsJapaneseNamesInCodePage932)
{
    // An ideographic space, half-width katakana and a circled digit all exist in code page 932, so
    // this name survives the round trip.
    const TTemplateList templates{{QStringLiteral("宴会用　ﾃｽﾄ①"), {{18, 14}, {2, 13}}}};
    SaveTemplateFile(file, templates, false);
    EXPECT_TRUE(ReadFileBytes(file).startsWith(Sjis(QStringLiteral("[宴会用　ﾃｽﾄ①]\r\n"))));
    EXPECT_EQ(LoadTemplateFile(file, CustomerItems), templates);
}

TEST_F(TemplateFile, LeavesThePreviousLayoutOutAndRemovesAFileWithoutTemplates)
{
    TTemplateList templates{{QStringLiteral("宴会"), {{2, 13}}}};
    // The previous layout goes in at the front under LastLayoutName(). Saving with true leaves it
    // out of the file.
    EXPECT_TRUE(AddLastLayoutTemplate(templates, {{5, 8}}));
    EXPECT_EQ(Names(templates), QStringList({LastLayoutName(), QStringLiteral("宴会")}));
    SaveTemplateFile(file, templates, true);
    EXPECT_EQ(Names(LoadTemplateFile(file, CustomerItems)), QStringList{QStringLiteral("宴会")});

    // With the previous layout left out, nothing is left to write, so the existing file is
    // removed. An empty save with no file present is not an error.
    SaveTemplateFile(file, {templates.first()}, true);
    EXPECT_FALSE(QFile::exists(file));
    SaveTemplateFile(file, {}, false); // nothing to remove
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TemplateFile, AnEmptyLayoutAddsNoPreviousLayout)
{
    TTemplateList templates{{QStringLiteral("宴会"), {{2, 13}}}};
    EXPECT_FALSE(AddLastLayoutTemplate(templates, {}));
    EXPECT_EQ(Names(templates), QStringList{QStringLiteral("宴会")});
}

TEST_F(TemplateFile, DropsEntriesTheSourceCannotShow)
{
    ASSERT_TRUE(WriteFileBytes(file, Section(QStringLiteral("古い"), "99,5,5,0,0", "10,8,9,2,2")));
    // Item 99 is at or above CustomerItems and is dropped. The second item 5 is dropped as well,
    // while both items 0 stay.
    EXPECT_EQ(LoadTemplateFile(file, CustomerItems).first().Items, (TLayoutItems{{5, 8}, {0, 2}, {0, 2}}));
}

TEST_F(TemplateFile, AFileThatCannotBeWrittenOrRemovedIsReported)
{
    // The parent folder does not exist, so the save throws EAppError, and its message begins with
    // the path.
    const QString missing = folders.rootPath() + QStringLiteral("/none/LPCsm.tpl");
    try {
        SaveTemplateFile(missing, {{QStringLiteral("新"), {{2, 13}}}}, false);
        ADD_FAILURE() << "no error";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.message().startsWith(missing)) << e.what();
    }
    // A folder where the file should be can be neither replaced nor removed.
    const QString folder = folders.file(QStringLiteral("data/LPRsv.tpl/x"));
    ASSERT_TRUE(WriteFileBytes(folder, "x"));
    const QString blocked = folders.dataFolder() + QStringLiteral("LPRsv.tpl");
    EXPECT_THROW(SaveTemplateFile(blocked, {{QStringLiteral("新"), {{2, 13}}}}, false), EAppError);
    EXPECT_THROW(SaveTemplateFile(blocked, {}, false), EAppError);
    EXPECT_EQ(ReadFileBytes(folder), "x");
}

TEST_F(TemplateFile, AFifoOrAFolderInPlaceOfTheFileHoldsNoTemplatesAndNeverBlocks)
{
    // Each kind of non-regular file is placed at the path in turn. ReturnsAtOnce fails if the load
    // waits, as a read of a FIFO with no writer would, and the earlier list must be replaced by an
    // empty one.
    ForEachNotRegularFile(file, [&](NotRegularKind) {
        TTemplateList templates{{QStringLiteral("前"), {{2, 13}}}};
        EXPECT_TRUE(ReturnsAtOnce([&] { templates = LoadTemplateFile(file, CustomerItems); }));
        EXPECT_TRUE(templates.isEmpty());
    });
}

TEST(TemplateNames, OnlyNamesThatComeBackFromTheFileCanBeStored)
{
    struct Case
    {
        QString name;
        bool storable;
    };
    // These names fail: empty ones, ones opening with '[' or ';', ones holding ']' anywhere, and
    // ones with characters outside code page 932. '=' and a later '[' are allowed.
    const Case cases[] = {
        {QStringLiteral("宴会用"), true}, {QStringLiteral("A=B"), true},   {QStringLiteral("a[b"), true},
        {QStringLiteral("a;b"), true},    {QStringLiteral("①髙～"), true}, {QString(), false},
        {QStringLiteral("a]b"), false},   {QStringLiteral("[ab"), false},  {QStringLiteral(";ab"), false},
        {QStringLiteral("한국"), false},  {QStringLiteral("🍣"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TemplateNameStorable(c.name), c.storable) << c.name.toStdString();
}

TEST(TemplateNames, LookupIsCaseSensitive)
{
    const TTemplateList templates{{QStringLiteral("Abc"), {}}, {QStringLiteral("ABC"), {}}};
    // Only an exact, case-sensitive match counts; no match gives -1.
    EXPECT_EQ(IndexOfTemplate(templates, QStringLiteral("ABC")), 1);
    EXPECT_EQ(IndexOfTemplate(templates, QStringLiteral("abc")), -1);
}

TEST_F(TemplateFile, MalformedFilesNeverCrashTheReader)
{
    QByteArray valid;
    for (int i = 1; i <= 3; ++i)
        valid += Section(QStringLiteral("型%1").arg(i), "2,0,43", "13,2,10");
    // The fixed seed makes the 300 fuzzed files the same on every run.
    QRandomGenerator random(4103);
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(WriteFileBytes(file, FuzzedBytes(random, valid)));
        const TTemplateList templates = LoadTemplateFile(file, CustomerItems);
        EXPECT_LE(templates.size(), MaxCustomTemplates);
        for (const TTemplate &t : templates)
            for (const TLayoutItem &item : t.Items)
                EXPECT_TRUE(item.ItemNo >= 0 && item.ItemNo < CustomerItems && item.ItemSize >= 1);
    }
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += Section(QStringLiteral("s%1").arg(i));
    // After 5000 sections comes a key line of 1,048,576 digits, and the reader must still return
    // just ten templates.
    ASSERT_TRUE(WriteFileBytes(file, many + "ItemNo=" + QByteArray(1 << 20, '1') + "\r\n"));
    EXPECT_EQ(LoadTemplateFile(file, CustomerItems).size(), MaxCustomTemplates);
}

// Reading takes time in proportion to the file: 100,000 sections (of which ten are kept) read in
// well under the seconds a search of the earlier sections per section takes.
TEST_F(TemplateFile, ManySectionsReadInLinearTime)
{
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += Section(QStringLiteral("s%1").arg(i));
    ASSERT_TRUE(WriteFileBytes(file, many));
    QElapsedTimer timer;
    timer.start();
    const TTemplateList templates = LoadTemplateFile(file, CustomerItems);
    EXPECT_LT(timer.elapsed(), 15000); // a search per section took 35 s in a release build
    ASSERT_EQ(templates.size(), MaxCustomTemplates);
    // The kept ten are the first ten sections in file order, s0 to s9.
    EXPECT_EQ(templates.last().Name, QStringLiteral("s9"));
}

} // namespace
