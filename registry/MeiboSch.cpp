/*
 * Holds the customer search dialog. SetCondition copies a TMeiboSchCond into the controls,
 * clamping values to the ranges the controls allow. GetCondition reads the controls back, cutting
 * texts to the condition's byte limits. A form with every field empty gives an inactive condition.
 * While the dialog is open, handlers keep each pair of controls ordered: birth years, use counts,
 * history counts and dates. The year lists and default dates come from Today. The global
 * MeiboSearch points at the open dialog.
 */
#include "registry/MeiboSch.h"

#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/Composition.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/records/DayNumbers.h"
#include "common/records/DishMenuEntry.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "registry/HistoryCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Set by the constructor. The destructor clears it only while it still points at that dialog.
TMeiboSearch *MeiboSearch = nullptr;

namespace {

// The earliest year in the birth-year lists.
constexpr int FirstYear = 1890;
// Upper bounds of the use-count and history-count edits.
constexpr int MaxUseCount = 10000;
constexpr int MaxHisCount = 999999;

// Trims the text, then cuts it to the given byte length in code page 932.
QString Cut(const QString &text, int bytes)
{
    return Cp932::Cut(TrimText(text), bytes);
}

} // namespace

// Every read of the current date here goes through this replaceable function.
std::function<QDate()> TMeiboSearch::Today = [] { return QDate::currentDate(); };

TMeiboSearch::TMeiboSearch(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    MeiboSearch = this;
    FormCreate();
}

TMeiboSearch::~TMeiboSearch()
{
    // The change handlers capture this dialog, so they are removed before the edits are torn down.
    for (TUpDownEdit *edit : {ui.edtMinUseCount, ui.edtMaxUseCount, ui.edtMinHisCount, ui.edtMaxHisCount})
        edit->OnChange = nullptr;
    if (MeiboSearch == this)
        MeiboSearch = nullptr;
}

void TMeiboSearch::FormCreate()
{
    const QDate today = Today();
    currentYear = today.year();
    // The lists run from the current year down to FirstYear. Index i is currentYear - i, so index
    // 0 is the current year.
    for (int year = currentYear; year >= FirstYear; --year) {
        ui.cbxBeginBirthYear->addItem(QString::number(year));
        ui.cbxEndBirthYear->addItem(QString::number(year));
    }
    ui.cbxBeginBirthYear->setCurrentIndex(0);
    ui.cbxEndBirthYear->setCurrentIndex(0);
    ui.pnlBirthYear->hide();
    ui.pnlBirthMonth->hide();

    // Use counts range from 1 to MaxUseCount. History counts range from 0 to MaxHisCount and clamp
    // at their ends.
    for (TUpDownEdit *edit : {ui.edtMinUseCount, ui.edtMaxUseCount}) {
        edit->setRange(1, MaxUseCount);
        edit->setValue(1);
        edit->OnChange = [this](TUpDownEdit *sender) { useCountChanged(sender); };
    }
    for (TUpDownEdit *edit : {ui.edtMinHisCount, ui.edtMaxHisCount}) {
        edit->setRange(0, MaxHisCount);
        edit->setStepMode(TUpDownEdit::StepMode::Clamp);
        edit->setValue(0);
        edit->OnChange = [this](TUpDownEdit *sender) { hisCountChanged(sender); };
    }

    ui.lblCsmMemo1->setText(CsmMemoName[1]);
    ui.lblCsmMemo2->setText(CsmMemoName[2]);
    // Registration dates must lie between first and today. Reservation dates have only a lower
    // bound.
    const QDate first(2000, 1, 1);
    ui.dtpBeginAddDate->setDateRange(first, today);
    ui.dtpEndAddDate->setDateRange(first, today);
    ui.dtpBeginRsvDate->setMinimumDate(first);
    ui.dtpEndRsvDate->setMinimumDate(first);
    FillInputList();
    FillDishMenu();
    // The form is cleared before the signals are connected, so btnClearClick calls the visibility
    // and enable updates itself.
    btnClearClick();

    connect(ui.cbxBirth, &QComboBox::currentIndexChanged, this, [this] { birthModeChanged(); });
    connect(ui.cbxBeginBirthYear, &QComboBox::currentIndexChanged, this, [this] { beginYearChanged(); });
    connect(ui.cbxEndBirthYear, &QComboBox::currentIndexChanged, this, [this] { endYearChanged(); });
    for (QCheckBox *box : {ui.chkUseCount, ui.chkHisCount, ui.chkAddDate, ui.chkRsvDate})
        connect(box, &QCheckBox::toggled, this, [this] { enableRanges(); });
    // Each begin date becomes the minimum of its end date, so an earlier end date is moved up to
    // the begin date.
    connect(ui.dtpBeginAddDate, &QDateEdit::dateChanged, this,
            [this](const QDate &date) { ui.dtpEndAddDate->setMinimumDate(date); });
    connect(ui.dtpBeginRsvDate, &QDateEdit::dateChanged, this,
            [this](const QDate &date) { ui.dtpEndRsvDate->setMinimumDate(date); });
    connect(ui.btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ui.btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(ui.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogConventions::install(this);
    WatchCompositions();
}

void TMeiboSearch::FillInputList()
{
    // Without a data module, each list is filled from no history.
    FillFromHistory(ui.cbxRank, DMQVDiner ? DMQVDiner->HisRank.get() : nullptr);
    FillFromHistory(ui.cbxCsmMemo1, DMQVDiner ? DMQVDiner->HisCsmMemo[1].get() : nullptr);
    FillFromHistory(ui.cbxCsmMemo2, DMQVDiner ? DMQVDiner->HisCsmMemo[2].get() : nullptr);
}

void TMeiboSearch::FillDishMenu()
{
    ui.cbxMenu->clear();
    if (DMQVDiner && DMQVDiner->HisDishMenu)
        for (const TDishMenuItem &dish : ReadDishMenu(*DMQVDiner->HisDishMenu))
            ui.cbxMenu->addItem(dish.Name);
    // After filling, no dish is selected and the edit text is empty.
    ui.cbxMenu->setCurrentIndex(-1);
    ui.cbxMenu->setEditText(QString());
}

void TMeiboSearch::SetCondition(const TMeiboSchCond &cond)
{
    // An inactive condition shows the cleared form.
    if (!cond.Active) {
        btnClearClick();
        return;
    }
    ui.edtTel->setText(cond.Tel);
    ui.edtPos->setText(cond.Pos);
    ui.edtAdrs->setText(cond.Adrs);
    // Stored indexes are clamped to the number of entries in each combo.
    ui.cbxCustomer->setCurrentIndex(std::clamp(cond.Customer, 0, 2));
    ui.cbxRank->setEditText(cond.Rank);
    ui.edtCorpKanji->setText(cond.CorpKanji);
    ui.edtCorpKana->setText(cond.CorpKana);
    ui.nmedtNameKanji->setText(DecodeWideNameText(cond.NameKanji));
    ui.nmedtNameKana->setText(cond.NameKana);
    ui.cbxBirth->setCurrentIndex(std::clamp(cond.BirthMode, 0, 3));
    if (cond.BirthMode == 1) {
        const int last = ui.cbxBeginBirthYear->count() - 1;
        // A year becomes an index by its distance from currentYear, clamped to the list. A begin
        // year 30 years back gives index 30. An end year earlier than the begin year is shown as
        // the begin year.
        ui.cbxBeginBirthYear->setCurrentIndex(std::clamp(currentYear - cond.BeginBirthYear, 0, last));
        const int end = cond.EndBirthYear < cond.BeginBirthYear ? cond.BeginBirthYear : cond.EndBirthYear;
        ui.cbxEndBirthYear->setCurrentIndex(std::clamp(currentYear - end, 0, last));
    } else if (cond.BirthMode == 2) {
        for (int m = 0; m < 12; ++m)
            ui.chkBirth[static_cast<size_t>(m)]->setChecked(cond.BirthMonths & (1 << m));
    }
    // Use counts count as given only when both are non-zero. The maximum's range starts at the
    // minimum, so the maximum can never show less.
    const bool useCount = cond.MinUseCount != 0 && cond.MaxUseCount != 0;
    ui.chkUseCount->setChecked(useCount);
    ui.edtMinUseCount->setValue(useCount ? std::clamp(cond.MinUseCount, 1, MaxUseCount) : 1);
    ui.edtMaxUseCount->setRange(ui.edtMinUseCount->value(), MaxUseCount);
    ui.edtMaxUseCount->setValue(useCount ? std::clamp(cond.MaxUseCount, ui.edtMinUseCount->value(), MaxUseCount) : 1);
    // History counts use -1 to mean not given. The maximum shown is at least the minimum.
    const bool hisCount = cond.MinHisCount != -1 && cond.MaxHisCount != -1;
    ui.chkHisCount->setChecked(hisCount);
    ui.edtMinHisCount->setValue(hisCount ? std::clamp(cond.MinHisCount, 0, MaxHisCount) : 0);
    ui.edtMaxHisCount->setValue(hisCount ? std::clamp(std::max(cond.MinHisCount, cond.MaxHisCount), 0, MaxHisCount)
                                         : 0);
    ui.cbxCsmMemo1->setEditText(cond.Memo1);
    ui.cbxCsmMemo2->setEditText(cond.Memo2);
    const QDate today = Today();
    // The stored end day is exclusive, so the shown end is one day before it and never before the
    // begin date. With from N and to N + 1, both edits show day N. Dates that are not given show
    // today.
    const auto dates = [&today](QCheckBox *box, QDateEdit *begin, QDateEdit *end, double from, double to) {
        const bool given = from != 0 && to != 0;
        box->setChecked(given);
        const QDate first = given ? DayNumberToDate(from) : today;
        const QDate last = given ? std::max(DayNumberToDate(to).addDays(-1), first) : today;
        begin->setDate(first);
        end->setDate(last);
    };
    dates(ui.chkAddDate, ui.dtpBeginAddDate, ui.dtpEndAddDate, cond.BeginAddDate, cond.EndAddDate);
    dates(ui.chkRsvDate, ui.dtpBeginRsvDate, ui.dtpEndRsvDate, cond.BeginRsvDate, cond.EndRsvDate);
    ui.cbxBeforeCheck->setCurrentIndex(std::clamp(cond.BeforeCheck, 0, 2));
    ui.cbxMenu->setEditText(cond.Menu);
    (cond.AndMode ? ui.rbAnd : ui.rbOr)->setChecked(true);
    // The panels and ranges are updated directly, because setting checked states and indexes may
    // leave them stale.
    birthModeChanged();
    enableRanges();
}

bool TMeiboSearch::everythingEmpty() const
{
    // Texts count as empty after trimming. An index of 0 or -1 is the unfiltered choice.
    for (const QString &text :
         {ui.edtTel->text(), ui.edtPos->text(), ui.edtAdrs->text(), ui.cbxRank->currentText(), ui.edtCorpKanji->text(),
          ui.edtCorpKana->text(), ui.nmedtNameKanji->text(), ui.nmedtNameKana->text(), ui.cbxCsmMemo1->currentText(),
          ui.cbxCsmMemo2->currentText(), ui.cbxMenu->currentText()})
        if (!TrimText(text).isEmpty())
            return false;
    return ui.cbxCustomer->currentIndex() <= 0 && ui.cbxBirth->currentIndex() <= 0 &&
           ui.cbxBeforeCheck->currentIndex() <= 0 && !ui.chkUseCount->isChecked() && !ui.chkHisCount->isChecked() &&
           !ui.chkAddDate->isChecked() && !ui.chkRsvDate->isChecked();
}

void TMeiboSearch::GetCondition(TMeiboSchCond &cond) const
{
    // An empty form only clears Active, and the other fields keep their old values.
    if (everythingEmpty()) {
        cond.Active = false;
        return;
    }
    cond.Active = true;
    // Telephone and position keep only digits and are shortened with left().
    cond.Tel = FilterChars(ui.edtTel->text(), FILTER_DIGITS).left(TMeiboSchCond::TelBytes);
    cond.Pos = FilterChars(ui.edtPos->text(), FILTER_DIGITS).left(TMeiboSchCond::PosBytes);
    cond.Adrs = Cut(ui.edtAdrs->text(), TMeiboSchCond::AdrsBytes);
    cond.Customer = std::max(0, ui.cbxCustomer->currentIndex());
    cond.Rank = Cut(ui.cbxRank->currentText(), TMeiboSchCond::RankBytes);
    cond.CorpKanji = Cut(ui.edtCorpKanji->text(), TMeiboSchCond::CorpKanjiBytes);
    cond.CorpKana = Cut(ui.edtCorpKana->text(), TMeiboSchCond::CorpKanaBytes);
    // The kanji name is encoded before it is shortened, so the limit applies to the encoded text.
    cond.NameKanji = EncodeWideNameText(TrimText(ui.nmedtNameKanji->text())).left(TMeiboSchCond::NameKanjiBytes);
    cond.NameKana = Cut(ui.nmedtNameKana->text(), TMeiboSchCond::NameKanaBytes);
    cond.BirthMode = std::max(0, ui.cbxBirth->currentIndex());
    if (cond.BirthMode == 1) {
        // Years come back from list indexes as currentYear - index. The fields of the unchosen
        // birth mode are left unchanged.
        cond.BeginBirthYear = currentYear - ui.cbxBeginBirthYear->currentIndex();
        cond.EndBirthYear = currentYear - ui.cbxEndBirthYear->currentIndex();
    } else if (cond.BirthMode == 2) {
        cond.BirthMonths = 0;
        for (int m = 0; m < 12; ++m)
            if (ui.chkBirth[static_cast<size_t>(m)]->isChecked())
                cond.BirthMonths |= 1 << m;
    }
    const bool useCount = ui.chkUseCount->isChecked();
    // Unchecked counts are stored as 0 for use counts and -1 for history counts, the values
    // SetCondition treats as not given.
    cond.MinUseCount = useCount ? ui.edtMinUseCount->value() : 0;
    cond.MaxUseCount = useCount ? ui.edtMaxUseCount->value() : 0;
    const bool hisCount = ui.chkHisCount->isChecked();
    cond.MinHisCount = hisCount ? ui.edtMinHisCount->value() : -1;
    cond.MaxHisCount = hisCount ? ui.edtMaxHisCount->value() : -1;
    cond.Memo1 = Cut(ui.cbxCsmMemo1->currentText(), TMeiboSchCond::MemoBytes);
    cond.Memo2 = Cut(ui.cbxCsmMemo2->currentText(), TMeiboSchCond::MemoBytes);
    const auto dates = [](const QCheckBox *box, const QDateEdit *begin, const QDateEdit *end, double &from,
                          double &to) {
        from = box->isChecked() ? DateToDayNumber(begin->date()) : 0;
        // The end is stored as the day after the chosen end. Begin and end both on day N give from
        // N and to N + 1.
        to = box->isChecked() ? DateToDayNumber(end->date()) + 1 : 0;
    };
    dates(ui.chkAddDate, ui.dtpBeginAddDate, ui.dtpEndAddDate, cond.BeginAddDate, cond.EndAddDate);
    dates(ui.chkRsvDate, ui.dtpBeginRsvDate, ui.dtpEndRsvDate, cond.BeginRsvDate, cond.EndRsvDate);
    cond.BeforeCheck = std::max(0, ui.cbxBeforeCheck->currentIndex());
    cond.Menu = Cut(ui.cbxMenu->currentText(), TMeiboSchCond::MenuBytes);
    cond.AndMode = ui.rbAnd->isChecked();
}

void TMeiboSearch::btnSearchClick()
{
    // Text still being composed is committed first, so it is part of the condition.
    CommitComposition(this);
    // Month mode needs at least one month. Otherwise a message is shown, focus moves to the first
    // month box, and the dialog stays open.
    if (ui.cbxBirth->currentIndex() == 2 &&
        std::none_of(ui.chkBirth.begin(), ui.chkBirth.end(), [](const QCheckBox *box) { return box->isChecked(); })) {
        MessageBoxPos(this, QStringLiteral("生年月日欄の絞り込む月を選択してください  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        ui.chkBirth[0]->setFocus();
        return;
    }
    accept();
}

void TMeiboSearch::btnClearClick()
{
    for (QLineEdit *edit : {ui.edtTel, ui.edtPos, ui.edtAdrs, ui.edtCorpKanji, ui.edtCorpKana,
                            static_cast<QLineEdit *>(ui.nmedtNameKanji), static_cast<QLineEdit *>(ui.nmedtNameKana)})
        edit->clear();
    for (QComboBox *combo : {ui.cbxRank, ui.cbxCsmMemo1, ui.cbxCsmMemo2, ui.cbxMenu}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    for (QComboBox *combo : {ui.cbxCustomer, ui.cbxBirth, ui.cbxBeforeCheck, ui.cbxBeginBirthYear, ui.cbxEndBirthYear})
        combo->setCurrentIndex(0);
    for (QCheckBox *box : ui.chkBirth)
        box->setChecked(false);
    for (QCheckBox *box : {ui.chkUseCount, ui.chkHisCount, ui.chkAddDate, ui.chkRsvDate})
        box->setChecked(false);
    ui.edtMinUseCount->setValue(1);
    // The maximum's range is reset before its value, because a raised minimum may have narrowed
    // it.
    ui.edtMaxUseCount->setRange(1, MaxUseCount);
    ui.edtMaxUseCount->setValue(1);
    ui.edtMinHisCount->setValue(0);
    ui.edtMaxHisCount->setValue(0);
    const QDate today = Today();
    for (QDateEdit *date : {ui.dtpBeginAddDate, ui.dtpEndAddDate, ui.dtpBeginRsvDate, ui.dtpEndRsvDate})
        date->setDate(today);
    ui.rbAnd->setChecked(true);
    birthModeChanged();
    enableRanges();
}

void TMeiboSearch::birthModeChanged()
{
    ui.pnlBirthYear->setVisible(ui.cbxBirth->currentIndex() == 1);
    ui.pnlBirthMonth->setVisible(ui.cbxBirth->currentIndex() == 2);
}

// The lists run from the current year down: a later year has a lower index.
void TMeiboSearch::beginYearChanged()
{
    // If the begin year is later than the end year, the end year is moved to the begin year. With
    // begin index 5 and end index 10, the end becomes index 5.
    if (ui.cbxBeginBirthYear->currentIndex() < ui.cbxEndBirthYear->currentIndex())
        ui.cbxEndBirthYear->setCurrentIndex(ui.cbxBeginBirthYear->currentIndex());
}

void TMeiboSearch::endYearChanged()
{
    // An end year earlier than the begin year is moved back to the begin year. So both handlers
    // fix the order by moving the end.
    if (ui.cbxEndBirthYear->currentIndex() > ui.cbxBeginBirthYear->currentIndex())
        ui.cbxEndBirthYear->setCurrentIndex(ui.cbxBeginBirthYear->currentIndex());
}

void TMeiboSearch::enableRanges()
{
    const auto enable = [](bool on, std::initializer_list<QWidget *> widgets) {
        for (QWidget *widget : widgets)
            widget->setEnabled(on);
    };
    // Each pair of edits is enabled only while its checkbox is checked.
    enable(ui.chkUseCount->isChecked(), {ui.edtMinUseCount, ui.edtMaxUseCount});
    enable(ui.chkHisCount->isChecked(), {ui.edtMinHisCount, ui.edtMaxHisCount});
    enable(ui.chkAddDate->isChecked(), {ui.dtpBeginAddDate, ui.dtpEndAddDate});
    enable(ui.chkRsvDate->isChecked(), {ui.dtpBeginRsvDate, ui.dtpEndRsvDate});
}

// A raised minimum is the maximum's lowest value; a maximum below it follows.
void TMeiboSearch::useCountChanged(TUpDownEdit *sender)
{
    // Only a change of the minimum matters. The maximum's range already stops it from going below
    // the minimum.
    if (sender != ui.edtMinUseCount)
        return;
    const int low = ui.edtMinUseCount->value();
    ui.edtMaxUseCount->setRange(low, MaxUseCount);
    // Raising the minimum to 5 while the maximum is 3 gives the maximum a range of 5 to
    // MaxUseCount and the value 5.
    ui.edtMaxUseCount->setValue(std::max(low, ui.edtMaxUseCount->value()));
}

void TMeiboSearch::hisCountChanged(TUpDownEdit *sender)
{
    // A minimum raised above the maximum pushes the maximum up. A maximum lowered below the
    // minimum pulls the minimum down.
    if (sender == ui.edtMinHisCount && ui.edtMinHisCount->value() > ui.edtMaxHisCount->value())
        ui.edtMaxHisCount->setValue(ui.edtMinHisCount->value());
    else if (sender == ui.edtMaxHisCount && ui.edtMaxHisCount->value() < ui.edtMinHisCount->value())
        ui.edtMinHisCount->setValue(ui.edtMaxHisCount->value());
}
