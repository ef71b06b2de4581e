// TMeiboView: the customer card. Shows one customer, or a new card, with the header of the call
// that opened it; saves, checks and deletes the customer.
#pragma once

#include "common/app/Peers.h"
#include "common/controls/TntNMDEdit.h"
#include "common/records/DataInfo.h"
#include "common/records/RecvInfo.h"
#include "platform/MsgTarget.h"
#include "registry/MeiboVwUi.h"
#include "registry/model/MeiboRecord.h"
#include "registry/model/NarrowConditionRsvHis.h"
#include "registry/model/RsvEntry.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// After a customer or reservation changed: the call-history list, when open, re-queries keeping its
// top row.
void RefreshCallHistoryList();

// Results of ConfirmSave.
enum TConfirmSaveResult : int { csSaved = 0, csNothing = 1, csCancelled = 9 };

class TMeiboView : public QWidget, public ICustomerCard
{
    Q_OBJECT

public:
    // Created hidden, without owner and with its own task-bar entry; sets MeiboView, which the
    // card clears when it closes. It deletes itself when closed.
    TMeiboView();
    ~TMeiboView() override;

    // Takes a call (nullptr detaches the shown call). False when the user cancelled the save
    // prompt or the pending input failed its check: the card then keeps what it shows.
    bool SetRecvInfo(const TRecvInfo *info) override;
    // Locked, running its own search or dialog, or entering a reservation.
    bool IsBusy() const override;
    // RecNo of the customer shown, -1 for a new card.
    qint32 MeiboRecNo() const override;
    // RecNo of the call shown in the header, -1 without a call.
    qint32 RecvHisRecNo() const override;
    void NewMeibo() override;
    // Shows that customer; false when it could not be loaded (the card is then a new card).
    bool InquiryMeibo(qint32 recNo) override;
    // Saves or discards pending changes before the card's content is replaced or it closes.
    // kind 0 from the user (may ask), 1 from a live call (never asks). Returns TConfirmSaveResult.
    int ConfirmSave(quint8 kind, bool refreshLists) override;
    // The next close skips the save question once (the customer list deleted the shown customer).
    void SkipConfirmOnce() { SkipConfirm = true; }

    // Closes the card without its save question (the caller has dealt with pending changes).
    void CloseWithoutQuestion() override;
    bool HasUnsavedEdits() const override;
    QWidget *Window() override { return this; }

    // What follows a change of the settings, the memo names and the dish menu.
    void settingsChanged();
    void memoNamesChanged();
    void UpdateDialButton();
    void UpdateMapHint();
    void UpdateCsmMemoNames();
    void UpdateRsvMemoNames();
    void RefreshDishMenu();

    // Input-list combos 0 to 7: refill one, or those whose bit is set.
    void FillInputList(int number);
    void RefillInputLists(unsigned bits);

    // The help topic of the card's state: 11 new card, 12 inquiry.
    int HelpContext() const { return helpContext; }

    // Handlers.
    void btnAddUpdClick(int tag);
    void btnDeleteClick();
    void cbxRecvTelClick(int index);
    void chkViewNewDataClick(bool checked);
    void bbtnLockClick();
    void bbtnMapClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void LoadSettings();
    void SaveSettings();
    void InitControls();

    void LookupRecvNumber();
    void ShowRecvHeader();
    bool LoadMeibo(qint32 recNo);
    void ShowMeibo(const TMeiboData &record);
    void MeiboToControls(const TMeiboData &record);
    void KeepMeiboData(const TMeiboData &record);
    void ClearMeibo();
    void setNewCardState();
    void setInquiryState();

    TMeiboInput ReadInput() const;
    bool CheckMeiboInput();
    // Shows the page of the named control, selects its text when asked and focuses it.
    void focusInputControl(const QString &name, bool selectText);
    bool IsMeiboModified() const;
    // 0 written, 9 failed (rolled back).
    int InsertMeibo(qint32 &recNo);
    int UpdateMeibo();
    void AddInputHistory(unsigned bits);
    void refreshListsAfterWrite(qint32 newRecNo);
    void adoptInsertedCustomer(qint32 recNo);
    void showMessage(const QString &text, unsigned flags);

    void rebuildJointOwner(const TMeiboData &record);
    void updateJointPrintGlyphs();
    QComboBox *inputListCombo(int number) const;

    Ui_MeiboView ui;

    std::unique_ptr<TRecvInfo> RecvInfo;
    QList<TSameTelEntry> SameTelList;
    std::unique_ptr<TMeiboData> MeiboData;
    std::unique_ptr<TRsvHisData> EditRsvData; // the reservation opened for editing
    std::unique_ptr<TRsvHisData> RsvHisDetail;
    qint32 EditRsvIndex = -1;
    qint32 Latitude = 0;
    qint32 Longitude = 0;
    bool Locked = false;
    bool Busy = false;
    bool SkipConfirm = false;
    qint32 JointOwner = 0;
    int helpContext = 11;

    // ---- The reservation history panel (registry/MeiboVwRsvHis.cpp) ----
public:
    TNarrowConditionRsvHis RsvCondition; // the panel's filter, inactive at first
    // Re-queries the list by the chosen view key and the card's filter, the edited reservation's
    // row marked; keepTop brings the top visible row back to the top. Without rows the detail
    // group is emptied.
    void RefreshRsvHisList(bool keepTop);
    // Selects and focuses the row (below 0: the first, past the end: the last); nothing without rows.
    void SelectRsvHis(int row, bool makeVisible);
    int RsvHisCount() const;
    // The row of that reservation; -1 when it is not listed or recNo is negative.
    int IndexOfRsvHis(qint32 recNo) const;
    // The RecNo of the selected row, -1 without a selection.
    qint32 SelectedRsvHisRecNo() const;
    // Empties the list, the detail group and RsvHisDetail.
    void ClearRsvHisView();
    // Loads the selected row's reservation into RsvHisDetail and shows it; a failed load leaves
    // both as they were.
    void ShowRsvHisDetail();
    // The reservation of the selected row. False when it is gone (reported) or on a database error.
    bool LoadRsvHis(TRsvHisData &data);
    // The focus after the panel's work: the list when it has rows, else "新規予約".
    void FocusRsvHisList();

    // Also the hidden "再表示" button.
    void cbxViewKeyClick();
    void bbtnSchRsvClick();
    void bbtnDelRsvClick();
    void lvRsvHisSelectItem();

private:
    void SetupRsvHisPanel();
    // The view keys; "着信番号" only with a call, "名簿" only for a loaded customer.
    void FillViewKeys(bool withMeibo);
    void QueryRsvHisList(qint32 editedRecNo);
    std::optional<QStringList> lvRsvHisData(int row);
    void reportRsvHisReadError();

    QList<qint32> RsvHisRecNos; // the RecNo of every row, in row order
    bool rsvHisReadErrorPending = false;

    // Reservation entry on the page 予約.
public:
    // Enters (on) or leaves reservation entry.
    void SetRsvMode(bool on);
    // Refills the dish-menu combo, keeping the chosen dish when it is still on the menu.
    void FillDishMenu();
    void bbtnNewRsvClick();
    // Also a double click on a history row and Enter on 予約編集.
    void bbtnEditRsvClick();
    void btnCancelRsvClick();
    void btnAddRsvClick();
    void btnUpdateRsvClick();
    void bbtnMenuClick();
    void bbtnCopyItemClick(int tag);
    void bbtnCopyAllClick();

private:
    friend class TRsvEntryKeys;
    void FormCreateRsv();
    bool rsvEntryActive() const;
    void InitRsvInput();
    void ShowRsvHis(const TRsvHisData &record);
    void RsvHisToControls(const TRsvHisData &record);
    void rsvItemToControls(const TRsvHisData &record, int item);
    void KeepRsvHisData(const TRsvHisData &record);
    TRsvInput ReadRsvInput() const;
    bool IsRsvModified() const;
    bool CheckRsvInput();
    // 0 written, 9 failed (rolled back).
    int InsertRsvHis(qint32 &recNo, qint32 meiboRecNo);
    int UpdateRsvHis();
    TRsvSeats rsvSeats() const;
    void showRsvSeats(const TRsvSeats &seats);
    void udPersonsChange();
    void udBetterSeatChange();
    void udWorseSeatChange();
    void edtPriceChange();
    void edtPriceEnter();
    void edtPriceExit();
    void cbxMenuClick(int index);
    void cbxMenuExit();
    void wireRsvEnterRoutes();

    QString KeyTel; // digits of the number a new reservation is filed under
    QDateTime DefaultAcptDateTime, DefaultRsvDateTime;

    // ---- Tools, lookups and input handling (MeiboVwTools.cpp, MeiboVwInput.cpp) ----
public:
    // Looks a field's text up in the dictionaries (field kind 0-2 telephone 1-3, 3 postal code,
    // 4 address) and merges a decided result into the card; a registered customer chosen there
    // is shown instead, without a save question.
    void DicSearch(int fieldKind, const QString &text, bool useRegistry, bool useExchange);

    // Handlers.
    void bbtnDialClick();
    void bbtnEMailClick(int tag);
    void nmedtFamilyChange(int member);
    void nmedtFamilyExit(int member);
    void cbxJointOwnerClick(int index);
    void sbtnJointPrintClick(int tag);
    void bbtnEditListClick(int tag);
    void bbtnDicSchClick(int tag);
    void nmedtNameConvertNeed(TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &reading);
    void nmedtNameConvertKeyDown(quint32 key, bool &result);
    void WMNameDicSelected();
    void EditChange(QLineEdit *edit);
    void ComboBoxChange(QComboBox *combo);
    void MemoChange(QPlainTextEdit *memo, int limit);
    void pgctlMeiboChange(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireTools();
    void wireInput();
    void wireEnterRoutes();
    // Puts the dictionary's part of the input back into the controls.
    void setDicFields(const TMeiboInput &input);
    TTntNMDEdit *nameEditOfTag(int tag) const;
    // Use count: the leaving rule; true when it changed the position.
    bool edtUseCountExit();

    MsgTarget msgTarget{this};
    qint32 LastUseCount = 0;
    qint32 enteredUseCount = 0; // position when the use-count edit was entered
};

// The open MeiboView window, nullptr while none is open.
extern TMeiboView *MeiboView;
