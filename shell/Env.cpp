/*
 * Runs the settings dialog that edits the program's global settings: the search drive, the phone
 * line type with its device kind and port, the data folder, the map, the incoming-call options,
 * the auto-delete months and the memo names. The constructor copies the globals into the widgets
 * and loads device lists from both communication libraries, creating whichever wrapper the program
 * does not already hold. Handlers keep dependent widgets consistent as choices change. btnSetClick
 * validates the fields in a fixed order and decides whether the line must be reopened, then
 * writeBack stores the values and restart or replaceWrapperForSetup rebuilds the wrapper before
 * program-wide events are emitted. done frees the extra wrappers, and while SetupNeeded is set,
 * closing without saving must be confirmed.
 */
#include "shell/Env.h"

#include "common/app/DriveList.h"
#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/database/DBInfo.h"
#include "common/text/StorableText.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "platform/Drives.h"
#include "platform/FileDialog.h"
#include "platform/GroupFolder.h"
#include "platform/IniFile.h"
#include "platform/SerialPorts.h"
#include "telephony/QVComm.h"
#include "telephony/SetIPPBX.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>

#include <algorithm>

// Points at the dialog while it exists. The constructor sets it, and the destructor clears it only
// if it still points at that same dialog.
TEnvironment *Environment = nullptr;

namespace {

// Section of the settings file that holds only this dialog's own state: the last tab and the hint
// toggle.
const QString EnvironmentSection = QStringLiteral("ENVIRONMENT");
const QString UsbPort = QStringLiteral("USB");
const QString TapiPort = QStringLiteral("TAPI制御");
// Layout of the port combo: items 0–8 are COM1–COM9, item 9 is the USB entry and item 10 the TAPI
// entry, so UsbIndex and TapiIndex follow directly after the COM count.
constexpr int ComPortCount = 9;
constexpr int UsbIndex = 9;
constexpr int TapiIndex = 10;
// The limit counts CP932 bytes, not characters.
constexpr int MemoNameBytes = 12;
// Minimum version of the second library before the two extra kinds 226 and 227 are offered in the
// analog list. The version is compared as an unsigned value.
constexpr std::uint32_t VersionWithIcomKinds = 0x01000003u;
constexpr int IcomAG1 = 226;
constexpr int IcomIG1 = 227;

// Sleeps for the configured settle time after a port was closed or test-opened. A zero or negative
// setting skips the wait.
void WaitForPort()
{
    if (const int wait = WaitTimes().portSettleMs; wait > 0)
        QThread::msleep(static_cast<unsigned long>(wait));
}

// Empty text fails, and only ASCII 0–9 pass, so "-1", "3.0" or full-width digits are rejected.
bool AllDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Returns the first kind in the library's list with the given id, or null when there is no library
// or no match.
const TAdapterKind *FindKind(const TQVCommDLL *dll, int kindId)
{
    if (!dll)
        return nullptr;
    const auto &kinds = dll->KindList();
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [kindId](const TAdapterKind &k) { return k.Kind == kindId; });
    return it == kinds.end() ? nullptr : &*it;
}

// Falls back to the first item when the value is not listed, or to -1 when the combo is empty, so
// a stale stored id never leaves an undefined selection.
void SelectByData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

// Focus first, then the caret after the last character, so the user can keep typing where they
// left off.
void CaretToEnd(QLineEdit *edit)
{
    edit->setFocus();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

// The mount that holds the path: the longest mount point that is the path or one of its parents.
std::optional<MountedDrive> MountOf(const QString &path)
{
    // Example: with mounts "/" and "/home", the path "/home/a/b" is held by both, and "/home" wins
    // because its cleaned root is longer. With no mounts the result is empty.
    std::optional<MountedDrive> best;
    const QString clean = QDir::cleanPath(path);
    for (const MountedDrive &drive : CurrentDriveSource().drives()) {
        const QString root = QDir::cleanPath(drive.root);
        // "/" holds every path. Matching on root plus "/" keeps "/homer" from counting as inside
        // "/home".
        const bool holds = root == QStringLiteral("/") || clean == root || clean.startsWith(root + u'/');
        if (holds && (!best || root.size() > QDir::cleanPath(best->root).size()))
            best = drive;
    }
    return best;
}

// Without a menu window nothing else is open.
bool CloseMenuSubWindows()
{
    IMenuWindow *menu = Peers::MenuWindow();
    // False only when a menu window exists and refuses to close its sub windows. btnSetClick then
    // reopens the line and keeps the dialog open.
    return !menu || menu->CloseSubWindows();
}

bool PlayWithMenuWindow(const QString &fileName)
{
    IMenuWindow *menu = Peers::MenuWindow();
    // False without a menu window, so bbtnPlayClick reports the file as unplayable in that case
    // too.
    return menu && menu->PlayWaveFile(fileName);
}

} // namespace

QString CutMemoName(const QString &text)
{
    // Text of at most 12 CP932 bytes is returned unchanged; longer text is passed to Cp932::Cut
    // with that limit. Most full-width characters take two bytes in CP932, so seven of them (14
    // bytes) are over the limit.
    return Cp932::ByteLength(text) > MemoNameBytes ? Cp932::Cut(text, MemoNameBytes) : text;
}

QStringList MapSearchKindNames(int mapIndex)
{
    // Map index 0 offers coordinates or phone number, index 10 only an address search, and every
    // other map offers coordinates or address. cbxMapSoftChange refills the search-kind combo from
    // this list.
    if (mapIndex == 0)
        return {QStringLiteral("緯度・経度を優先"), QStringLiteral("電話番号を優先")};
    if (mapIndex == 10)
        return {QStringLiteral("住所から検索")};
    return {QStringLiteral("緯度・経度を優先"), QStringLiteral("住所を優先")};
}

TEnvironment::TEnvironment(QWidget *owner) : QDialog(owner)
{
    // Registered before any setup so other code can reach the dialog while it is being built.
    Environment = this;
    setObjectName(QStringLiteral("Environment"));
    setWindowTitle(QStringLiteral("環境設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Widgets must exist before anything below touches them. The handlers are connected only at
    // the end, so their effects are applied by direct calls along the way.
    ui.setupUi(this);
    DialogConventions::install(this);
    // While setup is needed the dialog closes only through its buttons.
    if (SetupNeeded)
        setWindowFlag(Qt::WindowCloseButtonHint, false);

    // 1. The dialog's own settings and the detail state.
    const IniFile ini(SettingsFileName());
    // The dialog has five tabs; any stored value outside 0–4 falls back to the first tab.
    InitTab = ini.ReadInteger(EnvironmentSection, QStringLiteral("InitTab"), 0);
    if (InitTab < 0 || InitTab > 4)
        InitTab = 0;
    TipView = ini.ReadBool(EnvironmentSection, QStringLiteral("TipView"), true);
    // A program already on the optical line counts as having done its detail setup for the stored
    // kind. btnSetClick checks both values before accepting an optical choice.
    DetailDone = UseType == 1;
    DetailKind = UseType == 1 ? Adapter : 0;
    DetailChanged = false;

    // 2. Drives; 3. the line type.
    fillDriveList();
    // Each radio's "tag" property carries its line type (0 analog or digital, 1 optical, 2 none).
    // The event filter moves focus on Enter.
    for (QRadioButton *button : {ui.rbNormal, ui.rbIPPBX, ui.rbNone}) {
        connect(button, &QRadioButton::clicked, this,
                [this, button] { rbAdapterTypeClick(button->property("tag").toInt()); });
        button->installEventFilter(this);
    }
    // An unknown UseType matches no radio, so none is checked and the panels keep their designer
    // state.
    if (QRadioButton *button = typeButton(UseType)) {
        button->setChecked(true);
        rbAdapterTypeClick(UseType);
    }

    // 4.-7. Both libraries' device kinds.
    if (createListingWrappers())
        fillAdapterLists();

    // 8. Ports.
    for (int n = 1; n <= ComPortCount; ++n)
        ui.cbxPort->addItem(QStringLiteral("COM%1").arg(n));
    // USB and TAPI are appended after COM1–COM9 so that they land at UsbIndex and TapiIndex.
    ui.cbxPort->addItem(UsbPort);
    ui.cbxPort->addItem(TapiPort);
    ui.cbxPort->setMaxVisibleItems(11);
    ui.cbxPort->setCurrentIndex(0);
    // A stored port is looked up only for the analog type; otherwise COM1 stays selected. The
    // match ignores case, so "com3" selects COM3.
    if (UseType == 0)
        for (int i = 0; i < ui.cbxPort->count(); ++i)
            if (ui.cbxPort->itemText(i).compare(Port, Qt::CaseInsensitive) == 0)
                ui.cbxPort->setCurrentIndex(i);
    // The port the open line uses. checkPort and cbxAdapterClick compare against it to decide on a
    // port test, a restart or a fallback port.
    InitialPortIndex = ui.cbxPort->currentIndex();
    if (UseType == 0 || UseType == 1) {
        // Kind id at dialog start. btnSetClick treats any different kind as a reason to restart
        // the line.
        InitialKind = selectedKindId(UseType);
        cbxAdapterClick();
    }

    // 9. Data folder and map.
    ui.edtDataPath->setText(DataPath);
    // Eleven map names, indices 0–10, matching the clamp below and the cases in
    // MapSearchKindNames.
    for (int i = 0; i <= 10; ++i)
        ui.cbxMapSoft->addItem(MapSoftNames[i]);
    ui.cbxMapSoft->setCurrentIndex(std::clamp(MapSoft, 0, 10));
    // Called directly because the currentIndexChanged connection is made only at the end of the
    // constructor. This fills the search-kind combo before the stored kind is selected.
    cbxMapSoftChange();
    // Clamped to the list just filled; for map 10 this always gives index 0.
    ui.cbxMapSearchKind->setCurrentIndex(std::clamp(MapSearchKind, 0, ui.cbxMapSearchKind->count() - 1));

    // 10. Check boxes and the wave file.
    ui.chkViewNewData->setChecked(ViewNewData);
    ui.chkPopupRecvHisList->setChecked(PopupRecvHisList);
    ui.chkRingSound->setChecked(RingSound);
    ui.chkNotMoveFocus->setChecked(NotMoveFocus);
    ui.chkViewSplash->setChecked(ViewSplash);
    ui.chkWindowsEnd->setChecked(WindowsEnd);
    ui.chkAutoSave->setChecked(AutoSave);
    ui.chkSaveConfirm->setChecked(SaveConfirm);
    ui.edtWaveFile->setText(WaveFile);
    // Direct calls apply the enabled state of dependent widgets for the loaded values, since the
    // click signals are not connected yet.
    chkRingSoundClick();
    chkAutoSaveClick();

    // 11. Months, memo names, menu.
    ui.udDeleteMonth->SetRange(1, 6);
    // The stored value is clamped into 1–6 before use. The position, not the raw value, becomes
    // the backup and the edit text.
    ui.udDeleteMonth->SetPosition(std::clamp(DeleteMonth, 1, 6));
    DeleteMonthBackup = ui.udDeleteMonth->Position();
    ui.edtDeleteMonth->setText(QString::number(ui.udDeleteMonth->Position()));
    ui.edtCsmMeiboMemo1->setText(CsmMemoName[1]);
    ui.edtCsmMeiboMemo2->setText(CsmMemoName[2]);
    ui.edtRsvHisMemo1->setText(RsvMemoName[1]);
    ui.edtRsvHisMemo2->setText(RsvMemoName[2]);
    ui.chkVisibleMenu->setChecked(VisibleMenu);

    // 12. Buttons and hints.
    ui.btnCancel->setText(QStringLiteral("閉じる"));
    // Hint texts are registered before chkTipClick shows or hides them according to the stored
    // toggle.
    setHints();
    ui.chkTip->setChecked(TipView);
    chkTipClick();

    // The adapter combos use activated, so only user choices trigger cbxAdapterClick, not index
    // changes made in code.
    connect(ui.cbxAdapterNormal, &QComboBox::activated, this, &TEnvironment::cbxAdapterClick);
    connect(ui.cbxAdapterIPPBX, &QComboBox::activated, this, &TEnvironment::cbxAdapterClick);
    connect(ui.btnDetail, &QPushButton::clicked, this, &TEnvironment::btnDetailClick);
    connect(ui.bbtnUpdate, &QPushButton::clicked, this, &TEnvironment::bbtnUpdateClick);
    connect(ui.bbtnBrowseDataPath, &QPushButton::clicked, this, &TEnvironment::bbtnBrowseDataPathClick);
    connect(ui.cbxMapSoft, &QComboBox::currentIndexChanged, this, &TEnvironment::cbxMapSoftChange);
    connect(ui.chkRingSound, &QCheckBox::clicked, this, &TEnvironment::chkRingSoundClick);
    connect(ui.bbtnBrowseWaveFile, &QPushButton::clicked, this, &TEnvironment::bbtnBrowseWaveFileClick);
    connect(ui.bbtnPlay, &QPushButton::clicked, this, &TEnvironment::bbtnPlayClick);
    connect(ui.chkAutoSave, &QCheckBox::clicked, this, &TEnvironment::chkAutoSaveClick);
    connect(ui.chkTip, &QCheckBox::clicked, this, &TEnvironment::chkTipClick);
    connect(ui.btnSet, &QPushButton::clicked, this, &TEnvironment::btnSetClick);
    // Cancel goes through reject and therefore through the overridden done, which asks for
    // confirmation during setup.
    connect(ui.btnCancel, &QPushButton::clicked, this, &TEnvironment::reject);
    connect(ui.udDeleteMonth, &TUpDown::changed, this, &TEnvironment::deleteMonthChanged);
    connect(ui.pgctlEnvironment, &QTabWidget::currentChanged, this, &TEnvironment::focusPageControl);
    for (QLineEdit *edit : {ui.edtCsmMeiboMemo1, ui.edtCsmMeiboMemo2, ui.edtRsvHisMemo1, ui.edtRsvHisMemo2})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { memoEdited(edit); });
    // These four fields handle Enter and, for the month edit, focus changes in eventFilter.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui.cbxCD, ui.edtDataPath, ui.edtWaveFile, ui.edtDeleteMonth})
        widget->installEventFilter(this);
}

TEnvironment::~TEnvironment()
{
    // Filters and the two signal sources are removed here because the child widgets are destroyed
    // only after this body. Otherwise their events could still reach handlers of the dialog part
    // already torn down.
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.cbxCD, ui.edtDataPath, ui.edtWaveFile, ui.edtDeleteMonth,
                                                            ui.rbNormal, ui.rbIPPBX, ui.rbNone})
        widget->removeEventFilter(this);
    disconnect(ui.pgctlEnvironment, nullptr, this, nullptr);
    disconnect(ui.udDeleteMonth, nullptr, this, nullptr);
    // The last tab and hint toggle are written only into an existing settings file; no new file is
    // created for them.
    if (QFileInfo::exists(SettingsFileName())) {
        IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
        ini.WriteInteger(EnvironmentSection, QStringLiteral("InitTab"), ui.pgctlEnvironment->currentIndex());
        ini.WriteBool(EnvironmentSection, QStringLiteral("TipView"), ui.chkTip->isChecked());
        ini.UpdateFile();
    }
    if (Environment == this)
        Environment = nullptr;
}

bool TEnvironment::SaveSettings()
{
    // Thin wrappers so the dialog saves through the shared routines.
    return SaveGlobalSettings();
}

bool TEnvironment::SaveDllVersion()
{
    return SaveGlobalDllVersion();
}

QWidget *TEnvironment::menuWindow() const
{
    // Prefers the menu window as owner of library windows and falls back to this dialog's parent.
    IMenuWindow *menu = Peers::MenuWindow();
    QWidget *window = menu ? menu->Window() : nullptr;
    return window ? window : parentWidget();
}

bool TEnvironment::TipChecked() const
{
    return ui.chkTip->isChecked();
}

QRadioButton *TEnvironment::typeButton(int type) const
{
    // Maps a line-type tag to its radio; any other value gives null, which callers check.
    switch (type) {
    case 0:
        return ui.rbNormal;
    case 1:
        return ui.rbIPPBX;
    case 2:
        return ui.rbNone;
    default:
        return nullptr;
    }
}

void TEnvironment::fillDriveList()
{
    // Each item shows the root, plus " [label]" when the mount has a non-blank label. The item
    // data keeps the bare root, which is what is stored.
    ui.cbxCD->clear();
    const QList<MountedDrive> mounted = CurrentDriveSource().drives();
    // DriveCount and DriveList are filled by EnumDrives, so after bbtnUpdateClick this reflects
    // the new search.
    for (int i = 0; i < DriveCount; ++i) {
        const QString root = DriveList[static_cast<std::size_t>(i)];
        QString text = root;
        const auto it =
            std::find_if(mounted.begin(), mounted.end(), [&](const MountedDrive &d) { return d.root == root; });
        if (it != mounted.end() && !it->label.trimmed().isEmpty())
            text += QStringLiteral(" [") + it->label.trimmed() + u']';
        ui.cbxCD->addItem(text, root);
    }
    // CDDrive is matched against the item data, so a changed label does not lose the selection.
    const int stored = ui.cbxCD->findData(CDDrive);
    ui.cbxCD->setCurrentIndex(stored >= 0 ? stored : (ui.cbxCD->count() > 0 ? 0 : -1));
}

bool TEnvironment::createListingWrappers()
{
    // The program holds the wrapper of its own line type; the other library is loaded here, so
    // that both device lists can be offered.
    const QString failed[2] = {QStringLiteral("アナログ/デジタル回線対応機器情報が取得できませんでした  "),
                               QStringLiteral("光回線対応機器情報が取得できませんでした  ")};
    bool allReady = true;
    for (int index = 0; index < 2; ++index) {
        // A missing wrapper is created and loaded. An existing one with an empty list is only
        // reloaded, so the wrapper the program holds is reused rather than replaced.
        if (!CommDLLs[index]) {
            CommDLLs[index] = TQVCommDLL::Create(menuWindow(), index);
            if (CommDLLs[index]) {
                CommDLLs[index]->SetExtend(AdapterExtend);
                CommDLLs[index]->LoadKinds();
            }
        } else if (CommDLLs[index]->KindList().isEmpty()) {
            CommDLLs[index]->SetExtend(AdapterExtend);
            CommDLLs[index]->LoadKinds();
        }
        // A list counts as ready only with at least one kind. fillAdapterLists and cbxAdapterClick
        // read these flags instead of the wrappers.
        listsReady[index] = CommDLLs[index] && !CommDLLs[index]->KindList().isEmpty();
        if (!listsReady[index]) {
            MessageBoxPos(this, failed[index], ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
            // Nothing may act on an empty list: that line type cannot be chosen.
            (index == 0 ? ui.pnlNormal : ui.pnlIPPBX)->setEnabled(false);
            (index == 0 ? ui.rbNormal : ui.rbIPPBX)->setEnabled(false);
            allReady = false;
        }
    }
    // False only when both lists failed. The constructor then skips filling the combos altogether.
    return allReady || listsReady[0] || listsReady[1];
}

void TEnvironment::fillAdapterLists()
{
    // Both combos are cleared first, so a list that is not ready stays empty.
    ui.cbxAdapterNormal->clear();
    ui.cbxAdapterIPPBX->clear();
    if (listsReady[0]) {
        for (const TAdapterKind &kind : CommDLLs[0]->KindList())
            ui.cbxAdapterNormal->addItem(AdapterKindName(kind), kind.Kind);
        // The two extra kinds go into the analog list only when the optical library is ready and
        // new enough. cbxAdapterClick redirects them to the optical line.
        if (listsReady[1] && static_cast<std::uint32_t>(CommDLLs[1]->GetVersion()) >= VersionWithIcomKinds) {
            ui.cbxAdapterNormal->addItem(QStringLiteral("アイコム VE-AG1"), IcomAG1);
            ui.cbxAdapterNormal->addItem(QStringLiteral("アイコム VE-IG1"), IcomIG1);
        }
        // The first item is the default. The stored kind is selected only when the program already
        // uses this line type.
        ui.cbxAdapterNormal->setCurrentIndex(0);
        if (UseType == 0)
            SelectByData(ui.cbxAdapterNormal, Adapter);
    }
    if (listsReady[1]) {
        for (const TAdapterKind &kind : CommDLLs[1]->KindList()) {
            // Kind 241 is listed only with UseBelleBox set, and kinds 256–259 only with UseOGW
            // set.
            if ((kind.Kind == 241 && !UseBelleBox) || (kind.Kind >= 256 && kind.Kind <= 259 && !UseOGW))
                continue;
            ui.cbxAdapterIPPBX->addItem(AdapterKindName(kind), kind.Kind);
        }
        // Filtering can leave the optical list empty, in which case nothing is selected.
        ui.cbxAdapterIPPBX->setCurrentIndex(ui.cbxAdapterIPPBX->count() > 0 ? 0 : -1);
        if (UseType == 1)
            SelectByData(ui.cbxAdapterIPPBX, Adapter);
    }
}

int TEnvironment::selectedKindId(int type) const
{
    // Returns 0 for type 2, any other type or an empty selection, so 0 means no kind throughout
    // the dialog.
    const QComboBox *combo = type == 0 ? ui.cbxAdapterNormal : type == 1 ? ui.cbxAdapterIPPBX : nullptr;
    if (!combo || combo->currentIndex() < 0)
        return 0;
    return combo->currentData().toInt();
}

const TAdapterKind *TEnvironment::selectedKind() const
{
    // Looks up the full kind record in the library of the current line type. For type 2 or an
    // unknown id the result is null.
    if (CurrentType == 0)
        return FindKind(CommDLLs[0].get(), selectedKindId(0));
    if (CurrentType == 1)
        return FindKind(CommDLLs[1].get(), selectedKindId(1));
    return nullptr;
}

void TEnvironment::rbAdapterTypeClick(int tag)
{
    // Repeated clicks on the current type do nothing, so cbxAdapterClick is not rerun.
    if (tag == CurrentType)
        return;
    CurrentType = tag;
    ui.pnlNormal->setVisible(tag == 0);
    ui.pnlIPPBX->setVisible(tag == 1);
    // The dial and history indicators exist only for the two line types with devices.
    ui.pnlAnalogDial->setVisible(tag == 0 || tag == 1);
    ui.pnlGetHistory->setVisible(tag == 0 || tag == 1);
    // Keeps the radio in step when the type is changed from code, as cbxAdapterClick does.
    if (QRadioButton *button = typeButton(tag); button && !button->isChecked())
        button->setChecked(true);
    // Before the first show, cbxAdapterClick is not run here; the constructor calls it once
    // itself.
    if (showing)
        cbxAdapterClick();
}

void TEnvironment::cbxAdapterClick()
{
    // Two optical devices are listed with the analog ones but need the optical details.
    const int normalKind = selectedKindId(0);
    // Trace: with type 0 and kind 226 picked, the user is told, the analog combo goes back to item
    // 0, and the optical combo selects 226 if it is listed. rbAdapterTypeClick(1) then sets
    // CurrentType to 1 and, with showing forced on, runs this method again, which skips this
    // branch and fills the indicators for the optical kind.
    if (CurrentType == 0 && listsReady[1] &&
        static_cast<std::uint32_t>(CommDLLs[1]->GetVersion()) >= VersionWithIcomKinds &&
        (normalKind == IcomAG1 || normalKind == IcomIG1)) {
        MessageBoxPos(this,
                      normalKind == IcomAG1 ? QStringLiteral("「アイコム VE-AG1」はアナログ回線対応機器ですが  \r\n"
                                                             "詳細設定が必要なため光回線対応機器として扱います  ")
                                            : QStringLiteral("「アイコム VE-IG1」はデジタル回線対応機器ですが  \r\n"
                                                             "詳細設定が必要なため光回線対応機器として扱います  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        ui.cbxAdapterNormal->setCurrentIndex(0);
        if (const int index = ui.cbxAdapterIPPBX->findData(normalKind); index >= 0)
            ui.cbxAdapterIPPBX->setCurrentIndex(index);
        // showing is restored afterwards so the constructor-time call does not count as the first
        // show.
        const bool wasShowing = showing;
        showing = true; // the switch shows the optical kind's features
        rbAdapterTypeClick(1);
        showing = wasShowing;
        return;
    }

    const TAdapterKind *kind = selectedKind();
    // A circle marks a kind with dial ports or history capacity; a cross marks no capacity or no
    // kind selected.
    ui.lblAnalogDial->setText(kind && kind->DialPorts != 0 ? QStringLiteral("○") : QStringLiteral("×"));
    ui.lblGetHistory->setText(kind && kind->HistoryCapacity != 0 ? QStringLiteral("○") : QStringLiteral("×"));
    // Port adjustment applies only to the analog type with a known kind.
    if (CurrentType != 0 || !kind)
        return;
    const int port = ui.cbxPort->currentIndex();
    switch (kind->PortType) {
    case PortTypeUsb:
        ui.cbxPort->setCurrentIndex(UsbIndex);
        break;
    case PortTypeTapi:
        ui.cbxPort->setCurrentIndex(TapiIndex);
        break;
    case PortTypeCom:
        // Example: the line started on COM3 (index 2) and a USB kind moved the combo to 9. Picking
        // a COM kind again returns to index 2. Had the line started on USB or TAPI, it falls back
        // to COM1 (index 0).
        if (port == UsbIndex || port == TapiIndex)
            ui.cbxPort->setCurrentIndex(
                InitialPortIndex == UsbIndex || InitialPortIndex == TapiIndex ? 0 : InitialPortIndex);
        break;
    default:
        break;
    }
}

void TEnvironment::btnDetailClick()
{
    // Held in an optional so the wait cursor can end before the modal detail dialog runs.
    std::optional<HourglassCursor> hourglass(std::in_place);
    TSetIPPBXDetail detail(this);
    CenterForm(&detail, this);
    // The optical kind the details are made for. btnSetClick refuses to save when the selected
    // kind later differs from it.
    const int kind = selectedKindId(1);
    detail.ShowKindPage(ui.cbxAdapterIPPBX->currentText(), kind);
    detail.setHintsVisible(ui.chkTip->isChecked());
    hourglass.reset();
    if (detail.exec() == QDialog::Accepted) {
        // A change stays a change until the line is reopened, even when a later save repeats it.
        DetailChanged = DetailChanged || detail.DetailChanged();
        // Recorded only on acceptance, so cancelling the detail dialog leaves the earlier state in
        // force.
        DetailDone = true;
        DetailKind = kind;
    }
}

void TEnvironment::bbtnUpdateClick()
{
    const Qt::KeyboardModifiers chord = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Network drives are searched too when SearchDriveExtend is set or when Shift, Ctrl and Alt
    // are all held at the click.
    const bool extended = SearchDriveExtend || (QGuiApplication::queryKeyboardModifiers() & chord) == chord;
    EnumDrives(extended ? DRIVE_KIND_CDROM | DRIVE_KIND_NETWORK : DRIVE_KIND_CDROM);
    // The message only informs; the combo is still rebuilt and may end up empty.
    if (DriveCount == 0)
        MessageBoxPos(this,
                      QStringLiteral("使用可能なCD-ROMドライブが検出できませんでした  \r\n"
                                     "CD-ROMを使用した検索を利用できません  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    fillDriveList();
}

void TEnvironment::bbtnBrowseDataPathClick()
{
    const QString typed = ui.edtDataPath->text().trimmed();
    // The browser starts in the typed folder if it exists; otherwise, including for empty text, it
    // starts in SettingsFolder.
    QString path = QFileInfo(typed).isDir() ? typed : SettingsFolder;
    if (SelectFolder(path, this, QStringLiteral("データの保存先を指定してください"), false, true)) {
        ui.edtDataPath->setText(path);
        CaretToEnd(ui.edtDataPath);
    }
}

void TEnvironment::cbxMapSoftChange()
{
    // Refilling the combo resets its index, so the old one is saved first. It is kept when still
    // in range, otherwise the last entry is taken; for example, index 1 becomes 0 when map 10 is
    // chosen.
    const int previous = ui.cbxMapSearchKind->currentIndex();
    ui.cbxMapSearchKind->clear();
    ui.cbxMapSearchKind->addItems(MapSearchKindNames(ui.cbxMapSoft->currentIndex()));
    ui.cbxMapSearchKind->setCurrentIndex(
        previous >= 0 && previous < ui.cbxMapSearchKind->count() ? previous : ui.cbxMapSearchKind->count() - 1);
}

void TEnvironment::chkRingSoundClick()
{
    // The wave file controls follow the ring-sound check, so they stay disabled while it is off.
    const bool on = ui.chkRingSound->isChecked();
    ui.edtWaveFile->setEnabled(on);
    ui.bbtnBrowseWaveFile->setEnabled(on);
    ui.bbtnPlay->setEnabled(on);
}

void TEnvironment::bbtnBrowseWaveFileClick()
{
    const QFileInfo typed(ui.edtWaveFile->text().trimmed());
    // Empty text is ruled out first because an empty path would resolve to the current directory.
    const bool folderExists = !typed.filePath().isEmpty() && typed.absoluteDir().exists();
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QStringLiteral("Waveファイル (*.wav)|*.wav|すべてのファイル (*.*)|*.*");
    // Without an existing folder the dialog opens in ProgramFolder.
    request.initialFolder = folderExists ? typed.absolutePath() : ProgramFolder;
    // An existing file is preselected; a missing one only decides the folder.
    if (typed.isFile())
        request.fileName = typed.absoluteFilePath();
    request.options = OFN_FILEMUSTEXIST;
    request.owner = this;
    // Just below and right of the settings dialog's corner, inside the work area.
    const QPoint corner = frameGeometry().topLeft() + QPoint(15, 15);
    // With no screen the work rectangle is invalid and the placement uses the corner as it is.
    const QRect work = screen() ? screen()->availableGeometry() : QRect();
    request.place = [corner, work](QSize size) {
        if (!work.isValid())
            return corner;
        // Example: with a work area 1920 wide and a dialog 800 wide, a corner at x 1500 is moved
        // to 1920 − 800 = 1120. std::max keeps the upper bound at least the left edge when the
        // dialog is wider than the screen, so the clamp range stays valid.
        return QPoint(std::clamp(corner.x(), work.left(), std::max(work.left(), work.right() + 1 - size.width())),
                      std::clamp(corner.y(), work.top(), std::max(work.top(), work.bottom() + 1 - size.height())));
    };
    const FileDialogAnswer answer = ShowFileDialog(request);
    if (answer.accepted)
        ui.edtWaveFile->setText(answer.fileName);
    // The caret goes to the end even when the dialog was cancelled.
    CaretToEnd(ui.edtWaveFile);
}

void TEnvironment::bbtnPlayClick()
{
    const QString name = ui.edtWaveFile->text().trimmed();
    // Only an existing file is handed to the menu window. A directory or a missing path gets the
    // "not a file" message instead.
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        if (!PlayWithMenuWindow(name))
            MessageBoxPos(this, QStringLiteral("このファイルは再生できません  "), ProductTitle(),
                          MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    } else {
        MessageBoxPos(this, QStringLiteral("ファイルではありません  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                      MBP_CENTER_OWNER);
    }
    CaretToEnd(ui.edtWaveFile);
}

void TEnvironment::chkAutoSaveClick()
{
    // Save confirmation only makes sense with auto-save on, so it is disabled otherwise.
    ui.chkSaveConfirm->setEnabled(ui.chkAutoSave->isChecked());
}

void TEnvironment::chkTipClick()
{
    // The hints object decides visibility for every registered widget at once.
    hints.setVisible(ui.chkTip->isChecked());
}

void TEnvironment::deleteMonthChanged(int position)
{
    // An up-down change becomes the new fallback value, and the edit is selected so the next
    // keystroke replaces it.
    DeleteMonthBackup = position;
    ui.edtDeleteMonth->setText(QString::number(position));
    ui.edtDeleteMonth->selectAll();
}

void TEnvironment::deleteMonthLeave()
{
    // Non-digit or empty text reverts to the last good value. Digits go to the up-down, and if its
    // position does not end up equal to the typed value, for example "9" against the 1–6 range,
    // the text also reverts.
    const QString typed = ui.edtDeleteMonth->text().trimmed();
    if (!AllDigits(typed)) {
        ui.edtDeleteMonth->setText(QString::number(DeleteMonthBackup));
        return;
    }
    const int value = typed.toInt();
    ui.udDeleteMonth->SetPosition(value);
    if (ui.udDeleteMonth->Position() != value)
        ui.edtDeleteMonth->setText(QString::number(DeleteMonthBackup));
}

void TEnvironment::memoEdited(QLineEdit *edit)
{
    // Runs on every user edit. Text over the byte limit is cut at once and the caret is placed
    // after the cut text.
    const QString cut = CutMemoName(edit->text());
    if (cut != edit->text()) {
        edit->setText(cut);
        edit->setCursorPosition(static_cast<int>(cut.size()));
    }
}

void TEnvironment::focusPageControl(int page)
{
    // One first field per tab, indexed like the tab widget. Pages outside 0–4 get no focus.
    QWidget *first[] = {ui.cbxCD, ui.chkViewNewData, ui.chkAutoSave, ui.edtDeleteMonth, ui.edtCsmMeiboMemo1};
    if (page >= 0 && page < 5)
        first[page]->setFocus();
}

void TEnvironment::showEvent(QShowEvent *event)
{
    // Only the first show selects the stored tab; later shows keep whatever tab is current.
    if (!showing) {
        showing = true;
        ui.pgctlEnvironment->setCurrentIndex(InitTab);
        focusPageControl(InitTab);
    }
    QDialog::showEvent(event);
}

bool TEnvironment::eventFilter(QObject *watched, QEvent *event)
{
    // Focus-in stores the position as the fallback before typing, and focus-out validates the
    // typed text. This runs for every event type before the key handling below.
    if (watched == ui.edtDeleteMonth) {
        if (event->type() == QEvent::FocusIn)
            DeleteMonthBackup = ui.udDeleteMonth->Position();
        else if (event->type() == QEvent::FocusOut)
            deleteMonthLeave();
    }
    // Anything that is not a key press goes to the default handling untouched.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == ui.edtDeleteMonth) {
        TUpDown *ud = ui.udDeleteMonth;
        switch (key->key()) {
        case Qt::Key_PageUp:
            // With the range 1–6, a step of ten always reaches the end, so Page Up gives 6 and
            // Page Down gives 1.
            ud->SetPosition(std::min(ud->Position() + 10, 6));
            return true;
        case Qt::Key_PageDown:
            ud->SetPosition(std::max(ud->Position() - 10, 1));
            return true;
        case Qt::Key_Up:
            // Arrow keys step the up-down by one instead of moving the caret. Each handled key is
            // consumed.
            ud->Step(1);
            return true;
        case Qt::Key_Down:
            ud->Step(-1);
            return true;
        default:
            break;
        }
        if (enter) {
            const int before = ud->Position();
            deleteMonthLeave();
            // Moves on only when the typed value left the position as it was.
            return ud->Position() != before;
        }
    }
    // Only Enter is redirected below; other keys on these widgets behave normally.
    if (!enter)
        return QDialog::eventFilter(watched, event);
    // Enter moves focus forward: a type radio goes to its adapter combo, the drive combo goes to
    // the current type's radio, and the data-path and wave-file edits go to their browse button
    // when empty or to the next field otherwise. A radio while type 2 is current falls through to
    // default handling.
    if (watched == ui.rbNormal || watched == ui.rbIPPBX || watched == ui.rbNone) {
        if (CurrentType == 0) {
            ui.cbxAdapterNormal->setFocus();
            return true;
        }
        if (CurrentType == 1) {
            ui.cbxAdapterIPPBX->setFocus();
            return true;
        }
    } else if (watched == ui.cbxCD) {
        if (QRadioButton *button = typeButton(CurrentType)) {
            button->setFocus();
            return true;
        }
    } else if (watched == ui.edtDataPath) {
        (ui.edtDataPath->text().trimmed().isEmpty() ? static_cast<QWidget *>(ui.bbtnBrowseDataPath) : ui.cbxMapSoft)
            ->setFocus();
        return true;
    } else if (watched == ui.edtWaveFile) {
        (ui.edtWaveFile->text().trimmed().isEmpty() ? static_cast<QWidget *>(ui.bbtnBrowseWaveFile)
                                                    : ui.chkNotMoveFocus)
            ->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Switches to the given tab (none for −1), shows the message and focuses the offending widget. It
// always returns false so validators can return its result directly.
bool TEnvironment::stop(int page, QWidget *focus, const QString &message, unsigned icon)
{
    if (page >= 0)
        ui.pgctlEnvironment->setCurrentIndex(page);
    MessageBoxPos(this, message, ProductTitle(), MB_OK | icon, MBP_CENTER_OWNER);
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        CaretToEnd(edit);
    else if (focus)
        focus->setFocus();
    return false;
}

bool TEnvironment::checkPort(bool &restartLine)
{
    const TAdapterKind *kind = selectedKind();
    // Without a known kind there is nothing to check, so the port passes.
    if (!kind)
        return true;
    const int port = ui.cbxPort->currentIndex();
    // A USB or TAPI device needs its own port entry.
    const auto require = [&](int index, const QString &portText) {
        if (port == index)
            return true;
        ui.cbxPort->setCurrentIndex(index);
        return stop(0, ui.cbxPort,
                    QStringLiteral("指定した対応機器を使用する場合は  \r\n") + portText +
                        QStringLiteral("を指定してください  "));
    };
    if (kind->PortType == PortTypeUsb)
        return require(UsbIndex, QStringLiteral("USBポート"));
    if (kind->PortType == PortTypeTapi)
        return require(TapiIndex, TapiPort);
    // Port types other than COM, USB and TAPI are accepted with any selection.
    if (kind->PortType != PortTypeCom)
        return true;
    // A COM device with the USB or TAPI entry selected is sent back to the initial port and must
    // be confirmed again.
    if (port < 0 || port >= ComPortCount) {
        ui.cbxPort->setCurrentIndex(InitialPortIndex);
        return stop(0, ui.cbxPort,
                    QStringLiteral("指定した対応機器を使用する場合は  \r\nCOMポートを指定してください  "));
    }
    // The port of the open line is in use by it; only another port is tried.
    if (SetupNeeded || port != InitialPortIndex) {
        // A failed test still waits for the settle time before returning, so the next attempt does
        // not hit a port still being released.
        if (!TestOpenSerialPort(ui.cbxPort->currentText())) {
            stop(0, ui.cbxPort,
                 QStringLiteral("指定したCOMポートは使用できません  \r\n別のCOMポートを指定してください  "));
            WaitForPort();
            return false;
        }
        WaitForPort();
    }
    // A different COM port outside setup needs the line reopened; an earlier reason to restart is
    // kept either way.
    if (!restartLine && !SetupNeeded && port != InitialPortIndex)
        restartLine = true;
    return true;
}

bool TEnvironment::checkDataFolder(bool &restartLine, bool &dataFolderChanged)
{
    const QString typed = ui.edtDataPath->text().trimmed();
    // The checks run in order: non-empty, storable in the settings file, absolute, on a known
    // mount, on a fixed or removable drive. Each failure returns to the data-path field.
    if (typed.isEmpty())
        return stop(0, ui.edtDataPath, QStringLiteral("フォルダーを指定してください  "));
    // The settings file holds the folder in the code page: one written as "?" would be another.
    if (const QString message = UnstorableTextMessage(QStringLiteral("データ保存フォルダー"), typed);
        !message.isEmpty())
        return stop(0, ui.edtDataPath, message);
    // An absolute path takes the place of a drive letter.
    if (!typed.startsWith(u'/'))
        return stop(0, ui.edtDataPath, QStringLiteral("指定したフォルダーは無効です  "));
    // A path under no known mount is rejected rather than guessed.
    const auto mount = MountOf(typed);
    if (!mount)
        return stop(0, ui.edtDataPath, QStringLiteral("指定したフォルダーは無効です  "));
    // Network and CD mounts are refused; any other mount kind is accepted.
    if (mount->kind == DriveKind::Network || mount->kind == DriveKind::CdRom)
        return stop(0, ui.edtDataPath,
                    QStringLiteral("ハードディスクドライブか  \r\nリムーバブルドライブを指定してください  "));
    // The stored form always ends in a separator and is written back, so the user sees exactly
    // what will be saved.
    const QString folder = WithTrailingSeparator(typed);
    ui.edtDataPath->setText(folder);
    // A missing folder is created only after a Yes. No leaves the dialog open with the caret in
    // the field.
    if (!QFileInfo(folder).isDir()) {
        if (MessageBoxPos(this, QStringLiteral("指定したフォルダーが見つかりません  \r\n作成してもよろしいですか？  "),
                          ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES) {
            CaretToEnd(ui.edtDataPath);
            return false;
        }
        if (!CreateFolderPath(folder))
            return stop(0, ui.edtDataPath, QStringLiteral("フォルダーが作成できませんでした  "), MB_ICONERROR);
    }
    // Paths on Linux are case-sensitive: a folder differing in case is another folder.
    if (!SetupNeeded && QDir::cleanPath(folder) != QDir::cleanPath(DataPath)) {
        // A changed folder both reopens the line and makes restart reopen the database in the new
        // place.
        restartLine = true;
        dataFolderChanged = true;
    }
    return true;
}

void TEnvironment::writeBack()
{
    // The drive root comes from the item data, not the shown text, and is empty when no drive is
    // listed.
    CDDrive = ui.cbxCD->currentIndex() >= 0 ? ui.cbxCD->currentData().toString() : QString();
    UseType = CurrentType;
    // Type 2 stores adapter 0, the same "no kind" value that selectedKindId uses.
    Adapter = (CurrentType == 0 || CurrentType == 1) ? selectedKindId(CurrentType) : 0;
    Port = ui.cbxPort->currentText();
    // The data path gets the same trailing separator that checkDataFolder already showed.
    SetDataPath(WithTrailingSeparator(ui.edtDataPath->text().trimmed()));
    MapSoft = ui.cbxMapSoft->currentIndex();
    MapSearchKind = ui.cbxMapSearchKind->currentIndex();
    ViewNewData = ui.chkViewNewData->isChecked();
    PopupRecvHisList = ui.chkPopupRecvHisList->isChecked();
    RingSound = ui.chkRingSound->isChecked();
    NotMoveFocus = ui.chkNotMoveFocus->isChecked();
    ViewSplash = ui.chkViewSplash->isChecked();
    WindowsEnd = ui.chkWindowsEnd->isChecked();
    AutoSave = ui.chkAutoSave->isChecked();
    SaveConfirm = ui.chkSaveConfirm->isChecked();
    VisibleMenu = ui.chkVisibleMenu->isChecked();
    WaveFile = ui.edtWaveFile->text().trimmed();
    DeleteMonth = ui.udDeleteMonth->Position();
    CsmMemoName[1] = ui.edtCsmMeiboMemo1->text();
    CsmMemoName[2] = ui.edtCsmMeiboMemo2->text();
    RsvMemoName[1] = ui.edtRsvHisMemo1->text();
    RsvMemoName[2] = ui.edtRsvHisMemo2->text();
    // A failed save is only reported; btnSetClick still goes on and closes the dialog.
    if (!SaveSettings())
        MessageBoxPos(this, QStringLiteral("設定ファイルに書き込めませんでした  \r\n") + SettingsFileName(),
                      ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
}

bool TEnvironment::restart(bool dataFolderChanged)
{
    // The current-wrapper pointer is cleared before the wrappers it may point into are freed.
    CommDLL = nullptr;
    CommDLLs[0].reset();
    CommDLLs[1].reset();
    listsReady[0] = listsReady[1] = false;
    bool ok = true;
    // Before the database is closed and rebuilt for the new folder, the menu window copies the
    // history masters.
    if (dataFolderChanged) {
        if (IMenuWindow *menu = Peers::MenuWindow())
            menu->CopyHistoryMasters();
        if (DMQVDiner) {
            DMQVDiner->CloseDatabase();
            DMQVDiner->FreeComponents();
            // A database that does not open in the new folder leaves the data module closed.
            ok = DMQVDiner->CreateComponents() && DMQVDiner->OpenDatabase();
        }
    }
    // Only line types 0 and 1 get a wrapper; with type 2 the result depends only on the database
    // step.
    if (UseType == 0 || UseType == 1) {
        CommDLLs[UseType] = TQVCommDLL::Create(menuWindow(), UseType);
        CommDLL = CommDLLs[UseType].get();
        if (!CommDLL) {
            ok = false; // the library has shown its own load box
        } else {
            // The library version is saved as the decimal form of its unsigned value.
            DllVersion = QString::number(static_cast<std::uint32_t>(CommDLL->GetVersion()));
            SaveDllVersion();
            CommDLL->SetExtend(AdapterExtend);
            CommDLL->LoadKinds();
            // The wrapper is configured with kind and port before OpenLine, then the resulting
            // line state decides success.
            CommDLL->SelectKind(Adapter);
            CommDLL->SetKind(Adapter);
            // "COM7" gives port 7, while "USB" and the TAPI entry give 0. Only one digit is read,
            // which covers COM1–COM9.
            const bool com = Port.startsWith(QStringLiteral("COM")) && Port.size() > 3 && Port[3].isDigit();
            CommDLL->SetPort(com ? Port[3].digitValue() : 0);
            CommDLL->OpenLine();
            // A port in use and a missing USB driver get their own warnings. Any other state
            // except LineOpen is an error.
            const std::int32_t state = CommDLL->LineState();
            if (state == LinePortInUse) {
                MessageBoxPos(this, QStringLiteral("通信ポートがオープンできません  "), ProductTitle(),
                              MB_OK | MB_ICONWARNING, MBP_CENTER_OWNER);
                ok = false;
            } else if (state == LineUsbDriverMissing) {
                MessageBoxPos(this,
                              QStringLiteral("「") + AdapterKindName(CommDLL->CurrentKind()) +
                                  QStringLiteral("」用のUSBドライバーが  \r\n正しくセットアップされていないようです  "
                                                 "\r\n\r\nドライバーをセットアップしてください  "),
                              ProductTitle(), MB_OK | MB_ICONWARNING, MBP_CENTER_OWNER);
                ok = false;
            } else if (state != LineOpen) {
                MessageBoxPos(this, QStringLiteral("通信ポートがオープンできません  "), ProductTitle(),
                              MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
                ok = false;
            }
        }
    }
    if (ok) {
        MessageBoxPos(this, QStringLiteral("再設定が完了しました  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                      MBP_CENTER_OWNER);
    } else {
        // On failure the user is told to restart the application. btnSetClick ignores the return
        // value and still closes the dialog as accepted.
        ShowMessageBox(MessageBoxRequest(ProductTitle(),
                                         QStringLiteral("再設定できませんでした  \r\n\r\nこのまま使用できません  \r\n"
                                                        "アプリケーションを再起動してください  "),
                                         MB_OK | MB_ICONERROR, this));
    }
    return ok;
}

void TEnvironment::replaceWrapperForSetup()
{
    CommDLL = nullptr;
    CommDLLs[0].reset();
    CommDLLs[1].reset();
    listsReady[0] = listsReady[1] = false;
    // Only reached when the type changed during setup. Unlike restart, it neither sets the kind
    // and port nor opens the line.
    if (UseType != 0 && UseType != 1)
        return;
    CommDLLs[UseType] = TQVCommDLL::Create(menuWindow(), UseType);
    CommDLL = CommDLLs[UseType].get();
    if (!CommDLL)
        return; // the library has shown its own load box; the start-up finds no wrapper
    DllVersion = QString::number(static_cast<std::uint32_t>(CommDLL->GetVersion()));
    SaveDllVersion();
    CommDLL->SetExtend(AdapterExtend);
    CommDLL->LoadKinds();
    CommDLL->SelectKind(Adapter);
}

void TEnvironment::btnSetClick()
{
    HourglassCursor hourglass;
    // Outside setup the line is reopened when the type, the kind (compared with InitialKind), the
    // port, the optical details or the data folder changed. During setup nothing is restarted.
    const bool typeChanged = CurrentType != UseType;
    bool restartLine = !SetupNeeded && typeChanged;
    // Example: the same type with kind 5 where InitialKind was 3 sets restartLine. Type 2 has no
    // kind to compare.
    if (!restartLine && !SetupNeeded && CurrentType != 2)
        restartLine = selectedKindId(CurrentType) != InitialKind;

    if (CurrentType == 1) {
        // An optical choice needs accepted detail settings, and they must belong to the kind now
        // selected. Details made for one kind do not carry over after switching to another.
        if (!DetailDone)
            return void(stop(0, ui.btnDetail,
                             QStringLiteral("光回線対応機器を使用する場合の  \r\n詳細設定がおこなわれていません  \r\n"
                                            "「詳細設定」ボタンをクリックして設定をおこなってください  ")));
        if (selectedKindId(1) != DetailKind)
            return void(
                stop(0, ui.btnDetail,
                     QStringLiteral("指定した光回線対応機器を使用する場合の  \r\n詳細設定がおこなわれていません  "
                                    "\r\n「詳細設定」ボタンをクリックして設定をおこなってください  ")));
        // DetailChanged stays set for the whole dialog, so an accepted detail change forces the
        // restart.
        if (!restartLine && !SetupNeeded)
            restartLine = DetailChanged;
    }
    // Port checks apply only to the analog type. checkPort may also set restartLine.
    if (CurrentType == 0 && !checkPort(restartLine))
        return;
    bool dataFolderChanged = false;
    // The folder check may rewrite the edit text and create the folder before any later check
    // fails.
    if (!checkDataFolder(restartLine, dataFolderChanged))
        return;
    // The wave path must be storable even when ring sound is off.
    const QString wave = ui.edtWaveFile->text().trimmed();
    if (const QString message = UnstorableTextMessage(QStringLiteral("Waveファイル"), wave); !message.isEmpty())
        return void(stop(1, ui.edtWaveFile, message));
    // A missing file is rejected only with ring sound on and a non-empty path; an empty path is
    // accepted.
    if (ui.chkRingSound->isChecked() && !wave.isEmpty() && !QFileInfo(wave).isFile())
        return void(stop(1, ui.edtWaveFile, QStringLiteral("指定したWaveファイルが見つかりません  ")));
    // All four memo names must be non-blank and storable. The first failing one is focused on tab
    // 4.
    for (QLineEdit *edit : {ui.edtCsmMeiboMemo1, ui.edtCsmMeiboMemo2, ui.edtRsvHisMemo1, ui.edtRsvHisMemo2}) {
        if (edit->text().trimmed().isEmpty())
            return void(stop(4, edit, QStringLiteral("メモ項目名称が未入力です  ")));
        if (const QString message = UnstorableTextMessage(QStringLiteral("メモ項目名称"), edit->text());
            !message.isEmpty())
            return void(stop(4, edit, message));
    }

    // The line is closed before anything is written, and the port gets its settle time before
    // reopening.
    if (restartLine) {
        MessageBoxPos(this,
                      CurrentType == 2 ? QStringLiteral("変更内容を有効にするため再設定をおこないます  ")
                                       : QStringLiteral("変更内容を有効にするため再設定をおこないます  \r\n"
                                                        "処理が終了するまでの間、以下の状態になります  \r\n\r\n"
                                                        "　◇着信情報は取得できません  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        if (UseType != 2 && CommDLL) {
            CommDLL->CloseLine();
            WaitForPort();
        }
        // If sub windows refuse to close, the closed line is reopened and nothing is saved; the
        // dialog stays open.
        if (dataFolderChanged && !CloseMenuSubWindows()) {
            if (UseType != 2 && CommDLL)
                CommDLL->OpenLine();
            return;
        }
    }

    // Copies taken before writeBack let the memo-name event fire only on a real change.
    const MemoNamePair oldCsmMemoName = CsmMemoName;
    const MemoNamePair oldRsvMemoName = RsvMemoName;
    writeBack();
    // A type change without a restart happens only during setup, since outside setup it always
    // sets restartLine.
    if (restartLine)
        restart(dataFolderChanged);
    else if (typeChanged)
        replaceWrapperForSetup();
    ProgramEvents &events = ProgramEvents::instance();
    // Settings-changed is emitted on every successful save, even when nothing differs.
    emit events.settingsChanged();
    if (CsmMemoName[1] != oldCsmMemoName[1] || CsmMemoName[2] != oldCsmMemoName[2] ||
        RsvMemoName[1] != oldRsvMemoName[1] || RsvMemoName[2] != oldRsvMemoName[2])
        emit events.memoNamesChanged();
    // An accepted result skips the setup confirmation in done.
    done(QDialog::Accepted);
}

bool TEnvironment::confirmClose()
{
    // The default button is No, so pressing Enter keeps the dialog open.
    return MessageBoxPos(this,
                         QStringLiteral("環境設定をキャンセルした場合  \r\n飲食店向けテブロ が起動できません  \r\n\r\n"
                                        "終了してもよろしいですか？  "),
                         ProductTitle(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, MBP_CENTER_OWNER) == IDYES;
}

void TEnvironment::done(int result)
{
    // During setup, any close other than a save must be confirmed; a refusal leaves the dialog
    // open.
    if (SetupNeeded && result != QDialog::Accepted && !confirmClose())
        return;
    QDialog::done(result);
    // Extra wrappers are freed only after the dialog has really closed.
    freeListingWrappers();
}

void TEnvironment::freeListingWrappers()
{
    // Only the wrapper of the program's line type stays.
    for (int index = 0; index < 2; ++index) {
        // The wrapper of UseType stays, so with type 2 both are freed. CommDLL is cleared first if
        // it pointed at a freed one.
        if (index != UseType && CommDLLs[index]) {
            if (CommDLL == CommDLLs[index].get())
                CommDLL = nullptr;
            CommDLLs[index].reset();
        }
    }
}

// Several group and panel widgets share one hint text through the list form of add.
void TEnvironment::setHints()
{
    hints.add(ui.chkTip, QStringLiteral("マウス位置の設定項目についての説明を表示します"));
    hints.add(ui.gbxCD, QStringLiteral("検索するCD-ROMドライブを選択します"));
    hints.add(ui.bbtnUpdate, QStringLiteral("CD-ROMドライブリストを更新します"));
    hints.add({ui.gbxAdapter, ui.pnlAdapterType, ui.pnlNormal, ui.pnlIPPBX}, QStringLiteral("対応機器を選択します"));
    hints.add(ui.rbNormal, QStringLiteral("アナログ回線もしくはデジタル回線（INS64）に対応した機器を使用します"));
    hints.add(ui.rbIPPBX, QStringLiteral("光回線に対応した機器を使用します"));
    hints.add(ui.rbNone, QStringLiteral("電話番号の着信機能を使用しません\r\n"
                                        "対応機器を使わずに飲食店向けテブロを利用する場合に選択します"));
    hints.add(ui.cbxAdapterNormal, QStringLiteral("使用するナンバーディスプレイアダプター\r\n"
                                                  "もしくはターミナルアダプターを選択します"));
    hints.add(ui.cbxAdapterIPPBX, QStringLiteral("使用する光回線対応機器を選択します"));
    hints.add(ui.btnDetail, QStringLiteral("詳細設定画面を表示します"));
    hints.add(ui.cbxPort, QStringLiteral("対応機器を接続しているポートを選択します"));
    hints.add({ui.pnlAnalogDial, ui.lblAnalogDialCaption, ui.lblAnalogDial},
              QStringLiteral("発信機能を持つ対応機器を表します"));
    hints.add({ui.pnlGetHistory, ui.lblGetHistoryCaption, ui.lblGetHistory},
              QStringLiteral("着信履歴を取り込める対応機器を表します"));
    hints.add(ui.gbxDataPath, QStringLiteral("データを保存するフォルダーを指定します"));
    hints.add(ui.bbtnBrowseDataPath, QStringLiteral("データを保存するフォルダーを選択します"));
    hints.add(ui.gbxMap, QStringLiteral("使用する地図ソフト・サービスと検索方法を選択します"));
    hints.add(ui.cbxMapSoft, QStringLiteral("使用する地図ソフト・サービスを選択します"));
    hints.add(ui.cbxMapSearchKind, QStringLiteral("使用する地図ソフト・サービスの検索方法を選択します"));
    hints.add(ui.gbxReceive, QStringLiteral("着信した時の動作を設定します"));
    hints.add(ui.chkViewNewData, QStringLiteral("お客様名簿詳細画面を表示中に新しい着信があった場合\r\n"
                                                "表示されている内容を破棄して、新しく着信した情報を表示します"));
    hints.add(ui.chkPopupRecvHisList, QStringLiteral("着信した時に着信履歴一覧画面を表示します"));
    hints.add(ui.chkRingSound, QStringLiteral("着信した時に指定したWaveファイルを再生します"));
    hints.add(ui.edtWaveFile, QStringLiteral("着信した時に再生するWaveファイルを指定します"));
    hints.add(ui.bbtnBrowseWaveFile, QStringLiteral("着信した時に再生するWaveファイルを選択します"));
    hints.add(ui.bbtnPlay, QStringLiteral("指定したWaveファイルを再生します"));
    hints.add(ui.chkNotMoveFocus, QStringLiteral("着信してもアプリケーションにフォーカスを移動しません"));
    hints.add(ui.gbxStartup, QStringLiteral("アプリケーションを起動した時の動作を設定します"));
    hints.add(ui.chkViewSplash, QStringLiteral("アプリケーションを起動した時にスプラッシュ画面を表示します"));
    hints.add(ui.gbxViewMsg, QStringLiteral("メッセージダイアログを表示する処理に関する設定をします"));
    hints.add(ui.chkWindowsEnd, QStringLiteral("飲食店向けテブロの起動中にWindowsが終了しようとした場合\r\n"
                                               "そのまま終了してしまうかを確認するダイアログを表示します"));
    hints.add(ui.chkAutoSave, QStringLiteral("お客様名簿詳細画面を表示中に別のデータを照会したり\r\n"
                                             "詳細画面を閉じる時に、内容が変更されていれば自動的に保存します"));
    hints.add(ui.chkSaveConfirm, QStringLiteral("自動保存する前に確認メッセージを表示します"));
    hints.add(ui.gbxAutoDel, QStringLiteral("一定期間経過した着信履歴データを自動的に削除します\r\n"
                                            "この機能はアプリケーションを起動した時のみ動作します"));
    hints.add({ui.edtDeleteMonth, ui.udDeleteMonth},
              QStringLiteral("何ヶ月以上前のデータを削除対象にするか指定します"));
    hints.add(ui.gbxMemo, QStringLiteral("お客様名簿と予約履歴にあるメモ項目の項目名称を設定します"));
    hints.add({ui.edtCsmMeiboMemo1, ui.edtCsmMeiboMemo2}, QStringLiteral("お客様名簿のメモ項目名称を指定します"));
    hints.add({ui.edtRsvHisMemo1, ui.edtRsvHisMemo2}, QStringLiteral("予約履歴のメモ項目名称を指定します"));
    hints.add(ui.gbxVisibleMenu, QStringLiteral("メニューの表示に関する設定をします"));
    hints.add(ui.chkVisibleMenu, QStringLiteral("各種操作が可能なメニューをデスクトップに表示します"));
}
