// Reading rules, defaults and the written order of the global settings keys.
#include "common/app/Settings.h"

#include "common/app/DriveList.h"
#include "common/app/Folders.h"
#include "common/app/IniKeys.h"
#include "common/app/ProductInfo.h"
#include "common/text/WidthConversion.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QFileInfo>

// The defaults are those of the key table below, set before main.
int UseType;
bool ViewSplash;
bool SearchDriveExtend;
bool AdapterExtend;
bool UseBelleBox;
bool UseOGW;
QString DllVersion;
QString CDDrive;
int Adapter;
QString Port;
int MapSoft;
int MapSearchKind;
bool ViewNewData;
bool PopupRecvHisList;
bool RingSound;
QString WaveFile;
bool NotMoveFocus;
bool WindowsEnd;
bool AutoSave;
bool SaveConfirm;
bool AutoDel;
int DeleteMonth;
MemoNamePair CsmMemoName;
MemoNamePair RsvMemoName;
bool VisibleMenu;
QString StartupPassword;
// Set when the machine-wide registry store cannot be read, whatever the password read gives.
bool StartupPasswordUnreadable = false;
// Set by each read below that replaces a missing or broken value or finds a changed library;
// ResetGlobalSettings clears it.
bool SetupNeeded = false;

// Indexed by MapSoft; the Map row accepts 0 to 10, so the last name, index 11, is never a value
// LoadIniKeys reads.
const QStringList MapSoftNames = {
    QStringLiteral("AtlasMate4/5"),
    QStringLiteral("プロアトラス2002"),
    QStringLiteral("プロアトラスＷ～Ｗ３/SV～SV7"),
    QStringLiteral("電子地図帳Ｚ[zi]Ⅱ～５"),
    QStringLiteral("いつもNAVI"),
    QStringLiteral("MapFanⅣ/Ⅴ"),
    QStringLiteral("MapFan.net"),
    QStringLiteral("MapFan PLANNER1/2"),
    QStringLiteral("スーパーマップル・デジタル Ver.1～16"),
    QStringLiteral("グランマップ東京都全域版"),
    QStringLiteral("Google マップ"),
    QStringLiteral("<Param None>"),
};

namespace {

const QString Common = QStringLiteral("COMMON");
const QString Operation = QStringLiteral("OPERATION");
const QString CustomerMeibo = QStringLiteral("CUSTOMER MEIBO");
const QString ReceiveHistory = QStringLiteral("RECEIVE HISTORY");
const QString ScreenView = QStringLiteral("SCREEN VIEW");
const QString HiddenParameter = QStringLiteral("HIDDEN PARAMETER");
const QString AdapterSection = QStringLiteral("ADAPTER");
const QString Version = QStringLiteral("VERSION");

const QString NoWaveFile = QStringLiteral("<None>");
constexpr int DefaultUseType = 0;
constexpr bool DefaultViewSplash = true;
// -1 as the default tells a missing Adapter key from a stored 0.
constexpr int NoAdapter = -1;
const QString DefaultPort = QStringLiteral("COM1");
// Counted in code points by ReadDataPath.
constexpr qsizetype MaxDataPathLength = 200;

// Every global key, in the file's order. Rows marked IniSpecial are read by the code below.
const IniKey SettingsKeys[] = {
    {Version, QStringLiteral("DLL"), &DllVersion, QString(), IniSpecial},
    {Common, QStringLiteral("CD"), &CDDrive, QString(), IniSpecial},
    {Common, QStringLiteral("UseType"), &UseType, DefaultUseType, IniSpecial}, // read at start-up
    {Common, QStringLiteral("Adapter"), &Adapter, NoAdapter, IniSpecial},
    {Common, QStringLiteral("Port"), &Port, QString(), IniSpecial},
    {Common, QStringLiteral("DataPath"), &DataPath, QString(), IniSpecial},
    {Common, QStringLiteral("Map"), &MapSoft, 10, IniRange, 0, 10},
    {Common, QStringLiteral("MapSearchKind"), &MapSearchKind, 0, IniRange, 0, 1},
    {Operation, QStringLiteral("ViewNewData"), &ViewNewData, true},
    {Operation, QStringLiteral("PopupRecvHisList"), &PopupRecvHisList, true},
    {Operation, QStringLiteral("RingSound"), &RingSound, false},
    {Operation, QStringLiteral("WaveFile"), &WaveFile, NoWaveFile, IniSpecial},
    {Operation, QStringLiteral("NotMoveFocus"), &NotMoveFocus, false},
    {Operation, QStringLiteral("ViewSplash"), &ViewSplash, DefaultViewSplash, IniSpecial}, // read at start-up
    {Operation, QStringLiteral("WindowsEnd"), &WindowsEnd, true},
    {CustomerMeibo, QStringLiteral("AutoSave"), &AutoSave, true},
    {CustomerMeibo, QStringLiteral("SaveConfirm"), &SaveConfirm, true},
    {ReceiveHistory, QStringLiteral("_AutoDel"), &AutoDel, true, IniNotWritten},
    {ReceiveHistory, QStringLiteral("DeleteMonth"), &DeleteMonth, 3, IniRange, 1, 6},
    {ScreenView, QStringLiteral("CsmMemoName1"), &CsmMemoName[1], QString(), IniSpecial},
    {ScreenView, QStringLiteral("CsmMemoName2"), &CsmMemoName[2], QString(), IniSpecial},
    {ScreenView, QStringLiteral("RsvMemoName1"), &RsvMemoName[1], QString(), IniSpecial},
    {ScreenView, QStringLiteral("RsvMemoName2"), &RsvMemoName[2], QString(), IniSpecial},
    {ScreenView, QStringLiteral("VisibleMenu"), &VisibleMenu, false},
    // Only put into the file by hand.
    {HiddenParameter, QStringLiteral("SearchDriveExtend"), &SearchDriveExtend, false, IniNotWritten},
    {HiddenParameter, QStringLiteral("AdapterExtend"), &AdapterExtend, false, IniNotWritten},
    {AdapterSection, QStringLiteral("UseBelleBox"), &UseBelleBox, false, IniNotWritten},
    {AdapterSection, QStringLiteral("UseOGW"), &UseOGW, false, IniNotWritten},
};

// Runs ResetIniKeys during static initialization so each variable holds its table default before
// main; it must come after the table, since globals of one file are initialized in order.
[[maybe_unused]] const bool SettingsDefaulted = (ResetIniKeys(SettingsKeys), true);

const QString NoCdDriveMessage = QStringLiteral("使用可能な CD-ROM ドライブが検出できませんでした  \r\n"
                                                "CD-ROM を使用した検索は利用できません  ");

bool IsValidUseType(int value)
{
    // Accepts 0, 1 and 2; 3 or -1 are invalid.
    return value >= 0 && value <= 2;
}

QString MemoKey(const QString &prefix, int number)
{
    return prefix + QString::number(number);
}

// The dictionary drives of the given kinds, as the program-wide drive list holds them.
QStringList ScanDictionaryDrives(unsigned kinds)
{
    // EnumDrives fills the shared DriveList and DriveCount; the copy takes the first DriveCount
    // entries.
    EnumDrives(static_cast<int>(kinds));
    return QStringList(DriveList.begin(), DriveList.begin() + DriveCount);
}

void ReadMemoNames(const IniFile &ini, MemoNamePair &names, const QString &keyPrefix, const QString &defaultPrefix)
{
    // Slots 1 and 2 come from keys such as CsmMemoName1 and CsmMemoName2, and slot 0 is not
    // touched; an empty or missing value becomes the default prefix followed by the digit in full
    // width.
    for (int n = 1; n <= 2; ++n) {
        names[n] = ini.ReadString(ScreenView, MemoKey(keyPrefix, n), QString());
        if (names[n].isEmpty())
            names[n] = defaultPrefix + ToFullWidth(QString::number(n));
    }
}

// The start-up hands the fourth character of a "COM" port to the library as the port number, so
// "COM" must be followed by a digit.
bool IsValidPort(const QString &port)
{
    // Traces: "CO" fails on length, "LPT1" passes because only "COM" names are checked further,
    // "COM" fails for lack of a fourth character and "COM3" passes.
    if (port.size() < 3)
        return false;
    if (!port.startsWith(QStringLiteral("COM")))
        return true;
    return port.size() > 3 && port[3] >= u'0' && port[3] <= u'9';
}

QString DefaultDataPath()
{
    return SettingsFolder + QStringLiteral("Data/");
}

// An absolute path to an existing folder, with its trailing separator, of at most 200 characters.
bool ReadDataPath(const IniFile &ini, QString &path)
{
    const QString stored = ini.ReadString(Common, QStringLiteral("DataPath"), QString());
    if (stored.isEmpty())
        return false;
    const QFileInfo info(stored);
    if (info.isRelative() || !info.isDir())
        return false;
    path = WithTrailingSeparator(stored);
    // Counted in code points, so a surrogate pair counts once; a path over 200 leaves path set but
    // returns false, and the caller replaces it with the default.
    return QStringView(path).toUcs4().size() <= MaxDataPathLength;
}

void ReadLibraryVersion(const IniFile &ini, const std::optional<std::uint32_t> &running, bool &dllReplaced)
{
    // Without a running version the stored one stays. When they differ, the running one replaces
    // it and setup is needed; dllReplaced is set only when a version was stored before, so stored
    // "" with running 5 gives DllVersion "5" and dllReplaced false.
    const QString stored = ini.ReadString(Version, QStringLiteral("DLL"), QString());
    DllVersion = stored;
    if (!running)
        return;
    const QString current = QString::number(*running);
    if (stored == current)
        return;
    dllReplaced = !stored.isEmpty();
    DllVersion = current;
    SetupNeeded = true;
}

void ReadWaveFile(const IniFile &ini)
{
    // NoWaveFile as default tells a missing key from an empty one; a missing key becomes
    // Ringin.wav in the program folder.
    WaveFile = ini.ReadString(Operation, QStringLiteral("WaveFile"), NoWaveFile);
    if (WaveFile == NoWaveFile) {
        WaveFile = ProgramFolder + QStringLiteral("Ringin.wav");
        SetupNeeded = true;
        return;
    }
    const QString name = WaveFile.trimmed();
    // RingSound was filled by LoadIniKeys before this runs; a named file that is not a regular
    // file matters only when the ring sound is on.
    if (RingSound && !name.isEmpty() && !QFileInfo(name).isFile())
        SetupNeeded = true;
}

void ReadStartupPassword()
{
    // A key that cannot be opened leaves StartupPassword as it was.
    StartupPasswordUnreadable = !RegistryStoreReadable(RegistryRoot::LocalMachine);
    RegistryKey key;
    if (key.OpenReadOnly(RegistryRoot::LocalMachine, StartupPasswordKey()))
        StartupPassword = key.ReadString(StartupPasswordValue());
}

} // namespace

void ResetGlobalSettings()
{
    ResetIniKeys(SettingsKeys);
    // SetDataPath is applied to the reset DataPath so the folders derived from it match again.
    SetDataPath(DataPath); // the derived folders follow
    StartupPassword.clear();
    StartupPasswordUnreadable = false;
    SetupNeeded = false;
}

QString StartupPasswordKey()
{
    return QStringLiteral("SOFTWARE\\Quillo\\QVDiner\\1.0");
}

QString StartupPasswordValue()
{
    return QStringLiteral("Type");
}

QString SettingsFileName()
{
    return SettingsFolder + QStringLiteral("QVDiner.ini");
}

void LoadStartupSettings()
{
    const IniFile ini(SettingsFileName());
    // Read directly because the UseType row is IniSpecial; an out-of-range value becomes 0 and
    // requests setup.
    UseType = ini.ReadInteger(Common, QStringLiteral("UseType"), DefaultUseType);
    if (!IsValidUseType(UseType)) {
        UseType = DefaultUseType;
        SetupNeeded = true;
    }
    ViewSplash = ini.ReadBool(Operation, QStringLiteral("ViewSplash"), DefaultViewSplash);
}

bool LoadGlobalSettings(const SettingsLoadContext &context)
{
    const IniFile ini(SettingsFileName());
    // A value that broke its range took the default, so setup is requested.
    if (!LoadIniKeys(ini, SettingsKeys))
        SetupNeeded = true;

    // SearchDriveExtend was just filled by LoadIniKeys, and widens the scan to network drives.
    const unsigned driveKinds = SearchDriveExtend ? DRIVE_KIND_CDROM | DRIVE_KIND_NETWORK : DRIVE_KIND_CDROM;
    // The context's hooks stand in for the drive scan and the box when a caller supplies them.
    const QStringList drives = context.enumDrives ? context.enumDrives(driveKinds) : ScanDictionaryDrives(driveKinds);
    // The box appears only when no drive was found and the dictionary data is not installed on the
    // disk.
    if (!context.hdiInstalled && drives.isEmpty()) {
        const MessageBoxRequest box(ProductTitle(), NoCdDriveMessage, MB_OK | MB_ICONINFORMATION);
        if (context.showBox)
            context.showBox(box);
        else
            ShowMessageBox(box);
    }

    // The main block has already replaced an invalid line type with 0, but the start-up cleared
    // the flag since.
    if (!IsValidUseType(ini.ReadInteger(Common, QStringLiteral("UseType"), DefaultUseType)))
        SetupNeeded = true;
    bool dllReplaced = false;
    // UseType 2 skips the library version check and, below, always uses adapter 0.
    if (UseType != 2)
        ReadLibraryVersion(ini, context.libraryVersion, dllReplaced);

    CDDrive = ini.ReadString(Common, QStringLiteral("CD"), QString());
    // With no stored drive the first drive found is taken, or an empty name when none was found,
    // since value(0) on an empty list gives an empty string.
    if (CDDrive.isEmpty() && !context.hdiInstalled) {
        CDDrive = drives.value(0);
        SetupNeeded = true;
    }
    if (UseType == 2) {
        Adapter = 0;
    } else {
        Adapter = ini.ReadInteger(Common, QStringLiteral("Adapter"), NoAdapter);
        // -1 marks a missing key; 0 is taken instead.
        if (Adapter == NoAdapter) {
            Adapter = 0;
            SetupNeeded = true;
        }
    }
    Port = ini.ReadString(Common, QStringLiteral("Port"), QString());
    if (!IsValidPort(Port)) {
        Port = DefaultPort;
        SetupNeeded = true;
    }
    QString dataPath;
    if (!ReadDataPath(ini, dataPath)) {
        dataPath = DefaultDataPath();
        SetupNeeded = true;
    }
    // Runs for the default path too, so the derived folders follow whichever path was chosen.
    SetDataPath(dataPath);
    ReadWaveFile(ini);
    ReadMemoNameSettings(ini);

    ReadStartupPassword();
    return dllReplaced;
}

void ReadMemoNameSettings(const IniFile &ini)
{
    ReadMemoNames(ini, CsmMemoName, QStringLiteral("CsmMemoName"), QStringLiteral("名簿メモ"));
    ReadMemoNames(ini, RsvMemoName, QStringLiteral("RsvMemoName"), QStringLiteral("予約メモ"));
}

bool SaveGlobalSettings()
{
    // In deferred mode failures surface only in UpdateFile, so SaveIniKeys's result is left
    // unchecked.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveIniKeys(ini, SettingsKeys);
    return ini.UpdateFile();
}

bool SaveGlobalDllVersion()
{
    // Writes just the DLL key straight to the file, leaving the other keys untouched.
    return IniFile(SettingsFileName()).WriteString(Version, QStringLiteral("DLL"), DllVersion);
}
