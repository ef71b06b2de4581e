// The dictionary install file: scrambling, every short read, the key check, and slots that do not
// fit the record.
#include "dictionary/HdiInfo.h"

#include "platform/Cp932.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace {

// Key the reader must match; a file built with any other key, even one that only starts the same,
// answers HdiKeyMismatch.
const QByteArray Key = QByteArrayLiteral("QVDiner");

// Writes to settings/QVDiner.hdi under the temporary folders, truncating what was there, and
// returns the path; each call in a test replaces the same file.
QString WriteFile(const TestFolders &folders, const QByteArray &bytes)
{
    const QString path = folders.file(QStringLiteral("settings/QVDiner.hdi"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The record with a guard behind it, to see that nothing is written past it.
struct GuardedInfo
{
    THdiInfo info;
    // Filled with 'G' before a read and compared afterwards; any write past the record changes it.
    char guard[64];
};

} // namespace

TEST(HdiInfo, ScrambleSwapsHalvesAndInverts)
{
    // Each byte has its two nibbles swapped and then all bits inverted: 'Q' is 0x51, swapped gives
    // 0x15, inverted gives 0xEA; 0x0F becomes 0xF0 and then 0x0F again.
    EXPECT_EQ(ScrambleHdiText("QVDiner"), QByteArray::fromHex("EA9ABB6919A9D8"));
    EXPECT_EQ(ScrambleHdiText(QByteArray::fromHex("00FF0F")), QByteArray::fromHex("FF000F"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Applying the scramble twice gives back each of the 256 byte values, so the same function
    // serves for writing and for reading.
    EXPECT_EQ(ScrambleHdiText(ScrambleHdiText(all)), all);
}

TEST(HdiInfo, KeyWithoutEntriesLeavesEverySlotAbsent)
{
    TestFolders folders;
    THdiInfo info;
    // Raw bytes: length 07, the seven scrambled key bytes from the check above, and a count of 00.
    InitHdiInfo(info, WriteFile(folders, QByteArray::fromHex("07EA9ABB6919A9D800")), Key);
    EXPECT_EQ(ReadHdiFile(info), HdiOk);
    EXPECT_EQ(info.SlotCount, 0);
    for (const THdiSlot &slot : info.Slots)
        EXPECT_EQ(slot.FolderLength, -1);
}

TEST(HdiInfo, AnotherProductsKeyLeavesTheSlotsUntouched)
{
    TestFolders folders;
    THdiInfo info;
    const QByteArray file = BuildHdiFile("OtherApp", {{0, "TelData", "/dic/"}});
    InitHdiInfo(info, WriteFile(folders, file), Key);
    EXPECT_EQ(ReadHdiFile(info), HdiKeyMismatch);
    for (const THdiSlot &slot : info.Slots)
        EXPECT_EQ(slot.FolderLength, -1);
    // The key must match exactly, not only begin alike.
    InitHdiInfo(info, WriteFile(folders, BuildHdiFile("QVDinerX", {})), Key);
    EXPECT_EQ(ReadHdiFile(info), HdiKeyMismatch);
}

TEST(HdiInfo, EntriesAreStoredInTheirSlots)
{
    TestFolders folders;
    const QByteArray folder = Cp932::FromUnicode(QStringLiteral("/opt/辞書/Dic/"));
    THdiInfo info;
    // Entries are given out of slot order and each lands at its own index; slot 1 gets no entry
    // and stays -1, while an empty folder gives length 0.
    InitHdiInfo(info, WriteFile(folders, BuildHdiFile(Key, {{2, "Second", ""}, {0, "TelBook", folder}})), Key);
    ASSERT_EQ(ReadHdiFile(info), HdiOk);
    EXPECT_EQ(info.SlotCount, 2);
    EXPECT_EQ(info.Slots[0].FolderLength, folder.size());
    EXPECT_EQ(HdiSlotFolder(info.Slots[0]), QStringLiteral("/opt/辞書/Dic/"));
    EXPECT_EQ(QByteArray(info.Slots[0].Name, info.Slots[0].NameLength), "TelBook");
    EXPECT_EQ(info.Slots[2].FolderLength, 0); // in use, without a folder
    EXPECT_EQ(HdiSlotFolder(info.Slots[2]), QString());
    EXPECT_EQ(info.Slots[1].FolderLength, -1);
}

TEST(HdiInfo, EveryShortReadHasItsCode)
{
    TestFolders folders;
    const QByteArray whole = BuildHdiFile(Key, {{0, "TelBook", "/dic/"}});
    // key length 1, key 7, count 1, slot 1, name 18, folder length 2, folder 5
    const struct
    {
        int length;
        int code;
    } cases[] = {{0, HdiKeyLengthShort},     {1, HdiKeyShort},     {7, HdiKeyShort},     {8, HdiCountShort},
                 {9, HdiSlotIndexShort},     {10, HdiNameShort},   {27, HdiNameShort},   {28, HdiFolderLengthShort},
                 {29, HdiFolderLengthShort}, {30, HdiFolderShort}, {34, HdiFolderShort}, {35, HdiOk}};
    // 1 + 7 + 1 + 1 + 18 + 2 + 5 = 35. Each case cuts the file to that prefix: 1 to 7 bytes end
    // inside the key, 10 to 27 inside the 18-byte name, 28 and 29 inside the two-byte folder
    // length.
    ASSERT_EQ(whole.size(), 35);
    for (const auto &c : cases) {
        // A fresh record for each prefix, so nothing read by an earlier case carries over.
        THdiInfo info;
        InitHdiInfo(info, WriteFile(folders, whole.left(c.length)), Key);
        EXPECT_EQ(ReadHdiFile(info), c.code) << "length " << c.length;
    }
}

TEST(HdiInfo, MissingFileAndUnreadableFile)
{
    TestFolders folders;
    THdiInfo info;
    InitHdiInfo(info, folders.rootPath() + QStringLiteral("/none.hdi"), Key);
    EXPECT_EQ(ReadHdiFile(info), HdiFileMissing);
    // A folder at the path counts as a missing file, not as a read error.
    InitHdiInfo(info, folders.rootPath(), Key); // a folder is no file
    EXPECT_EQ(ReadHdiFile(info), HdiFileMissing);

    // Root opens the file despite its permissions, so the throw below is only checked for other
    // users.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const QString path = WriteFile(folders, BuildHdiFile(Key, {}));
    QFile::setPermissions(path, QFileDevice::Permissions());
    InitHdiInfo(info, path, Key);
    // A file that exists but cannot be opened raises EFOpenError instead of returning a code.
    EXPECT_THROW(ReadHdiFile(info), EFOpenError);
}

TEST(HdiInfo, SlotBeyondTheRecordAndLongFolderStayInside)
{
    TestFolders folders;
    QByteArray longFolder(299, 'a');
    longFolder.prepend('/');
    // A double-byte character across byte 260 is not split.
    QByteArray splitFolder(259, 'b');
    splitFolder += Cp932::FromUnicode(QStringLiteral("辞書"));
    // Slots 7 and 200 are expected to stay outside the record, yet SlotCount counts all four
    // entries read.
    const QByteArray file = BuildHdiFile(
        Key,
        {{7, "Beyond", QByteArray(400, 'x')}, {200, "Far", "/x/"}, {0, "Long", longFolder}, {1, "Split", splitFolder}});
    GuardedInfo guarded;
    std::memset(guarded.guard, 'G', sizeof guarded.guard);
    InitHdiInfo(guarded.info, WriteFile(folders, file), Key);
    ASSERT_EQ(ReadHdiFile(guarded.info), HdiOk);
    EXPECT_EQ(QByteArray(guarded.guard, sizeof guarded.guard), QByteArray(sizeof guarded.guard, 'G'));
    EXPECT_EQ(guarded.info.SlotCount, 4);
    // Of the 300-byte folder only 260 bytes are kept.
    EXPECT_EQ(guarded.info.Slots[0].FolderLength, 260);
    EXPECT_EQ(QByteArray(guarded.info.Slots[0].Folder), longFolder.left(260));
    // 259 single bytes, then a double-byte character whose second byte would fall past 260, so the
    // folder stops after byte 259.
    EXPECT_EQ(QByteArray(guarded.info.Slots[1].Folder), splitFolder.left(259));
    for (int slot = 2; slot < HdiSlotCount; ++slot)
        EXPECT_EQ(guarded.info.Slots[slot].FolderLength, -1);
}

TEST(HdiInfo, FuzzedFilesNeverWritePastTheRecord)
{
    TestFolders folders;
    const QByteArray valid = BuildHdiFile(Key, {{0, "TelBook", "/dic/"}, {3, "Other", QByteArray(300, 'z')}});
    // A fixed seed makes every run produce the same 200 files, so a failure can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = valid;
        // Between 1 and 6 random bytes are overwritten in each round.
        const int changes = 1 + static_cast<int>(next() % 6);
        for (int i = 0; i < changes && !bytes.isEmpty(); ++i)
            bytes[static_cast<int>(next() % bytes.size())] = static_cast<char>(next() & 0xFF);
        // Every third round also cuts the file to a random length from 0 to its whole size.
        if (round % 3 == 0)
            bytes.truncate(static_cast<int>(next() % (bytes.size() + 1)));
        GuardedInfo guarded;
        std::memset(guarded.guard, 'G', sizeof guarded.guard);
        InitHdiInfo(guarded.info, WriteFile(folders, bytes), Key);
        const int code = ReadHdiFile(guarded.info);
        // Any mangled file must end in one of the codes 0 to 9 without throwing, and the guard
        // must stay intact.
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 9);
        EXPECT_EQ(QByteArray(guarded.guard, sizeof guarded.guard), QByteArray(sizeof guarded.guard, 'G'));
    }
}

TEST(HdiInfo, InstallToolWritesTheFileOnceAndTheProgramReadsIt)
{
    TestFolders folders;
    const QString dic = folders.rootPath() + QStringLiteral("/bin/Dic");
    const QString settings = folders.settingsFolder();
    QProcess tool;
    tool.start(QStringLiteral(DIC_INSTALL_TOOL), {dic, settings});
    ASSERT_TRUE(tool.waitForFinished(PatientWaitMs));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();

    THdiInfo info;
    InitHdiInfo(info, settings + QStringLiteral("QVDiner.hdi"), Key);
    ASSERT_EQ(ReadHdiFile(info), HdiOk);
    EXPECT_EQ(info.SlotCount, 1);
    // The tool stores the folder it was given with a slash appended.
    EXPECT_EQ(HdiSlotFolder(info.Slots[0]), dic + u'/');

    // An existing file stays as it is.
    WriteFile(folders, BuildHdiFile(Key, {}));
    // The file was just replaced by one without entries; SlotCount 0 afterwards shows the second
    // run left it alone and did not record /elsewhere/Dic/.
    tool.start(QStringLiteral(DIC_INSTALL_TOOL), {QStringLiteral("/elsewhere/Dic/"), settings});
    ASSERT_TRUE(tool.waitForFinished(PatientWaitMs));
    EXPECT_EQ(tool.exitCode(), 0);
    InitHdiInfo(info, settings + QStringLiteral("QVDiner.hdi"), Key);
    ASSERT_EQ(ReadHdiFile(info), HdiOk);
    EXPECT_EQ(info.SlotCount, 0);
}
