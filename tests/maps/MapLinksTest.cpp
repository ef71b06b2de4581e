// The unit conversions, the fallback rule and the command-line and web-map links: the commands
// they build from the registry, and the probe started in their place.
#include "maps/MapLinks.h"
#include "maps/MapUnits.h"

#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "support/ProgramStateGuard.h"
#include "support/ShellOpenRecorder.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "MapRequest.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// The address every MapRequest in these tests carries by default, so it appears at the end of the
// built argument lists.
const QString Address = TestAddress;

TEST(MapUnits, FallbackRuleBetweenCoordinatesAndText)
{
    const struct
    {
        std::int32_t mode, latitude, longitude;
        const char *text;
        std::int32_t used;
    } cases[] = {
        {0, 1, 2, "a", 0}, {0, 0, 2, "a", 1}, {0, 1, 0, "a", 1}, {0, 0, 0, "", 0}, // neither: the mode stays
        {1, 1, 2, "a", 1}, {1, 1, 2, "", 0},  {1, 0, 2, "", 1},  {1, 0, 0, "", 1},
    };
    // Mode 0 is coordinates and 1 is text. The other mode is used only when the chosen one lacks
    // its data (a zero coordinate or empty text) and the other has it. With neither, the mode is
    // kept, as in {1, 0, 0, ""}.
    for (const auto &c : cases)
        EXPECT_EQ(MapFallbackMode(c.mode, c.latitude, c.longitude, QString::fromUtf8(c.text)), c.used)
            << c.mode << ' ' << c.latitude << ' ' << c.longitude << ' ' << c.text;
}

TEST(MapUnits, ConversionsReadCoordinatesAsUnsignedAndIgnoreTheLocale)
{
    // setlocale returns a buffer that a later call may overwrite, so the name is copied before the
    // locale changes.
    const char *saved = std::setlocale(LC_NUMERIC, nullptr);
    const std::string restore = saved ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a decimal comma, where the machine has it
    // 503311111 / 100, truncated, gives 5033111 tenths. -1 read as unsigned is 4294967295, which
    // gives 42949672 tenths and 4294967295 / 3600000 = 1193.046471 degrees.
    EXPECT_EQ(MsecToTenthSeconds(503311111), 5033111u);
    EXPECT_EQ(MsecToTenthSeconds(-1), 42949672u);
    // Both text forms use a dot even under a comma locale: 126671234 ms is 126671.23 seconds, and
    // 126671234 / 3600000 is 35.186454 degrees.
    EXPECT_EQ(MsecToSecondsText(126671234), QStringLiteral("126671.23"));
    EXPECT_EQ(MsecToSecondsText(0), QStringLiteral("0.00"));
    EXPECT_EQ(DegreesText(MsecToDegrees(126671234)), QStringLiteral("35.186454"));
    EXPECT_EQ(DegreesText(MsecToDegrees(-1)), QStringLiteral("1193.046471"));
    std::setlocale(LC_NUMERIC, restore.c_str());
}

TEST(MapUnits, TokyoDatumShift)
{
    // A Tokyo-datum point moves north and west in WGS84: 35.7, 139.8 becomes 35.703225,
    // 139.796787.
    double latitude = 35.7;
    double longitude = 139.8;
    TokyoToWgs84(latitude, longitude);
    EXPECT_EQ(DegreesText(latitude), QStringLiteral("35.703225"));
    EXPECT_EQ(DegreesText(longitude), QStringLiteral("139.796787"));
}

TEST(MapUnits, UrlEncodingWritesEveryUtf8Byte)
{
    // Every byte is percent-encoded, ASCII letters and digits included; each of these three
    // characters takes three UTF-8 bytes. An empty string gives an empty string.
    EXPECT_EQ(UrlEncodeUtf8(QStringLiteral("東京都")), QStringLiteral("%E6%9D%B1%E4%BA%AC%E9%83%BD"));
    EXPECT_EQ(UrlEncodeUtf8(QStringLiteral("a1 &")), QStringLiteral("%61%31%20%26"));
    EXPECT_EQ(UrlEncodeUtf8(QString()), QString());
}

class MapLinks : public ::testing::Test
{
protected:
    // BrowserFallbackProgram is global state that a test replaces, so it is saved here and
    // restored after each test.
    void SetUp() override { savedFallback = BrowserFallbackProgram; }
    void TearDown() override
    {
        // Cleared so that probes started by later tests do not write into this test's folder.
        qunsetenv("QVD_PROBE_ECHO_FILE");
        BrowserFallbackProgram = savedFallback;
    }

    // Writes a value into the file that backs the given registry root, as an installer would write
    // it to the registry.
    void registry(RegistryRoot root, const QString &key, const QString &name, const QString &value)
    {
        IniFile(RegistryStoreFile(root)).WriteString(key, name, value);
    }

    // A folder holding the probe under the given name (without ".exe", as our programs are).
    QString installProbeAs(const QString &relativePath)
    {
        const QString path = folders.file(relativePath);
        // The probe is linked in rather than copied, so the link must succeed for the program
        // lookups below to find anything.
        EXPECT_TRUE(QFile::link(QStringLiteral(HELPER_PROBE), path));
        return path;
    }

    // A probe started from now on writes what it saw into probe-run.txt.
    void watchProbe() { qputenv("QVD_PROBE_ECHO_FILE", folders.file(QStringLiteral("probe-run.txt")).toLocal8Bit()); }
    // What the probe started in place of a map program saw: its working folder, then its arguments.
    QStringList probeResult()
    {
        const QString file = folders.file(QStringLiteral("probe-run.txt"));
        // The probe runs as a separate process, so its file is waited for. If the file never
        // appears, the expectation fails and an empty list is returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, PatientWaitMs));
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // The probe ends its output with a newline, so the split leaves an empty last item, which
        // is dropped.
        lines.removeLast();
        return lines;
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    QString savedFallback;
};

TEST_F(MapLinks, ZenrinGetsLongitudeFirstInTenthsOfASecond)
{
    // With no install key there is no command. The directory value is written with surrounding
    // spaces, which must be trimmed off.
    EXPECT_FALSE(ZenrinMapCommand(MapRequest(0, 126671234, 503311111)));
    const QString program = folders.rootPath() + QStringLiteral("/emapz");
    registry(RegistryRoot::CurrentUser, QStringLiteral("Software\\ZENRIN\\EmapZ\\InstallInfo"),
             QStringLiteral("Directory"), QStringLiteral("  ") + program + QStringLiteral(" "));
    const auto command = ZenrinMapCommand(MapRequest(0, 126671234, 503311111));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, program);
    // Longitude comes first: 503311111 ms is 5033111 tenths of a second, then latitude 126671234
    // gives 1266712. The address is always the last argument, and no working folder is set.
    EXPECT_EQ(command->arguments, (QStringList{"5033111", "1266712", "0", "0", "0", "0", "2", "0", Address}));
    EXPECT_EQ(command->workingFolder, QString());
    // A missing coordinate falls back to the address.
    EXPECT_EQ(ZenrinMapCommand(MapRequest(0, 0, 503311111))->arguments.value(7), QStringLiteral("1"));
}

TEST_F(MapLinks, ItsmoNaviNeedsItsProgramInTheInstallFolder)
{
    const QString folder = folders.rootPath() + QStringLiteral("/navi");
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ZENRIN\\ZmapNet\\PC"), QStringLiteral("InstallPath"),
             folder);
    QDir().mkpath(folder + QStringLiteral("/bin"));
    // The install folder alone is not enough; the program must be present in its bin folder.
    EXPECT_FALSE(ItsmoNaviMapCommand(MapRequest(0, 126671234, 503311111))); // no program in bin/
    installProbeAs(QStringLiteral("navi/bin/its-moNavi"));

    const auto byPoint = ItsmoNaviMapCommand(MapRequest(0, 126671234, 503311111));
    ASSERT_TRUE(byPoint);
    EXPECT_EQ(byPoint->program, folder + QStringLiteral("/bin/its-moNavi.exe"));
    // In point mode the coordinates are longitude/latitude in seconds with two decimals. In
    // address mode the address replaces them, and mode 2 has no form for this program, so it gives
    // no command.
    EXPECT_EQ(byPoint->arguments, (QStringList{"1", "tokyo", "second", "503311.11/126671.23", "g", "1", "0"}));
    const auto byAddress = ItsmoNaviMapCommand(MapRequest(1, 126671234, 503311111));
    EXPECT_EQ(byAddress->arguments, (QStringList{"3", Address, "g", "1", "0"}));
    EXPECT_FALSE(ItsmoNaviMapCommand(MapRequest(2, 126671234, 503311111)));
}

TEST_F(MapLinks, GrandMapGetsLatitudeFirstInDegreesAndRunsInItsFolder)
{
    EXPECT_FALSE(GrandMapCommand(MapRequest(0, 126671234, 503311111)));
    const QString folder = folders.rootPath() + QStringLiteral("/grand");
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\MapNet\\GrandMap"),
             QStringLiteral("Install Directory"), folder);
    const auto byPoint = GrandMapCommand(MapRequest(0, 126671234, 503311111));
    ASSERT_TRUE(byPoint); // the file itself is not checked
    EXPECT_EQ(byPoint->program, folder + QStringLiteral("/GrandMap.exe"));
    // Latitude comes first in degrees: 126671234 / 3600000 = 35.186454 and 503311111 / 3600000 =
    // 139.808642. Unlike the first program, this one runs in its install folder.
    EXPECT_EQ(byPoint->arguments, (QStringList{"/M", "35.186454", "139.808642", "2500"}));
    EXPECT_EQ(byPoint->workingFolder, folder);
    EXPECT_EQ(GrandMapCommand(MapRequest(1, 126671234, 503311111))->arguments, (QStringList{"/A", Address, "2500"}));
}

TEST_F(MapLinks, WebMapAddresses)
{
    EXPECT_EQ(WebMapUrl(MapRequest(1, 0, 0, QStringLiteral("東京都"))),
              QStringLiteral("https://www.google.com/maps?q=%E6%9D%B1%E4%BA%AC%E9%83%BD"));
    EXPECT_EQ(WebMapUrl(MapRequest(1, 0, 0, QString())), QStringLiteral("https://www.google.com/maps?q="));
    // The coordinate form is converted to WGS84 degrees: 128520000 ms is 35.7 and 503280000 is
    // 139.8, shifted as in the datum test above. Mode 5 gives no URL.
    EXPECT_EQ(WebMapUrl(MapRequest(0, 128520000, 503280000)),
              QStringLiteral("https://www.google.com/maps?q=35.703225,139.796787"));
    EXPECT_FALSE(WebMapUrl(MapRequest(5, 128520000, 503280000)));
}

TEST_F(MapLinks, WebMapOpensThroughTheDesktopElseTheFallbackGetsTheAddressAsOneArgument)
{
    {
        // The recorder captures desktop opens instead of launching anything. Mode 3 returns false
        // and opens nothing.
        ShellOpenRecorder shell;
        EXPECT_TRUE(ShowWebMap(MapRequest(1, 0, 0, QStringLiteral("東京都"))));
        EXPECT_EQ(shell.opened, QStringList{"https://www.google.com/maps?q=%E6%9D%B1%E4%BA%AC%E9%83%BD"});
        EXPECT_FALSE(ShowWebMap(MapRequest(3, 0, 0)));
        EXPECT_EQ(shell.opened.size(), 1);
    }
    // When the desktop fails for lack of an association, the fallback program runs with the whole
    // URL as its single argument; mid(1) drops the working-folder line.
    ShellOpenRecorder failing(ShellOpenNoAssociation);
    BrowserFallbackProgram = QStringLiteral(HELPER_PROBE);
    watchProbe();
    EXPECT_TRUE(ShowWebMap(MapRequest(0, 128520000, 503280000)));
    EXPECT_EQ(probeResult().mid(1), QStringList{"https://www.google.com/maps?q=35.703225,139.796787"});
}

TEST_F(MapLinks, ProgramsStartWithTheAddressAsOneArgumentAndNoShell)
{
    // The address holds spaces and shell command syntax. It must reach the program as one
    // argument, and no file x may appear in the probe's folder or the test's, since that would
    // show the text was run by a shell.
    const QString hostile = QStringLiteral("東京都 千代田区 $(touch x)");
    const QString program = installProbeAs(QStringLiteral("emapz"));
    registry(RegistryRoot::CurrentUser, QStringLiteral("Software\\ZENRIN\\EmapZ\\InstallInfo"),
             QStringLiteral("Directory"), program);
    watchProbe();
    EXPECT_TRUE(ShowZenrinMap(MapRequest(1, 0, 0, hostile)));
    const QStringList seen = probeResult();
    // Mode 1 with zero coordinates gives zeros for both coordinate fields, and the eighth argument
    // is 1.
    EXPECT_EQ(seen.mid(1), (QStringList{"0", "0", "0", "0", "0", "0", "2", "1", hostile}));
    EXPECT_FALSE(QFile::exists(seen.value(0) + QStringLiteral("/x")));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/x")));
}

TEST_F(MapLinks, ItsmoNaviAndGrandMapStartTheirPrograms)
{
    const QString navi = folders.rootPath() + QStringLiteral("/navi");
    QDir().mkpath(navi + QStringLiteral("/bin"));
    installProbeAs(QStringLiteral("navi/bin/its-moNavi"));
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ZENRIN\\ZmapNet\\PC"), QStringLiteral("InstallPath"),
             navi);
    watchProbe();
    EXPECT_TRUE(ShowItsmoNaviMap(MapRequest(1, 0, 0)));
    EXPECT_EQ(probeResult().mid(1), (QStringList{"3", Address, "g", "1", "0"}));
    // Removing the output makes the next probeResult wait for the second program's run instead of
    // reading the first one's.
    QFile::remove(folders.file(QStringLiteral("probe-run.txt")));

    // The folder name has a space and the registry value ends in a slash. The program must still
    // run in the folder without the slash, and the test process's current folder must stay
    // unchanged.
    const QString grand = folders.rootPath() + QStringLiteral("/grand map");
    QDir().mkpath(grand);
    installProbeAs(QStringLiteral("grand map/GrandMap"));
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\MapNet\\GrandMap"),
             QStringLiteral("Install Directory"), grand + u'/');
    const QString before = QDir::currentPath();
    EXPECT_TRUE(ShowGrandMap(MapRequest(0, 126671234, 503311111)));
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(probeResult(), (QStringList{grand, "/M", "35.186454", "139.808642", "2500"}));
}

TEST_F(MapLinks, MissingProgramsStartNothing)
{
    // With no install keys written, none of the three programs is started.
    EXPECT_FALSE(ShowZenrinMap(MapRequest(0, 1, 1)));
    EXPECT_FALSE(ShowItsmoNaviMap(MapRequest(0, 1, 1)));
    EXPECT_FALSE(ShowGrandMap(MapRequest(0, 1, 1)));
    // its-moNavi's install folder must exist.
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ZENRIN\\ZmapNet\\PC"), QStringLiteral("InstallPath"),
             folders.rootPath() + QStringLiteral("/gone"));
    EXPECT_FALSE(ShowItsmoNaviMap(MapRequest(0, 1, 1)));
}

} // namespace
