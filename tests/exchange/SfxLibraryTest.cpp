// The archive library's wrapper over the build's stand-in: the block and the name buffer, the
// archive that 7-Zip opens with the password, the results, and the loading with its boxes.
#include "exchange/model/SfxLibrary.h"

#include "ArchiveTool.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "platform/MessageBox.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// Members are built in declaration order, so folders exists before state is built from it. boxes
// captures the message boxes that the loading failures show.
class SfxLibraryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Every test leaves the count where it found it.
        EXPECT_EQ(SfxLibraryUsers(), 0);
    }

    // The library of the build, called as the export calls it.
    int create(const QString &password, const QString &textPath)
    {
        // MakeSfxCall gives nothing when a path is too long. The call then answers -1 without
        // loading, so the user count stays untouched.
        const auto call = MakeSfxCall(password, textPath);
        if (!call)
            return -1;
        // Loading and unloading around the single call bring the user count back to zero, which
        // TearDown checks.
        LoadSfxLibrary(QString());
        const int result = CreateSfx(call->Param, call->Name, 0);
        UnloadSfxLibrary();
        return result;
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
};

TEST_F(SfxLibraryTest, BlockAndNameBufferHoldThePathBytesAtTheirOffsets)
{
    const auto call = MakeSfxCall(QStringLiteral("abcd1234"), QStringLiteral("/tmp/出力/お客様.txt"));
    ASSERT_TRUE(call);
    // The block is 344 bytes. The password sits at offset 40, byte 84 is 1, and the folder, with
    // its trailing separator and in UTF-8, starts at 88; all other bytes are zero. Hex is compared
    // so that a failure shows the differing bytes.
    const auto *block = reinterpret_cast<const char *>(&call->Param);
    QByteArray expected(344, '\0');
    expected.replace(40, 8, "abcd1234");
    expected[84] = 1;
    const QByteArray folder = QStringLiteral("/tmp/出力/").toUtf8();
    expected.replace(88, folder.size(), folder);
    EXPECT_EQ(QByteArray(block, 344).toHex(), expected.toHex());
    QByteArray name(256, '\0');
    // The name buffer holds only the file name in UTF-8, zero-padded to 256 bytes.
    name.replace(0, QStringLiteral("お客様.txt").toUtf8().size(), QStringLiteral("お客様.txt").toUtf8());
    EXPECT_EQ(QByteArray(call->Name, 256).toHex(), name.toHex());
}

TEST_F(SfxLibraryTest, PathsLongerThan255BytesAreRefused)
{
    // "あ" is three bytes in the file system's encoding.
    const struct
    {
        // Both limits count encoded bytes, not characters. "/" plus 253 "f" plus "/" is 255 bytes
        // and fits, while 254 gives 256. For the name, 251 "n" plus ".txt" is 255 bytes and fits.
        // 84 "あ" plus ".txt" is 256 bytes even though it is only 88 characters.
        QString path;
        bool fits;
    } cases[] = {
        {u'/' + QString(253, u'f') + QStringLiteral("/x.txt"), true},  // folder 255 bytes with "/"
        {u'/' + QString(254, u'f') + QStringLiteral("/x.txt"), false}, // 256
        {QStringLiteral("/f/") + QString(251, u'n') + QStringLiteral(".txt"), true},
        {QStringLiteral("/f/") + QString(252, u'n') + QStringLiteral(".txt"), false},
        {QStringLiteral("/f/") + QString(84, u'あ') + QStringLiteral(".txt"), false}, // 256 bytes, 88 characters
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeSfxCall(QStringLiteral("abcd1234"), c.path).has_value(), c.fits) << c.path.size();
}

TEST_F(SfxLibraryTest, ArchiveOpensWithThePasswordAsTyped)
{
    // Non-ASCII bytes and more than a few thousand bytes of content, compared byte for byte after
    // extraction.
    const QByteArray text = "\x82\xa0,1\r\n" + QByteArray(5000, 'x') + "\r\n";
    const QString textPath = folders.file(QStringLiteral("Encrypt.Tmp1/お客様名簿.txt"));
    ASSERT_TRUE(WriteFileBytes(textPath, text));
    ASSERT_EQ(create(QStringLiteral("abCD1234"), textPath), 0);
    // The archive lands beside the text, with .zip in place of .txt.
    const QString archive = folders.file(QStringLiteral("Encrypt.Tmp1/お客様名簿.zip"));
    ASSERT_TRUE(QFile::exists(archive));

    const ExtractedArchive opened = ExtractArchive(archive, QStringLiteral("abCD1234"), folders.rootPath());
    ASSERT_TRUE(opened.ok) << opened.output.toStdString();
    ASSERT_EQ(opened.files.keys(), QStringList{QStringLiteral("お客様名簿.txt")});
    EXPECT_EQ(opened.files.first(), text);
    const QString listing = ArchiveListing(archive);
    EXPECT_TRUE(listing.contains(QStringLiteral("Method = AES-256"))) << listing.toStdString();
    // The name is stored as UTF-8 and flagged so: 7-Zip shows it unchanged.
    EXPECT_TRUE(listing.contains(QStringLiteral("Path = お客様名簿.txt"))) << listing.toStdString();

    // A change of case and a missing last character are both refused, so the password is taken
    // exactly as typed. No file that does come out may equal the text.
    for (const QString &wrong : {QStringLiteral("abcd1234"), QStringLiteral("abCD123")}) {
        const ExtractedArchive refused = ExtractArchive(archive, wrong, folders.rootPath());
        EXPECT_FALSE(refused.ok) << wrong.toStdString();
        for (const QByteArray &bytes : refused.files)
            EXPECT_NE(bytes, text);
    }
}

TEST_F(SfxLibraryTest, FailuresLeaveNoArchive)
{
    const QString missing = folders.file(QStringLiteral("gone/none.txt"));
    // A missing source answers 2 and leaves no archive behind.
    EXPECT_EQ(create(QStringLiteral("abcd1234"), missing), 2);
    EXPECT_FALSE(QFile::exists(folders.file(QStringLiteral("gone/none.zip"))));

    // A block without a password or with an unterminated folder is not taken.
    const QString textPath = folders.file(QStringLiteral("t/a.txt"));
    ASSERT_TRUE(WriteFileBytes(textPath, "a\r\n"));
    auto call = MakeSfxCall(QString(), textPath);
    ASSERT_TRUE(call);
    // One load serves both calls that follow.
    ASSERT_EQ(LoadSfxLibrary(QString()), SfxLoaded);
    EXPECT_EQ(CreateSfx(call->Param, call->Name, 0), 1);
    call = MakeSfxCall(QStringLiteral("abcd1234"), textPath);
    // Filling the folder field with 'f' leaves it without a terminating zero, and the library
    // answers 1.
    std::memset(call->Param.Folder, 'f', sizeof call->Param.Folder);
    EXPECT_EQ(CreateSfx(call->Param, call->Name, 0), 1);
    UnloadSfxLibrary();
    EXPECT_FALSE(QFile::exists(folders.file(QStringLiteral("t/a.zip"))));
}

TEST_F(SfxLibraryTest, FullDiskAnswers11)
{
    // The source is placed before the disk is filled, so only the archive's own writing runs out
    // of room. The listing afterwards proves that no partial archive is left beside it.
    FullFileSystem disk;
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    ASSERT_TRUE(disk.place(QStringLiteral("Encrypt.Tmp1/list.txt"), QByteArray(20000, 'x')));
    ASSERT_TRUE(disk.fill());
    EXPECT_EQ(create(QStringLiteral("abcd1234"), disk.folder() + QStringLiteral("Encrypt.Tmp1/list.txt")), SfxDiskFull);
    EXPECT_EQ(QDir(disk.folder() + QStringLiteral("Encrypt.Tmp1")).entryList(QDir::Files),
              QStringList{QStringLiteral("list.txt")});
}

TEST_F(SfxLibraryTest, LoadingIsCountedAndFailuresAreReportedInPlainBoxes)
{
    // Two users share one load; the library stays until the last lets go.
    EXPECT_EQ(LoadSfxLibrary(QString()), SfxLoaded);
    EXPECT_EQ(LoadSfxLibrary(QString()), SfxLoaded);
    EXPECT_EQ(SfxLibraryUsers(), 2);
    // One user remains after this unload, so the library is still called and answers 1 for the
    // empty block. After the second unload, CreateSfx answers SfxNotLoaded without reaching the
    // library.
    UnloadSfxLibrary();
    TSfxParam empty{};
    const char name[SfxTextSize] = {};
    EXPECT_EQ(CreateSfx(empty, name, 0), 1); // still loaded: the library's own answer
    UnloadSfxLibrary();
    EXPECT_EQ(CreateSfx(empty, name, 0), SfxNotLoaded);
    UnloadSfxLibrary(); // without users: nothing
    EXPECT_EQ(boxes.count(), 0);

    // Each failed load shows exactly one box with the expected text, the product title as caption
    // and the error icon. Afterwards CreateSfx answers SfxNotLoaded. The second case's folder
    // holds a library without DrcCreateSFX_TC, as its text names. The unload after each case
    // returns the count to zero in both rows, since unloading with no users does nothing.
    const struct
    {
        QString folder;
        int result;
        int usersAfter;
        QString text;
    } cases[] = {
        {folders.rootPath(), SfxNotLoadable, 1,
         QStringLiteral("Drccrtpup.dll LoadLibrary Error\r\nDLLのロードに失敗しました")},
        {QStringLiteral(SFX_NO_TC_FOLDER), SfxEntryMissing, 0,
         QStringLiteral("DrcCreateSFX_TC (Drccrtpup.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました")},
    };
    for (const auto &c : cases) {
        const int before = boxes.count();
        EXPECT_EQ(LoadSfxLibrary(c.folder), c.result);
        EXPECT_EQ(SfxLibraryUsers(), c.usersAfter);
        EXPECT_EQ(CreateSfx(empty, name, 0), SfxNotLoaded);
        UnloadSfxLibrary();
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().caption, ProductTitle());
        EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    }
}

} // namespace
