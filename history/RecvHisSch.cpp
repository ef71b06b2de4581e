/*
 * Runs the call-history search dialog. The constructor builds and wires the controls, then starts
 * from the cleared state. LoadCondition copies a stored filter into the controls, and
 * SaveCondition writes the controls back into a filter. Each weekday box's toggled signal keeps
 * weekSum as a running sum of bit values, and SaveCondition reads the weekdays from that sum
 * rather than from the boxes. Dates are shown as an inclusive range but stored with an exclusive
 * end.
 */
#include "history/RecvHisSch.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/text/StrFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Read once in the constructor for the pickers' range, and again at each clear and at each load
// without dates.
std::function<QDate()> TRecvHisSearch::Today = [] { return QDate::currentDate(); };

TRecvHisSearch::TRecvHisSearch(QWidget *owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui.setupUi(this);
    const QDate today = Today();
    ui.dtpBeginDate->setDateRange(QDate(2000, 1, 1), today);
    ui.dtpEndDate->setMaximumDate(today);
    // Reset before the weekday boxes are connected; the boxes start unchecked, so the sum and the
    // boxes agree.
    weekSum = 0;
    connect(ui.dtpBeginDate, &QDateEdit::dateChanged, this,
            Guarded([this](const QDate &date) { ui.dtpEndDate->setMinimumDate(date); }));
    connect(ui.chkDate, &QCheckBox::toggled, this, Guarded(this, &TRecvHisSearch::chkDateClick));
    for (int bit = 0; bit < 7; ++bit)
        connect(ui.chkWeeks[bit], &QCheckBox::toggled, this,
                Guarded([this, bit](bool checked) { weekdayToggled(bit, checked); }));
    connect(ui.btnSearch, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    connect(ui.btnClear, &QPushButton::clicked, this, Guarded(this, &TRecvHisSearch::btnClearClick));
    connect(ui.btnCancel, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    // Clearing first leaves the date box unchecked, so chkDateClick then greys both pickers.
    btnClearClick();
    chkDateClick();
    DialogConventions::install(this);
}

void TRecvHisSearch::chkDateClick()
{
    const bool on = ui.chkDate->isChecked();
    for (QDateEdit *picker : {ui.dtpBeginDate, ui.dtpEndDate}) {
        picker->setEnabled(on);
        QPalette palette = picker->palette();
        // A disabled picker takes the button colour as its background, so it reads as unavailable.
        palette.setColor(QPalette::Base, this->palette().color(on ? QPalette::Base : QPalette::Button));
        picker->setPalette(palette);
    }
}

void TRecvHisSearch::weekdayToggled(int bit, bool checked)
{
    // Stays right only because every change arrives through toggled; setChecked with the box's
    // current state emits nothing, so no bit is counted twice.
    weekSum += checked ? (1 << bit) : -(1 << bit);
}

void TRecvHisSearch::btnClearClick()
{
    const QDate today = Today();
    ui.chkDate->setChecked(false);
    ui.dtpBeginDate->setDate(today);
    ui.dtpEndDate->setDate(today);
    for (QCheckBox *box : ui.chkWeeks)
        box->setChecked(false);
    ui.edtTel->clear();
    ui.cbxNewRecv->setCurrentIndex(0);
    ui.rbAnd->setChecked(true);
}

void TRecvHisSearch::LoadCondition(const TNarrowConditionRecvHis &cond)
{
    if (!cond.Active) {
        btnClearClick();
        return;
    }
    if (cond.BeginDate.isValid() && cond.EndDate.isValid()) {
        ui.chkDate->setChecked(true);
        const QDate begin = cond.BeginDate.date();
        ui.dtpBeginDate->setDate(begin);
        // The stored end is the day after the last one; a stored end before the begin shows the begin.
        ui.dtpEndDate->setDate(std::max(cond.EndDate.date().addDays(-1), begin));
    } else {
        ui.chkDate->setChecked(false);
        ui.dtpBeginDate->setDate(Today());
        ui.dtpEndDate->setDate(Today());
    }
    for (int bit = 0; bit < 7; ++bit)
        ui.chkWeeks[bit]->setChecked(cond.Weeks > 0 && (cond.Weeks & (1 << bit)));
    ui.edtTel->setText(cond.Tel);
    // Out-of-range values show the nearest item: -1 shows the blank item, and 5 shows 既存.
    ui.cbxNewRecv->setCurrentIndex(std::clamp(cond.NewRecv, 0, 2));
    (cond.AndMode ? ui.rbAnd : ui.rbOr)->setChecked(true);
}

void TRecvHisSearch::SaveCondition(TNarrowConditionRecvHis &cond) const
{
    // With nothing chosen, the filter is switched off and the other fields of cond are left as
    // they were.
    if (!ui.chkDate->isChecked() && weekSum == 0 && ui.edtTel->text().trimmed().isEmpty() &&
        ui.cbxNewRecv->currentIndex() <= 0) {
        cond.Active = false;
        return;
    }
    cond.Active = true;
    if (ui.chkDate->isChecked()) {
        cond.BeginDate = ui.dtpBeginDate->date().startOfDay();
        // One day is added: an end picker on the 5th stores 00:00 on the 6th, the exclusive bound
        // that BuildWhere compares against.
        cond.EndDate = ui.dtpEndDate->date().addDays(1).startOfDay();
    } else {
        cond.BeginDate = QDateTime();
        cond.EndDate = QDateTime();
    }
    cond.Weeks = weekSum;
    // The filtered text is cut to its first 11 characters.
    cond.Tel = FilterChars(ui.edtTel->text(), FILTER_DIGITS).left(11);
    // currentIndex is -1 when nothing is selected; it is stored as 0, which means any call.
    cond.NewRecv = std::max(0, ui.cbxNewRecv->currentIndex());
    cond.AndMode = ui.rbAnd->isChecked();
}
