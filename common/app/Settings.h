// The program-wide settings of the main program: the global keys of QVDiner.ini, read and checked
// once at start-up, written back by the settings dialog, read directly by every window.
#pragma once

#include "common/records/NumberedPair.h"
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The two memo names of one kind, numbered 1 and 2.
using MemoNamePair = NumberedPair<QString>;

class IniFile;

// Telephony: 0 analog or digital line adapters, 1 optical-line devices, 2 none.
extern int UseType;
extern bool ViewSplash;
// Kept only in the file by hand; never written.
extern bool SearchDriveExtend;
extern bool AdapterExtend;
extern bool UseBelleBox;
extern bool UseOGW;
// The telephony library's version (unsigned decimal text) the settings were made with.
extern QString DllVersion;
extern QString CDDrive; // dictionary CD drive, e.g. "E:"
extern int Adapter;     // device kind id
extern QString Port;    // "COM1".."COM9", "USB" or "TAPI制御"
// DataPath and the folders derived from it live in Folders.h.
extern int MapSoft; // index into MapSoftNames
extern int MapSearchKind;
extern bool ViewNewData;
extern bool PopupRecvHisList;
extern bool RingSound;
extern QString WaveFile;
extern bool NotMoveFocus;
extern bool WindowsEnd;
extern bool AutoSave;
extern bool SaveConfirm;
extern bool AutoDel; // never written
extern int DeleteMonth;
extern MemoNamePair CsmMemoName;
extern MemoNamePair RsvMemoName;
extern bool VisibleMenu;
// The scrambled start-up password from the machine-wide registry. Never log or show it.
extern QString StartupPassword;
// The machine-wide registry exists but cannot be read: whether a start-up password is set is
// unknown, which never means that none is.
extern bool StartupPasswordUnreadable;

// A value was missing or invalid and took its default: the start-up opens the settings dialog.
extern bool SetupNeeded;

// The map programs and services offered for MapSoft, by index; the last entry closes the list
// and is never offered.
extern const QStringList MapSoftNames;

// Every setting above, SetupNeeded and StartupPassword back to their values at program start
// (tests run many programs in one process).
void ResetGlobalSettings();

// SettingsFolder + "QVDiner.ini".
QString SettingsFileName();

// Where the machine-wide registry keeps the scrambled start-up password: key and value name.
QString StartupPasswordKey();
QString StartupPasswordValue();

// The main block's reading before any window exists: UseType and ViewSplash.
void LoadStartupSettings();

// What the menu window hands to LoadGlobalSettings.
struct SettingsLoadContext
{
    // Shows the information box of the load; the menu window shows it over itself, where the
    // system puts it (MessageBoxPos, MBP_SYSTEM). When not set, the plain message-box service shows it.
    std::function<void(const MessageBoxRequest &)> showBox;
    bool hdiInstalled = false;
    // Rescans the dictionary drives of the given kinds (bits: 2 CD-ROM, 4 network) and returns
    // them in the drive list's order; when not set, EnumDrives scans the mounted drives.
    std::function<QStringList(unsigned kinds)> enumDrives;
    // The running telephony library's version; empty when no library is loaded.
    std::optional<std::uint32_t> libraryVersion;
};

// Reads and checks every setting of the main program, sets SetupNeeded for each value that was
// missing or invalid, and reads StartupPassword. Returns whether the telephony library differs
// from the one the settings were made with. Never fails on file content.
bool LoadGlobalSettings(const SettingsLoadContext &context);

// CsmMemoName and RsvMemoName from [SCREEN VIEW]; an empty name is "名簿メモ" or "予約メモ" with the
// full-width number.
void ReadMemoNameSettings(const IniFile &ini);

// Writes every setting the settings dialog edits, in the file's order, replacing the file once.
// False when the file could not be written; it is then left as it was.
bool SaveGlobalSettings();
// Writes VERSION/DLL alone.
bool SaveGlobalDllVersion();
