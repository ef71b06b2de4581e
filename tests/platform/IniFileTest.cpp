// INI files: byte-level reading and writing, lookups, defaults and safe replacement.
#include "platform/IniFile.h"
#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    TestFolders folders;
    // The path is made by plain concatenation, so settingsFolder() has to end with a separator for
    // the file to land inside that folder.
    QString path = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
};

TEST_F(IniFileTest, ReadsCp932SectionsKeysAndValuesCaseInsensitively)
{
    // The file is stored as CP932 bytes, so the reads below test decoding as well as lookup;
    // "memo" finds Memo and "common" finds COMMON, so section and key names match regardless of
    // case.
    ASSERT_TRUE(WriteFileBytes(
        path, Cp932::FromUnicode(QStringLiteral("[名簿]\r\nMemo=予約メモ１\r\n[COMMON]\r\nDataPath=/srv/data\r\n"))));
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("名簿"), QStringLiteral("memo"), {}), QStringLiteral("予約メモ１"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("common"), QStringLiteral("DATAPATH"), {}), QStringLiteral("/srv/data"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("COMMON"), QStringLiteral("Missing"), QStringLiteral("def")),
              QStringLiteral("def"));
    // ReadSections keeps the file's order and each header's stored spelling, not the case used by
    // the lookups above.
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("名簿"), QStringLiteral("COMMON")}));
    // Every byte decoded, so hadBadBytes stays false; the test with the stray byte below shows the
    // opposite.
    EXPECT_FALSE(ini.hadBadBytes());
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    // Each value probes a different parse: B is not a number, C has blanks and a sign, F is empty
    // and G is too large for an int.
    ASSERT_TRUE(WriteFileBytes(path, "[S]\r\nA=12\r\nB=abc\r\nC= -7 \r\nD=0\r\nE=2\r\nF=\r\nG=99999999999\r\n"));
    const IniFile ini(path);
    struct Case
    {
        const char *key;
        int expected;
    };
    // A value that is not a number, is empty, overflows or is missing gives the default 5, while
    // the blanks around C are tolerated and give -7.
    for (const Case &c :
         {Case{"A", 12}, Case{"B", 5}, Case{"C", -7}, Case{"D", 0}, Case{"F", 5}, Case{"G", 5}, Case{"Missing", 5}})
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QString::fromLatin1(c.key), 5), c.expected) << c.key;
    // D holds 0, so ReadBool returns false even with a true default; a missing key returns the
    // default unchanged.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("D"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("E"), false)); // any non-zero is true
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Missing"), true));
}

TEST_F(IniFileTest, WritesCrlfCp932AndKeepsOrder)
{
    // No file is written beforehand, so each immediate write here builds the file on disk from
    // these calls alone.
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), QStringLiteral("/d/デ ータ")));
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("OPERATION"), QStringLiteral("Ring"), true));
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("COMMON"), QStringLiteral("UseType"), 2));
    // Section and key match without regard to case, so this rewrites the existing line, which
    // keeps its stored spelling OPERATION and Ring and stores false as 0.
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("operation"), QStringLiteral("ring"), false));
    // UseType lands after DataPath although [OPERATION] was created in between: keys stay grouped
    // in their section in order of writing, lines end in CRLF and no blank line separates
    // sections.
    const QByteArray expected =
        Cp932::FromUnicode(QStringLiteral("[COMMON]\r\nDataPath=/d/デ ータ\r\nUseType=2\r\n[OPERATION]\r\nRing=0\r\n"));
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(IniFileTest, ValuesReadBackIdentically)
{
    // Each value is one a naive parser would change: blanks at both ends, extra equals signs,
    // non-ASCII characters, an empty string and a leading semicolon.
    const QStringList values{QStringLiteral("  blanks inside and around  "), QStringLiteral("a=b=c"),
                             QStringLiteral("①髙～"), QString(), QStringLiteral(";not a comment")};
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(IniFile(path).WriteString(QStringLiteral("V"), QStringLiteral("K%1").arg(i), values[i]));
    const IniFile ini(path);
    // The default "x" differs from every value, so a missing key cannot pass for the empty string.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString(QStringLiteral("V"), QStringLiteral("K%1").arg(i), QStringLiteral("x")), values[i]);
}

TEST_F(IniFileTest, NewKeyGoesToTheEndOfItsSectionAndForeignLinesSurvive)
{
    // Besides sections and keys the file holds a comment, a line that is neither, carrying a byte
    // that does not decode, and a blank line before [B].
    ASSERT_TRUE(WriteFileBytes(path, QByteArray("; comment\r\n[A]\r\nx=1\r\nodd line \x82\r\n\r\n[B]\r\ny=2\r\n")));
    IniFile ini(path);
    EXPECT_TRUE(ini.hadBadBytes());
    // The lowercase "a" still finds [A]; the new key goes after A's last non-blank line, before
    // the blank separator, and every other byte, the undecodable one included, is written back as
    // it was.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3")));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("; comment\r\n[A]\r\nx=1\r\nodd line \x82\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
    // The odd line is not a key, so only x and z are listed.
    EXPECT_EQ(IniFile(path).ReadSection(QStringLiteral("A")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection)
{
    ASSERT_TRUE(WriteFileBytes(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
    IniFile ini(path);
    // "X" and "b" differ in case from the file and still match; erasing B removes its header along
    // with its keys.
    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("A"), QStringLiteral("X")));
    ASSERT_TRUE(ini.EraseSection(QStringLiteral("b")));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\r\ny=2\r\n"));
    EXPECT_FALSE(IniFile(path).SectionExists(QStringLiteral("B")));
    EXPECT_TRUE(IniFile(path).ValueExists(QStringLiteral("a"), QStringLiteral("Y")));
}

TEST_F(IniFileTest, WriteAppliesToTheFileAsItIsNow)
{
    // Both objects exist before either writes, so the second write has to reread the file; working
    // from its own earlier view would drop a=1.
    IniFile first(path);
    IniFile second(path);
    ASSERT_TRUE(first.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(second.WriteString(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
}

TEST_F(IniFileTest, InterruptedWriteLeavesTheOldFileIntact)
{
    ASSERT_TRUE(WriteFileBytes(path, "[S]\r\nkeep=1\r\n"));
    // The commit hook returning false makes the final replacement step fail; the hook is static,
    // so it is cleared right after the call, before any assertion runs.
    IniFile::setCommitHook([] { return false; });
    const bool written = IniFile(path).WriteString(QStringLiteral("S"), QStringLiteral("keep"), QStringLiteral("2"));
    IniFile::setCommitHook({});
    EXPECT_FALSE(written);
    // The old bytes are still there, so a failed commit leaves the previous file rather than a
    // partly written one.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[S]\r\nkeep=1\r\n"));
}

TEST_F(IniFileTest, DeferredWritesReachTheFileTogetherInUpdateFile)
{
    ASSERT_TRUE(WriteFileBytes(path, "[A]\r\nx=1\r\n"));
    // In deferred mode changes stay in memory until UpdateFile.
    IniFile ini(path, IniFile::WriteMode::Deferred);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("B"), QStringLiteral("y"), 3));
    // Deleting a key that does not exist still reports success.
    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("A"), QStringLiteral("missing")));
    // Reads on the same object already see the pending value while the file still holds x=1.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 2);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\r\nx=1\r\n"));
    ASSERT_TRUE(ini.UpdateFile());
    // All three changes reach the file in one save.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[A]\r\nx=2\r\n[B]\r\ny=3\r\n"));
}

TEST_F(IniFileTest, MissingOrMalformedFilesNeverThrow)
{
    // A file that does not exist gives the default instead of an error.
    EXPECT_EQ(IniFile(path + QStringLiteral(".none")).ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 4), 4);
    // The explicit length 22 is needed because the first literal starts with a zero byte, which
    // would otherwise end it; the other entries are an unclosed header, stray line ends and 5000
    // opening brackets.
    const QByteArray junk[] = {QByteArray("\x00\xFF[\r\n=\r\n[]\r\n]x[=\r\n==\r\n", 22), QByteArray("[S"),
                               QByteArray("\r\r\r\n\n"), QByteArray(5000, '[')};
    for (const QByteArray &bytes : junk) {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
        // Writing over any of these must succeed and read back through a new object.
        EXPECT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("v"));
    }
}

TEST_F(IniFileTest, ALineEndOrACharacterWithoutACodePageFormIsRefusedAndNothingIsWritten)
{
    // Each case must leave these bytes untouched apart from the valid write that follows it.
    const QByteArray before = QByteArrayLiteral("[COMMON]\r\nPort=COM1\r\n");
    struct Case
    {
        QString section;
        QString key;
        QString value;
    };
    // The first three cases put a line break into a value, key or section name, which would add
    // lines of its own; the rest hold characters with no CP932 form.
    const Case cases[] = {
        {QStringLiteral("COMMON"), QStringLiteral("DataPath"), QStringLiteral("/srv/a\n[VERSION]\r\nDLL=1")},
        {QStringLiteral("COMMON"), QStringLiteral("Data\rPath"), QStringLiteral("x")},
        {QStringLiteral("COM\nMON"), QStringLiteral("Port"), QStringLiteral("COM2")},
        // Written as "?", the folder would read back as another one.
        {QStringLiteral("COMMON"), QStringLiteral("DataPath"),
         QString::fromUtf8("/home/a/Donn\xC3\xA9"
                           "es/")},
        {QStringLiteral("MEMO"), QStringLiteral("Memo1"), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {QString::fromUtf8("\xF0\xA0\xAE\xB7"), QStringLiteral("Port"), QStringLiteral("COM2")},
        {QStringLiteral("COMMON"), QString::fromUtf8("K\xC3\xA9"), QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, before));
        IniFile immediate(path);
        EXPECT_FALSE(immediate.WriteString(c.section, c.key, c.value));
        // The same object still works after a refusal, and only Map=3 is added, so nothing of the
        // refused write reached the file.
        EXPECT_TRUE(immediate.WriteString(QStringLiteral("COMMON"), QStringLiteral("Map"), QStringLiteral("3")));
        EXPECT_EQ(ReadFileBytes(path), before + "Map=3\r\n");

        ASSERT_TRUE(WriteFileBytes(path, before));
        IniFile deferred(path, IniFile::WriteMode::Deferred);
        EXPECT_TRUE(deferred.WriteString(QStringLiteral("COMMON"), QStringLiteral("Map"), QStringLiteral("3")));
        // In deferred mode the refusal is reported at once and also makes UpdateFile fail, so the
        // earlier valid Map=3 is not saved either.
        EXPECT_FALSE(deferred.WriteString(c.section, c.key, c.value));
        EXPECT_FALSE(deferred.UpdateFile()); // the whole save fails
        EXPECT_EQ(ReadFileBytes(path), before);
    }
}

TEST_F(IniFileTest, ABareCrEndsItsLineAndTheNextSaveWritesACleanFile)
{
    // A CR inside a value, written by another tool; every value read must be writable again.
    ASSERT_TRUE(WriteFileBytes(path, QByteArrayLiteral("[COMMON]\r\nDataPath=/srv/a\rb=2\r\nPort=COM1\r"
                                                       "[MEMO]\nMemo1=x\r\r\n")));
    // A lone CR ends a line just as CRLF or LF do, so "b=2" becomes its own key and [MEMO] after
    // "COM1\r" is read as a header.
    IniFile deferred(path, IniFile::WriteMode::Deferred);
    EXPECT_EQ(deferred.ReadString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), {}), QStringLiteral("/srv/a"));
    EXPECT_EQ(deferred.ReadString(QStringLiteral("COMMON"), QStringLiteral("b"), {}), QStringLiteral("2"));
    EXPECT_EQ(deferred.ReadString(QStringLiteral("COMMON"), QStringLiteral("Port"), {}), QStringLiteral("COM1"));
    EXPECT_EQ(deferred.ReadString(QStringLiteral("MEMO"), QStringLiteral("Memo1"), {}), QStringLiteral("x"));
    // Writing back every value just read must succeed; a value still holding a CR would be refused
    // as in the test above.
    for (const QString &section : deferred.ReadSections())
        for (const QString &key : deferred.ReadSection(section))
            EXPECT_TRUE(deferred.WriteString(section, key, deferred.ReadString(section, key, {})));
    ASSERT_TRUE(deferred.UpdateFile());
    // On save every line end becomes CRLF, including the blank line left behind by the final
    // "\r\r\n".
    EXPECT_EQ(ReadFileBytes(path),
              QByteArrayLiteral("[COMMON]\r\nDataPath=/srv/a\r\nb=2\r\nPort=COM1\r\n[MEMO]\r\nMemo1=x\r\n\r\n"));
}

TEST_F(IniFileTest, AKeyOutsideTheCodePageKeepsItsBytesAndAnEmptyFileGainsNoBlankLine)
{
    // The key's bytes have no mapping in the code page, so no string written by the program could
    // spell them.
    ASSERT_TRUE(WriteFileBytes(path, QByteArrayLiteral("[S]\r\nk\x80\xff=old\r\n")));
    // The key as the program reads it; rewriting its line keeps the stored bytes.
    const QString key = IniFile(path).ReadSection(QStringLiteral("S")).value(0);
    // The key as decoded still finds the line; only the value changes and the stored key bytes
    // stay as they were.
    EXPECT_TRUE(IniFile(path).WriteString(QStringLiteral("S"), key, QStringLiteral("new")));
    EXPECT_EQ(ReadFileBytes(path), QByteArrayLiteral("[S]\r\nk\x80\xff=new\r\n"));

    ASSERT_TRUE(WriteFileBytes(path, QByteArray()));
    // In an empty file the new section starts at the first byte, with no blank line before it.
    EXPECT_TRUE(IniFile(path).WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(ReadFileBytes(path), QByteArrayLiteral("[S]\r\nk=v\r\n"));
}

TEST(IniFileModes, ANewFileIsForItsOwnerOrAlsoTheGroupOfAGroupFolderAndARewriteNeverWidensIt)
{
    TestFolders folders;
    struct Case
    {
        const char *folder;
        unsigned folderMode;
        unsigned fileMode;
        unsigned rewritten; // after the file was made 0640
    };
    // A folder with the setgid bit and group rwx gives a new file group read-write as well; any
    // other folder gives owner-only 0600.
    const Case cases[] = {{"private", 0700, 0600, 0600}, {"open", 0755, 0600, 0600}, {"group", 02770, 0660, 0640}};
    for (const Case &c : cases) {
        const QString folder = folders.rootPath() + u'/' + QLatin1String(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The mode mkpath gives depends on the umask, so chmod sets the exact mode, setgid bit
        // included.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString file = folder + QStringLiteral("/QVDiner.ini");
        ASSERT_TRUE(IniFile(file).WriteString(QStringLiteral("DATABASE"), QStringLiteral("User"), QStringLiteral("u")));
        EXPECT_EQ(FileMode(file), c.fileMode) << c.folder;
        // After the file is narrowed to 0640 by hand, the rewritten file holds no bit outside both
        // 0640 and the folder's default: 0600 in the first two folders, 0640 in the group folder
        // rather than 0660.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        ASSERT_TRUE(IniFile(file).WriteString(QStringLiteral("DATABASE"), QStringLiteral("User"), QStringLiteral("v")));
        EXPECT_EQ(FileMode(file), c.rewritten) << c.folder;
    }
}

TEST_F(IniFileTest, AFifoOrAFolderInPlaceOfTheFileReadsAsNoFileAtOnce)
{
    // The body runs once for each kind of non-regular file that ForEachNotRegularFile places at
    // the path.
    ForEachNotRegularFile(path, [&](NotRegularKind) {
        QString value;
        // Opening a FIFO for reading can block until a writer appears, so the read must return
        // without waiting.
        EXPECT_TRUE(ReturnsAtOnce([&] {
            value =
                IniFile(path).ReadString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), QStringLiteral("既定"));
        }));
        // Such a path counts as no file at all, so the default comes back.
        EXPECT_EQ(value, QStringLiteral("既定"));
    });
}

} // namespace
