// Files a user names are opened without ever blocking: a FIFO, a folder or a device is refused at
// once with a reason, a regular file reads as usual, and a size limit refuses before reading.
#include "platform/RegularFile.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed open here is only an EXPECT, so the test goes on and the later open of the returned
// path shows the trouble.
QString WriteFile(const TestFolders &folders, const char *name, const QByteArray &bytes)
{
    const QString path = folders.file(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks)
{
    TestFolders folders;
    // The non-ASCII name checks that paths go through the file-name encoding.
    const QString plain = WriteFile(folders, "年賀状.gpl", "abc");
    const QString fifo = folders.file(QStringLiteral("x.bmp"));
    // A FIFO with no writer would hold up a plain blocking open for reading until a writer
    // arrived, which the two-second check below would catch.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = folders.file(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = folders.file(QStringLiteral("link.gpl"));
    ASSERT_TRUE(QFile::link(plain, link));
    const QString fifoLink = folders.file(QStringLiteral("fifolink.gpl"));
    // A link to the FIFO must be judged by its target, just as the link to the plain file opens
    // like the file itself.
    ASSERT_TRUE(QFile::link(fifo, fifoLink));

    struct Case
    {
        QString path;
        RegularFileError expected;
        bool regular;
    };
    // The image-like extensions on the FIFO and the folder show that the kind of file decides the
    // outcome, not its name.
    const Case cases[] = {
        {plain, RegularFileError::None, true},
        {link, RegularFileError::None, true},
        {fifo, RegularFileError::NotRegular, false},
        {fifoLink, RegularFileError::NotRegular, false},
        {folder, RegularFileError::NotRegular, false},
        {QStringLiteral("/dev/zero"), RegularFileError::NotRegular, false},
        {folders.file(QStringLiteral("missing.gpl")), RegularFileError::OpenFailed, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer timer;
        timer.start();
        QFile file;
        const RegularFileResult result = OpenRegularFile(file, c.path);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(result.error, c.expected);
        // The QFile stays open only on success, and a reason is given exactly when the open fails.
        EXPECT_EQ(file.isOpen(), c.expected == RegularFileError::None);
        EXPECT_EQ(result.reason.isEmpty(), c.expected == RegularFileError::None);
        EXPECT_EQ(IsRegularFile(c.path), c.regular);
        if (file.isOpen()) {
            EXPECT_EQ(file.readAll(), QByteArray("abc"));
        }
    }
}

TEST(RegularFile, ReadRefusesAFileAboveTheLimitBeforeReadingIt)
{
    TestFolders folders;
    const QString path = WriteFile(folders, "picture.bmp", QByteArray(1000, 'x'));
    struct Case
    {
        qint64 limit;
        RegularFileError expected;
        qsizetype size;
    };
    // With the file at 1000 bytes, a limit of 1000 passes; 999 and 0 refuse it, and on refusal the
    // buffer that held "old" ends up empty rather than keeping stale bytes.
    const Case cases[] = {
        {1000, RegularFileError::None, 1000}, {999, RegularFileError::TooLarge, 0}, {0, RegularFileError::TooLarge, 0}};
    for (const Case &c : cases) {
        QByteArray bytes("old");
        EXPECT_EQ(ReadRegularFile(path, c.limit, bytes).error, c.expected);
        EXPECT_EQ(bytes.size(), c.size);
    }
    QByteArray bytes;
    // /dev/zero never ends, so reading it would never finish; it must be refused as not regular
    // before any byte is read, whatever the limit.
    EXPECT_EQ(ReadRegularFile(QStringLiteral("/dev/zero"), 1 << 20, bytes).error, RegularFileError::NotRegular);
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
