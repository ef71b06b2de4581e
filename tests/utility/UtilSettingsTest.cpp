// The utility's installation check and its reading of the main program's settings.
#include "utility/model/UtilSettings.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/StoppedRestore.h"
#include "utility/model/UtilGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Expected box text when the main program's file is absent. The trailing blanks and the CR LF
// between the two lines are part of it, because box texts are compared exactly.
const QString NotInstalled = QStringLiteral("「飲食店向けテブロ」がインストールされていません  \r\n"
                                            "「飲食店向けテブロ」をインストール後、実行してください  ");
// Expected box text for each case where the settings give no usable data folder: the key is absent
// or blank, the path is missing, or the path is a file.
const QString NoDataFolder = QStringLiteral("「飲食店向けテブロ」のデータ保存フォルダーが見つかりません  \r\n"
                                            "先に「飲食店向けテブロ」を起動して環境設定を行ってください  ");

// Each test runs with the utility as the running product and a program folder under the test root.
// Boxes records every message box shown, so a test can read their count and the last one's text,
// caption, icon and buttons.
class UtilSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Switched before any check runs, so boxes get the utility's caption. TearDown puts the
        // main program's title back for later tests.
        SetRunningProductTitle(UtilProductTitle());
        ProgramFolder = folders.rootPath() + QStringLiteral("/program/");
        QDir().mkpath(ProgramFolder);
    }
    void TearDown() override { SetRunningProductTitle(ProductTitle()); }

    // In these tests only the file's presence separates installed from not installed. Its two
    // bytes are just something to write.
    void install() { ASSERT_TRUE(WriteFileBytes(ProgramFolder + QStringLiteral("QVDiner"), "#!")); }
    void setDataPath(const std::optional<QString> &value)
    {
        // With no value, the settings file is still opened but gets no DataPath key. That is how
        // the "no key" case differs from a blank value.
        IniFile ini(SettingsFileName());
        if (value) {
            ASSERT_TRUE(ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), *value));
        }
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
};

TEST_F(UtilSettings, CheckInstalledNeedsTheMainProgramAndAnExistingDataFolder)
{
    const QString data = folders.rootPath() + QStringLiteral("/x/data");
    QDir().mkpath(data);
    struct Case
    {
        const char *name;
        bool installed;
        std::optional<QString> dataPath;
        QString box; // empty: none
        QString expectedDataPath;
    };
    // " <data> " and "<data>/" both give "<data>/", so the value is trimmed and ends with one
    // separator. "a file" points at the installed program file, a path that exists but is not a
    // folder.
    const Case cases[] = {
        {"not installed", false, data, NotInstalled, QString()},
        {"no key", true, std::nullopt, NoDataFolder, QString()},
        {"empty", true, QStringLiteral("   "), NoDataFolder, QString()},
        {"no such folder", true, data + QStringLiteral("/gone"), NoDataFolder, QString()},
        {"a file", true, ProgramFolder + QStringLiteral("QVDiner"), NoDataFolder, QString()},
        {"blanks around", true, QStringLiteral(" ") + data + QStringLiteral(" "), QString(), data + u'/'},
        {"trailing separator", true, data + u'/', QString(), data + u'/'},
    };
    for (const Case &c : cases) {
        // Each case starts with no program file, no settings file and a DataPath of "/before/". A
        // passing case therefore proves that CheckInstalled set the value itself.
        QFile::remove(ProgramFolder + QStringLiteral("QVDiner"));
        QFile::remove(SettingsFileName());
        SetDataPath(QStringLiteral("/before/"));
        if (c.installed)
            install();
        setDataPath(c.dataPath);
        const int before = boxes.count();
        // CheckInstalled must succeed exactly in the cases that expect no box, and then leave the
        // box count unchanged.
        EXPECT_EQ(CheckInstalled(), c.box.isEmpty()) << c.name;
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), before) << c.name;
            EXPECT_EQ(DataPath, c.expectedDataPath) << c.name;
            EXPECT_EQ(DBFolder, c.expectedDataPath + QStringLiteral("DB/")) << c.name;
            EXPECT_EQ(HistoryFolder, c.expectedDataPath + QStringLiteral("History/")) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.count(), before + 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.box) << c.name;
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ ユーティリティ")) << c.name;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION)) << c.name;
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK)) << c.name;
    }
}

TEST_F(UtilSettings, ARestoreStoppedHalfWayIsRolledBackAtTheStartOrStopsIt)
{
    install();
    const QString data = folders.dataFolder();
    setDataPath(data);
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("DB")));
    for (const bool repairable : {true, false}) {
        // Both passes use the same data folder. The database file is rewritten at the start of
        // each pass, so getting this content back shows that a rollback happened.
        ASSERT_TRUE(WriteFileBytes(data + QStringLiteral("DB/QVDiner.fdb"), "the database before the restore"));
        LeaveStoppedRestore(data, repairable);
        const int before = boxes.count();
        // CheckInstalled succeeds only when the stopped restore can be rolled back, and then it
        // shows no box.
        EXPECT_EQ(CheckInstalled(), repairable);
        if (repairable) {
            EXPECT_EQ(ReadFileBytes(data + QStringLiteral("DB/QVDiner.fdb")),
                      QByteArray("the database before the restore"));
            EXPECT_EQ(boxes.count(), before);
            continue;
        }
        ASSERT_EQ(boxes.count(), before + 1);
        // An unrepaired restore gets its own error box, with its text taken from
        // UnrepairedRestoreText for this data folder.
        EXPECT_EQ(boxes.last().text, UnrepairedRestoreText(data));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
        // Work is refused too while the restore stays unrepaired, and the journal under .qvrestore
        // is still there afterwards.
        EXPECT_FALSE(ReadSettingsForWork());
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral(".qvrestore/journal")));
    }
}

TEST_F(UtilSettings, AMissingDataFolderIsNeverReplacedByADefault)
{
    setDataPath(folders.rootPath() + QStringLiteral("/gone"));
    // ReadSettings itself shows no box: the single box counted below comes from
    // ReadSettingsForWork.
    ReadSettings();
    EXPECT_EQ(DataPath, QString());
    EXPECT_EQ(DBFolder, QStringLiteral("DB/"));
    EXPECT_EQ(HistoryFolder, QStringLiteral("History/"));
    // Before a function the program goes on, but the function stops with the box.
    EXPECT_FALSE(ReadSettingsForWork());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, NoDataFolder);
    // Once the key names an existing folder, ReadSettingsForWork reads the settings again and
    // succeeds without a further box.
    setDataPath(folders.dataFolder());
    EXPECT_TRUE(ReadSettingsForWork());
    EXPECT_EQ(DataPath, folders.dataFolder());
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(UtilSettings, MemoNamesTakeTheirDefaultsWhenEmpty)
{
    IniFile ini(SettingsFileName());
    // QString() and an empty literal both count as empty. CsmMemoName2 and RsvMemoName1 are never
    // written, so all four names take their defaults.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SCREEN VIEW"), QStringLiteral("CsmMemoName1"), QString()));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SCREEN VIEW"), QStringLiteral("RsvMemoName2"), QStringLiteral("")));
    ReadSettings();
    EXPECT_EQ(CsmMemoName[1], QStringLiteral("名簿メモ１"));
    EXPECT_EQ(CsmMemoName[2], QStringLiteral("名簿メモ２"));
    EXPECT_EQ(RsvMemoName[1], QStringLiteral("予約メモ１"));
    EXPECT_EQ(RsvMemoName[2], QStringLiteral("予約メモ２"));

    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("SCREEN VIEW"), QStringLiteral("CsmMemoName1"), QStringLiteral("顧客メモ")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SCREEN VIEW"), QStringLiteral("RsvMemoName2"), QStringLiteral("席")));
    ReadSettings();
    EXPECT_EQ(CsmMemoName[1], QStringLiteral("顧客メモ"));
    EXPECT_EQ(RsvMemoName[2], QStringLiteral("席"));
}

TEST(OlderVersions, EighteenRowsNewestFirst)
{
    // VersionNames lists 18 versions newest first, so index i is version 18 - i; for example,
    // index 8 is version 10.
    ASSERT_EQ(VersionNames.size(), 18);
    EXPECT_EQ(VersionNames.first(), QStringLiteral("テブロ１８"));
    EXPECT_EQ(VersionNames[8], QStringLiteral("テブロ１０"));
    EXPECT_EQ(VersionNames.last(), QStringLiteral("テブロ１"));
    struct Row
    {
        int index;
        const char *baseName;
        const char *location;
        const char *separate;
        char group;
    };
    // In this sample, the location changes from appdata to inst between indexes 7 and 8,
    // SeparateNames changes from "1" to "0" between 11 and 12, and groups run A to H.
    const Row rows[] = {
        {0, "QVTesh18", "appdata", "1", 'A'}, {2, "QVTesh16", "appdata", "1", 'A'},
        {3, "QVTesh15", "appdata", "1", 'B'}, {7, "QVTesh11", "appdata", "1", 'C'},
        {8, "QVTesh10", "inst", "1", 'C'},    {11, "QVTesh7", "inst", "1", 'C'},
        {12, "QVTesh6", "inst", "0", 'D'},    {14, "QVTesh4", "inst", "0", 'E'},
        {15, "QVTesh3", "inst", "0", 'F'},    {16, "QVTesh2", "inst", "0", 'G'},
        {17, "QVTesh1", "inst", "0", 'H'},
    };
    for (const Row &r : rows) {
        const TOlderVersion &v = OlderVersions[r.index];
        EXPECT_EQ(v.Version, 18 - r.index);
        EXPECT_EQ(v.BaseName, QLatin1String(r.baseName));
        EXPECT_EQ(v.LocationKind, QLatin1String(r.location)) << r.baseName;
        EXPECT_EQ(v.SeparateNames, QLatin1String(r.separate)) << r.baseName;
        EXPECT_EQ(v.ImportGroup, r.group) << r.baseName;
    }
    EXPECT_EQ(VersionInstanceNames.size(), 17); // version 1 has none
    // Copied because removeDuplicates changes the list and returns how many it removed. A result
    // of 0 means all 17 names differ.
    QStringList names = VersionInstanceNames;
    EXPECT_EQ(names.removeDuplicates(), 0);
}

} // namespace
