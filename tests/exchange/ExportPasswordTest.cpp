// The archive export's password: the checks, the saved file's bytes and what a damaged file gives.
#include "exchange/model/ExportPassword.h"

#include "common/app/Folders.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

class ExportPasswordTest : public ::testing::Test
{
protected:
    TestFolders folders;
    ProgramStateGuard state{folders};
};

TEST_F(ExportPasswordTest, ChecksComeInTheirOrder)
{
    const struct
    {
        const char *first;
        const char *second;
        TPasswordCheck check;
    } cases[] = {
        {"", "", TPasswordCheck::FirstEmpty},
        {"abc", "", TPasswordCheck::SecondEmpty},
        {"abcd123", "x", TPasswordCheck::BadLength},
        {"abcd-1234", "x", TPasswordCheck::BadCharacter},
        {"abcd12345678901234", "x", TPasswordCheck::BadLength},
        {"abcd1234", "abcd1235", TPasswordCheck::Mismatch},
        {"abcd1234", "abcd12345", TPasswordCheck::Mismatch},
        {"abcd1234", "ABCD1234", TPasswordCheck::Ok},
        {"0123456789abcdef", "0123456789ABCDEF", TPasswordCheck::Ok},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckExportPassword(QString::fromLatin1(c.first), QString::fromLatin1(c.second)), c.check)
            << c.first << " / " << c.second;
    // Full-width letters and digits are not half-width ones.
    EXPECT_EQ(CheckExportPassword(QStringLiteral("ａｂｃｄ１２３４"), QStringLiteral("ａｂｃｄ１２３４")),
              TPasswordCheck::BadCharacter);
}

TEST_F(ExportPasswordTest, FileHoldsTheLengthAndTheComplementedBytesReadableByItsOwnerOnly)
{
    WriteExportPasswordFile(QStringLiteral("abCD1234"));
    const QString file = SettingsFolder + QStringLiteral("FExport.pwd");
    const QByteArray expected = QByteArray::fromHex("08000000") + QByteArray::fromHex("9e9dbcbbcecdcccb");
    EXPECT_EQ(ReadFileBytes(file).toHex(), expected.toHex());
    EXPECT_EQ(FileMode(file), 0600u);
    EXPECT_EQ(ReadExportPasswordFile(), QStringLiteral("abCD1234"));
    DeleteExportPasswordFile();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(ReadExportPasswordFile());
    DeleteExportPasswordFile(); // a missing file is no error
}

TEST_F(ExportPasswordTest, DamagedFilesAreNotUsed)
{
    const QByteArray valid = EncodeExportPassword(QStringLiteral("abcd1234"));
    const auto withLength = [&](qint32 length) {
        QByteArray bytes = valid;
        bytes[0] = static_cast<char>(length);
        bytes[1] = static_cast<char>(length >> 8);
        bytes[2] = static_cast<char>(length >> 16);
        bytes[3] = static_cast<char>(length >> 24);
        return bytes;
    };
    QByteArray nonAlnum = valid;
    nonAlnum[4] = static_cast<char>(~'-');
    const QByteArray cases[] = {
        QByteArray(),
        valid.left(3),
        valid.left(11),                          // cut short
        valid + 'x',                             // longer than it says
        withLength(40) + QByteArray(32, '\x9e'), // 40 bytes claimed and present
        withLength(-8),
        withLength(0x7fffffff),
        nonAlnum,
        EncodeExportPassword(QStringLiteral("abcd123")),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(DecodeExportPassword(bytes)) << bytes.toHex().constData();

    QRandomGenerator random(53);
    for (int n = 0; n < 2000; ++n) {
        const auto decoded = DecodeExportPassword(FuzzedBytes(random, valid));
        if (decoded) {
            EXPECT_TRUE(decoded->size() >= 8 && decoded->size() <= 16 && IsExportPasswordText(*decoded));
        }
    }
}

// A FIFO or a folder under the file's name in the shared settings folder is no saved password, found
// at once, and not called exposed: nothing was read from it.
TEST_F(ExportPasswordTest, AFileThatIsAFifoOrAFolderIsNoPasswordAtOnce)
{
    ForEachNotRegularFile(SettingsFolder + QStringLiteral("FExport.pwd"), [](NotRegularKind) {
        std::optional<QString> password = QStringLiteral("abcd1234");
        bool exposed = true;
        EXPECT_TRUE(ReturnsAtOnce([&] { password = ReadExportPasswordFile(&exposed); }));
        EXPECT_FALSE(password);
        EXPECT_FALSE(exposed);
    });
}

// A file that others may read could have been read; one they may write could hold their password:
// either is left unused, and said to be exposed. Saving again makes it the owner's alone.
TEST_F(ExportPasswordTest, AFileOthersMayReadOrWriteIsNotUsed)
{
    const QString file = SettingsFolder + QStringLiteral("FExport.pwd");
    const struct
    {
        QFile::Permissions others;
        bool used;
    } cases[] = {
        {{}, true},
        {QFile::ReadGroup, false},
        {QFile::WriteGroup, false},
        {QFile::ReadOther, false},
        {QFile::WriteOther, false},
        {QFile::ReadGroup | QFile::ReadOther, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteFileBytes(file, EncodeExportPassword(QStringLiteral("abcd1234"))));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | c.others));
        bool exposed = !c.used;
        EXPECT_EQ(ReadExportPasswordFile(&exposed).has_value(), c.used) << int(c.others);
        EXPECT_EQ(exposed, !c.used) << int(c.others);

        WriteExportPasswordFile(QStringLiteral("efgh5678"));
        EXPECT_EQ(FileMode(file), 0600u) << int(c.others);
        EXPECT_EQ(ReadExportPasswordFile(), QStringLiteral("efgh5678"));
    }
}

} // namespace
