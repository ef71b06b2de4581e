// Global settings: every key's default and reading rule, the cases that ask for the settings
// dialog, the library version record, the start-up password and the written key order.
#include "common/app/Settings.h"

#include "common/app/Folders.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

using Sections = std::map<QString, std::map<QString, QString>>;

// Library version the fixture reports as running; validFile stores the same number under
// VERSION/DLL, so the version comparison finds them equal and LoadGlobalSettings returns false.
constexpr std::uint32_t RunningVersion = 30405;

// Each test gets its own folders, program state, drive list and message-box recorder; members are
// initialised in declaration order, so folders must stay declared above state, whose initialiser
// reads it.
class SettingsTest : public ::testing::Test
{
protected:
    // Runs before every test, after the members are built, so the ring file and the context
    // callbacks exist before any file is written or loaded.
    void SetUp() override
    {
        // An empty file is enough: the WaveFile cases only need a path that exists as a file.
        ringFile = folders.file(QStringLiteral("sounds/ring.wav"));
        // The temporary QFile creates the empty file and closes it when it is destroyed at the end
        // of the statement.
        QFile(ringFile).open(QIODevice::WriteOnly);
        // The lambda captures this and returns drives at call time, so a test may replace drives
        // after SetUp and before load; each call also records the kinds mask it was asked for.
        context.enumDrives = [this](unsigned kinds) {
            askedKinds.push_back(kinds);
            return drives;
        };
        // Set here so every test starts with the stored and running versions equal;
        // LibraryVersionRecord and SaveThenLoad change it per case.
        context.libraryVersion = RunningVersion;
    }

    // A file in which every key is valid and differs from its default.
    Sections validFile() const
    {
        // Each value is chosen so that reading it back proves the key was read, e.g. Map 4 against
        // the default 10 and DeleteMonth 6 against 3; WaveFile and DataPath point at a file and a
        // folder that exist, so neither asks for setup.
        return {
            {QStringLiteral("VERSION"), {{QStringLiteral("DLL"), QString::number(RunningVersion)}}},
            {QStringLiteral("COMMON"),
             {{QStringLiteral("CD"), QStringLiteral("Q:")},
              {QStringLiteral("UseType"), QStringLiteral("1")},
              {QStringLiteral("Adapter"), QStringLiteral("256")},
              {QStringLiteral("Port"), QStringLiteral("COM3")},
              {QStringLiteral("DataPath"), folders.dataFolder()},
              {QStringLiteral("Map"), QStringLiteral("4")},
              {QStringLiteral("MapSearchKind"), QStringLiteral("1")}}},
            {QStringLiteral("OPERATION"),
             {{QStringLiteral("ViewSplash"), QStringLiteral("0")},
              {QStringLiteral("ViewNewData"), QStringLiteral("0")},
              {QStringLiteral("PopupRecvHisList"), QStringLiteral("0")},
              {QStringLiteral("RingSound"), QStringLiteral("1")},
              {QStringLiteral("WaveFile"), ringFile},
              {QStringLiteral("NotMoveFocus"), QStringLiteral("1")},
              {QStringLiteral("WindowsEnd"), QStringLiteral("0")}}},
            {QStringLiteral("CUSTOMER MEIBO"),
             {{QStringLiteral("AutoSave"), QStringLiteral("0")}, {QStringLiteral("SaveConfirm"), QStringLiteral("0")}}},
            {QStringLiteral("RECEIVE HISTORY"),
             {{QStringLiteral("_AutoDel"), QStringLiteral("0")}, {QStringLiteral("DeleteMonth"), QStringLiteral("6")}}},
            {QStringLiteral("SCREEN VIEW"),
             {{QStringLiteral("CsmMemoName1"), QStringLiteral("好物")},
              {QStringLiteral("CsmMemoName2"), QStringLiteral("苦手")},
              {QStringLiteral("RsvMemoName1"), QStringLiteral("席")},
              {QStringLiteral("RsvMemoName2"), QStringLiteral("配達")},
              {QStringLiteral("VisibleMenu"), QStringLiteral("1")}}},
            {QStringLiteral("HIDDEN PARAMETER"),
             {{QStringLiteral("SearchDriveExtend"), QStringLiteral("1")},
              {QStringLiteral("AdapterExtend"), QStringLiteral("2")}}},
            {QStringLiteral("ADAPTER"),
             {{QStringLiteral("UseBelleBox"), QStringLiteral("1")}, {QStringLiteral("UseOGW"), QStringLiteral("-1")}}},
        };
    }

    // The Japanese memo names pass through CP932 on the way to disk, the same code page the saved
    // file is decoded with in SavedFileListsKeysInOrder.
    void writeFile(const Sections &sections) const
    {
        QString text;
        // Sections is a std::map, so sections and keys come out sorted by name, not in the order
        // written in validFile; the reading tests therefore must not depend on key order.
        for (const auto &[section, keys] : sections) {
            // Lines end in CRLF, the same ending the saved file is expected to use.
            text += u'[' + section + QStringLiteral("]\r\n");
            for (const auto &[key, value] : keys)
                text += key + u'=' + value + QStringLiteral("\r\n");
        }
        // Overwrites any earlier file, so each loop case replaces the previous case's file.
        writeBytes(SettingsFileName(), Cp932::FromUnicode(text));
    }

    // On a failed open, ASSERT_TRUE returns from this helper only; the calling test goes on and
    // fails later on the content it finds.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // What the program does at start: the main block's reading, then the menu window's.
    bool load()
    {
        // LoadStartupSettings can itself set SetupNeeded (UseType 9 in
        // StartupSettingsOfTheMainBlock), so the flag is cleared before the second reading and
        // every check of SetupNeeded after load reflects LoadGlobalSettings alone.
        LoadStartupSettings();
        SetupNeeded = false; // the deferred start-up clears the flag before the menu window reads
        // The result is true only when the stored library version record was replaced;
        // LibraryVersionRecord checks this case by case.
        return LoadGlobalSettings(context);
    }

    TestFolders folders;
    ProgramStateGuard state{folders, folders.rootPath() + QStringLiteral("/program/")};
    QString ringFile;
    // With the file missing, CDDrive ends up as E:, the first entry here; DriveScan tests replace
    // the list with one drive or none.
    QStringList drives = {QStringLiteral("E:"), QStringLiteral("F:")};
    // DriveScanAndTheMissingDriveMessage expects exactly one entry per load, i.e. one drive
    // enumeration per reading.
    std::vector<unsigned> askedKinds;
    // Carries the drive enumerator, running library version, hard-disk-dictionary flag and
    // optional box callback into LoadGlobalSettings.
    SettingsLoadContext context;
    // Records message boxes only when context.showBox is unset; with the callback set the box goes
    // there instead and this count stays 0.
    MessageBoxRecorder boxes;
};

TEST_F(SettingsTest, ValidFileIsReadAsStoredWithoutSetup)
{
    writeFile(validFile());
    // False here means the DLL record matched the running version and was not replaced.
    EXPECT_FALSE(load());
    EXPECT_FALSE(SetupNeeded);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(UseType, 1);
    EXPECT_FALSE(ViewSplash);
    // UseOGW is stored as -1 in validFile and still reads as true.
    EXPECT_TRUE(SearchDriveExtend && AdapterExtend && UseBelleBox && UseOGW);
    EXPECT_EQ(DllVersion, QString::number(RunningVersion));
    EXPECT_EQ(CDDrive, QStringLiteral("Q:")); // not checked against the drives found
    EXPECT_EQ(Adapter, 256);
    EXPECT_EQ(Port, QStringLiteral("COM3"));
    EXPECT_EQ(DataPath, folders.dataFolder());
    // The subfolders are built by appending a name to DataPath, which already ends in a separator.
    EXPECT_EQ(DBFolder, folders.dataFolder() + QStringLiteral("DB/"));
    EXPECT_EQ(CardFolder, folders.dataFolder() + QStringLiteral("Card/"));
    EXPECT_EQ(MapSoft, 4);
    EXPECT_EQ(MapSearchKind, 1);
    EXPECT_FALSE(ViewNewData || PopupRecvHisList || WindowsEnd || AutoSave || SaveConfirm || AutoDel);
    EXPECT_TRUE(RingSound && NotMoveFocus && VisibleMenu);
    EXPECT_EQ(WaveFile, ringFile);
    EXPECT_EQ(DeleteMonth, 6);
    EXPECT_EQ(CsmMemoName[1], QStringLiteral("好物"));
    EXPECT_EQ(CsmMemoName[2], QStringLiteral("苦手"));
    EXPECT_EQ(RsvMemoName[1], QStringLiteral("席"));
    EXPECT_EQ(RsvMemoName[2], QStringLiteral("配達"));
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndSetup)
{
    // Without a file every key takes its default; the DLL record takes the running version yet the
    // return stays false.
    EXPECT_FALSE(load());
    EXPECT_TRUE(SetupNeeded);
    EXPECT_FALSE(QFile::exists(SettingsFileName())); // reading writes nothing
    EXPECT_EQ(UseType, 0);
    EXPECT_TRUE(ViewSplash);
    EXPECT_FALSE(SearchDriveExtend || AdapterExtend || UseBelleBox || UseOGW);
    // The running version fills the missing record as text.
    EXPECT_EQ(DllVersion, QString::number(RunningVersion));
    // Comes from the drive list, not a fixed letter: E: is the first of E: and F:.
    EXPECT_EQ(CDDrive, QStringLiteral("E:"));
    EXPECT_EQ(Adapter, 0);
    EXPECT_EQ(Port, QStringLiteral("COM1"));
    // The fallback folder is Data/ below SettingsFolder, and each derived folder follows it.
    EXPECT_EQ(DataPath, SettingsFolder + QStringLiteral("Data/"));
    EXPECT_EQ(DBFolder, SettingsFolder + QStringLiteral("Data/DB/"));
    EXPECT_EQ(HistoryFolder, SettingsFolder + QStringLiteral("Data/History/"));
    EXPECT_EQ(LayoutFolder, SettingsFolder + QStringLiteral("Data/Layout/"));
    EXPECT_EQ(LabelFolder, SettingsFolder + QStringLiteral("Data/Label/"));
    EXPECT_EQ(CardFolder, SettingsFolder + QStringLiteral("Data/Card/"));
    EXPECT_EQ(MapSoft, 10);
    EXPECT_EQ(MapSearchKind, 0);
    EXPECT_TRUE(ViewNewData && PopupRecvHisList && WindowsEnd && AutoSave && SaveConfirm && AutoDel);
    EXPECT_FALSE(RingSound || NotMoveFocus || VisibleMenu);
    // The shipped sound is chosen although RingSound defaults to false.
    EXPECT_EQ(WaveFile, ProgramFolder + QStringLiteral("Ringin.wav"));
    EXPECT_EQ(DeleteMonth, 3);
    EXPECT_EQ(CsmMemoName[1], QStringLiteral("名簿メモ１"));
    EXPECT_EQ(CsmMemoName[2], QStringLiteral("名簿メモ２"));
    EXPECT_EQ(RsvMemoName[1], QStringLiteral("予約メモ１"));
    EXPECT_EQ(RsvMemoName[2], QStringLiteral("予約メモ２"));
    // No registry store was written in this test, so the password stays empty.
    EXPECT_EQ(StartupPassword, QString());
}

// One key changed (or removed, when the value is empty) in an otherwise valid file.
struct KeyCase
{
    // Section and key names are Latin-1 literals, converted with QString::fromLatin1 before use.
    const char *section;
    const char *key;
    // std::nullopt erases the key; an empty QString writes the key with nothing after '=', which
    // the RsvMemoName2 case shows reading back as the default.
    std::optional<QString> value;
    // Reads the global after loading, turned into text so every case compares a QString.
    std::function<QString()> read;
    QString expected;
    // Expected value of SetupNeeded after load.
    bool setup;
};

// Also turns bools into 0 or 1, which SavedVariables relies on.
QString Number(int value)
{
    return QString::number(value);
}

// The cases fix the accepted ranges: Map 0 to 10, MapSearchKind 0 and 1, DeleteMonth 1 to 6,
// UseType 0 to 2; out-of-range values take the default and ask for setup, while a non-numeric Map
// takes the default silently. Port keeps any word except CO, COM and COMX, which become COM1 with
// setup; Adapter rejects -1 but keeps -2.
TEST_F(SettingsTest, ReadingRulesOfSingleKeys)
{
    const auto map = [] { return Number(MapSoft); };
    const auto kind = [] { return Number(MapSearchKind); };
    const auto month = [] { return Number(DeleteMonth); };
    const auto port = [] { return Port; };
    const auto adapter = [] { return Number(Adapter); };
    const auto cd = [] { return CDDrive; };
    const auto useType = [] { return Number(UseType); };
    const auto csm1 = [] { return CsmMemoName[1]; };
    const auto rsv2 = [] { return RsvMemoName[2]; };
    const QList<KeyCase> cases = {
        {"COMMON", "Map", QStringLiteral("-1"), map, QStringLiteral("10"), true},
        {"COMMON", "Map", QStringLiteral("11"), map, QStringLiteral("10"), true},
        {"COMMON", "Map", QStringLiteral("0"), map, QStringLiteral("0"), false},
        {"COMMON", "Map", QStringLiteral("10"), map, QStringLiteral("10"), false},
        {"COMMON", "Map", QStringLiteral("abc"), map, QStringLiteral("10"), false}, // not a number: the default
        {"COMMON", "MapSearchKind", QStringLiteral("2"), kind, QStringLiteral("0"), true},
        {"COMMON", "MapSearchKind", QStringLiteral("-1"), kind, QStringLiteral("0"), true},
        {"RECEIVE HISTORY", "DeleteMonth", QStringLiteral("0"), month, QStringLiteral("3"), true},
        {"RECEIVE HISTORY", "DeleteMonth", QStringLiteral("7"), month, QStringLiteral("3"), true},
        {"RECEIVE HISTORY", "DeleteMonth", QStringLiteral("1"), month, QStringLiteral("1"), false},
        {"COMMON", "Port", QStringLiteral("CO"), port, QStringLiteral("COM1"), true},
        {"COMMON", "Port", std::nullopt, port, QStringLiteral("COM1"), true},
        {"COMMON", "Port", QStringLiteral("XYZ"), port, QStringLiteral("XYZ"), false},
        {"COMMON", "Port", QStringLiteral("USB"), port, QStringLiteral("USB"), false},
        {"COMMON", "Port", QStringLiteral("TAPI制御"), port, QStringLiteral("TAPI制御"), false},
        {"COMMON", "Port", QStringLiteral("COM9"), port, QStringLiteral("COM9"), false},
        {"COMMON", "Port", QStringLiteral("COM"), port, QStringLiteral("COM1"), true},
        {"COMMON", "Port", QStringLiteral("COMX"), port, QStringLiteral("COM1"), true},
        {"COMMON", "Adapter", std::nullopt, adapter, QStringLiteral("0"), true},
        {"COMMON", "Adapter", QStringLiteral("-1"), adapter, QStringLiteral("0"), true},
        {"COMMON", "Adapter", QStringLiteral("-2"), adapter, QStringLiteral("-2"), false}, // the start-up checks it
        {"COMMON", "CD", std::nullopt, cd, QStringLiteral("E:"), true},
        {"COMMON", "UseType", QStringLiteral("3"), useType, QStringLiteral("0"), true},
        {"COMMON", "UseType", QStringLiteral("-1"), useType, QStringLiteral("0"), true},
        {"COMMON", "UseType", std::nullopt, useType, QStringLiteral("0"), false},
        {"SCREEN VIEW", "CsmMemoName1", std::nullopt, csm1, QStringLiteral("名簿メモ１"), false},
        {"SCREEN VIEW", "CsmMemoName1", QStringLiteral("  "), csm1, QStringLiteral("  "), false},
        {"SCREEN VIEW", "RsvMemoName2", QString(), rsv2, QStringLiteral("予約メモ２"), false},
    };
    // Each case starts from the valid file, so exactly one key differs and any request for setup
    // is caused by that key.
    for (const KeyCase &c : cases) {
        Sections file = validFile();
        // operator[] creates the section if it is absent, so a case may name a section validFile
        // lacks.
        auto &keys = file[QString::fromLatin1(c.section)];
        if (c.value)
            keys[QString::fromLatin1(c.key)] = *c.value;
        else
            keys.erase(QString::fromLatin1(c.key));
        writeFile(file);
        // Without the reset, a case that leaves a variable unread would see the previous case's
        // value.
        ResetGlobalSettings();
        load();
        // Names key and value in failure output, with (missing) for an erased key.
        const std::string label =
            std::string(c.key) + "=" + c.value.value_or(QStringLiteral("(missing)")).toStdString();
        EXPECT_EQ(c.read(), c.expected) << label;
        EXPECT_EQ(SetupNeeded, c.setup) << label;
    }
}

// WaveFile is kept as stored except when missing or <None>, which give the shipped sound; setup is
// asked when the key is missing or <None>, or when ringing is on and the path is not an existing
// file, while an empty value or spaces are kept without setup.
TEST_F(SettingsTest, WaveFileRules)
{
    struct Case
    {
        bool ringSound;
        std::optional<QString> value;
        QString expected;
        bool setup;
    };
    // The path chosen when the key is missing or holds <None>.
    const QString shipped = ProgramFolder + QStringLiteral("Ringin.wav");
    // Never created, so it names no file.
    const QString missing = folders.rootPath() + QStringLiteral("/sounds/none.wav");
    // The folder that holds the ring file; it exists but is not a file.
    const QString folder = folders.rootPath() + QStringLiteral("/sounds");
    const QList<Case> cases = {
        {false, std::nullopt, shipped, true}, // the shipped sound, even with ringing off
        {true, std::nullopt, shipped, true},
        {true, QStringLiteral("<None>"), shipped, true},
        {true, QString(), QString(), false},
        {true, QStringLiteral("   "), QStringLiteral("   "), false},
        {true, missing, missing, true},
        {false, missing, missing, false},
        {true, folder, folder, true}, // a folder is no sound file
        {true, u' ' + ringFile + u' ', u' ' + ringFile + u' ', false},
    };
    for (const Case &c : cases) {
        Sections file = validFile();
        auto &keys = file[QStringLiteral("OPERATION")];
        // Written in every case because whether a missing file asks for setup depends on
        // RingSound: the same missing path asks for setup with ringing on and not with it off.
        keys[QStringLiteral("RingSound")] = c.ringSound ? QStringLiteral("1") : QStringLiteral("0");
        if (c.value)
            keys[QStringLiteral("WaveFile")] = *c.value;
        else
            keys.erase(QStringLiteral("WaveFile"));
        writeFile(file);
        ResetGlobalSettings();
        load();
        // Names the stored value, with (missing) for an erased key.
        const std::string label = c.value.value_or(QStringLiteral("(missing)")).toStdString();
        EXPECT_EQ(WaveFile, c.expected) << label;
        EXPECT_EQ(SetupNeeded, c.setup) << label;
    }
}

// A folder below the test root whose path, trailing separator included, is `length` characters
// of which most are double-byte, so a byte count would differ.
QString FolderOfLength(const TestFolders &folders, qsizetype length)
{
    // Starts from the root plus a separator so every segment appended below ends in '/'.
    QString path = folders.rootPath() + u'/';
    // Each pass appends at most 60 characters and a separator, so no single folder name grows
    // long; with a 30-character start and length 200 the passes add 61, 61 and 48 characters,
    // ending at exactly 200.
    while (path.size() < length) {
        // One character is held back for the separator appended after the run.
        const qsizetype room = length - path.size() - 1;
        path += QString(std::min<qsizetype>(room, 60), u'デ') + u'/';
    }
    // mkpath creates every level at once, so the DataPath cases see an existing folder.
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

TEST_F(SettingsTest, DataFolderRules)
{
    // The DataPath every rejected case falls back to.
    const QString fallback = SettingsFolder + QStringLiteral("Data/");
    // These two paths sit on either side of the accepted length: 200 characters is kept and 201 is
    // rejected.
    const QString at200 = FolderOfLength(folders, 200);
    const QString at201 = FolderOfLength(folders, 201);
    // Guards the boundary cases: if the helper missed the exact length, they would test nothing.
    ASSERT_EQ(at200.size(), 200);
    ASSERT_EQ(at201.size(), 201);
    struct Case
    {
        std::optional<QString> value;
        QString expected;
        bool setup;
    };
    // A missing, empty, absent or relative value, or the path of a file, gives the fallback and
    // asks for setup; an existing folder without a trailing separator gets one added.
    const QList<Case> cases = {
        {std::nullopt, fallback, true},
        {QString(), fallback, true},
        {folders.rootPath() + QStringLiteral("/nowhere/"), fallback, true},
        {ringFile, fallback, true}, // a file is no folder
        {QStringLiteral("data"), fallback, true},
        {folders.dataFolder().chopped(1), folders.dataFolder(), false},
        {at200, at200, false},
        {at200.chopped(1), at200, false}, // 200 once the separator is added
        {at201, fallback, true},
    };
    for (const Case &c : cases) {
        Sections file = validFile();
        if (c.value)
            file[QStringLiteral("COMMON")][QStringLiteral("DataPath")] = *c.value;
        else
            file[QStringLiteral("COMMON")].erase(QStringLiteral("DataPath"));
        writeFile(file);
        ResetGlobalSettings();
        load();
        const std::string label = c.value.value_or(QStringLiteral("(missing)")).toStdString();
        EXPECT_EQ(DataPath, c.expected) << label;
        // DBFolder follows whichever DataPath was chosen, fallback included.
        EXPECT_EQ(DBFolder, c.expected + QStringLiteral("DB/")) << label;
        EXPECT_EQ(SetupNeeded, c.setup) << label;
    }
}

// Shows when the stored library version record is replaced by the running one and what load
// returns for it.
TEST_F(SettingsTest, LibraryVersionRecord)
{
    struct Case
    {
        int useType;
        std::optional<QString> stored;
        std::optional<std::uint32_t> running;
        QString expected;
        bool replaced;
        bool setup;
    };
    const QString now = QString::number(RunningVersion);
    // A missing or empty record takes the running version and asks for setup without counting as a
    // replacement; a differing record is replaced and asks for setup, compared as text so a
    // leading zero differs; with UseType 2 and no running version the record is left empty and
    // nothing is asked.
    const QList<Case> cases = {
        {0, std::nullopt, RunningVersion, now, false, true},
        {0, QString(), RunningVersion, now, false, true},
        {0, now, RunningVersion, now, false, false},
        {1, QStringLiteral("30404"), RunningVersion, now, true, true},
        {0, u'0' + now, RunningVersion, now, true, true}, // compared as text
        {0, QStringLiteral("1"), 4294967295u, QStringLiteral("4294967295"), true, true},
        {2, QStringLiteral("1"), std::nullopt, QString(), false, false}, // neither read nor compared
        {0, QStringLiteral("1"), std::nullopt, QStringLiteral("1"), false, false},
    };
    for (const Case &c : cases) {
        Sections file = validFile();
        // UseType is set first because it decides whether the record is read at all.
        file[QStringLiteral("COMMON")][QStringLiteral("UseType")] = Number(c.useType);
        if (c.stored)
            file[QStringLiteral("VERSION")][QStringLiteral("DLL")] = *c.stored;
        else
            file.erase(QStringLiteral("VERSION"));
        writeFile(file);
        ResetGlobalSettings();
        // std::nullopt means no running version is known.
        context.libraryVersion = c.running;
        const std::string label = c.stored.value_or(QStringLiteral("(missing)")).toStdString();
        // load returns exactly the replaced flag.
        EXPECT_EQ(load(), c.replaced) << label;
        EXPECT_EQ(DllVersion, c.expected) << label;
        EXPECT_EQ(SetupNeeded, c.setup) << label;
    }
}

// With UseType 2, Adapter stays 0 whether the stored value is -1, which otherwise asks for setup,
// or 7, and no setup is asked.
TEST_F(SettingsTest, WithoutTelephonyTheAdapterIsNotRead)
{
    Sections file = validFile();
    file[QStringLiteral("COMMON")][QStringLiteral("UseType")] = QStringLiteral("2");
    for (const char *stored : {"-1", "7"}) {
        file[QStringLiteral("COMMON")][QStringLiteral("Adapter")] = QString::fromLatin1(stored);
        writeFile(file);
        ResetGlobalSettings();
        load();
        EXPECT_EQ(Adapter, 0) << stored;
        EXPECT_FALSE(SetupNeeded) << stored;
    }
}

// The enumerator is asked for kinds 2, or 6 with SearchDriveExtend on; when no drive is found and
// the hard-disk dictionary is absent, one information box is shown, a stored CD is kept, and a
// missing CD stays empty and asks for setup.
TEST_F(SettingsTest, DriveScanAndTheMissingDriveMessage)
{
    struct Case
    {
        bool searchExtend;
        bool hdiInstalled;
        bool drivesFound;
        std::optional<QString> storedCd;
        unsigned kinds;
        QString expectedCd;
        bool message;
        bool setup;
    };
    const QList<Case> cases = {
        {false, false, true, QStringLiteral("Q:"), 2, QStringLiteral("Q:"), false, false},
        {true, false, true, QStringLiteral("Q:"), 6, QStringLiteral("Q:"), false, false},
        {false, false, false, QStringLiteral("Q:"), 2, QStringLiteral("Q:"), true, false},
        {false, false, false, std::nullopt, 2, QString(), true, true},
        {false, true, false, std::nullopt, 2, QString(), false, false}, // the hard-disk dictionary serves
        {false, true, true, std::nullopt, 2, QString(), false, false},
    };
    for (const Case &c : cases) {
        Sections file = validFile();
        file[QStringLiteral("HIDDEN PARAMETER")][QStringLiteral("SearchDriveExtend")] =
            c.searchExtend ? QStringLiteral("1") : QStringLiteral("0");
        if (c.storedCd)
            file[QStringLiteral("COMMON")][QStringLiteral("CD")] = *c.storedCd;
        else
            file[QStringLiteral("COMMON")].erase(QStringLiteral("CD"));
        writeFile(file);
        ResetGlobalSettings();
        // Cleared so each case sees only the enumerations made by its own load.
        askedKinds.clear();
        // The SetUp lambda reads drives at call time, so this takes effect on the next load.
        drives = c.drivesFound ? QStringList{QStringLiteral("E:")} : QStringList();
        context.hdiInstalled = c.hdiInstalled;
        // The recorder keeps every box from earlier cases, so only the difference is compared.
        const int boxesBefore = boxes.count();
        load();
        EXPECT_EQ(askedKinds, std::vector<unsigned>{c.kinds});
        EXPECT_EQ(CDDrive, c.expectedCd);
        EXPECT_EQ(SetupNeeded, c.setup);
        // ASSERT ends the case before boxes.last() is read when no box was expected.
        ASSERT_EQ(boxes.count() - boxesBefore, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
            EXPECT_EQ(boxes.last().text, QStringLiteral("使用可能な CD-ROM ドライブが検出できませんでした  \r\n"
                                                        "CD-ROM を使用した検索は利用できません  "));
            EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK));
            EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
            EXPECT_EQ(DataPath, folders.dataFolder()); // reading went on
        }
    }
}

// drives is empty and no file is written, so the missing-drive box is raised.
TEST_F(SettingsTest, TheMenuWindowShowsTheBoxOfTheLoadWhenItAsksTo)
{
    drives.clear();
    QList<MessageBoxRequest> shown;
    // With showBox set, the box goes to this callback instead of the recorder.
    context.showBox = [&](const MessageBoxRequest &box) { shown.append(box); };
    load();
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(shown[0].text, QStringLiteral("使用可能な CD-ROM ドライブが検出できませんでした  \r\n"
                                            "CD-ROM を使用した検索は利用できません  "));
    // Button and icon arrive combined in a single style value, unlike the recorder's separate
    // fields.
    EXPECT_EQ(shown[0].style, unsigned(MB_OK | MB_ICONINFORMATION));
}

// LoadStartupSettings alone reads UseType: missing or not a number gives 0 without setup, 9 gives
// 0 with setup, 2 is kept; ViewSplash stored as 0 is read as false too.
TEST_F(SettingsTest, StartupSettingsOfTheMainBlock)
{
    struct Case
    {
        std::optional<QString> useType;
        int expected;
        bool setup;
    };
    // Braced Case objects give the range-for loop a std::initializer_list to walk.
    for (const Case &c : {Case{std::nullopt, 0, false}, Case{QStringLiteral("2"), 2, false},
                          Case{QStringLiteral("9"), 0, true}, Case{QStringLiteral("x"), 0, false}}) {
        Sections file = validFile();
        if (c.useType)
            file[QStringLiteral("COMMON")][QStringLiteral("UseType")] = *c.useType;
        else
            file[QStringLiteral("COMMON")].erase(QStringLiteral("UseType"));
        writeFile(file);
        ResetGlobalSettings();
        LoadStartupSettings();
        EXPECT_EQ(UseType, c.expected);
        EXPECT_EQ(SetupNeeded, c.setup);
        EXPECT_FALSE(ViewSplash);
    }
}

// StartupPassword comes from the Type value in the machine-wide registry store.
TEST_F(SettingsTest, StartupPasswordComesFromTheMachineWideKey)
{
    writeFile(validFile());
    load();
    EXPECT_EQ(StartupPassword, QString()); // no key: no password
    // Loading does not create the store file when reading the key.
    EXPECT_FALSE(QFile::exists(RegistryStoreFile(RegistryRoot::LocalMachine)));

    // The store is INI-like text: a section named by the key path and a Type value, taken verbatim
    // as the password.
    const QByteArray store("[SOFTWARE\\Quillo\\QVDiner\\1.0]\r\nType=00410042\r\n");
    writeBytes(RegistryStoreFile(RegistryRoot::LocalMachine), store);
    load();
    EXPECT_EQ(StartupPassword, QStringLiteral("00410042"));

    // A key that cannot be opened leaves the value as it was.
    writeBytes(RegistryStoreFile(RegistryRoot::LocalMachine), "[SOFTWARE\\Quillo\\Other]\r\n");
    load();
    EXPECT_EQ(StartupPassword, QStringLiteral("00410042"));
}

// Every variable set to a non-default value the dialog could store.
void SetEditedValues(const QString &dataFolder, const QString &wave)
{
    DllVersion = QStringLiteral("77");
    CDDrive = QStringLiteral("D:");
    UseType = 1;
    Adapter = 259;
    Port = QStringLiteral("TAPI制御");
    // Set through SetDataPath; SaveThenLoad compares DataPath after reloading.
    SetDataPath(dataFolder);
    MapSoft = 0;
    MapSearchKind = 1;
    ViewNewData = false;
    PopupRecvHisList = false;
    RingSound = true;
    WaveFile = wave;
    NotMoveFocus = true;
    ViewSplash = false;
    WindowsEnd = false;
    AutoSave = false;
    SaveConfirm = false;
    DeleteMonth = 1;
    CsmMemoName[1] = QStringLiteral("好物 ");
    CsmMemoName[2] = QStringLiteral("苦手");
    RsvMemoName[1] = QStringLiteral(" 席");
    RsvMemoName[2] = QStringLiteral("配達先");
    VisibleMenu = true;
}

// The file did not exist, so it holds only what SaveGlobalSettings wrote: six sections in a fixed
// order, with ViewSplash written under OPERATION after NotMoveFocus and no hidden, ADAPTER or
// _AutoDel keys.
TEST_F(SettingsTest, SavedFileListsKeysInOrder)
{
    SetEditedValues(folders.dataFolder(), ringFile);
    ASSERT_TRUE(SaveGlobalSettings());
    const QString expected = QStringLiteral("[VERSION]\r\nDLL=77\r\n"
                                            "[COMMON]\r\nCD=D:\r\nUseType=1\r\nAdapter=259\r\nPort=TAPI制御\r\n"
                                            "DataPath=%1\r\nMap=0\r\nMapSearchKind=1\r\n"
                                            "[OPERATION]\r\nViewNewData=0\r\nPopupRecvHisList=0\r\nRingSound=1\r\n"
                                            "WaveFile=%2\r\nNotMoveFocus=1\r\nViewSplash=0\r\nWindowsEnd=0\r\n"
                                            "[CUSTOMER MEIBO]\r\nAutoSave=0\r\nSaveConfirm=0\r\n"
                                            "[RECEIVE HISTORY]\r\nDeleteMonth=1\r\n"
                                            "[SCREEN VIEW]\r\nCsmMemoName1=好物 \r\nCsmMemoName2=苦手\r\n"
                                            "RsvMemoName1= 席\r\nRsvMemoName2=配達先\r\nVisibleMenu=1\r\n")
                                 .arg(folders.dataFolder(), ringFile);
    QFile f(SettingsFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is decoded from CP932 before comparing, so the Japanese values are checked as
    // characters, not bytes.
    EXPECT_EQ(Cp932::ToUnicode(f.readAll()), expected);
}

// The saved variables as text, for comparing one state with another.
std::vector<QString> SavedVariables()
{
    return {DllVersion,
            CDDrive,
            Number(UseType),
            Number(Adapter),
            Port,
            DataPath,
            Number(MapSoft),
            Number(MapSearchKind),
            Number(ViewNewData),
            Number(PopupRecvHisList),
            Number(RingSound),
            WaveFile,
            Number(NotMoveFocus),
            Number(ViewSplash),
            Number(WindowsEnd),
            Number(AutoSave),
            Number(SaveConfirm),
            Number(DeleteMonth),
            CsmMemoName[1],
            CsmMemoName[2],
            RsvMemoName[1],
            RsvMemoName[2],
            Number(VisibleMenu)};
}

// Saving and reloading restores every saved variable and asks for no setup.
TEST_F(SettingsTest, SaveThenLoadGivesTheSameValues)
{
    // Matches DllVersion 77, so the reload finds the record equal and returns false.
    context.libraryVersion = 77;
    SetEditedValues(folders.dataFolder(), ringFile);
    const std::vector<QString> saved = SavedVariables();
    ASSERT_TRUE(SaveGlobalSettings());
    ResetGlobalSettings();
    EXPECT_FALSE(load());
    EXPECT_FALSE(SetupNeeded);
    EXPECT_EQ(SavedVariables(), saved);
}

// The existing file holds a section the settings do not own, an old Port and a hidden key; after
// saving, the unowned section and the hidden key are unchanged, Port is overwritten, and no
// ADAPTER section or _AutoDel key is written although those variables were set.
TEST_F(SettingsTest, SavingKeepsOtherSectionsAndNeverWritesHiddenKeys)
{
    writeBytes(SettingsFileName(), "[MENU]\r\nLeft=10\r\n[COMMON]\r\nPort=COM2\r\n[HIDDEN PARAMETER]\r\n"
                                   "SearchDriveExtend=1\r\n");
    // These differ from what is on disk, so writing them would show up in the checks below.
    SearchDriveExtend = false;
    AdapterExtend = true;
    AutoDel = false;
    SetEditedValues(folders.dataFolder(), ringFile);
    ASSERT_TRUE(SaveGlobalSettings());
    const IniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("MENU"), QStringLiteral("Left"), {}), QStringLiteral("10"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("COMMON"), QStringLiteral("Port"), {}), QStringLiteral("TAPI制御"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("HIDDEN PARAMETER")), QStringList{QStringLiteral("SearchDriveExtend")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("HIDDEN PARAMETER"), QStringLiteral("SearchDriveExtend"), {}),
              QStringLiteral("1"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("ADAPTER")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("RECEIVE HISTORY"), QStringLiteral("_AutoDel")));
}

// SaveGlobalDllVersion writes only VERSION/DLL, appended after the existing section; the changed
// Port in memory stays COM2 on disk.
TEST_F(SettingsTest, SaveDllVersionWritesThatKeyAlone)
{
    writeBytes(SettingsFileName(), "[COMMON]\r\nPort=COM2\r\n");
    DllVersion = QStringLiteral("4294967295");
    Port = QStringLiteral("COM5");
    ASSERT_TRUE(SaveGlobalDllVersion());
    QFile f(SettingsFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so key order and CRLF endings are checked too.
    EXPECT_EQ(f.readAll(), QByteArray("[COMMON]\r\nPort=COM2\r\n[VERSION]\r\nDLL=4294967295\r\n"));
}

// A commit hook returning false makes both save functions return false and leaves no file behind.
TEST_F(SettingsTest, FailedSaveIsReported)
{
    SetEditedValues(folders.dataFolder(), ringFile);
    IniFile::setCommitHook([] { return false; });
    EXPECT_FALSE(SaveGlobalSettings());
    EXPECT_FALSE(SaveGlobalDllVersion());
    // The hook is a static setting, so it is cleared before the test ends to let later tests
    // commit normally.
    IniFile::setCommitHook({});
    EXPECT_FALSE(QFile::exists(SettingsFileName()));
}

// Each SaveGlobalSettings call commits exactly once; a failed commit leaves the earlier bytes
// untouched.
TEST_F(SettingsTest, SaveReplacesTheFileOnceWithAllKeysOrLeavesItAlone)
{
    QFile old(SettingsFileName());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[COMMON]\r\nPort=COM2\r\n");
    old.close();
    SetEditedValues(folders.dataFolder(), ringFile);

    int commits = 0;
    // The comma operator counts the call, then reports the commit as failed.
    IniFile::setCommitHook([&] { return ++commits, false; });
    EXPECT_FALSE(SaveGlobalSettings());
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), QByteArray("[COMMON]\r\nPort=COM2\r\n"));

    // One more commit on success brings the count to 2, so saving all keys takes a single commit.
    IniFile::setCommitHook([&] { return ++commits, true; });
    EXPECT_TRUE(SaveGlobalSettings());
    IniFile::setCommitHook({});
    EXPECT_EQ(commits, 2);
}

TEST(MapSoftNames, IndexOrderAndClosingEntry)
{
    // Indexes 0 to 10 match the Map values ReadingRulesOfSingleKeys accepts; index 11 is one past
    // that range.
    ASSERT_EQ(MapSoftNames.size(), 12);
    EXPECT_EQ(MapSoftNames[0], QStringLiteral("AtlasMate4/5"));
    EXPECT_EQ(MapSoftNames[3], QStringLiteral("電子地図帳Ｚ[zi]Ⅱ～５"));
    EXPECT_EQ(MapSoftNames[10], QStringLiteral("Google マップ"));
    EXPECT_EQ(MapSoftNames[11], QStringLiteral("<Param None>"));
}

} // namespace
