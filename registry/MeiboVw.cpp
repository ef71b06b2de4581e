/*
 * Runs the customer card window: it shows a stored customer or a blank new card, possibly seeded
 * from an incoming call, and writes the customer together with any reservation being entered.
 * SetRecvInfo and LookupRecvNumber choose between InquiryMeibo and NewMeibo. LoadMeibo reads a
 * row, MeiboToControls fills the controls, and KeepMeiboData keeps a copy in MeiboData.
 * IsMeiboModified compares ReadInput against that copy. ConfirmSave runs on closing and before a
 * new call replaces the card. The add, update and delete buttons write first and then close with
 * SkipConfirm set, so the close does not ask again. The global MeiboView points at the open card
 * between the constructor and FormClose or the destructor.
 */
#include "registry/MeiboVw.h"
#include "registry/MeiboVwRsvHisUi.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/controls/Composition.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/TntNMDEdit.h"
#include "common/database/DBInfo.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/WindowSettings.h"
#include "dictionary/Dlhyp.h"
#include "maps/MapDispatch.h"
#include "platform/IniFile.h"
#include "telephony/QVComm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

// It is set in the constructor and reset in FormClose and the destructor only while it still
// points at that card, so a newer card's pointer is never cleared by an older one.
TMeiboView *MeiboView = nullptr;

namespace {

// This is the settings section for the window bounds. The ViewNewData flag is written to the
// OPERATION section instead.
const QString SectionMeiboView = QStringLiteral("MEIBO VIEW");
const QString CaptionBase = QStringLiteral("お客様名簿 詳細");

// The text shown for a call's number: the reason for a number the line did not deliver.
QString RecvTelText(const QString &tel)
{
    // The match is on the whole string, so only a number that is exactly one of these letters gets
    // a reason. Any other value, including an empty one, goes to FormatTelNo.
    static const QList<QPair<QString, QString>> reasons = {
        {QStringLiteral("P"), QStringLiteral("匿名着信")},     {QStringLiteral("O"), QStringLiteral("表示圏外")},
        {QStringLiteral("C"), QStringLiteral("公衆電話")},     {QStringLiteral("S"), QStringLiteral("契約条件")},
        {QStringLiteral("$"), QStringLiteral("特殊電話番号")},
    };
    for (const auto &[letter, text] : reasons)
        if (tel == letter)
            return text;
    return FormatTelNo(tel);
}

// The first line of the save prompt.
QString PromptFirstLine(bool newCard, bool customerChanged, bool reservationChanged, bool editedReservation)
{
    // The new-card case is decided first. When only the reservation changed on a new card, the
    // extra line warns that the customer is saved too, matching ConfirmSave forcing a customer
    // write. Callers reach this only when at least one part changed.
    if (newCard) {
        if (customerChanged && reservationChanged)
            return QStringLiteral("入力途中のお客様名簿と予約があります  ");
        if (customerChanged)
            return QStringLiteral("入力途中のお客様名簿があります  ");
        return QStringLiteral("入力途中の予約があります  \r\n保存する場合はお客様名簿も同時に保存します  ");
    }
    if (customerChanged && reservationChanged)
        return editedReservation
                   ? QStringLiteral("照会中のお客様名簿と、編集中の予約が変更されています  ")
                   : QStringLiteral("照会中のお客様名簿が変更されています  \r\nまた入力途中の予約があります  ");
    if (customerChanged)
        return QStringLiteral("照会中のお客様名簿があります  ");
    return editedReservation ? QStringLiteral("編集中の予約が変更されています  ")
                             : QStringLiteral("入力途中の予約があります  ");
}

// The numbering is the same as in inputListCombo and matches the bit numbers used by
// RefillInputLists and AddInputHistory. Memo lists are taken from indices 1 and 2. A null result,
// when no data module exists or the number is out of range, makes both callers skip that list.
THistoryData *InputHistoryList(int number)
{
    if (!DMQVDiner)
        return nullptr;
    switch (number) {
    case 0:
        return DMQVDiner->HisRank.get();
    case 1:
        return DMQVDiner->HisDptmnt.get();
    case 2:
        return DMQVDiner->HisPost.get();
    case 3:
        return DMQVDiner->HisCsmMemo[1].get();
    case 4:
        return DMQVDiner->HisCsmMemo[2].get();
    case 5:
        return DMQVDiner->HisPurpose.get();
    case 6:
        return DMQVDiner->HisRsvMemo[1].get();
    case 7:
        return DMQVDiner->HisRsvMemo[2].get();
    default:
        return nullptr;
    }
}

// days is a stored day number converted by DayNumberToDate. Without a date the picker is only
// disabled and keeps whatever date it already shows.
void SetBirthControls(QCheckBox *check, QDateEdit *picker, bool hasDate, double days)
{
    check->setChecked(hasDate);
    picker->setEnabled(hasDate);
    if (hasDate)
        picker->setDate(DayNumberToDate(days));
}

// The picker is reset to today, so ticking the box later starts from the current date and not from
// the previous customer's birthday.
void ClearBirthControls(QCheckBox *check, QDateEdit *picker)
{
    check->setChecked(false);
    picker->setEnabled(false);
    picker->setDate(QDate::currentDate());
}

// A list that is not registered as a peer is skipped.
void SetListViewIndex(IRecordList *list, int index)
{
    if (list)
        list->SetViewIndex(index);
}

} // namespace

// The flags are passed unchanged to the peer list's RefreshList. Nothing happens when no call
// history list is registered.
void RefreshCallHistoryList()
{
    if (IRecordList *list = Peers::CallHistoryList())
        list->RefreshList(false, true, true, false);
}

// With WA_DeleteOnClose an accepted close deletes the window, so FormClose runs before the
// destructor. The card is registered as a peer before FormCreate builds the controls.
TMeiboView::TMeiboView() : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    MeiboView = this;
    Peers::Register(static_cast<ICustomerCard *>(this));
    RaiseModalOnActivation(this);
    FormCreate();
}

// The control handlers and the history list's row callbacks are cleared before FormDestroy, so
// nothing calls back into the card while it is being torn down. FormDestroy still saves the window
// bounds and the ViewNewData flag here.
TMeiboView::~TMeiboView()
{
    ClearControlHandlers(this);
    ui.lvRsvHis->OnEditedRow = nullptr;
    ui.lvRsvHis->OnRowDoubleClick = nullptr;
    FormDestroy();
    if (MeiboView == this)
        MeiboView = nullptr;
    Peers::Unregister(static_cast<ICustomerCard *>(this));
}

// setupUi must come first because every connect below uses the ui pointers. LoadSettings then sets
// chkViewNewData after its toggled signal is connected, which writes the same value back to
// ViewNewData. InitControls ends in ClearMeibo, so the card starts empty.
void TMeiboView::FormCreate()
{
    ui.setupUi(this);
    setWindowTitle(CaptionBase);
    DialogConventions::install(this);
    WatchCompositions();

    // Add and update share btnAddUpdClick: tag 0 always inserts and tag 1 updates the kept record.
    connect(ui.btnAdd, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddUpdClick(0); }); });
    connect(ui.btnUpdate, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddUpdClick(1); }); });
    connect(ui.btnDelete, &QPushButton::clicked, this, Guarded(this, &TMeiboView::btnDeleteClick));
    connect(ui.btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.cbxRecvTel, &QComboBox::activated, this, Guarded(this, &TMeiboView::cbxRecvTelClick));
    connect(ui.chkViewNewData, &QCheckBox::toggled, this, &TMeiboView::chkViewNewDataClick);
    connect(ui.bbtnLock, &QPushButton::clicked, this, &TMeiboView::bbtnLockClick);
    connect(ui.bbtnMap, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnMapClick));
    ProgramEvents &events = ProgramEvents::instance();
    connect(&events, &ProgramEvents::settingsChanged, this, Guarded(this, &TMeiboView::settingsChanged));
    connect(&events, &ProgramEvents::memoNamesChanged, this, Guarded(this, &TMeiboView::memoNamesChanged));
    connect(&events, &ProgramEvents::dishMenuChanged, this, Guarded(this, &TMeiboView::RefreshDishMenu));
    connect(ui.chkBirth, &QCheckBox::toggled, ui.dtpBirth, &QWidget::setEnabled);
    for (int n = 1; n <= 5; ++n)
        connect(ui.chkFamilyBirth[n], &QCheckBox::toggled, ui.dtpFamilyBirth[n], &QWidget::setEnabled);
    for (QToolButton *button : ui.sbtnJointPrint)
        connect(button, &QToolButton::toggled, this, [this] { updateJointPrintGlyphs(); });
    SetupRsvHisPanel();

    LoadSettings();
    InitControls();
    FormCreateRsv();

    // The lock starts down and one click releases it, which sets its caption and hint.
    Locked = true;
    bbtnLockClick();
    Busy = false;
    SkipConfirm = false;
    EditRsvIndex = -1;
    ui.pgctlMeibo->setCurrentWidget(ui.tabstMain);
    ShowRecvHeader();
    wireTools();
    wireInput();
}

void TMeiboView::LoadSettings()
{
    LoadWindowBounds(this, IniFile(SettingsFileName()), SectionMeiboView);
    // The running program's setting seeds the box; the box then sets the setting.
    ui.chkViewNewData->setChecked(ViewNewData);
}

// The deferred file is written only by UpdateFile, so both values reach the file together.
void TMeiboView::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveWindowBounds(this, ini, SectionMeiboView, false);
    ini.WriteBool(QStringLiteral("OPERATION"), QStringLiteral("ViewNewData"), ui.chkViewNewData->isChecked());
    ini.UpdateFile();
}

// The dial and map buttons stay hidden until the lock is down; bbtnLockClick shows them.
// cbxCustomer index 0 is a person and 1 a company. ReadInput stores this index as Customer, and
// MeiboToControls maps a stored 1 to index 1 and any other value to 0.
void TMeiboView::InitControls()
{
    ui.bbtnDial->setVisible(false);
    ui.bbtnMap->setVisible(false);
    ui.cbxCustomer->addItems({QStringLiteral("個人"), QStringLiteral("会社")});
    ui.cbxCustomer->setCurrentIndex(0);
    const QDate first(1890, 1, 1);
    // Birth dates are limited to the range from 1890-01-01 to the day the card was built. A date
    // typed outside that range is clamped by QDateEdit.
    ui.dtpBirth->setDateRange(first, QDate::currentDate());
    for (int n = 1; n <= 5; ++n)
        ui.dtpFamilyBirth[n]->setDateRange(first, QDate::currentDate());
    ui.udUseCount->setRange(0, 10000);
    for (int number = 0; number <= 7; ++number)
        FillInputList(number);
    UpdateDialButton();
    UpdateMapHint();
    UpdateCsmMemoNames();
    UpdateRsvMemoNames();
    ClearMeibo();
}

// Only a show the program asks for calls FormShow. A spontaneous show from the window system, such
// as restoring a minimized card, does not move the focus.
void TMeiboView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMeiboView::FormShow()
{
    ui.edtTel1->setCursorPosition(ui.edtTel1->text().size());
    ui.edtTel1->setFocus();
}

void TMeiboView::keyPressEvent(QKeyEvent *event)
{
    // "閉じる" is the cancel button: Esc not taken by a control closes the card.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui.btnClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// result starts as csCancelled, so when the guarded call does not run ConfirmSave, the close is
// refused and the card and its edits stay. Kind 0 allows the save prompt, and true lets a write
// refresh the peer lists.
void TMeiboView::closeEvent(QCloseEvent *event)
{
    int result = csCancelled;
    RunGuarded([&] { result = ConfirmSave(0, true); });
    if (result == csCancelled) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// The peer lists lose their selection, and the card unregisters here before the deferred deletion
// that WA_DeleteOnClose triggers.
void TMeiboView::FormClose()
{
    EditRsvData.reset();
    RsvHisDetail.reset();
    RecvInfo.reset();
    MeiboData.reset();
    SetListViewIndex(Peers::CustomerList(), -1);
    SetListViewIndex(Peers::CallHistoryList(), -1);
    if (MeiboView == this)
        MeiboView = nullptr;
    Peers::Unregister(static_cast<ICustomerCard *>(this));
}

void TMeiboView::FormDestroy()
{
    SameTelList.clear();
    SaveSettings();
}

// A null info only forgets the call and leaves the card's contents. For a real call, a visible
// card first offers to save: the call's Kind decides whether ConfirmSave may prompt, and it
// refreshes the lists itself only for an unregistered call (Registered 0). A cancelled save
// returns false and keeps the previous call and card. For a registered call that was saved, the
// lists are refreshed after the new lookup instead.
bool TMeiboView::SetRecvInfo(const TRecvInfo *info)
{
    if (!info) {
        RecvInfo.reset();
        SameTelList.clear();
        SetListViewIndex(Peers::CallHistoryList(), -1);
        return true;
    }
    bool refreshAfter = false;
    if (isVisible()) {
        const int r = ConfirmSave(info->Kind, info->Registered == 0);
        if (r == csCancelled)
            return false;
        refreshAfter = info->Registered == 1 && r == csSaved;
    }
    RecvInfo = std::make_unique<TRecvInfo>(*info);
    SameTelList.clear();
    LookupRecvNumber();
    if (refreshAfter) {
        if (IRecordList *list = Peers::CustomerList()) {
            list->RefreshList(true, true, true, true);
            list->SelectItem(list->ViewIndex(), false, false, true);
        }
        RefreshCallHistoryList();
    }
    return true;
}

// For a registered call (Registered not 0) the card shows the first customer with that number. A
// lookup error counts as no match. The card is otherwise blank, and it is seeded with the
// formatted number only when the number holds at least one digit, so letter-only reasons like "P"
// leave the phone field empty.
void TMeiboView::LookupRecvNumber()
{
    const QString tel = RecvInfo->Tel;
    if (RecvInfo->Registered != 0) {
        try {
            SameTelList = FindSameTel(*DMQVDiner, tel);
        } catch (const std::exception &) {
            SameTelList.clear();
        }
        if (!SameTelList.isEmpty()) {
            InquiryMeibo(SameTelList.first().RecNo);
            return;
        }
        // Nobody has the number any more: the call is shown as that of a new caller.
    }
    NewMeibo();
    if (!FilterChars(tel, FILTER_DIGITS).isEmpty()) {
        ui.edtTel1->setText(FormatTelNo(tel));
        DicSearch(0, tel, false, false);
    }
}

// The chooser is filled and enabled only when two or more customers share the number. Each item
// carries its RecNo as data, and item 0 is the customer LookupRecvNumber already showed.
void TMeiboView::ShowRecvHeader()
{
    ui.cbxRecvTel->clear();
    if (RecvInfo) {
        ui.edtRecvDateTime->setEnabled(true);
        ui.edtRecvTel->setEnabled(true);
        ui.cbxRecvTel->setEnabled(SameTelList.size() >= 2);
        ui.edtRecvDateTime->setText(
            RecvInfo->RecvDateTime.toString(QStringLiteral("yyyy年 MM月 dd日  hh時 mm分 ss秒")));
        ui.edtRecvTel->setText(RecvTelText(RecvInfo->Tel));
        if (SameTelList.size() >= 2) {
            for (const TSameTelEntry &entry : SameTelList)
                ui.cbxRecvTel->addItem(DecodeWideNameText(entry.NameKanji), entry.RecNo);
            ui.cbxRecvTel->setCurrentIndex(0);
        }
    } else {
        ui.edtRecvDateTime->clear();
        ui.edtRecvTel->clear();
        ui.edtRecvDateTime->setEnabled(false);
        ui.edtRecvTel->setEnabled(false);
        ui.cbxRecvTel->setEnabled(false);
    }
}

// index comes from the activated signal and is checked against SameTelList, because the combo and
// the list are filled separately.
void TMeiboView::cbxRecvTelClick(int index)
{
    if (index < 0 || index >= SameTelList.size())
        return;
    // Choosing another customer of the same number drops unsaved edits of the one shown.
    LoadMeibo(SameTelList.at(index).RecNo);
}

// The selection and reservation state are reset only on a visible card. While a call is shown, the
// call history keeps its selection so the call's row stays marked. MeiboData is dropped first, so
// IsMeiboModified compares against an empty record from here on.
void TMeiboView::NewMeibo()
{
    HourglassCursor hourglass;
    MeiboData.reset();
    if (isVisible()) {
        EditRsvIndex = -1;
        RsvHisDetail.reset();
        SetListViewIndex(Peers::CustomerList(), -1);
        if (!RecvInfo)
            SetListViewIndex(Peers::CallHistoryList(), -1);
    }
    ClearMeibo();
    ShowRecvHeader();
    FillViewKeys(false);
    SetRsvMode(false);
    setNewCardState();
    if (isVisible()) {
        ui.edtTel1->setCursorPosition(ui.edtTel1->text().size());
        ui.edtTel1->setFocus();
    }
}

// The card is cleared and put into inquiry state before the read. When the read fails, the state
// is switched back to a new card with empty controls.
bool TMeiboView::InquiryMeibo(qint32 recNo)
{
    ClearMeibo();
    ShowRecvHeader();
    FillViewKeys(true);
    SetRsvMode(false);
    setInquiryState();
    if (LoadMeibo(recNo))
        return true;
    // The card must not write the previous customer back from emptied controls.
    MeiboData.reset();
    setNewCardState();
    return false;
}

// Help contexts 11 and 12 tell the new and inquiry states apart. Update and delete need a stored
// row, so they are off on a new card.
void TMeiboView::setNewCardState()
{
    setWindowTitle(CaptionBase + QStringLiteral("  - 新規登録 -"));
    helpContext = 11;
    ui.btnUpdate->setEnabled(false);
    ui.btnDelete->setEnabled(false);
}

void TMeiboView::setInquiryState()
{
    setWindowTitle(CaptionBase + QStringLiteral("  - 照会 -"));
    helpContext = 12;
    ui.btnUpdate->setEnabled(true);
    ui.btnDelete->setEnabled(true);
}

// A missing row shows a message and returns false with the controls untouched. A read exception
// returns false silently. On success the customer list's view index is moved to the row with that
// RecNo.
bool TMeiboView::LoadMeibo(qint32 recNo)
{
    try {
        const std::optional<TMeiboData> record = ReadMeibo(*DMQVDiner, recNo);
        if (!record) {
            showMessage(QStringLiteral("該当するデータが見つかりませんでした  "), MB_OK | MB_ICONERROR);
            return false;
        }
        ShowMeibo(*record);
        if (rsvEntryActive())
            SetRsvMode(false);
        if (IRecordList *list = Peers::CustomerList())
            list->SetViewIndex(list->IndexOfRecNo(recNo));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The kept copy is taken right after filling the controls, so ReadInput matches MeiboData and the
// freshly shown card counts as unmodified. The reservation history is then reloaded and its first
// row selected.
void TMeiboView::ShowMeibo(const TMeiboData &record)
{
    MeiboToControls(record);
    KeepMeiboData(record);
    ClearRsvHisView();
    RefreshRsvHisList(false);
    SelectRsvHis(0, false);
}

// Latitude and Longitude have no control and are held in members, which ReadInput reads back. A
// memo whose optional is empty shows as blank. An AddDate of 0 shows an empty date field.
void TMeiboView::MeiboToControls(const TMeiboData &r)
{
    const auto tel = [](const QString &digits) { return FormatTelNo(digits); };
    ui.edtTel1->setText(tel(r.Tel1));
    ui.edtTel2->setText(tel(r.Tel2));
    ui.edtTel3->setText(tel(r.Tel3));
    ui.edtFax->setText(tel(r.Fax));
    ui.edtPos->setText(PosDisplayText(r.Pos));
    ui.edtTdfkn->setText(r.Tdfkn);
    ui.edtAdrs1->setText(r.Adrs1);
    ui.edtAdrs2->setText(r.Adrs2);
    ui.edtAdrsMemo->setText(r.AdrsMemo);
    ui.lblJisCode->setText(r.JisCode);
    Latitude = r.Latitude;
    Longitude = r.Longitude;
    const auto memo = [](QPlainTextEdit *edit, const std::optional<QStringList> &lines) {
        // A stored memo is shown whole: its byte cut is for what the user types.
        const QSignalBlocker shownAsStored(edit);
        edit->clear();
        if (lines)
            edit->setPlainText(ListText(*lines));
    };
    memo(ui.mmoFreeAdrs1, r.FreeAdrs1);
    memo(ui.mmoFreeAdrs2, r.FreeAdrs2);
    ui.cbxCustomer->setCurrentIndex(r.Customer == 1 ? 1 : 0);
    ui.cbxRank->setEditText(r.Rank);
    ui.edtCorpKanji->setText(r.CorpKanji);
    ui.edtCorpKana->setText(r.CorpKana);
    ui.cbxDptmnt->setEditText(r.Dptmnt);
    ui.cbxPost->setEditText(r.Post);
    ui.nmedtNameKanji->setText(DecodeWideNameText(r.NameKanji));
    ui.nmedtNameKana->setText(r.NameKana);
    SetBirthControls(ui.chkBirth, ui.dtpBirth, r.HasBirth, r.Birth);
    ui.udUseCount->setValue(r.UseCount);
    memo(ui.mmoTrouble, r.Trouble);
    ui.cbxCsmMemo1->setEditText(r.Memo1);
    ui.cbxCsmMemo2->setEditText(r.Memo2);
    memo(ui.mmoCsmNote, r.Note);
    ui.edtAddDate->setText(r.AddDate != 0 ? DayNumberToDate(r.AddDate).toString(QStringLiteral("yyyy年MM月dd日"))
                                          : QString());
    ui.edtEMail1->setText(r.EMail1);
    ui.edtEMail2->setText(r.EMail2);
    for (int n = 1; n <= 5; ++n) {
        const TFamilyData &member = r.Family[n];
        ui.nmedtFamilyKanji[n]->setText(DecodeWideNameText(member.Kanji));
        ui.nmedtFamilyKana[n]->setText(member.Kana);
        SetBirthControls(ui.chkFamilyBirth[n], ui.dtpFamilyBirth[n], member.HasBirth, member.Birth);
    }
    rebuildJointOwner(r);
    // Index 0 is the customer and indices 1 to 5 are the family members, the same order ReadInput
    // uses for JointPrint.
    const std::array<bool, 6> printed = {r.JointPrint,  r.JointPrint1, r.JointPrint2,
                                         r.JointPrint3, r.JointPrint4, r.JointPrint5};
    for (size_t n = 0; n < printed.size(); ++n)
        ui.sbtnJointPrint[n]->setChecked(printed[n]);
    updateJointPrintGlyphs();
    EditRsvIndex = -1;
    RsvHisDetail.reset();
}

// The item data is the family slot, and members without a name are skipped, so item index and slot
// can differ. With only members 2 and 4 named, the items are 本人(0), member 2(2), member 4(4), and
// findData(4) gives index 2. A stored owner with no listed item falls back to 本人, while JointOwner
// keeps the stored value.
void TMeiboView::rebuildJointOwner(const TMeiboData &r)
{
    ui.cbxJointOwner->clear();
    ui.cbxJointOwner->addItem(QStringLiteral("本人"), 0);
    for (int n = 1; n <= 5; ++n) {
        const QString name = DecodeWideNameText(r.Family[n].Kanji);
        if (!name.isEmpty())
            ui.cbxJointOwner->addItem(name, n);
    }
    JointOwner = r.JointOwner;
    const int index = ui.cbxJointOwner->findData(JointOwner);
    ui.cbxJointOwner->setCurrentIndex(index >= 0 ? index : 0);
}

// A checked button shows the printer glyph and an unchecked one the no-print glyph. It runs on
// every toggle and after the buttons are set in code.
void TMeiboView::updateJointPrintGlyphs()
{
    for (QToolButton *button : ui.sbtnJointPrint)
        button->setIcon(QIcon(button->isChecked() ? QStringLiteral(":/glyphs/PRINTER.xpm")
                                                  : QStringLiteral(":/glyphs/NOPRINT.xpm")));
}

void TMeiboView::KeepMeiboData(const TMeiboData &record)
{
    MeiboData = std::make_unique<TMeiboData>(record);
}

// It resets the controls only; MeiboData, RecvInfo and the reservation entry are untouched, which
// is why NewMeibo and InquiryMeibo deal with those themselves. Joint print starts with only the
// customer's own button (index 0) on.
void TMeiboView::ClearMeibo()
{
    ui.pgctlMeibo->setCurrentWidget(ui.tabstMain);
    for (QLineEdit *edit :
         {ui.edtTel1, ui.edtTel2, ui.edtTel3, ui.edtFax, ui.edtPos, ui.edtTdfkn, ui.edtAdrs1, ui.edtAdrs2,
          ui.edtAdrsMemo, ui.edtCorpKanji, ui.edtCorpKana, ui.edtAddDate, ui.edtEMail1, ui.edtEMail2})
        edit->clear();
    ui.nmedtNameKanji->clear();
    ui.nmedtNameKana->clear();
    for (QComboBox *combo : {ui.cbxRank, ui.cbxDptmnt, ui.cbxPost, ui.cbxCsmMemo1, ui.cbxCsmMemo2})
        combo->setEditText(QString());
    // A cleared card is a person's, never a type outside the list.
    ui.cbxCustomer->setCurrentIndex(0);
    for (QPlainTextEdit *memo : {ui.mmoFreeAdrs1, ui.mmoFreeAdrs2, ui.mmoTrouble, ui.mmoCsmNote})
        memo->clear();
    ui.lblJisCode->clear();
    Latitude = 0;
    Longitude = 0;
    ClearBirthControls(ui.chkBirth, ui.dtpBirth);
    for (int n = 1; n <= 5; ++n) {
        ui.nmedtFamilyKanji[n]->clear();
        ui.nmedtFamilyKana[n]->clear();
        ClearBirthControls(ui.chkFamilyBirth[n], ui.dtpFamilyBirth[n]);
    }
    ui.udUseCount->setValue(0);
    ui.cbxJointOwner->clear();
    ui.cbxJointOwner->addItem(QStringLiteral("本人"), 0);
    ui.cbxJointOwner->setCurrentIndex(0);
    JointOwner = 0;
    for (size_t n = 0; n < ui.sbtnJointPrint.size(); ++n)
        ui.sbtnJointPrint[n]->setChecked(n == 0);
    updateJointPrintGlyphs();
    ClearRsvHisView();
}

// A locked card, a card busy with an operation, or one with a reservation being entered counts as
// busy.
bool TMeiboView::IsBusy() const
{
    return Locked || Busy || rsvEntryActive();
}

// -1 means no stored customer is kept, as on a new card.
qint32 TMeiboView::MeiboRecNo() const
{
    return MeiboData ? MeiboData->RecNo : -1;
}

qint32 TMeiboView::RecvHisRecNo() const
{
    return RecvInfo ? RecvInfo->RecNo : -1;
}

// Use type 2 always disables dialing. Without CommDLL, or when no adapter kind matches, the button
// keeps its current state. Otherwise the first matching kind enables it only when it has at least
// one dial port.
void TMeiboView::UpdateDialButton()
{
    if (UseType == 2) {
        ui.bbtnDial->setEnabled(false);
        return;
    }
    if (!CommDLL)
        return;
    for (const TAdapterKind &kind : CommDLL->KindList()) {
        if (kind.Kind == Adapter) {
            ui.bbtnDial->setEnabled(kind.DialPorts > 0);
            return;
        }
    }
}

void TMeiboView::UpdateMapHint()
{
    ui.bbtnMap->setToolTip(QStringLiteral("地図表示\n") + MapSoftNames.value(MapSoft));
}

// The box is re-seeded from the program setting, which triggers chkViewNewDataClick with the same
// value.
void TMeiboView::settingsChanged()
{
    ui.chkViewNewData->setChecked(ViewNewData);
    UpdateDialButton();
    UpdateMapHint();
}

void TMeiboView::memoNamesChanged()
{
    UpdateCsmMemoNames();
    UpdateRsvMemoNames();
}

void TMeiboView::UpdateCsmMemoNames()
{
    ui.lblCsmMemo1->setText(CsmMemoName[1]);
    ui.lblCsmMemo2->setText(CsmMemoName[2]);
    ui.bbtnCsmMemo1->setToolTip(CsmMemoName[1] + QStringLiteral("の編集"));
    ui.bbtnCsmMemo2->setToolTip(CsmMemoName[2] + QStringLiteral("の編集"));
}

void TMeiboView::UpdateRsvMemoNames()
{
    // The reservation parts of the card carry these controls; each is named once it exists.
    for (int n = 1; n <= 2; ++n) {
        const QString name = RsvMemoName[n];
        for (const QString &labelName : {QStringLiteral("lblRsvMemo%1"), QStringLiteral("lblHisRsvMemo%1")})
            if (auto *label = findChild<QLabel *>(labelName.arg(n)))
                label->setText(name);
        if (auto *button = findChild<QPushButton *>(QStringLiteral("bbtnRsvMemo%1").arg(n)))
            button->setToolTip(name + QStringLiteral("の編集"));
    }
}

// The numbering matches InputHistoryList, so number n pairs combo n with history list n.
QComboBox *TMeiboView::inputListCombo(int number) const
{
    switch (number) {
    case 0:
        return ui.cbxRank;
    case 1:
        return ui.cbxDptmnt;
    case 2:
        return ui.cbxPost;
    case 3:
        return ui.cbxCsmMemo1;
    case 4:
        return ui.cbxCsmMemo2;
    case 5:
        return ui.cbxPurpose;
    case 6:
        return ui.cbxRsvMemo1;
    case 7:
        return ui.cbxRsvMemo2;
    default:
        return nullptr;
    }
}

// The list is rebuilt without losing what the user has typed. The typed text is compared trimmed:
// with " VIP " typed and "VIP" in the list, the item is selected and the text becomes "VIP". With
// no match the typed text is restored as it was. Updates are paused during the refill so the combo
// does not repaint item by item.
void TMeiboView::FillInputList(int number)
{
    QComboBox *combo = inputListCombo(number);
    THistoryData *list = InputHistoryList(number);
    if (!combo || !list)
        return;
    const QString typed = combo->currentText();
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (int i = 0; i < list->Count(); ++i)
        combo->addItem(list->GetItem(i));
    combo->setCurrentIndex(-1);
    const QString wanted = TrimText(typed);
    if (!wanted.isEmpty()) {
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i)
            if (TrimText(combo->itemText(i)) == wanted)
                found = i;
        if (found >= 0)
            combo->setCurrentIndex(found);
        else
            combo->setEditText(typed);
    } else {
        combo->setEditText(QString());
    }
    combo->setUpdatesEnabled(true);
}

// Bit n selects list n. For example, 30 (binary 11110) refills lists 1 to 4.
void TMeiboView::RefillInputLists(unsigned bits)
{
    for (int number = 0; number <= 7; ++number)
        if (bits & (1u << number))
            FillInputList(number);
}

void TMeiboView::chkViewNewDataClick(bool checked)
{
    ViewNewData = checked;
}

// Each call flips the lock. Dial and map are usable only while locked, so they are shown only
// then.
void TMeiboView::bbtnLockClick()
{
    Locked = !Locked;
    if (Locked) {
        ui.bbtnLock->setText(QStringLiteral("ロック解除"));
        ui.bbtnLock->setToolTip(QStringLiteral("ロックを解除して着信や照会などを可能にします  "));
    } else {
        ui.bbtnLock->setText(QStringLiteral("ロック"));
        ui.bbtnLock->setToolTip(QStringLiteral("ロックすることで発信機能と地図表示機能が利用できます  \n"
                                               "ロック中は着信や照会などで画面の内容が更新されることはありません  "));
    }
    ui.bbtnDial->setVisible(Locked);
    ui.bbtnMap->setVisible(Locked);
}

// SkipConfirm is read and reset by ConfirmSave, which runs in closeEvent, so this close never
// prompts and saves nothing.
void TMeiboView::CloseWithoutQuestion()
{
    SkipConfirm = true;
    close();
}

// Reservation fields count only while a reservation is being entered.
bool TMeiboView::HasUnsavedEdits() const
{
    return IsMeiboModified() || (rsvEntryActive() && IsRsvModified());
}

void TMeiboView::showMessage(const QString &text, unsigned flags)
{
    MessageBoxPos(this, text, ProductTitle(), flags, MBP_CENTER_OWNER);
}

// The texts are taken raw, such as phone numbers with their separators. Checking and conversion
// are left to the free CheckMeiboInput and the write functions.
TMeiboInput TMeiboView::ReadInput() const
{
    TMeiboInput in;
    in.Tel1 = ui.edtTel1->text();
    in.Tel2 = ui.edtTel2->text();
    in.Tel3 = ui.edtTel3->text();
    in.Fax = ui.edtFax->text();
    in.Pos = ui.edtPos->text();
    in.Tdfkn = ui.edtTdfkn->text();
    in.Adrs1 = ui.edtAdrs1->text();
    in.Adrs2 = ui.edtAdrs2->text();
    in.AdrsMemo = ui.edtAdrsMemo->text();
    in.JisCode = ui.lblJisCode->text();
    in.Latitude = Latitude;
    in.Longitude = Longitude;
    in.FreeAdrs1 = ui.mmoFreeAdrs1->toPlainText();
    in.FreeAdrs2 = ui.mmoFreeAdrs2->toPlainText();
    in.Customer = ui.cbxCustomer->currentIndex();
    in.Rank = ui.cbxRank->currentText();
    in.CorpKanji = ui.edtCorpKanji->text();
    in.CorpKana = ui.edtCorpKana->text();
    in.Dptmnt = ui.cbxDptmnt->currentText();
    in.Post = ui.cbxPost->currentText();
    in.NameKanji = ui.nmedtNameKanji->text();
    in.NameKana = ui.nmedtNameKana->text();
    in.HasBirth = ui.chkBirth->isChecked();
    in.Birth = ui.dtpBirth->date();
    for (int n = 1; n <= 5; ++n) {
        TFamilyInput &member = in.Family[n];
        member.Kanji = ui.nmedtFamilyKanji[n]->text();
        member.Kana = ui.nmedtFamilyKana[n]->text();
        member.HasBirth = ui.chkFamilyBirth[n]->isChecked();
        member.Birth = ui.dtpFamilyBirth[n]->date();
    }
    in.UseCount = ui.udUseCount->value();
    in.Trouble = ui.mmoTrouble->toPlainText();
    in.Memo1 = ui.cbxCsmMemo1->currentText();
    in.Memo2 = ui.cbxCsmMemo2->currentText();
    in.Note = ui.mmoCsmNote->toPlainText();
    in.EMail1 = ui.edtEMail1->text();
    in.EMail2 = ui.edtEMail2->text();
    in.JointOwner = JointOwner;
    for (size_t n = 0; n < ui.sbtnJointPrint.size(); ++n)
        in.JointPrint[n] = ui.sbtnJointPrint[n]->isChecked();
    return in;
}

// The error names the offending control by object name, which focusInputControl uses to bring that
// control forward with its text selected.
bool TMeiboView::CheckMeiboInput()
{
    const std::optional<TMeiboInputError> error = ::CheckMeiboInput(ReadInput(), MeiboData.get());
    if (!error)
        return true;
    showMessage(error->message, MB_OK | MB_ICONINFORMATION);
    focusInputControl(error->control, true);
    return false;
}

// The page holding the control is made current first, because a control on a hidden tab cannot
// take focus. Selection depends on the control type, and an unnamed or unknown control is ignored.
void TMeiboView::focusInputControl(const QString &name, bool selectText)
{
    QWidget *control = findChild<QWidget *>(name);
    if (!control)
        return;
    for (QWidget *page : {ui.tabstMain, ui.tabstSub, ui.tabstReserve})
        if (page->isAncestorOf(control))
            ui.pgctlMeibo->setCurrentWidget(page);
    if (selectText) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
        else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            memo->selectAll();
    }
    control->setFocus();
}

// A stored customer is compared with its kept copy. A new card is compared with an empty record of
// the currently chosen customer type.
bool TMeiboView::IsMeiboModified() const
{
    const TMeiboInput input = ReadInput();
    if (MeiboData)
        return CompareMeibo(input, *MeiboData);
    return CompareMeibo(input, EmptyMeiboRecord(ui.cbxCustomer->currentIndex()));
}

// WriteResult returns 0 on success, which callers check. recNo is set only when the insert
// completes, and the add date is the current day.
int TMeiboView::InsertMeibo(qint32 &recNo)
{
    return WriteResult([&] { recNo = ::InsertMeibo(*DMQVDiner, ReadInput(), QDate::currentDate()); });
}

// The caller must hold MeiboData; both callers check it first.
int TMeiboView::UpdateMeibo()
{
    return WriteResult([&] { ::UpdateMeibo(*DMQVDiner, ReadInput(), MeiboData->RecNo); });
}

// Loop counter n stands for bit n, so bit 0 is ignored even when set. Non-empty text is moved to
// the front of its history, and text already first is skipped. A list whose save fails or throws
// still gets refilled, because its bit is set after the message.
void TMeiboView::AddInputHistory(unsigned bits)
{
    unsigned changed = 0;
    // The rank list (bit 0) keeps the order the user gives it in the input-list editor.
    for (int number = 1; number <= 7; ++number) {
        if (!(bits & (1u << number)))
            continue;
        QComboBox *combo = inputListCombo(number);
        THistoryData *list = InputHistoryList(number);
        if (!combo || !list)
            continue;
        const QString text = combo->currentText();
        if (text.isEmpty() || list->IndexOf(text) == 0)
            continue;
        try {
            if (const int at = list->IndexOf(text); at >= 0)
                list->Delete(at);
            list->Insert(0, text, 0);
            if (!list->Save())
                showMessage(list->FileName() + QStringLiteral("\r\nの書き込みに失敗しました  "), MB_OK | MB_ICONERROR);
        } catch (const EHistoryDataError &e) {
            showMessage(e.message(), MB_OK | MB_ICONERROR);
        }
        changed |= 1u << number;
    }
    RefillInputLists(changed);
}

// A new row is selected by its RecNo. Otherwise the list keeps its current view index after the
// refresh.
void TMeiboView::refreshListsAfterWrite(qint32 newRecNo)
{
    if (IRecordList *list = Peers::CustomerList()) {
        list->RefreshList(false, true, false, false);
        const int row = newRecNo >= 0 ? list->IndexOfRecNo(newRecNo) : list->ViewIndex();
        list->SelectItem(row, true, false, true);
    }
    RefreshCallHistoryList();
}

// After the customer was inserted but its reservation failed, the card adopts the new row. A later
// save then updates that row instead of inserting the customer a second time.
void TMeiboView::adoptInsertedCustomer(qint32 recNo)
{
    try {
        if (const std::optional<TMeiboData> record = ReadMeibo(*DMQVDiner, recNo)) {
            KeepMeiboData(*record);
            setInquiryState();
        }
    } catch (const std::exception &) {
        // The row was just written; when it cannot be read back the card stays a new card.
    }
}

// Returns csNothing when nothing is written (no edits, AutoSave off, or the user chose No),
// csCancelled when the caller must stop, and csSaved after writing. The pending input-method text
// is committed first so it counts as an edit. The prompt appears only for kind 0 with SaveConfirm
// on; otherwise edits are saved without asking. A minimized card is restored so the prompt is
// visible.
int TMeiboView::ConfirmSave(quint8 kind, bool refreshLists)
{
    CommitComposition(this);
    if (SkipConfirm) {
        SkipConfirm = false;
        return csNothing;
    }
    if (!AutoSave)
        return csNothing;
    bool cm = IsMeiboModified();
    const bool rm = rsvEntryActive() && IsRsvModified();
    if (!cm && !rm)
        return csNothing;
    if (kind == 0 && SaveConfirm) {
        if (isMinimized())
            showNormal();
        const QString text = PromptFirstLine(!MeiboData, cm, rm, EditRsvData != nullptr) +
                             QStringLiteral("\r\n\r\n保存する場合は「はい」  \r\n破棄する場合は「いいえ」  \r\n"
                                            "中止する場合は「キャンセル」  \r\n\r\nを押してください  ");
        const int answer = MessageBoxPos(this, text, ProductTitle(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1,
                                         MBP_CENTER_OWNER);
        if (answer == IDNO)
            return csNothing;
        if (answer != IDYES)
            return csCancelled;
    }
    // A new customer is written together with its first reservation.
    if (!MeiboData && rm)
        cm = true;
    // Both parts are checked before anything is written, so a bad reservation stops the save
    // before the customer is written.
    if (cm && !CheckMeiboInput())
        return csCancelled;
    if (rm && !CheckRsvInput())
        return csCancelled;

    qint32 key = MeiboData ? MeiboData->RecNo : -1;
    bool inserted = false;
    if (cm) {
        const bool loaded = MeiboData != nullptr;
        const int result = loaded ? UpdateMeibo() : InsertMeibo(key);
        if (result != 0) {
            // The operator's input stays on the card.
            showMessage(QStringLiteral("お客様名簿の%1に失敗しました  ")
                            .arg(loaded ? QStringLiteral("変更") : QStringLiteral("登録")),
                        MB_OK | MB_ICONERROR);
            return csCancelled;
        }
        inserted = !loaded;
        // 30 selects the input lists 1 to 4, the customer's memo and other lists; the
        // reservation's lists 5 to 7 are not touched here.
        AddInputHistory(30);
        if (refreshLists)
            refreshListsAfterWrite(inserted ? key : -1);
    }
    if (rm) {
        const bool edited = EditRsvData != nullptr;
        qint32 rsvRecNo = -1;
        if ((edited ? UpdateRsvHis() : InsertRsvHis(rsvRecNo, key)) != 0) {
            if (inserted)
                adoptInsertedCustomer(key);
            showMessage(edited ? QStringLiteral("予約の変更ができませんでした  ")
                               : QStringLiteral("予約の登録ができませんでした  "),
                        MB_OK | MB_ICONWARNING);
            return csCancelled;
        }
    }
    return csSaved;
}

// Tag 0 always inserts a new row, even while a stored customer is shown. Tag 1 updates the kept
// row and skips the write and list refresh when nothing changed. Tag 1 on a new card returns
// silently after the checks. The reservation is updated only when tag 1 meets an edited
// reservation; otherwise it is inserted for key. Every success closes without a second prompt.
void TMeiboView::btnAddUpdClick(int tag)
{
    CommitComposition(this);
    HourglassCursor hourglass;
    const bool reserving = rsvEntryActive();
    const bool editedRsv = EditRsvData != nullptr && tag == 1;
    if (reserving) {
        const QString question =
            QStringLiteral("予約を入力中です  \r\n名簿の%1と同時に予約の%2をします  \r\nよろしいですか？  ")
                .arg(tag == 0 ? QStringLiteral("登録") : QStringLiteral("変更"),
                     editedRsv ? QStringLiteral("変更") : QStringLiteral("登録"));
        if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
            return;
    }
    if (!CheckMeiboInput())
        return;
    if (reserving && !CheckRsvInput())
        return;
    if (tag == 1 && !MeiboData)
        return;

    qint32 key = -1;
    bool unchanged = false;
    bool inserted = false;
    int result = 0;
    const bool loaded = MeiboData != nullptr;
    if (tag == 1) {
        key = MeiboData->RecNo;
        unchanged = !IsMeiboModified();
        if (!unchanged)
            result = UpdateMeibo();
    } else {
        result = InsertMeibo(key);
        inserted = result == 0;
    }
    if (result != 0) {
        showMessage(QStringLiteral("お客様名簿の%1に失敗しました  ")
                        .arg(loaded ? QStringLiteral("変更") : QStringLiteral("登録")),
                    MB_OK | MB_ICONERROR);
        return;
    }
    if (!unchanged) {
        AddInputHistory(30);
        refreshListsAfterWrite(inserted ? key : -1);
    }
    if (reserving) {
        if (editedRsv) {
            if (IsRsvModified() && UpdateRsvHis() != 0) {
                showMessage(QStringLiteral("予約の変更ができませんでした  "), MB_OK | MB_ICONWARNING);
                return;
            }
        } else if (qint32 rsvRecNo = -1; InsertRsvHis(rsvRecNo, key) != 0) {
            if (inserted)
                adoptInsertedCustomer(key);
            showMessage(QStringLiteral("予約の登録ができませんでした  "), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    SkipConfirm = true;
    close();
}

// No is the default button. The view index is read before the refresh and selected again, so the
// selection stays at the same place in the list. The card closes without a prompt, since the row
// is gone.
void TMeiboView::btnDeleteClick()
{
    if (MessageBoxPos(this,
                      QStringLiteral("このデータを削除します  \r\nこのお客様の予約履歴もすべて削除されます  \r\n"
                                     "よろしいですか？  "),
                      ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_CENTER_OWNER) != IDYES)
        return;
    if (!MeiboData)
        return;
    {
        HourglassCursor hourglass;
        try {
            DeleteMeibo(*DMQVDiner, MeiboData->RecNo);
        } catch (const std::exception &) {
            showMessage(QStringLiteral("このデータを削除できませんでした  "), MB_OK | MB_ICONERROR);
            return;
        }
        if (IRecordList *list = Peers::CustomerList()) {
            const int row = list->ViewIndex();
            list->RefreshList(false, true, true, false);
            list->SelectItem(row, true, false, true);
        }
        RefreshCallHistoryList();
    }
    SkipConfirm = true;
    close();
}

// The map program (or web map) shows the customer; a point picked there becomes the card's
// coordinates, and for a stored customer is written at once when the user agreed.
void TMeiboView::bbtnMapClick()
{
    TMapButtonCard card;
    card.window = this;
    card.storedCustomer = MeiboData != nullptr;
    card.meiboRecNo = MeiboRecNo();
    card.latitude = Latitude;
    card.longitude = Longitude;
    card.tel1 = ui.edtTel1->text();
    card.tel2 = ui.edtTel2->text();
    card.tel3 = ui.edtTel3->text();
    card.tdfkn = ui.edtTdfkn->text();
    card.adrs1 = ui.edtAdrs1->text();
    card.adrs2 = ui.edtAdrs2->text();
    const TMapButtonResult result = RunMapButton(card, Busy);
    // Coordinates are copied only when the map changed them, so cancelling the map keeps the
    // card's point.
    if (result.coordinatesChanged) {
        Latitude = result.latitude;
        Longitude = result.longitude;
    }
    // The kept copy is updated too, so a point already written to the row does not show up as an
    // unsaved edit in IsMeiboModified.
    if (result.stored && MeiboData) {
        MeiboData->Latitude = result.latitude;
        MeiboData->Longitude = result.longitude;
    }
}
