/*
 * Tests TImportSource::Read. It opens an import file and refuses the program's error file under
 * any name that reaches it. It also refuses empty, missing, folder and non-regular files with a
 * reason text. Otherwise it takes the first line's fields, quotes kept, as samples. Because it
 * reads through the import line reader, a line past the limit is refused by its line number, and a
 * /proc-based check bounds the memory that reading such a line costs. The checks also confirm that
 * reading leaves the file's bytes unchanged.
 */
#include "exchange/model/ImportSource.h"

#include "exchange/model/ImportLine.h"

#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using Outcome = TImportSource::Outcome;

// The process's peak resident memory in KiB since the last reset (VmHWM); -1 when unknown.
qint64 PeakResidentKiB()
{
    // Linux's status lines read like "VmHWM:    1234 kB". substr(6) leaves "    1234 kB", and
    // stoll skips the spaces and stops at " kB", giving 1234.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

// Starts a new peak at the present resident size; false where the system does not allow it.
bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    // On Linux, writing 5 to clear_refs resets the peak resident size to the current one. The
    // write is buffered, so a refusal shows up only once close flushes it, which is why good() is
    // read after close.
    clear << "5";
    clear.close();
    return clear.good();
}

class ImportSourceTest : public ::testing::Test
{
protected:
    TestFolders folders;
    // The file Read must refuse, passed as the second argument of every Read call.
    QString errorFile() const { return folders.dataFolder() + QStringLiteral("InError.txt"); }
};

TEST_F(ImportSourceTest, TheFirstLineGivesTheSamplesWithTheirQuotes)
{
    const QString file = folders.file(QStringLiteral("in.csv"));
    // "山田,太郎",ｶﾅ,"" then a second line that is never read.
    ASSERT_TRUE(WriteFileBytes(file, "\"\x8E\x52\x93\x63,\x91\xBE\x98\x59\",\xB6\xC5,\"\"\r\nx,y,z,w,v\r\n"));
    const TImportSource source = TImportSource::Read(file, errorFile());
    ASSERT_EQ(source.outcome, Outcome::Read);
    // The samples keep their quotes, so the quoted comma stays inside the first sample and ""
    // stays a two-character sample.
    EXPECT_EQ(source.samples,
              (QStringList{QStringLiteral("\"山田,太郎\""), QStringLiteral("ｶﾅ"), QStringLiteral("\"\"")}));
}

TEST_F(ImportSourceTest, TheErrorFileIsRefusedByAnyNameThatReachesIt)
{
    ASSERT_TRUE(WriteFileBytes(errorFile(), "1,その他,x\r\n"));
    const QString link = folders.file(QStringLiteral("link.txt"));
    // A symbolic link, a hard link and a path through "./.." all reach the same file, so refusing
    // by the text of the name alone would not pass.
    ASSERT_TRUE(QFile::link(errorFile(), link));
    const QString hard = folders.file(QStringLiteral("hard.txt"));
    ASSERT_EQ(::link(QFile::encodeName(errorFile()).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString &name :
         {errorFile(), link, hard, folders.dataFolder() + QStringLiteral("./../data/InError.txt")})
        EXPECT_EQ(TImportSource::Read(name, errorFile()).outcome, Outcome::ErrorFile) << name.toStdString();
    // Refusal must leave the error file's contents as they were.
    EXPECT_EQ(ReadFileBytes(errorFile()), QByteArray("1,その他,x\r\n"));
}

TEST_F(ImportSourceTest, EmptyMissingAndFolderAreRefused)
{
    const QString empty = folders.file(QStringLiteral("empty.txt"));
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray()));
    // An empty file has its own outcome, apart from Unreadable. Missing files and folders give
    // Unreadable together with the reason text shown to the user.
    EXPECT_EQ(TImportSource::Read(empty, errorFile()).outcome, Outcome::Empty);
    const TImportSource missing = TImportSource::Read(folders.file(QStringLiteral("none.txt")), errorFile());
    EXPECT_EQ(missing.outcome, Outcome::Unreadable);
    EXPECT_EQ(missing.error, QStringLiteral("ファイルまたはフォルダーが見つかりません"));
    const TImportSource folder = TImportSource::Read(folders.dataFolder(), errorFile());
    EXPECT_EQ(folder.outcome, Outcome::Unreadable);
    EXPECT_EQ(folder.error, QStringLiteral("ファイルではなくフォルダーです"));
}

TEST_F(ImportSourceTest, AFifoOrAFolderUnderAFileNameIsRefusedAtOnce)
{
    const QString file = folders.file(QStringLiteral("in.csv"));
    // ForEachNotRegularFile puts each non-regular kind under the file's name. ReturnsAtOnce guards
    // against blocking, since opening a FIFO for reading waits for a writer.
    ForEachNotRegularFile(file, [&](NotRegularKind kind) {
        TImportSource source;
        EXPECT_TRUE(ReturnsAtOnce([&] { source = TImportSource::Read(file, errorFile()); }));
        EXPECT_EQ(source.outcome, Outcome::Unreadable);
        EXPECT_EQ(source.error, RefusalReason(kind));
    });
}

TEST_F(ImportSourceTest, AnyBytesGiveSamplesOrARefusal)
{
    // A fixed seed keeps the 300 damaged inputs the same on every run.
    QRandomGenerator random(5610);
    const QString file = folders.file(QStringLiteral("fuzz.csv"));
    const QByteArray valid = "\"\x8E\x52\x93\x63,\x91\xBE\",\xB6\xC5,\"\"\r\n1,2\r\n";
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        ASSERT_TRUE(WriteFileBytes(file, bytes));
        const TImportSource source = TImportSource::Read(file, errorFile());
        // Damaged contents are not a refusal reason: any non-empty file must give samples.
        if (bytes.isEmpty())
            EXPECT_EQ(source.outcome, Outcome::Empty);
        else
            EXPECT_EQ(source.outcome, Outcome::Read);
        EXPECT_EQ(ReadFileBytes(file), bytes);
    }
}

// A file of one line of 100 MB is refused by its line number, and reading it never holds more
// than a small part of it.
TEST_F(ImportSourceTest, AHugeLineIsRefusedInBoundedMemory)
{
    const QString file = folders.file(QStringLiteral("huge.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // One hundred 1 MiB chunks with no line end make a single 100 MiB line.
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(out.write(chunk), chunk.size());
    }
    if (!ResetPeakResident())
        GTEST_SKIP() << "the peak of resident memory cannot be reset here";
    const qint64 before = PeakResidentKiB();
    const TImportSource source = TImportSource::Read(file, errorFile());
    // Both readings are in KiB, so the bound below is 8 MiB, far less than the file.
    const qint64 grown = PeakResidentKiB() - before;
    EXPECT_EQ(source.outcome, Outcome::Unreadable);
    EXPECT_EQ(source.error, ImportLineTooLongText(1));
    EXPECT_TRUE(source.samples.isEmpty());
    EXPECT_LT(grown, 8 * 1024) << grown << " KiB";
}

} // namespace
