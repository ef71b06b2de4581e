// Windows that windows of other rooms call. Each such window implements its interface, registers
// itself when it opens and clears the registration when it closes; a caller asks for it and gets
// the open window or nullptr. Tests register fakes the same way.
#pragma once

#include "common/records/RecvInfo.h"

#include <cstdint>

class QString;
class QWidget;

// The customer card as the call road, the call-history and reservation lists and the customer
// list reach it.
class ICustomerCard
{
public:
    // Takes a call (nullptr detaches the shown call); false when the card kept what it shows.
    virtual bool SetRecvInfo(const TRecvInfo *info) = 0;
    // Locked, running its own search or dialog, or entering a reservation.
    virtual bool IsBusy() const = 0;
    // RecNo of the customer shown, -1 for a new card.
    virtual std::int32_t MeiboRecNo() const = 0;
    // RecNo of the call shown in the header, -1 without a call.
    virtual std::int32_t RecvHisRecNo() const = 0;
    virtual void NewMeibo() = 0;
    // Shows that customer; false when it could not be loaded.
    virtual bool InquiryMeibo(std::int32_t recNo) = 0;
    // kind 0 from the user (may ask), 1 from a live call; 0 saved, 1 nothing saved, 9 cancelled.
    virtual int ConfirmSave(std::uint8_t kind, bool refreshLists) = 0;
    // Closes the card without its save question (the caller has dealt with pending changes).
    virtual void CloseWithoutQuestion() = 0;
    // Whether the card shows edits that closing it would lose or save.
    virtual bool HasUnsavedEdits() const = 0;
    // The card's window, to restore, show, raise or close.
    virtual QWidget *Window() = 0;

protected:
    ~ICustomerCard() = default;
};

// A list of records: the customer, call-history and reservation lists. It is also the record
// picker of list printing, export and the designers. Rows are numbered from 0.
class IRecordList
{
public:
    // false: picker mode (buttons of the own window hidden, closing refused).
    virtual void SetWindowMode(bool Normal) = 0;
    virtual int Count() const = 0;
    virtual int SelCount() const = 0;
    virtual bool IsSelected(int Index) const = 0;
    virtual void SetSelected(int Index, bool Select) = 0;
    // -1 outside the rows.
    virtual int RecNoAt(int Index) const = 0;
    // -1 when no row is selected.
    virtual int SelectedIndex() const = 0;
    virtual int LastSelectedIndex() const = 0;
    // The row of the record the card shows; -1 none.
    virtual int ViewIndex() const = 0;
    virtual void SetViewIndex(int Index) = 0;
    virtual int IndexOfRecNo(int RecNo) const = 0;
    virtual void SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible) = 0;
    virtual void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) = 0;
    // The list's window, to restore, show, raise or close.
    virtual QWidget *Window() = 0;

protected:
    ~IRecordList() = default;
};

// The menu window as the settings dialog reaches it.
class IMenuWindow
{
public:
    // Closes the card and the lists; false when one of them stayed open.
    virtual bool CloseSubWindows() = 0;
    // Copies the history masters into a changed data folder.
    virtual void CopyHistoryMasters() = 0;
    // Plays a wave file with the ring-sound player; false when it cannot.
    virtual bool PlayWaveFile(const QString &fileName) = 0;
    // The window that owns the telephony wrappers (it receives the line's messages).
    virtual QWidget *Window() = 0;

protected:
    ~IMenuWindow() = default;
};

enum class RecordListKind { Customers, CallHistory, Reservations };

namespace Peers {

ICustomerCard *CustomerCard();
IRecordList *RecordList(RecordListKind kind);
inline IRecordList *CustomerList()
{
    return RecordList(RecordListKind::Customers);
}
inline IRecordList *CallHistoryList()
{
    return RecordList(RecordListKind::CallHistory);
}
inline IRecordList *ReservationList()
{
    return RecordList(RecordListKind::Reservations);
}
IMenuWindow *MenuWindow();

// Registers the open window; Unregister clears the registration only when it is that window's.
void Register(ICustomerCard *card);
void Unregister(ICustomerCard *card);
void Register(RecordListKind kind, IRecordList *list);
void Unregister(RecordListKind kind, IRecordList *list);
void Register(IMenuWindow *menu);
void Unregister(IMenuWindow *menu);

} // namespace Peers
