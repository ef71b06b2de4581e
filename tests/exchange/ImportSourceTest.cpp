#include "exchange/model/ImportSource.h"

#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Outcome = TImportSource::Outcome;

class ImportSourceTest : public ::testing::Test
{
protected:
    TestFolders folders;
    QString errorFile() const { return folders.dataFolder() + QStringLiteral("InError.txt"); }
};

TEST_F(ImportSourceTest, TheFirstLineGivesTheSamplesWithTheirQuotes)
{
    const QString file = folders.file(QStringLiteral("in.csv"));
    // "山田,太郎",ｶﾅ,"" then a second line that is never read.
    ASSERT_TRUE(WriteFileBytes(file, "\"\x8E\x52\x93\x63,\x91\xBE\x98\x59\",\xB6\xC5,\"\"\r\nx,y,z,w,v\r\n"));
    const TImportSource source = TImportSource::Read(file, errorFile());
    ASSERT_EQ(source.outcome, Outcome::Read);
    EXPECT_EQ(source.samples,
              (QStringList{QStringLiteral("\"山田,太郎\""), QStringLiteral("ｶﾅ"), QStringLiteral("\"\"")}));
}

TEST_F(ImportSourceTest, TheErrorFileIsRefusedByAnyNameThatReachesIt)
{
    ASSERT_TRUE(WriteFileBytes(errorFile(), "1,その他,x\r\n"));
    const QString link = folders.file(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(errorFile(), link));
    const QString hard = folders.file(QStringLiteral("hard.txt"));
    ASSERT_EQ(::link(QFile::encodeName(errorFile()).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString &name :
         {errorFile(), link, hard, folders.dataFolder() + QStringLiteral("./../data/InError.txt")})
        EXPECT_EQ(TImportSource::Read(name, errorFile()).outcome, Outcome::ErrorFile) << name.toStdString();
    EXPECT_EQ(ReadFileBytes(errorFile()), QByteArray("1,その他,x\r\n"));
}

TEST_F(ImportSourceTest, EmptyMissingAndFolderAreRefused)
{
    const QString empty = folders.file(QStringLiteral("empty.txt"));
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray()));
    EXPECT_EQ(TImportSource::Read(empty, errorFile()).outcome, Outcome::Empty);
    const TImportSource missing = TImportSource::Read(folders.file(QStringLiteral("none.txt")), errorFile());
    EXPECT_EQ(missing.outcome, Outcome::Unreadable);
    EXPECT_EQ(missing.error, QStringLiteral("ファイルまたはフォルダーが見つかりません"));
    const TImportSource folder = TImportSource::Read(folders.dataFolder(), errorFile());
    EXPECT_EQ(folder.outcome, Outcome::Unreadable);
    EXPECT_EQ(folder.error, QStringLiteral("ファイルではなくフォルダーです"));
}

TEST_F(ImportSourceTest, AnyBytesGiveSamplesOrARefusal)
{
    QRandomGenerator random(5610);
    const QString file = folders.file(QStringLiteral("fuzz.csv"));
    const QByteArray valid = "\"\x8E\x52\x93\x63,\x91\xBE\",\xB6\xC5,\"\"\r\n1,2\r\n";
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        ASSERT_TRUE(WriteFileBytes(file, bytes));
        const TImportSource source = TImportSource::Read(file, errorFile());
        if (bytes.isEmpty())
            EXPECT_EQ(source.outcome, Outcome::Empty);
        else
            EXPECT_EQ(source.outcome, Outcome::Read);
        EXPECT_EQ(ReadFileBytes(file), bytes);
    }
}

} // namespace
