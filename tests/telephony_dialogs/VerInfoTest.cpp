// The about box: its texts from versions, counts, data bytes and system files, and the window
// against the telephony stand-ins.
#include "telephony/VerInfo.h"
#include "DeviceDialogFixture.h"
#include "support/Waits.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {

TEST(AboutTexts, Versions)
{
    EXPECT_EQ(ProgramVersionText(1, 0, 0), QStringLiteral("Version 1.0"));
    EXPECT_EQ(ProgramVersionText(2, 3, 4), QStringLiteral("Version 2.3.4"));
    EXPECT_EQ(LibraryVersionText(0x01020003u), QStringLiteral(":  1.2.0.3"));
    EXPECT_EQ(LibraryVersionText(0xFF00FF10u), QStringLiteral(":  255.0.255.16"));
    // The flag adds the Extend Mode suffix; without it only the count follows the colon.
    EXPECT_EQ(KindCountText(7, false), QStringLiteral(":  7"));
    EXPECT_EQ(KindCountText(9, true), QStringLiteral(":  9 (Extend Mode)"));
}

TEST(AboutTexts, OpticalKindsLeaveOutWhatTheSettingsDoNotOffer)
{
    struct Case
    {
        std::uint32_t version;
        bool belleBox, ogw;
        int offered;
    };
    // With 16 listed kinds, at 0x01000004 the base case offers 11, the belle box setting brings
    // back one kind and the OGW setting four, so both give all 16 at 0x01000005; at 0x01000003
    // only one kind depends on the belle box setting, and at 0x01000002 all 16 are offered.
    const Case cases[] = {
        {0x01000004u, false, false, 11}, {0x01000004u, true, false, 12},  {0x01000004u, false, true, 15},
        {0x01000005u, true, true, 16},   {0x01000003u, false, false, 15}, {0x01000003u, true, false, 16},
        {0x01000002u, false, false, 16},
    };
    // The version is streamed in hex on failure so the failing case can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(OfferedOpticalKindCount(16, c.version, c.belleBox, c.ogw), c.offered) << std::hex << c.version;
}

TEST(AboutTexts, TelephoneBookMonthFromItsBinaryCodedDecimals)
{
    // Each byte holds two decimal digits, so 20 15 08 reads as year 2015, month 8; bytes after the
    // third are ignored, and fewer than three bytes give the same 2015, month 8 text as an empty
    // array.
    EXPECT_EQ(TelBookMonthText(QByteArray("\x20\x15\x08", 3)), QStringLiteral("2015年8月"));
    EXPECT_EQ(TelBookMonthText(QByteArray("\x20\x24\x12\xFF", 4)), QStringLiteral("2024年12月"));
    EXPECT_EQ(TelBookMonthText(QByteArray("\x20\x24", 2)), QStringLiteral("2015年8月"));
    EXPECT_EQ(TelBookMonthText(QByteArray()), QStringLiteral("2015年8月"));
}

TEST(AboutTexts, SystemLine)
{
    // PRETTY_NAME is preferred over NAME, quotes of either kind are stripped, and text with no
    // usable key gives an empty string.
    EXPECT_EQ(OsPrettyName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(OsPrettyName("NAME='Alpine'\nID=alpine\n"), QStringLiteral("Alpine"));
    EXPECT_EQ(OsPrettyName("garbage\n=x\n"), QString());
    // The kernel release is trimmed and put in brackets after two spaces.
    EXPECT_EQ(SystemLineText(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("6.1.0-18-amd64 ")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)  [6.1.0-18-amd64]"));
}

TEST(AboutTexts, MemoryLine)
{
    // MemFree is passed over when MemAvailable is present.
    const auto status = ParseMemInfo("MemTotal:       16318464 kB\nMemFree:  1000 kB\nMemAvailable:    3543210 kB\n");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->totalKB, 16318464u);
    EXPECT_EQ(status->availableKB, 3543210u);
    EXPECT_EQ(MemoryLineText(*status), QStringLiteral("利用可能なメモリ:  3,543,210 / 16,318,464 (KB)"));
    // The percentage is available over total to one decimal: 3543210 / 16318464 is 0.2171, shown
    // as 21.7.
    EXPECT_EQ(MemoryPercentText(*status), QStringLiteral("[21.7 %]"));
    // Without MemAvailable, free memory and the caches serve.
    const auto old = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\n");
    ASSERT_TRUE(old);
    // 100 free plus 20 buffers plus 30 cached gives 150.
    EXPECT_EQ(old->availableKB, 150u);
    // Thousands separators appear only from four digits on: 999 stays plain, 1000 becomes 1,000.
    EXPECT_EQ(MemoryLineText(MemoryStatus{999, 1000}), QStringLiteral("利用可能なメモリ:  999 / 1,000 (KB)"));
    // A missing or non-numeric MemTotal makes the parse fail.
    EXPECT_FALSE(ParseMemInfo("MemFree: 100 kB\n"));
    EXPECT_FALSE(ParseMemInfo("MemTotal: lots\n"));
}

class AboutBox : public DeviceDialogTest
{
protected:
    // Looks a label up among the box's children by its object name.
    QString text(const char *name) const { return box->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    void open() { box = new TVersionInfo(nullptr); }

    // Becomes null once the box is deleted, which is how the close test sees the window go away.
    QPointer<TVersionInfo> box;
};

TEST_F(AboutBox, ShowsBothLibrariesWithTheirKindCounts)
{
    open();
    // While open, the global VersionInfo points at this box; it is cleared once the box is
    // destroyed.
    EXPECT_EQ(VersionInfo, box.data());
    EXPECT_EQ(text("lblQVComm3Version"), QStringLiteral(":  1.2.0.3"));
    EXPECT_EQ(text("lblQVComm3Kinds"), QStringLiteral(":  7"));
    EXPECT_EQ(text("lblQVComm3ipVersion"), QStringLiteral(":  1.0.0.4"));
    EXPECT_EQ(text("lblQVComm3ipKinds"), QStringLiteral(":  11")); // 16 listed, 5 not offered
    EXPECT_EQ(text("lblTitle"), QStringLiteral("飲食店向けテブロ"));
    EXPECT_TRUE(text("lblVersion").startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(text("lblMemory").startsWith(QStringLiteral("利用可能なメモリ:  ")));
    // The memory line is refreshed by a one-second timer that is already running when the box
    // opens.
    EXPECT_EQ(box->findChild<QTimer *>(QStringLiteral("tmrMemory"))->interval(), 1000);
    EXPECT_TRUE(box->findChild<QTimer *>(QStringLiteral("tmrMemory"))->isActive());
    EXPECT_GT(box->findChild<QProgressBar *>(QStringLiteral("pbMemory"))->maximum(), 0);
    EXPECT_EQ(boxes.count(), 0);
    box->close();
    // Deletion may come after the close returns, so the test waits for the pointer to clear.
    ASSERT_TRUE(WaitUntil([&] { return box.isNull(); }));
    EXPECT_EQ(VersionInfo, nullptr);
}

TEST_F(AboutBox, ExtendedListingsAndOfferedKinds)
{
    AdapterExtend = true;
    UseBelleBox = true;
    UseOGW = true;
    open();
    // Extended listing shows 9 kinds against 7 above, and the optical library offers 17 once both
    // settings are on.
    EXPECT_EQ(text("lblQVComm3Kinds"), QStringLiteral(":  9 (Extend Mode)"));
    EXPECT_EQ(text("lblQVComm3ipKinds"), QStringLiteral(":  17 (Extend Mode)"));
    delete box;
}

TEST_F(AboutBox, MissingLibrariesShowNoVersionAndTheDataMonthComesFromTheDictionary)
{
    // The program folder holds the dictionary but neither library, so both loads fail.
    const QString programFolder = folders.rootPath() + QStringLiteral("/program/");
    ASSERT_TRUE(QDir().mkpath(programFolder + QStringLiteral("Dic")));
    // Bytes 20 24 11 give year 2024, month 11; the trailing zero byte is ignored.
    ASSERT_TRUE(WriteFileBytes(programFolder + QStringLiteral("Dic/Dbt06i"), QByteArray("\x20\x24\x11\x00", 4)));
    ProgramFolder = programFolder;
    open();
    ASSERT_EQ(boxes.count(), 2); // each library shows its own load box
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("QVComm3.dll LoadLibrary Error")));
    EXPECT_TRUE(boxes.shown()[1].text.startsWith(QStringLiteral("QVComm3ip.dll LoadLibrary Error")));
    // A library that failed to load leaves its version empty and counts zero kinds.
    EXPECT_EQ(text("lblQVComm3Version"), QString());
    EXPECT_EQ(text("lblQVComm3Kinds"), QStringLiteral(":  0"));
    EXPECT_EQ(text("lblQVComm3ipKinds"), QStringLiteral(":  0"));
    EXPECT_EQ(text("lblTelBookDate"), QStringLiteral(":  2024年11月"));
    delete box;
}

} // namespace
