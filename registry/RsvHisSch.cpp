/*
 * Runs a dialog that narrows the reservation history by reservation dates, number of persons,
 * price, a before-check choice, a menu, two memos and an AND or OR mode. LoadCondition copies a
 * TNarrowConditionRsvHis into the controls and SaveCondition copies the controls back. A condition
 * marked inactive loads as the cleared form, and a form with nothing set saves as inactive. Each
 * range is switched on by its own checkbox, which only enables its edits. The two price edits are
 * checked when focus leaves them or Enter is pressed, and a refused value is replaced by the text
 * held in heldPrice.
 */
#include "registry/RsvHisSch.h"

#include "common/app/Settings.h"
#include "common/controls/Composition.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/records/DayNumbers.h"
#include "common/records/DishMenuEntry.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"
#include "registry/HistoryCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace {

constexpr int MinPersons = 1;
constexpr int MaxPersons = 999;
constexpr qint64 MaxPrice = 99999999;

// The number of a price edit: digits only, at most MaxPrice.
std::optional<qint32> PriceNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qint64 number = text.toLongLong();
    return number <= MaxPrice ? std::optional<qint32>(static_cast<qint32>(number)) : std::nullopt;
}

QString Cut(const QString &text, int bytes)
{
    // Trims the text first, then cuts it to the given number of bytes as counted in CP932.
    return Cp932::Cut(TrimText(text), bytes);
}

void ClearCombo(QComboBox *combo)
{
    // Leaves no item selected and the edit text empty, so currentText() reads empty and
    // everythingEmpty treats the combo as unset.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

// The date source for btnClearClick and LoadCondition. It is a replaceable function object that
// defaults to the system's current date.
std::function<QDate()> TRsvHisSearch::Today = [] { return QDate::currentDate(); };

TRsvHisSearch::TRsvHisSearch(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    FormCreate();
}

TRsvHisSearch::~TRsvHisSearch()
{
    // The OnChange lambda and both event filters lead back to this dialog. They are detached here,
    // before the child widgets are destroyed along with the dialog.
    ui.udMinPersons->OnChange = nullptr;
    for (TNumEdit *edit : {ui.edtMinPrice, ui.edtMaxPrice})
        edit->removeEventFilter(this);
}

void TRsvHisSearch::FormCreate()
{
    // Both date edits share the same earliest selectable date.
    const QDate first(2000, 1, 1);
    ui.dtpBeginRsvDate->setMinimumDate(first);
    ui.dtpEndRsvDate->setMinimumDate(first);
    for (TUpDownEdit *persons : {ui.udMinPersons, ui.udMaxPersons})
        persons->setRange(MinPersons, MaxPersons);
    // Only the minimum is watched; minPersonsChanged keeps the maximum at or above it.
    ui.udMinPersons->OnChange = [this](TUpDownEdit *) { minPersonsChanged(); };
    ui.lblRsvMemo1->setText(RsvMemoName[1]);
    ui.lblRsvMemo2->setText(RsvMemoName[2]);

    ui.cbxMenu->clear();
    if (DMQVDiner && DMQVDiner->HisDishMenu)
        for (const TDishMenuItem &dish : ReadDishMenu(*DMQVDiner->HisDishMenu))
            ui.cbxMenu->addItem(dish.Name, dish.Price);
    ClearCombo(ui.cbxMenu);
    // Without DMQVDiner, FillFromHistory receives a null history.
    FillFromHistory(ui.cbxRsvMemo1, DMQVDiner ? DMQVDiner->HisRsvMemo[1].get() : nullptr);
    FillFromHistory(ui.cbxRsvMemo2, DMQVDiner ? DMQVDiner->HisRsvMemo[2].get() : nullptr);
    // Sets every control to its default before the checkbox signals are connected; btnClearClick
    // calls enableRanges itself.
    btnClearClick();

    for (QCheckBox *box : {ui.chkRsvDate, ui.chkPersons, ui.chkPrice})
        connect(box, &QCheckBox::toggled, this, [this] { enableRanges(); });
    connect(ui.dtpBeginRsvDate, &QDateEdit::dateChanged, this,
            [this](const QDate &date) { ui.dtpEndRsvDate->setMinimumDate(date); });
    connect(ui.btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ui.btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(ui.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogConventions::install(this);
    // The filter tracks focus on each price edit, and Enter in that edit is routed to the
    // priceEnter check.
    for (TNumEdit *edit : {ui.edtMinPrice, ui.edtMaxPrice}) {
        edit->installEventFilter(this);
        DialogConventions::setEnterRoute(edit, [this, edit] { return priceEnter(edit); });
    }
    WatchCompositions();
}

void TRsvHisSearch::btnClearClick()
{
    const QDate today = Today();
    ui.chkRsvDate->setChecked(false);
    ui.dtpBeginRsvDate->setDate(today);
    ui.dtpEndRsvDate->setDate(today);
    ui.cbxBeforeCheck->setCurrentIndex(0);
    ui.chkPersons->setChecked(false);
    ui.udMinPersons->setValue(MinPersons);
    // The range is reset before the value because an earlier minimum may have raised the maximum's
    // lower bound above 1.
    ui.udMaxPersons->setRange(MinPersons, MaxPersons);
    ui.udMaxPersons->setValue(MinPersons);
    ClearCombo(ui.cbxMenu);
    ui.chkPrice->setChecked(false);
    ui.edtMinPrice->setText(QStringLiteral("1"));
    ui.edtMaxPrice->setText(QStringLiteral("1"));
    ClearCombo(ui.cbxRsvMemo1);
    ClearCombo(ui.cbxRsvMemo2);
    ui.rbAnd->setChecked(true);
    enableRanges();
}

void TRsvHisSearch::LoadCondition(const TNarrowConditionRsvHis &Condition)
{
    const TNarrowConditionRsvHis &c = Condition;
    if (!c.Active) {
        btnClearClick();
        return;
    }
    // Dates count only when both day numbers are positive; otherwise both edits show today.
    const bool dates = c.BeginRsvDate > 0 && c.EndRsvDate > 0;
    ui.chkRsvDate->setChecked(dates);
    const QDate begin = dates ? DayNumberToDate(c.BeginRsvDate) : Today();
    ui.dtpBeginRsvDate->setDate(begin);
    // The stored end is exclusive, because SaveCondition adds a day, so one day is taken off here.
    // Begin day N and end day N + 1 therefore show the same date in both edits. An end that would
    // fall before the begin date is raised to it.
    ui.dtpEndRsvDate->setDate(dates ? std::max(DayNumberToDate(c.EndRsvDate).addDays(-1), begin) : begin);
    // Stored values outside the items 0 to 2 are clamped into that range.
    ui.cbxBeforeCheck->setCurrentIndex(std::clamp(c.BeforeCheck, 0, 2));

    const bool persons = c.MinPersons > 0 && c.MaxPersons > 0;
    ui.chkPersons->setChecked(persons);
    // The minimum is clamped to 1–999 and then bounds the maximum, so a stored minimum of 5 and
    // maximum of 3 load as 5 and 5.
    const int low = persons ? std::clamp(c.MinPersons, MinPersons, MaxPersons) : MinPersons;
    ui.udMinPersons->setValue(low);
    ui.udMaxPersons->setRange(low, MaxPersons);
    ui.udMaxPersons->setValue(persons ? std::clamp(c.MaxPersons, low, MaxPersons) : low);

    ui.cbxMenu->setEditText(c.Menu);
    const bool price = c.MinPrice > 0 && c.MaxPrice > 0;
    ui.chkPrice->setChecked(price);
    ui.edtMinPrice->setText(QString::number(price ? c.MinPrice : 0));
    // The maximum shown is never below the minimum; with the price range off, both edits read 0.
    ui.edtMaxPrice->setText(QString::number(price ? std::max(c.MaxPrice, c.MinPrice) : 0));
    ui.cbxRsvMemo1->setEditText(c.Memo1);
    ui.cbxRsvMemo2->setEditText(c.Memo2);
    (c.AndMode ? ui.rbAnd : ui.rbOr)->setChecked(true);
    enableRanges();
}

bool TRsvHisSearch::everythingEmpty() const
{
    // Index 0 and no selection both mean no before-check filter. A checked range counts as a
    // condition even when its values are the defaults.
    return !ui.chkRsvDate->isChecked() && ui.cbxBeforeCheck->currentIndex() <= 0 && !ui.chkPersons->isChecked() &&
           TrimText(ui.cbxMenu->currentText()).isEmpty() && !ui.chkPrice->isChecked() &&
           TrimText(ui.cbxRsvMemo1->currentText()).isEmpty() && TrimText(ui.cbxRsvMemo2->currentText()).isEmpty();
}

void TRsvHisSearch::SaveCondition(TNarrowConditionRsvHis &Condition) const
{
    TNarrowConditionRsvHis &c = Condition;
    if (everythingEmpty()) {
        // Only Active is written on this path; the other fields keep whatever they held.
        c.Active = false;
        return;
    }
    c.Active = true;
    const bool dates = ui.chkRsvDate->isChecked();
    c.BeginRsvDate = dates ? DateToDayNumber(ui.dtpBeginRsvDate->date()) : 0;
    // The end is stored one day past the chosen date, as an exclusive bound.
    c.EndRsvDate = dates ? DateToDayNumber(ui.dtpEndRsvDate->date()) + 1 : 0;
    // No selection (-1) is stored as 0.
    c.BeforeCheck = std::max(0, ui.cbxBeforeCheck->currentIndex());
    const bool persons = ui.chkPersons->isChecked();
    c.MinPersons = persons ? ui.udMinPersons->value() : 0;
    c.MaxPersons = persons ? ui.udMaxPersons->value() : 0;
    c.Menu = Cut(ui.cbxMenu->currentText(), TNarrowConditionRsvHis::MenuBytes);
    const bool price = ui.chkPrice->isChecked();
    // Text that is not a valid price is stored as 0.
    c.MinPrice = price ? PriceNumber(ui.edtMinPrice->text()).value_or(0) : 0;
    c.MaxPrice = price ? PriceNumber(ui.edtMaxPrice->text()).value_or(0) : 0;
    c.Memo1 = Cut(ui.cbxRsvMemo1->currentText(), TNarrowConditionRsvHis::MemoBytes);
    c.Memo2 = Cut(ui.cbxRsvMemo2->currentText(), TNarrowConditionRsvHis::MemoBytes);
    c.AndMode = ui.rbAnd->isChecked();
}

void TRsvHisSearch::btnSearchClick()
{
    // Runs before accept so that text still being composed by the input method counts.
    CommitComposition(this);
    accept();
}

void TRsvHisSearch::enableRanges()
{
    // Only enables or disables the edits; their values stay and come back if the box is checked
    // again.
    const bool dates = ui.chkRsvDate->isChecked();
    ui.dtpBeginRsvDate->setEnabled(dates);
    ui.dtpEndRsvDate->setEnabled(dates);
    const bool persons = ui.chkPersons->isChecked();
    ui.udMinPersons->setEnabled(persons);
    ui.udMaxPersons->setEnabled(persons);
    const bool price = ui.chkPrice->isChecked();
    ui.edtMinPrice->setEnabled(price);
    ui.edtMaxPrice->setEnabled(price);
}

// The minimum is the maximum's lowest value; a maximum below it follows, so that the range never
// turns round.
void TRsvHisSearch::minPersonsChanged()
{
    const int low = ui.udMinPersons->value();
    ui.udMaxPersons->setRange(low, MaxPersons);
    // For example, raising the minimum to 7 while the maximum shows 4 gives the maximum a range of
    // 7–999 and the value 7.
    ui.udMaxPersons->setValue(std::max(low, ui.udMaxPersons->value()));
}

bool TRsvHisSearch::priceLeft(TNumEdit *edit)
{
    // Returns true when it refused and restored the text, or when the accepted value differs from
    // the one held at focus-in.
    const std::optional<qint32> typed = PriceNumber(edit->text());
    const std::optional<qint32> held = PriceNumber(heldPrice);
    bool refused = !typed;
    // A maximum below the current minimum is refused, and an invalid minimum counts as 0. With a
    // minimum of 500, typing 300 as the maximum restores the held maximum.
    if (typed && edit == ui.edtMaxPrice)
        refused = *typed < PriceNumber(ui.edtMinPrice->text()).value_or(0);
    if (refused) {
        edit->setText(heldPrice);
        return true;
    }
    // Rewrites the text in plain form, so "0120" becomes "120".
    edit->setText(QString::number(*typed));
    // A minimum above the maximum pushes the maximum up: a minimum of 800 with a maximum of 500
    // sets the maximum to 800.
    if (edit == ui.edtMinPrice && PriceNumber(ui.edtMaxPrice->text()).value_or(0) < *typed)
        ui.edtMaxPrice->setText(QString::number(*typed));
    // The accepted text becomes the value to restore next time.
    heldPrice = edit->text();
    // If the held text was itself invalid, any accepted number counts as a change.
    return typed != held;
}

bool TRsvHisSearch::priceEnter(TNumEdit *edit)
{
    // Returns false to the Enter route when nothing changed; otherwise the whole text is selected,
    // so further typing replaces it.
    if (!priceLeft(edit))
        return false;
    edit->selectAll();
    return true;
}

bool TRsvHisSearch::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<TNumEdit *>(watched);
    if (edit && (edit == ui.edtMinPrice || edit == ui.edtMaxPrice)) {
        // Focus-in records the text to restore and focus-out checks the typed value. The event is
        // always passed on, so the edit still receives its own focus changes.
        if (event->type() == QEvent::FocusIn)
            heldPrice = edit->text();
        else if (event->type() == QEvent::FocusOut)
            priceLeft(edit);
    }
    return QDialog::eventFilter(watched, event);
}
