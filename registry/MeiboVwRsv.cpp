// The customer card's reservation entry: the page 予約 with its defaults, the dish menu, price and
// amount, persons and seats, the Enter order, and the insert and update of a reservation.
#include "common/app/HandlerGuard.h"
#include "common/app/PlainMessage.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/Composition.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/records/DayNumbers.h"
#include "common/records/DishMenuEntry.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/Dlhyp.h"
#include "registry/DishMenu.h"
#include "registry/MeiboVw.h"
#include "registry/MeiboVwRsvHisUi.h"
#include "registry/model/MeiboRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <algorithm>

namespace {

constexpr int MinPersons = 1;
constexpr int MaxPersons = 999;

// Focus that comes and goes with the window's activation or a popup is no entering or leaving.
bool IsFieldFocusChange(const QEvent *event)
{
    // The cast is valid only for focus events. The caller tests the event type first, and the `||`
    // short-circuit keeps any other event from reaching this line.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Stored date-times are split over two controls, one for the date and one for the time;
// DateTimeOfPair joins them again when the input is read.
void SetDateTimePair(QDateEdit *date, QTimeEdit *time, const QDateTime &value)
{
    date->setDate(value.date());
    time->setTime(value.time());
}

QDateTime DateTimeOfPair(const QDateEdit *date, const QTimeEdit *time)
{
    return QDateTime(date->date(), time->time());
}

void PutCaretAtEnd(QWidget *widget)
{
    // Only a line edit gets its caret moved to the end. Any other widget just keeps the focus it
    // was given.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->deselect();
        edit->end(false);
    }
}

// The hints of the copy buttons by item; items 10 and 11 carry the memo names.
QString CopyHint(int item)
{
    // Indexed by copy item number. Items 10 and 11 are null because their hints are built from
    // RsvMemoName at the return below.
    static const char *const hints[] = {
        "受付日時をコピー",
        "予約日時と前日確認をコピー",
        "利用内容をコピー",
        "利用目的をコピー",
        "人数、上座数、下座数をコピー",
        "料理メニュー、料金、会計金額をコピー",
        "支払方法をコピー",
        "予約名称をコピー",
        "幹事をコピー",
        "連絡先をコピー",
        nullptr,
        nullptr,
        "備考をコピー",
        "予約担当をコピー",
        "接客担当をコピー",
    };
    // Item 10 uses RsvMemoName[1] and item 11 uses RsvMemoName[2], each followed by the copy
    // suffix.
    if (item == 10 || item == 11)
        return RsvMemoName[item - 9] + QStringLiteral("をコピー");
    return QString::fromUtf8(hints[item]);
}

} // namespace

// Entering and leaving the price, and leaving the menu.
class TRsvEntryKeys : public QObject
{
public:
    // The card is the parent, so this filter is deleted together with the card.
    explicit TRsvEntryKeys(TMeiboView *card) : QObject(card), card(card) {}

protected:
    // Always returns false, so the price edit and the menu still receive their own focus events
    // after the card's handlers have run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool focusIn = event->type() == QEvent::FocusIn;
        // Focus changes caused by window activation or by a popup are ignored. Without this,
        // opening the menu's popup list would run cbxMenuExit.
        if ((!focusIn && event->type() != QEvent::FocusOut) || !IsFieldFocusChange(event))
            return false;
        // On entry the price becomes bare digits with all text selected; on exit it is
        // reformatted. The menu reacts only when focus leaves it.
        if (watched == card->ui.edtPrice)
            RunGuarded([this, focusIn] { focusIn ? card->edtPriceEnter() : card->edtPriceExit(); });
        else if (watched == card->ui.cbxMenu && !focusIn)
            RunGuarded([this] { card->cbxMenuExit(); });
        return false;
    }

private:
    TMeiboView *card;
};

void TMeiboView::FormCreateRsv()
{
    // Both the acceptance date and the reservation date are limited to 1 January 2001 or later.
    ui.dtpAcceptDate->setMinimumDate(QDate(2001, 1, 1));
    ui.dtpRsvDate->setMinimumDate(QDate(2001, 1, 1));
    ui.cbxUseType->setCurrentIndex(0);
    ui.cbxPayment->setCurrentIndex(0);
    // Persons runs from 1 to 999. The seat ranges start as 0 to 999, and showRsvSeats later
    // narrows them to 0 up to the current persons value.
    ui.udPersons->setRange(MinPersons, MaxPersons);
    ui.udBetterSeat->setRange(0, MaxPersons);
    ui.udWorseSeat->setRange(0, MaxPersons);
    ui.udPersons->setValue(MinPersons);
    ui.edtPrice->setValidator(new PriceLengthValidator(ui.edtPrice));
    // The tooltip is chosen by the button's position in bbtnCopy, while a click sends the button's
    // "tag" property. The two numberings must agree for each hint to match what its button copies.
    for (size_t item = 0; item < ui.bbtnCopy.size(); ++item)
        ui.bbtnCopy[item]->setToolTip(CopyHint(static_cast<int>(item)));
    ui.bbtnCopyAll->setToolTip(QStringLiteral("予約履歴一覧で選択中の履歴のすべての項目内容をコピーします"));
    FillDishMenu();

    // Each up-down change goes through RunGuarded before the matching seat handler runs.
    ui.udPersons->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udPersonsChange(); }); };
    ui.udBetterSeat->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udBetterSeatChange(); }); };
    ui.udWorseSeat->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udWorseSeatChange(); }); };
    // Any change to the price text, including text set by code, recomputes the amount through
    // edtPriceChange.
    connect(ui.edtPrice, &QLineEdit::textChanged, this, Guarded(this, &TMeiboView::edtPriceChange));
    connect(ui.cbxMenu, &QComboBox::activated, this, Guarded(this, &TMeiboView::cbxMenuClick));
    connect(ui.bbtnMenu, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnMenuClick));
    connect(ui.btnAddRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::btnAddRsvClick));
    connect(ui.btnUpdateRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::btnUpdateRsvClick));
    connect(ui.btnCancelRsv, &QPushButton::clicked, this, Guarded(this, &TMeiboView::btnCancelRsvClick));
    for (QPushButton *button : ui.bbtnCopy)
        connect(button, &QPushButton::clicked, this,
                [this, button] { RunGuarded([this, button] { bbtnCopyItemClick(button->property("tag").toInt()); }); });
    connect(ui.bbtnCopyAll, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnCopyAllClick));

    // One filter object serves both the price edit and the menu, and the card owns it.
    auto *rsvKeys = new TRsvEntryKeys(this);
    ui.edtPrice->installEventFilter(rsvKeys);
    ui.cbxMenu->installEventFilter(rsvKeys);
    wireRsvEnterRoutes();
}

bool TMeiboView::rsvEntryActive() const
{
    // Reservation entry counts as active exactly while the reservation tab is visible; SetRsvMode
    // switches that visibility.
    return ui.pgctlMeibo->isTabVisible(ui.pgctlMeibo->indexOf(ui.tabstReserve));
}

void TMeiboView::SetRsvMode(bool on)
{
    // Turning the mode on shows the tab and makes it current. Turning it off first moves to the
    // main tab and only then hides the reservation tab, so the hidden tab is never the current
    // one.
    const int page = ui.pgctlMeibo->indexOf(ui.tabstReserve);
    if (on) {
        ui.cbxRecvTel->setEnabled(false);
        ui.pgctlMeibo->setTabVisible(page, true);
        ui.pgctlMeibo->setCurrentIndex(page);
        // The contact offers the numbers the card shows, as shown.
        const QString contact = ui.cbxContact->currentText();
        // The typed contact is saved first, because clear() would erase it. The items are then
        // rebuilt from the nonempty trimmed numbers; for example, with edtTel2 blank, only three
        // numbers are offered.
        ui.cbxContact->clear();
        for (const QLineEdit *number : {ui.edtRecvTel, ui.edtTel1, ui.edtTel2, ui.edtTel3})
            if (const QString text = TrimText(number->text()); !text.isEmpty())
                ui.cbxContact->addItem(text);
        // No item is selected, then the saved text is written back, so the contact stays exactly
        // as it was typed.
        ui.cbxContact->setCurrentIndex(-1);
        ui.cbxContact->setEditText(contact);
        // The copy buttons need a history row to copy from, so they are enabled only when the
        // history has at least one row.
        for (QPushButton *button : ui.bbtnCopy)
            button->setEnabled(RsvHisCount() > 0);
        ui.bbtnCopyAll->setEnabled(RsvHisCount() > 0);
    } else {
        // Dropping the edit index and the stored record makes sure the next entry does not start
        // out as an update.
        EditRsvIndex = -1;
        EditRsvData.reset();
        ui.pgctlMeibo->setCurrentWidget(ui.tabstMain);
        ui.pgctlMeibo->setTabVisible(page, false);
        // The received-number choice is enabled only with RecvInfo present and at least two
        // entries in SameTelList.
        ui.cbxRecvTel->setEnabled(RecvInfo && SameTelList.size() >= 2);
    }
    // The history panel's own controls wait while a reservation is entered.
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui.cbxViewKey, ui.bbtnRefresh, ui.bbtnSchRsv, ui.bbtnNewRsv})
        control->setEnabled(!on);
    // Edit and delete are enabled only outside entry mode and only when history rows exist.
    ui.bbtnEditRsv->setEnabled(!on && RsvHisCount() > 0);
    ui.bbtnDelRsv->setEnabled(!on && RsvHisCount() > 0);
    // The edited reservation's row changes colour.
    ui.lvRsvHis->viewport()->update();
}

void TMeiboView::InitRsvInput()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The time is truncated to the whole minute: 14:37:52 becomes 14:37:00.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    SetDateTimePair(ui.dtpAcceptDate, ui.dtpAcceptTime, minute);
    SetDateTimePair(ui.dtpRsvDate, ui.dtpRsvTime, minute);
    ui.chkBeforeCheck->setChecked(false);
    // The defaults are kept so that IsRsvModified compares a new entry against the same values it
    // started with.
    DefaultAcptDateTime = minute;
    DefaultRsvDateTime = minute;
    const auto *viewKey = findChild<QComboBox *>(QStringLiteral("cbxViewKey"));
    // When no cbxViewKey child exists, key 2 is used. KeyTel is picked from the received number
    // and the three telephone numbers.
    KeyTel = RsvKeyTel(viewKey ? viewKey->currentData().toInt() : 2, ui.edtRecvTel->text(), ui.edtTel1->text(),
                       ui.edtTel2->text(), ui.edtTel3->text());
    // A new reservation starts from the creation defaults, never from the previous entry's codes.
    ui.cbxUseType->setCurrentIndex(0);
    ui.cbxPayment->setCurrentIndex(0);
    ui.cbxPurpose->setEditText(QString());
    showRsvSeats(TRsvSeats{});
    // Index 0 is the blank dish that FillDishMenu always adds, so the price starts at 0 to match
    // it.
    ui.cbxMenu->setCurrentIndex(0);
    ui.edtPrice->setText(QStringLiteral("0"));
    ui.edtRsvName->clear();
    ui.nmedtManager->clear();
    // The contact defaults to KeyTel, formatted as a telephone number.
    ui.cbxContact->setEditText(FormatTelNo(KeyTel));
    ui.cbxRsvMemo1->setEditText(QString());
    ui.cbxRsvMemo2->setEditText(QString());
    ui.mmoRsvNote->clear();
    ui.nmedtRsvPIC->clear();
    ui.nmedtSvcPIC->clear();
}

void TMeiboView::ShowRsvHis(const TRsvHisData &record)
{
    // The controls are filled first, then a copy of the record is kept. That copy becomes the
    // baseline for IsRsvModified and supplies the RecNo that UpdateRsvHis writes to.
    RsvHisToControls(record);
    KeepRsvHisData(record);
}

void TMeiboView::RsvHisToControls(const TRsvHisData &record)
{
    // A stored record is shown through the same per-item path that the copy buttons use.
    for (int item = 0; item < static_cast<int>(ui.bbtnCopy.size()); ++item)
        rsvItemToControls(record, item);
}

// One item of a stored reservation into the entry: the items of the copy buttons.
void TMeiboView::rsvItemToControls(const TRsvHisData &r, int item)
{
    // A stored code outside the combo's items falls back to index 0. For example, code 7 in a
    // five-item combo, or code -1, both show item 0.
    const auto codeIndex = [](const QComboBox *combo, int code) {
        return code >= 0 && code < combo->count() ? code : 0;
    };
    switch (item) {
    case 0:
        SetDateTimePair(ui.dtpAcceptDate, ui.dtpAcceptTime, DayNumberToDateTime(r.AcptDateTime));
        break;
    case 1:
        SetDateTimePair(ui.dtpRsvDate, ui.dtpRsvTime, DayNumberToDateTime(r.RsvDateTime));
        ui.chkBeforeCheck->setChecked(r.BeforeCheck);
        break;
    case 2:
        ui.cbxUseType->setCurrentIndex(codeIndex(ui.cbxUseType, r.UseType));
        break;
    case 3:
        ui.cbxPurpose->setEditText(r.Purpose);
        break;
    case 4: {
        // Persons first, so that the seats follow its limits.
        TRsvSeats seats = SeatsForPersons(rsvSeats(), std::clamp(r.Persons, MinPersons, MaxPersons));
        seats = SeatsForBetter(seats, std::clamp(r.BetterSeat, 0, seats.persons));
        seats = SeatsForWorse(seats, std::clamp(r.WorseSeat, 0, seats.persons));
        showRsvSeats(seats);
        // The amount uses the current price text; a price that is not a number leaves the amount
        // unchanged.
        if (const std::optional<qint64> amount = RsvAmount(ui.edtPrice->text(), seats.persons))
            ui.edtMoney->setText(FormatThousands(*amount));
        break;
    }
    case 5: {
        const QString name = TrimText(r.Menu);
        // An empty stored menu selects the blank item. Otherwise items from 1 onward are compared
        // as trimmed text, and the first match is chosen.
        int found = name.isEmpty() ? 0 : -1;
        for (int i = 1; i < ui.cbxMenu->count() && found < 0; ++i)
            if (TrimText(ui.cbxMenu->itemText(i)) == name)
                found = i;
        // When no item matches, index -1 is selected and the stored menu text is shown as typed.
        ui.cbxMenu->setCurrentIndex(found);
        if (found < 0)
            ui.cbxMenu->setEditText(r.Menu);
        // Setting the price fires textChanged, so edtPriceChange recomputes the amount from the
        // new price and the current persons.
        ui.edtPrice->setText(FormatThousands(r.Price));
        break;
    }
    case 6:
        ui.cbxPayment->setCurrentIndex(codeIndex(ui.cbxPayment, r.Payment));
        break;
    case 7:
        ui.edtRsvName->setText(r.RsvName);
        break;
    case 8:
        ui.nmedtManager->setText(DecodeWideNameText(r.Manager));
        break;
    case 9:
        ui.cbxContact->setEditText(FormatTelNo(r.Contact));
        break;
    case 10:
        ui.cbxRsvMemo1->setEditText(r.Memo1);
        break;
    case 11:
        ui.cbxRsvMemo2->setEditText(r.Memo2);
        break;
    case 12: {
        // A stored memo is shown whole: its byte cut is for what the user types.
        const QSignalBlocker shownAsStored(ui.mmoRsvNote);
        ui.mmoRsvNote->clear();
        // A record without a note leaves the memo cleared.
        if (r.Note)
            ui.mmoRsvNote->setPlainText(ListText(*r.Note));
        break;
    }
    case 13:
        ui.nmedtRsvPIC->setText(DecodeWideNameText(r.RsvPIC));
        break;
    case 14:
        ui.nmedtSvcPIC->setText(DecodeWideNameText(r.SvcPIC));
        break;
    default:
        break;
    }
}

void TMeiboView::KeepRsvHisData(const TRsvHisData &record)
{
    // Having this copy marks update mode: CheckRsvInput and IsRsvModified use it, and UpdateRsvHis
    // dereferences it.
    EditRsvData = std::make_unique<TRsvHisData>(record);
}

TRsvInput TMeiboView::ReadRsvInput() const
{
    // Controls are read as they are: the price as text, and the use type and payment as combo
    // indices, which is how codeIndex maps stored codes back.
    TRsvInput in;
    in.AcptDateTime = DateTimeOfPair(ui.dtpAcceptDate, ui.dtpAcceptTime);
    in.RsvDateTime = DateTimeOfPair(ui.dtpRsvDate, ui.dtpRsvTime);
    in.BeforeCheck = ui.chkBeforeCheck->isChecked();
    in.UseType = ui.cbxUseType->currentIndex();
    in.Purpose = ui.cbxPurpose->currentText();
    in.Persons = ui.udPersons->value();
    in.BetterSeat = ui.udBetterSeat->value();
    in.WorseSeat = ui.udWorseSeat->value();
    in.Menu = ui.cbxMenu->currentText();
    in.Price = ui.edtPrice->text();
    in.Payment = ui.cbxPayment->currentIndex();
    in.RsvName = ui.edtRsvName->text();
    in.Manager = ui.nmedtManager->text();
    in.Contact = ui.cbxContact->currentText();
    in.Memo1 = ui.cbxRsvMemo1->currentText();
    in.Memo2 = ui.cbxRsvMemo2->currentText();
    in.Note = ui.mmoRsvNote->toPlainText();
    in.RsvPIC = ui.nmedtRsvPIC->text();
    in.SvcPIC = ui.nmedtSvcPIC->text();
    return in;
}

bool TMeiboView::IsRsvModified() const
{
    const TRsvInput input = ReadRsvInput();
    // In update mode the input is compared with the loaded record. A new entry is compared with an
    // empty record built from the kept defaults and KeyTel.
    if (EditRsvData)
        return CompareRsv(input, *EditRsvData);
    return CompareRsv(input, EmptyRsvRecord(DefaultAcptDateTime, DefaultRsvDateTime, KeyTel));
}

bool TMeiboView::CheckRsvInput()
{
    // The error check receives the edited record, or null for a new reservation.
    const std::optional<TRsvInputError> error = ::CheckRsvInput(ReadRsvInput(), EditRsvData.get());
    if (!error)
        return true;
    showMessage(error->message, MB_OK | MB_ICONINFORMATION);
    // After the message, the control named by the error gets the focus, with its text selected
    // when the error asks for that.
    focusInputControl(error->control, error->selectText);
    return false;
}

int TMeiboView::InsertRsvHis(qint32 &recNo, qint32 meiboRecNo)
{
    // recNo receives the new record's number through the reference. Callers treat any nonzero
    // result as a failed write.
    return WriteResult([&] { recNo = ::InsertRsvHis(*DMQVDiner, ReadRsvInput(), meiboRecNo, KeyTel); });
}

int TMeiboView::UpdateRsvHis()
{
    // This dereferences EditRsvData, so btnUpdateRsvClick tests that it exists before calling.
    return WriteResult([&] { ::UpdateRsvHis(*DMQVDiner, ReadRsvInput(), EditRsvData->RecNo); });
}

TRsvSeats TMeiboView::rsvSeats() const
{
    return TRsvSeats{ui.udPersons->value(), ui.udBetterSeat->value(), ui.udWorseSeat->value()};
}

void TMeiboView::showRsvSeats(const TRsvSeats &seats)
{
    // Persons is set before the seat ranges are narrowed, and the ranges before the seat values,
    // so each seat value lands inside its final range.
    ui.udPersons->setValue(seats.persons);
    for (TUpDownEdit *seat : {ui.udBetterSeat, ui.udWorseSeat})
        seat->setRange(0, seats.persons);
    ui.udBetterSeat->setValue(seats.better);
    ui.udWorseSeat->setValue(seats.worse);
}

void TMeiboView::udPersonsChange()
{
    // The three current values are passed through SeatsForPersons and shown again. The amount is
    // then recomputed for the new persons value.
    TRsvSeats seats = rsvSeats();
    showRsvSeats(SeatsForPersons(seats, seats.persons));
    // A price that is no number leaves the amount as it is.
    if (const std::optional<qint64> amount = RsvAmount(ui.edtPrice->text(), ui.udPersons->value()))
        ui.edtMoney->setText(FormatThousands(*amount));
}

void TMeiboView::udBetterSeatChange()
{
    const TRsvSeats seats = rsvSeats();
    showRsvSeats(SeatsForBetter(seats, seats.better));
}

void TMeiboView::udWorseSeatChange()
{
    const TRsvSeats seats = rsvSeats();
    showRsvSeats(SeatsForWorse(seats, seats.worse));
}

void TMeiboView::edtPriceChange()
{
    const std::optional<qint64> amount = RsvAmount(ui.edtPrice->text(), ui.udPersons->value());
    // A price that is not a number shows an amount of 0 here, while udPersonsChange leaves the
    // amount untouched in that case.
    ui.edtMoney->setText(amount ? FormatThousands(*amount) : QStringLiteral("0"));
}

void TMeiboView::edtPriceEnter()
{
    // Entering the price leaves only the characters FILTER_DIGITS keeps, ready for editing.
    // selectAll lets the first typed character replace the whole price.
    ui.edtPrice->setText(FilterChars(ui.edtPrice->text(), FILTER_DIGITS));
    ui.edtPrice->selectAll();
}

void TMeiboView::edtPriceExit()
{
    // Leaving the price reformats it; a price PriceOfText cannot read becomes 0.
    const std::optional<qint32> price = PriceOfText(ui.edtPrice->text());
    ui.edtPrice->setText(price ? FormatThousands(*price) : QStringLiteral("0"));
}

void TMeiboView::cbxMenuClick(int index)
{
    // The blank item at index 0, or no selection, means no dish, so the price becomes 0. Any other
    // item carries its price as item data.
    if (index <= 0) {
        ui.edtPrice->setText(QStringLiteral("0"));
        return;
    }
    ui.edtPrice->setText(FormatThousands(ui.cbxMenu->itemData(index).toLongLong()));
}

// Leaving the menu selects the dish typed; the price stays as it is.
void TMeiboView::cbxMenuExit()
{
    // The trimmed text is compared with item texts exactly. setCurrentIndex does not emit
    // activated, so cbxMenuClick does not run and the price stays unchanged.
    const QString typed = TrimText(ui.cbxMenu->currentText());
    for (int i = 0; i < ui.cbxMenu->count(); ++i) {
        if (ui.cbxMenu->itemText(i) == typed) {
            ui.cbxMenu->setCurrentIndex(i);
            return;
        }
    }
}

void TMeiboView::FillDishMenu()
{
    QComboBox *menu = ui.cbxMenu;
    const int current = menu->currentIndex();
    // A dish counts as chosen only when a real item is selected and its text was not edited
    // afterwards.
    const bool dishChosen = current >= 1 && menu->itemText(current) == menu->currentText();
    const QString chosen = dishChosen ? menu->itemText(current) : QString();
    const QString typed = menu->currentText();
    QList<TDishMenuItem> dishes;
    // With no DMQVDiner or no HisDishMenu, only the blank item is offered.
    if (DMQVDiner && DMQVDiner->HisDishMenu)
        dishes = ReadDishMenu(*DMQVDiner->HisDishMenu);
    menu->setUpdatesEnabled(false);
    menu->clear();
    // The blank item with price 0 always sits at index 0; cbxMenuClick, InitRsvInput and
    // rsvItemToControls all rely on that.
    menu->addItem(QString(), 0);
    for (const TDishMenuItem &dish : dishes)
        menu->addItem(dish.Name, dish.Price);
    if (dishChosen) {
        // The last dish of that name, at its current price.
        int found = -1;
        // The search runs from the end, so the last item with the chosen name is picked, for
        // example index 4 over index 1. A dish that no longer exists resets the choice to blank
        // with price 0.
        for (int i = menu->count() - 1; i >= 1 && found < 0; --i)
            if (menu->itemText(i) == chosen)
                found = i;
        menu->setCurrentIndex(found >= 0 ? found : 0);
        ui.edtPrice->setText(found >= 0 ? FormatThousands(menu->itemData(found).toLongLong()) : QStringLiteral("0"));
    } else if (typed.isEmpty()) {
        menu->setCurrentIndex(0);
    } else {
        // A menu typed by hand and its price stay as entered.
        menu->setCurrentIndex(-1);
        menu->setEditText(typed);
    }
    menu->setUpdatesEnabled(true);
}

void TMeiboView::RefreshDishMenu()
{
    FillDishMenu();
}

// Enter moves through the entry in its own order; where the next control in tab order is meant,
// the routes say so too, since copy and list buttons lie between the fields.
void TMeiboView::wireRsvEnterRoutes()
{
    // TabFocusReason counts as entering a field in IsFieldFocusChange, so moving into the price by
    // Enter runs edtPriceEnter.
    const auto moveTo = [](QWidget *from, QWidget *to, bool caretAtEnd) {
        DialogConventions::setEnterRoute(from, [to, caretAtEnd] {
            to->setFocus(Qt::TabFocusReason);
            if (caretAtEnd)
                PutCaretAtEnd(to);
            return true;
        });
    };
    moveTo(ui.dtpAcceptDate, ui.dtpAcceptTime, false);
    moveTo(ui.dtpAcceptTime, ui.dtpRsvDate, false);
    moveTo(ui.dtpRsvDate, ui.dtpRsvTime, false);
    moveTo(ui.dtpRsvTime, ui.chkBeforeCheck, false);
    moveTo(ui.chkBeforeCheck, ui.cbxUseType, false);
    moveTo(ui.cbxUseType, ui.cbxPurpose, false);
    moveTo(ui.cbxPurpose, ui.udPersons, false);
    // A number edit first applies a typed value; Enter reaches the route only when nothing changed.
    moveTo(ui.udPersons->edit(), ui.udBetterSeat, false);
    moveTo(ui.udBetterSeat->edit(), ui.udWorseSeat, false);
    moveTo(ui.udWorseSeat->edit(), ui.cbxMenu, false);
    moveTo(ui.cbxMenu, ui.edtPrice, false);
    moveTo(ui.edtPrice, ui.cbxPayment, false);
    moveTo(ui.cbxPayment, ui.edtRsvName, true);
    moveTo(ui.edtRsvName, ui.nmedtManager, true);
    moveTo(ui.nmedtManager, ui.cbxContact, false);
    moveTo(ui.cbxContact, ui.cbxRsvMemo1, false);
    moveTo(ui.cbxRsvMemo1, ui.cbxRsvMemo2, false);
    moveTo(ui.cbxRsvMemo2, ui.mmoRsvNote, false);
    moveTo(ui.nmedtRsvPIC, ui.nmedtSvcPIC, true);
    // From the last field, Enter goes to the update button when update is enabled, which is in
    // update mode, and to the add button otherwise.
    DialogConventions::setEnterRoute(ui.nmedtSvcPIC, [this] {
        (ui.btnUpdateRsv->isEnabled() ? ui.btnUpdateRsv : ui.btnAddRsv)->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void TMeiboView::bbtnNewRsvClick()
{
    // The stored record is dropped and update is disabled, so 予約登録 is the only way to save this
    // new entry.
    SetRsvMode(true);
    EditRsvData.reset();
    ui.btnUpdateRsv->setEnabled(false);
    InitRsvInput();
    ui.dtpAcceptDate->setFocus();
}

void TMeiboView::bbtnEditRsvClick()
{
    SetRsvMode(true);
    TRsvHisData record;
    // A record that cannot be loaded leaves a fresh new entry instead.
    if (!LoadRsvHis(record)) {
        // Never leave the previous entry's values on the tab: 予約登録 would store them as a new reservation.
        EditRsvData.reset();
        ui.btnUpdateRsv->setEnabled(false);
        InitRsvInput();
        return;
    }
    // This row is the one recoloured in the list and selected again after an update.
    EditRsvIndex = ui.lvRsvHis->selectedIndex();
    ShowRsvHis(record);
    ui.btnUpdateRsv->setEnabled(true);
    ui.lvRsvHis->viewport()->update();
    ui.dtpAcceptDate->setFocus();
}

void TMeiboView::btnCancelRsvClick()
{
    SetRsvMode(false);
    FocusRsvHisList();
}

void TMeiboView::btnAddRsvClick()
{
    CommitComposition(this);
    HourglassCursor hourglass;
    // A card that has not been stored yet needs confirmation and a check of its own fields, and
    // the customer is inserted before the reservation.
    const bool newCard = !MeiboData;
    if (newCard && MessageBoxPos(this,
                                 QStringLiteral("まだお客様名簿に登録されていません  \r\n予約と同時にお客様名簿にも登録"
                                                "します  \r\nよろしいですか？  "),
                                 ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
        return;
    if (newCard && !CheckMeiboInput())
        return;
    if (!CheckRsvInput())
        return;
    // The key stays -1 until InsertMeibo fills it in.
    qint32 key = newCard ? -1 : MeiboData->RecNo;
    if (newCard && InsertMeibo(key) != 0) {
        showMessage(QStringLiteral("名簿の登録ができませんでした  \r\n予約の登録も中止します  "),
                    MB_OK | MB_ICONWARNING);
        return;
    }
    qint32 recNo = -1;
    if (InsertRsvHis(recNo, key) != 0) {
        // The customer is stored now: a second try files the reservation under it.
        if (newCard)
            adoptInsertedCustomer(key);
        ShowPlainMessage(QStringLiteral("add error"));
        return;
    }
    AddInputHistory(224);
    if (newCard) {
        // A new customer is looked up again and the lists are refreshed. Otherwise the new
        // reservation is found by its recNo, selected, and entry mode is left.
        InquiryMeibo(key);
        refreshListsAfterWrite(key);
    } else {
        RefreshRsvHisList(true);
        SelectRsvHis(IndexOfRsvHis(recNo), true);
        SetRsvMode(false);
    }
    FocusRsvHisList();
}

void TMeiboView::btnUpdateRsvClick()
{
    CommitComposition(this);
    HourglassCursor hourglass;
    if (!CheckRsvInput())
        return;
    // Update runs only after the input check passes. With no edit record or nothing changed, it
    // behaves like cancel.
    if (!EditRsvData || !IsRsvModified()) {
        btnCancelRsvClick();
        return;
    }
    if (UpdateRsvHis() != 0) {
        ShowPlainMessage(QStringLiteral("add error"));
        return;
    }
    AddInputHistory(224);
    // The selection stays at the row the reservation had, even when a new date moved it.
    const int row = EditRsvIndex;
    RefreshRsvHisList(true);
    SelectRsvHis(row, true);
    SetRsvMode(false);
    FocusRsvHisList();
}

void TMeiboView::bbtnMenuClick()
{
    {
        // The dialog is destroyed before the focus returns to the menu. Accepting it refills the
        // menu, which keeps the chosen dish at its current price.
        TSetDishMenu dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            FillDishMenu();
    }
    ui.cbxMenu->setFocus();
}

void TMeiboView::bbtnCopyItemClick(int tag)
{
    // Nothing is copied without a detail record with a positive RecNo, or with a tag outside the
    // copy buttons.
    if (!RsvHisDetail || RsvHisDetail->RecNo <= 0 || tag < 0 || tag >= static_cast<int>(ui.bbtnCopy.size()))
        return;
    rsvItemToControls(*RsvHisDetail, tag);
}

void TMeiboView::bbtnCopyAllClick()
{
    // Items are copied in order, so the persons item uses the old price. Setting the price in item
    // 5 then recomputes the amount through textChanged.
    for (int item = 0; item < static_cast<int>(ui.bbtnCopy.size()); ++item)
        bbtnCopyItemClick(item);
}
