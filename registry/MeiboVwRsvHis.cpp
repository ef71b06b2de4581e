// The customer card's reservation history panel: the list of the reservations under the chosen
// view key and the card's filter, the detail group of the selected one, and its delete.
#include "registry/MeiboVw.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/TntNMDEdit.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/FilterDialog.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/Dlhyp.h"
#include "registry/MeiboVwRsvHisUi.h"
#include "registry/RsvHisSch.h"
#include "registry/model/RsvHisQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

namespace {

// A read-only field shows the start of a long text, as the table keeps it.
void ShowText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // setText leaves the caret at the end, which scrolls a long value so only its tail shows;
    // putting the caret back at 0 shows the beginning instead.
    edit->setCursorPosition(0);
}

} // namespace

// Wires the list to the card: rows are fetched on demand through lvRsvHisData, the edited row is
// read from EditRsvIndex on every paint, and a selection change reloads the detail group.
void TMeiboView::SetupRsvHisPanel()
{
    TRsvHisListView *lv = ui.lvRsvHis;
    lv->rowModel()->OnFetchRow = [this](int row) { return lvRsvHisData(row); };
    lv->OnEditedRow = [this] { return EditRsvIndex; };
    lv->OnSelectionNotify = [this] { RunGuarded([this] { lvRsvHisSelectItem(); }); };
    // A double click acts as the edit button only while that button is enabled, which
    // RefreshRsvHisList ties to the list having rows.
    lv->OnRowDoubleClick = [this] {
        if (ui.bbtnEditRsv->isEnabled())
            ui.bbtnEditRsv->click();
    };
    connect(ui.cbxViewKey, &QComboBox::activated, this, Guarded(this, &TMeiboView::cbxViewKeyClick));
    // Refresh shares the view-key handler, so it also re-reads the list and selects the first row.
    connect(ui.bbtnRefresh, &QPushButton::clicked, this, Guarded(this, &TMeiboView::cbxViewKeyClick));
    connect(ui.bbtnSchRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnSchRsvClick));
    connect(ui.bbtnNewRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnNewRsvClick));
    connect(ui.bbtnEditRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnEditRsvClick));
    connect(ui.bbtnDelRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnDelRsvClick));
    // Enter in the list moves focus to the edit button when there are rows and to the
    // new-reservation button when there are none.
    DialogConventions::setEnterRoute(lv, [this] {
        (RsvHisCount() > 0 ? ui.bbtnEditRsv : ui.bbtnNewRsv)->setFocus(Qt::TabFocusReason);
        return true;
    });
    ui.bbtnEditRsv->setEnabled(false);
    ui.bbtnDelRsv->setEnabled(false);
}

// Each item carries its vk key as data, which QueryRsvHisList reads back. The received number is
// offered only with RecvInfo and the customer key only with withMeibo, so index 0 is the received
// number if present, else the customer key, else phone 1.
void TMeiboView::FillViewKeys(bool withMeibo)
{
    QComboBox *keys = ui.cbxViewKey;
    keys->clear();
    if (RecvInfo)
        keys->addItem(QStringLiteral("着信番号"), vkRecvTel);
    if (withMeibo)
        keys->addItem(QStringLiteral("名簿"), vkMeibo);
    keys->addItem(QStringLiteral("電話番号１"), vkTel1);
    keys->addItem(QStringLiteral("電話番号２"), vkTel2);
    keys->addItem(QStringLiteral("電話番号３"), vkTel3);
    // setCurrentIndex does not emit activated, so the list is not re-read here.
    keys->setCurrentIndex(0);
}

int TMeiboView::RsvHisCount() const
{
    // RsvHisRecNos holds one record number per list row, in list order: row i shows
    // RsvHisRecNos[i].
    return static_cast<int>(RsvHisRecNos.size());
}

int TMeiboView::IndexOfRsvHis(qint32 recNo) const
{
    // A negative number, such as the -1 used when no reservation is being edited, maps straight to
    // -1, and so does a number that is not listed.
    return recNo < 0 ? -1 : static_cast<int>(RsvHisRecNos.indexOf(recNo));
}

qint32 TMeiboView::SelectedRsvHisRecNo() const
{
    const int row = ui.lvRsvHis->selectedIndex();
    return row >= 0 && row < RsvHisCount() ? RsvHisRecNos[row] : -1;
}

void TMeiboView::RefreshRsvHisList(bool keepTop)
{
    TRsvHisListView *lv = ui.lvRsvHis;
    // With keepTop, the top visible row is restored after the re-read and clamped to the new size:
    // top row 7 with 7 rows left scrolls to row 6.
    const int top = keepTop && RsvHisCount() > 0 ? lv->topRow() : -1;
    {
        const HourglassCursor hourglass;
        // Updates are off while the rows drop to zero and are refilled, and the viewport is
        // repainted once at the end.
        lv->setUpdatesEnabled(false);
        RsvHisRecNos.clear();
        lv->resetRows(0);
        try {
            QueryRsvHisList(EditRsvData ? EditRsvData->RecNo : -1);
        } catch (const FbError &) {
            // The rows read before the failure stay listed.
            reportRsvHisReadError();
        }
        lv->resetRows(RsvHisCount());
        lv->setUpdatesEnabled(true);
        lv->viewport()->update();
    }
    if (top >= 0 && RsvHisCount() > 0)
        lv->scrollRowToTop(std::min(top, RsvHisCount() - 1));
    ui.bbtnEditRsv->setEnabled(RsvHisCount() > 0);
    ui.bbtnDelRsv->setEnabled(RsvHisCount() > 0);
    if (RsvHisCount() == 0)
        ClearRsvHisView();
}

// Appends to RsvHisRecNos, so callers clear it first. A first query lists candidates by customer
// or phone number plus the card's filter. Then filter.keepExactMatches, given the same statement,
// FROM text and binding, returns the list that replaces them.
void TMeiboView::QueryRsvHisList(qint32 editedRecNo)
{
    // Also when the query fails half way: the rows read so far stay listed.
    const auto markEdited = qScopeGuard([this, editedRecNo] { EditRsvIndex = IndexOfRsvHis(editedRecNo); });
    const TRsvHisClauseList filter(RsvCondition);
    const int key = ui.cbxViewKey->currentData().toInt();
    const bool byMeibo = key == vkMeibo;
    // Phone keys 1 to 3 read their own edit. Any other key reads edtRecvTel, and with the customer
    // key that text is not bound at all.
    const QLineEdit *field = key == vkTel1   ? ui.edtTel1
                             : key == vkTel2 ? ui.edtTel2
                             : key == vkTel3 ? ui.edtTel3
                                             : ui.edtRecvTel;
    const QString tel = FilterChars(field->text(), FILTER_DIGITS);
    const qint32 meiboRecNo = MeiboRecNo();
    // Binds the customer number or the phone number, never both, matching the statement
    // RsvHisListStatement builds for byMeibo, then the filter's own parameters; it runs again for
    // the second pass.
    const auto bindAll = [&](FbStatement &q) {
        if (byMeibo)
            q.param(QStringLiteral("MeiboRecNo")).setInteger(meiboRecNo);
        else
            q.param(QStringLiteral("Tel")).setString(tel);
        filter.bind(q);
    };
    FbStatement &q = *DMQVDiner->SQLRsvHis;
    FbTransaction transaction(*DMQVDiner->Database);
    q.setSql(RsvHisListStatement(byMeibo, filter.text()));
    bindAll(q);
    for (q.execute(); !q.atEnd(); q.next())
        RsvHisRecNos.append(static_cast<qint32>(q.field(0).asInteger()));
    // Closed before the second pass, which is given the same statement.
    q.close();
    RsvHisRecNos = filter.keepExactMatches(q, RsvHisRecNos, RsvHisListFrom(byMeibo, filter.text()), bindAll);
}

std::optional<QStringList> TMeiboView::lvRsvHisData(int row)
{
    if (row < 0 || row >= RsvHisCount())
        return std::nullopt;
    try {
        return RsvHisRowTexts(*DMQVDiner, RsvHisRecNos[row]);
    } catch (const FbError &) {
        // Kept empty, so that drawing the row again does not repeat the failure.
        reportRsvHisReadError();
        return QStringList();
    }
}

// Read failures come from drawing as well as from handlers: one message for a burst of them, shown
// once the current event is done.
void TMeiboView::reportRsvHisReadError()
{
    // While a message is queued, further failures are dropped: twenty rows failing in one paint
    // give one message.
    if (rsvHisReadErrorPending)
        return;
    rsvHisReadErrorPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rsvHisReadErrorPending = false;
            showMessage(QStringLiteral("予約履歴が読み込めませんでした  "), MB_OK | MB_ICONERROR);
        },
        Qt::QueuedConnection);
}

void TMeiboView::SelectRsvHis(int row, bool makeVisible)
{
    if (RsvHisCount() == 0)
        return;
    TRsvHisListView *lv = ui.lvRsvHis;
    // The row is clamped into the list: -1 selects row 0, and row 4 of a list that now holds 4
    // rows selects row 3.
    const QModelIndex index = lv->rowModel()->index(std::clamp(row, 0, RsvHisCount() - 1), 0);
    lv->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (makeVisible)
        lv->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TMeiboView::ClearRsvHisView()
{
    RsvHisRecNos.clear();
    ui.lvRsvHis->resetRows(0);
    // The copy buttons take their values from the shown reservation, so it goes with the view.
    RsvHisDetail.reset();
    // The name edits are cast to QLineEdit so that every item of the list has one type.
    for (QLineEdit *edit :
         {ui.edtHisAcceptDateTime, ui.edtHisRsvDateTime, ui.edtHisUseType, ui.edtHisPurpose, ui.edtHisPersons,
          ui.edtHisBetterSeat, ui.edtHisWorseSeat, ui.edtHisMenu, ui.edtHisPrice, ui.edtHisMoney, ui.edtHisPayment,
          ui.edtHisRsvName, static_cast<QLineEdit *>(ui.nmedtHisManager), ui.edtHisContact, ui.edtHisRsvMemo1,
          ui.edtHisRsvMemo2, static_cast<QLineEdit *>(ui.nmedtHisRsvPIC), static_cast<QLineEdit *>(ui.nmedtHisSvcPIC)})
        edit->clear();
    ui.chkHisBeforeCheck->setChecked(false);
    ui.mmoHisRsvNote->clear();
}

// Reads the selected reservation into data. A missing record shows a message and a database error
// returns false without one; in both cases data is left as it was.
bool TMeiboView::LoadRsvHis(TRsvHisData &data)
{
    try {
        const std::optional<TRsvHisData> record = ReadRsvHis(*DMQVDiner, SelectedRsvHisRecNo());
        if (!record) {
            showMessage(QStringLiteral("該当するデータが見つかりませんでした  "), MB_OK | MB_ICONERROR);
            return false;
        }
        data = *record;
        return true;
    } catch (const FbError &) {
        return false;
    }
}

void TMeiboView::lvRsvHisSelectItem()
{
    ShowRsvHisDetail();
}

void TMeiboView::ShowRsvHisDetail()
{
    TRsvHisData r;
    if (!LoadRsvHis(r))
        return;
    RsvHisDetail = std::make_unique<TRsvHisData>(r);
    const auto dateTime = [](double day) {
        return DayNumberToDateTime(day).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    };
    ShowText(ui.edtHisAcceptDateTime, dateTime(r.AcptDateTime));
    ShowText(ui.edtHisRsvDateTime, dateTime(r.RsvDateTime));
    ui.chkHisBeforeCheck->setChecked(r.BeforeCheck);
    ShowText(ui.edtHisUseType, UseTypeText(r.UseType));
    ShowText(ui.edtHisPurpose, r.Purpose);
    ShowText(ui.edtHisPersons, QString::number(r.Persons));
    ShowText(ui.edtHisBetterSeat, QString::number(r.BetterSeat));
    ShowText(ui.edtHisWorseSeat, QString::number(r.WorseSeat));
    ShowText(ui.edtHisMenu, r.Menu);
    ShowText(ui.edtHisPrice, FormatThousands(r.Price));
    // The amount is computed from persons and price, not read from the record.
    ShowText(ui.edtHisMoney, FormatThousands(RsvHisAmount(r.Persons, r.Price)));
    ShowText(ui.edtHisPayment, PaymentText(r.Payment));
    ShowText(ui.edtHisRsvName, r.RsvName);
    ShowText(ui.nmedtHisManager, DecodeWideNameText(r.Manager));
    ShowText(ui.edtHisContact, FormatTelNo(r.Contact));
    ShowText(ui.edtHisRsvMemo1, r.Memo1);
    ShowText(ui.edtHisRsvMemo2, r.Memo2);
    // Cleared first, so a record without a note does not keep the previous one's text.
    ui.mmoHisRsvNote->clear();
    if (r.Note)
        ui.mmoHisRsvNote->setPlainText(ListText(*r.Note));
    ShowText(ui.nmedtHisRsvPIC, DecodeWideNameText(r.RsvPIC));
    ShowText(ui.nmedtHisSvcPIC, DecodeWideNameText(r.SvcPIC));
}

void TMeiboView::FocusRsvHisList()
{
    if (RsvHisCount() > 0)
        ui.lvRsvHis->setFocus();
    else
        ui.bbtnNewRsv->setFocus();
}

void TMeiboView::cbxViewKeyClick()
{
    RefreshRsvHisList(false);
    SelectRsvHis(0, false);
}

void TMeiboView::bbtnSchRsvClick()
{
    Busy = true;
    const auto notBusy = qScopeGuard([this] { Busy = false; });
    if (!RunFilterDialog<TRsvHisSearch>(
            this, 15, [this](TRsvHisSearch &dialog) { dialog.LoadCondition(RsvCondition); },
            [this](TRsvHisSearch &dialog) { dialog.SaveCondition(RsvCondition); }))
        return;
    RefreshRsvHisList(false);
    // EditRsvIndex was just set by the query; -1, when the edited reservation is not listed,
    // clamps to the first row.
    SelectRsvHis(EditRsvIndex, true);
    FocusRsvHisList();
}

void TMeiboView::bbtnDelRsvClick()
{
    // No is the default button, so a stray Enter keeps the reservation.
    if (MessageBoxPos(this, QStringLiteral("選択した予約履歴を削除します  \r\nよろしいですか？  "), ProductTitle(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_CENTER_OWNER) != IDYES)
        return;
    // The row is taken before the delete so the same position is selected afterwards: deleting row
    // 2 of 5 selects the reservation that moved up into row 2.
    const int row = ui.lvRsvHis->selectedIndex();
    bool deleted = false;
    {
        const HourglassCursor hourglass;
        try {
            DeleteRsvHis(*DMQVDiner, SelectedRsvHisRecNo());
            deleted = true;
        } catch (const FbError &) {
            // Rolled back; reported below.
        }
    }
    if (deleted) {
        RefreshRsvHisList(true);
        SelectRsvHis(row, true);
    } else {
        showMessage(QStringLiteral("この予約履歴を削除できませんでした  "), MB_OK | MB_ICONERROR);
    }
    FocusRsvHisList();
}
