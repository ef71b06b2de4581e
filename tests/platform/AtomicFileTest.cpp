// Atomic file replacement: the old bytes stay unless the new ones are wholly on the disk, also on
// a full file system, and temporary files of an interrupted write do not pile up.
#include "platform/AtomicFile.h"

#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList Temporaries(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.qvtmp")}, QDir::Files | QDir::Hidden);
}

TEST(AtomicFile, ReplacesTheFileKeepingItsModeAndGivesNewFilesTheAskedMode)
{
    TestFolders folders;
    const QString path = folders.dataFolder() + QStringLiteral("Rank.mtd");
    ASSERT_EQ(WriteFileAtomically(path, "first", nullptr, 0600), AtomicWriteResult::Written);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("first"));
    EXPECT_EQ(FileMode(path), 0600u);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_EQ(WriteFileAtomically(path, "second"), AtomicWriteResult::Written);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("second"));
    EXPECT_EQ(FileMode(path), 0640u);
    EXPECT_TRUE(Temporaries(folders.dataFolder()).isEmpty());
}

TEST(AtomicFile, AnAbandonedWriteKeepsTheOldFileAndALeftoverIsRemovedByTheNextWrite)
{
    TestFolders folders;
    const QString path = folders.dataFolder() + QStringLiteral("QVDiner.ini");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // What a kill between writing and renaming leaves, and a file of the user that only looks alike.
    ASSERT_TRUE(WriteFileBytes(path + QStringLiteral(".Ab12Cd.qvtmp"), "half"));
    ASSERT_TRUE(WriteFileBytes(path + QStringLiteral(".backup"), "user's"));
    EXPECT_EQ(WriteFileAtomically(path, "new", nullptr, 0, [] { return false; }), AtomicWriteResult::NotWritten);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old"));
    EXPECT_TRUE(Temporaries(folders.dataFolder()).isEmpty());
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".backup")));

    QString error;
    EXPECT_EQ(WriteFileAtomically(folders.rootPath() + QStringLiteral("/none/x.ini"), "x", &error),
              AtomicWriteResult::NotCreated);
    EXPECT_FALSE(error.isEmpty());
}

// A small file system that is full: needs root for the mount, as in CI.
class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
        folder = disk.folder();
        ASSERT_TRUE(disk.place(QStringLiteral("QVDiner.ini"), OldIni));
        ASSERT_TRUE(disk.fill());
    }

    static inline const QByteArray OldIni = QByteArrayLiteral("[COMMON]\r\nUseType=1\r\n");
    FullFileSystem disk;
    QString folder;
};

TEST(AtomicFile, ACopyStreamsInChunksAndAFailedOneLeavesTheTarget)
{
    TestFolders folders;
    const QString source = folders.file(QStringLiteral("source.bin"));
    const QString target = folders.file(QStringLiteral("target.bin"));
    QByteArray bytes(CopyChunkSize * 2 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFileBytes(source, bytes));
    ASSERT_TRUE(WriteFileBytes(target, "old"));

    int chunks = 0;
    EXPECT_EQ(CopyFileAtomically(source, target, nullptr, [&] { ++chunks; }), AtomicWriteResult::Written);
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(ReadFileBytes(target), bytes);

    ASSERT_TRUE(WriteFileBytes(target, "old"));
    QString error;
    EXPECT_EQ(CopyFileAtomically(folders.file(QStringLiteral("missing.bin")), target, &error),
              AtomicWriteResult::NotWritten);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(CopyFileAtomically(source, target, nullptr, {}, [] { return false; }), AtomicWriteResult::NotWritten);
    EXPECT_EQ(ReadFileBytes(target), QByteArray("old"));
    EXPECT_EQ(QDir(folders.rootPath()).entryList({QStringLiteral("*.qvtmp")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(FullDisk, NeitherASmallNorALargeWriteReplacesTheFile)
{
    for (const qsizetype size : {qsizetype(10), qsizetype(1024 * 1024)}) {
        QString error;
        EXPECT_EQ(WriteFileAtomically(folder + QStringLiteral("QVDiner.ini"), QByteArray(size, 'n'), &error),
                  AtomicWriteResult::NotWritten)
            << size;
        EXPECT_FALSE(error.isEmpty()) << size;
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("QVDiner.ini")), OldIni) << size;
        EXPECT_TRUE(Temporaries(folder).isEmpty()) << size;
    }
    IniFile ini(folder + QStringLiteral("QVDiner.ini"));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Port"), QStringLiteral("COM3")));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("QVDiner.ini")), OldIni);
}

} // namespace
