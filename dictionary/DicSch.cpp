/*
 * Runs the dictionary search dialog, which has a telephone-number tab, a postal-code tab and an
 * address tab, plus a page that lists customer-register hits. Each tab searches its dictionary
 * library and shows a city list and a town list. A telephone search tries the customer register,
 * then the telephone book, then the exchange dictionary, and stops at the first step that decides
 * or fails. Choosing a town, a single hit or a register hit goes through Decide and
 * btnDecisionClick, which build resultRecord from SearchMode and accept the dialog. The search
 * objects are made on first use and kept. cityIndex and kanaRow remember what the town list was
 * last filled from, and the filling flag mutes selection handlers while lists are rebuilt.
 */
#include "dictionary/DicSch.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/PlainMessage.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/AdrsDicClass.h"
#include "dictionary/Dlt06.h"
#include "dictionary/KykbnDicClass.h"
#include "dictionary/PosDicClass.h"
#include "platform/Cp932.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

// The open dialog. The constructor sets it, and the destructor clears it only while it still
// points to that dialog, so a newer dialog's pointer survives an older one's destruction.
TDicSearch *DicSearch = nullptr;

namespace {

// Dark red text for error messages in the tab labels; setLabel restores the dialog's own text
// colour for other messages.
const QColor ErrorColour(128, 0, 0);
// Page indices of pgctlDicSch: the search tabs, then the customer-register hit list.
constexpr int SearchPage = 0;
constexpr int HitListPage = 1;
constexpr int AddressColumn = 2;
// Unscaled pixel widths: the address column in the three-column town view, and the address and
// large-business columns in the four-column view; ScaleDpi adapts them.
constexpr int TownAddressWidth = 380;
constexpr int LargeColumnWidth = 190;

// Asked after a register match: Yes shows the register data, No goes on to the CD search, Cancel
// stops, matching the codes 0, 8 and 9 of meiboStep.
const QString MeiboQuestion = QStringLiteral("お客様名簿の中に該当するデータが見つかりました  \r\n"
                                             "このデータを照会しますか？  \r\n\r\n"
                                             "照会しない場合はCDを検索します  \r\n\r\n"
                                             "キャンセルすると検索を中止します  ");
const QString NoAddressText = QStringLiteral("該当する住所は見つかりませんでした。");

// True for Return or keypad Enter with no Ctrl, Alt, Meta or Shift held; the keypad modifier that
// keypad Enter carries is not excluded, so both keys count.
bool IsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier));
}

// The first selected row, or null when nothing is selected.
QTreeWidgetItem *SelectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// One entry of a town list as the dialog shows it.
struct TownEntry
{
    // Kept as bytes because KanaRowPasses filters on the code page 932 reading; it is decoded
    // separately for the group column.
    QByteArray reading; // code page 932, for the kana rows
    QString postCode;
    QString address;
    QString largeName;
};

} // namespace

TDicSearch::TDicSearch(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DicSearch = this;
    FormCreate();
}

TDicSearch::~TDicSearch()
{
    ClearControlHandlers(this);
    if (DicSearch == this)
        DicSearch = nullptr;
}

void TDicSearch::FormCreate()
{
    // The dialog opens on the search page with the telephone tab; the Back button appears only
    // with the hit list page.
    ui.pgctlDicSch->setCurrentIndex(SearchPage);
    ui.pgctlDicType->setCurrentIndex(TelTab);
    ui.btnPrior->hide();
    helpContext = HelpContextSearch;
    DialogConventions::install(this);

    connect(ui.pgctlDicType, &QTabWidget::currentChanged, this, Guarded(this, &TDicSearch::pgctlDicTypeChange));
    connect(ui.tabs[TelTab].button, &QToolButton::clicked, this, Guarded(this, &TDicSearch::bbtnTelSchClick));
    connect(ui.tabs[PosTab].button, &QToolButton::clicked, this, Guarded(this, &TDicSearch::bbtnPosSchClick));
    connect(ui.tabs[AdrsTab].button, &QToolButton::clicked, this, Guarded(this, &TDicSearch::bbtnAdrsSchClick));
    // For each tab, a city selection refills the towns, a kana change refilters them, a
    // double-click decides, and Enter in the edit clicks the tab's search button. The filters sit
    // on both the lists and their viewports because keys reach the list while mouse presses reach
    // the viewport.
    for (int tab = TelTab; tab <= AdrsTab; ++tab) {
        const TDicSearchTab &c = ui.tabs[static_cast<std::size_t>(tab)];
        connect(c.city, &QTreeWidget::itemSelectionChanged, this, Guarded([this, tab] { lvCitySelectItem(tab); }));
        connect(c.kana, &QComboBox::currentIndexChanged, this, Guarded([this, tab] { cbxViewKanaChange(tab); }));
        connect(c.town, &QTreeWidget::itemDoubleClicked, this, Guarded(this, &TDicSearch::Decide));
        for (QWidget *control :
             {static_cast<QWidget *>(c.city), static_cast<QWidget *>(c.town), c.city->viewport(), c.town->viewport()})
            control->installEventFilter(this);
        DialogConventions::setEnterRoute(c.edit, [button = c.button] {
            button->click();
            return true;
        });
    }
    // Only the postal-code and address tabs have the town and large-business radio buttons; Enter
    // on either moves on to the kana filter.
    for (int tab : {PosTab, AdrsTab}) {
        const TDicSearchTab &c = ui.tabs[static_cast<std::size_t>(tab)];
        for (QRadioButton *radio : {c.viewTown, c.viewLarge}) {
            const bool large = radio == c.viewLarge;
            connect(radio, &QRadioButton::clicked, this, Guarded([this, tab, large] { rbViewTypeClick(tab, large); }));
            DialogConventions::setEnterRoute(radio, [kana = c.kana] {
                kana->setFocus();
                return true;
            });
        }
    }
    // Keeps SelectedHit on the highlighted register hit, which GetSelectedRecNo reads.
    connect(ui.lvTelList, &QTreeWidget::itemSelectionChanged, this, Guarded([this] {
                if (QTreeWidgetItem *row = SelectedRow(ui.lvTelList))
                    SelectedHit = ui.lvTelList->indexOfTopLevelItem(row);
            }));
    connect(ui.lvTelList, &QTreeWidget::itemDoubleClicked, this, Guarded(this, &TDicSearch::Decide));
    ui.lvTelList->installEventFilter(this);
    ui.lvTelList->viewport()->installEventFilter(this);
    connect(ui.btnDecision, &QPushButton::clicked, this, Guarded(this, &TDicSearch::btnDecisionClick));
    connect(ui.btnPrior, &QPushButton::clicked, this, Guarded(this, &TDicSearch::btnPriorClick));
    connect(ui.btnCancel, &QPushButton::clicked, this, Guarded(this, &TDicSearch::btnCancelClick));
}

void TDicSearch::SetOwnerWindow(QWidget *window)
{
    OwnerWindow = window;
}

// The tabMask bits show or hide each tab; useMeibo and useKykbn switch the register step and the
// exchange step of a telephone search on or off.
void TDicSearch::SetOptions(int tabMask, bool useMeibo, bool useKykbn)
{
    ui.pgctlDicType->setTabVisible(TelTab, (tabMask & MaskTel) != 0);
    ui.pgctlDicType->setTabVisible(PosTab, (tabMask & MaskPos) != 0);
    ui.pgctlDicType->setTabVisible(AdrsTab, (tabMask & MaskAdrs) != 0);
    UseMeibo = useMeibo;
    UseKykbn = useKykbn;
}

// Returns 9 for an unknown kind or a cancelled or failed telephone search, 8 when a telephone
// search ends without the exchange step, and 1 whenever a result has been decided. Otherwise it
// returns 0, including for empty text and for postal-code or address searches that only filled
// lists.
int TDicSearch::StartSearch(int kind, const QString &text)
{
    if (kind < TelTab || kind > AdrsTab)
        return 9;
    QString editText = text;
    // The number tabs keep only digits and hyphens and take nothing if no digit remains: "03-12ab"
    // becomes "03-12", and "--" becomes empty.
    if (kind != AdrsTab)
        editText =
            FilterChars(text, FILTER_DIGITS).isEmpty() ? QString() : FilterChars(text, FILTER_DIGITS | FILTER_HYPHEN);
    ui.pgctlDicType->setCurrentIndex(kind);
    ui.tabs[static_cast<std::size_t>(kind)].edit->setText(editText);
    // Called directly because setCurrentIndex emits no change signal when the tab is already
    // current, and SearchMode must follow the tab.
    pgctlDicTypeChange();
    int code = 0;
    if (editText.isEmpty())
        code = 0;
    else if (kind == PosTab)
        bbtnPosSchClick();
    else if (kind == AdrsTab)
        bbtnAdrsSchClick();
    else
        code = telSearch();
    // Only btnDecisionClick sets Decided, and only once a result is built, so a search that chose
    // a result at once reports 1.
    return Decided ? 1 : code;
}

void TDicSearch::GetResultRecord(TDicSchResult &out) const
{
    out = resultRecord;
}

// The register record number of the chosen hit; -1 when no register search ran or SelectedHit lies
// outside the hit list.
int TDicSearch::GetSelectedRecNo() const
{
    if (!MeiboHits || SelectedHit < 0 || SelectedHit >= MeiboHits->RecNos.size())
        return -1;
    return MeiboHits->RecNos.at(SelectedHit);
}

void TDicSearch::pgctlDicTypeChange()
{
    // Puts SearchMode back from ModeMeibo or ModeTelBook to the tab index that buildResult
    // switches on.
    SearchMode = ui.pgctlDicType->currentIndex();
    helpContext = HelpContextSearch;
}

void TDicSearch::bbtnTelSchClick()
{
    telSearch();
}

// Returns 9 on bad input, on a cancelled register question, or when the exchange step does not
// list towns. Returns 0 when the register or telephone book matched or when towns are listed.
// Returns 8 when neither source had the number and the exchange step is off.
int TDicSearch::telSearch()
{
    const QString digits = numberInput(TelTab);
    if (digits.isEmpty())
        return 9;

    // Without the register this step counts as not found, so the telephone book is tried.
    const int meibo = UseMeibo ? meiboStep(digits) : 8;
    if (meibo == 9)
        return 9;
    if (meibo == 0) {
        SearchMode = ModeMeibo;
        Decide();
        return 0;
    }

    // Taken before the call so that the plain error box below also covers a library that failed to
    // load.
    const bool loaded = Dlt06Loaded();
    int code = 0;
    {
        HourglassCursor wait;
        code = CallSearchFromTelK(digits, TelBookEntry, telDataFolder(), dicFolder());
    }
    // Codes 0, 1, 2 and 5 are results rather than errors; every other nonzero code is reported
    // here and then treated as not found.
    if (code != 0 && code != 1 && code != 2 && code != 5) {
        // CallSearchFromTelK has shown its own box for every other code.
        if (code == 6 || !loaded)
            ShowPlainError(QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error / RC = ") + QString::number(code) +
                           QStringLiteral("  "));
    }
    if (code == 0) {
        // A telephone-book match is a single hit, so Decide builds the result at once from
        // TelBookEntry; the edit shows the entry's hyphenated number.
        HitCount = 1;
        setLabel(TelTab, ui.tabs[TelTab].prompt, false);
        ui.tabs[TelTab].edit->setText(DicFieldText(TelBookEntry.Tel));
        SearchMode = ModeTelBook;
        Decide();
        return 0;
    }

    // Code 2 makes the town list's label say the data cannot be shown, not that nothing was found.
    TelBookHidden = code == 2;
    if (!UseKykbn) {
        SearchMode = TelTab;
        return 8;
    }
    // The exchange step's input-error and not-found codes are shown in its label and become 9
    // here.
    if (kykbnStep(digits) != 0) {
        clearLists(TelTab);
        return 9;
    }
    if (isVisible())
        ui.tabs[TelTab].city->setFocus();
    return 0;
}

// Returns the digits alone, so "03-1234" gives "031234". For empty or invalid text it shows the
// prompt or an error in the tab's label, focuses the edit and returns an empty string.
QString TDicSearch::numberInput(int tab)
{
    const QString text = TrimText(ui.tabs[static_cast<std::size_t>(tab)].edit->text());
    QString digits = FilterChars(text, FILTER_DIGITS);
    if (text.isEmpty())
        setLabel(tab, ui.tabs[static_cast<std::size_t>(tab)].prompt, false);
    else if (text != FilterChars(text, FILTER_DIGITS | FILTER_HYPHEN))
        setLabel(tab, QStringLiteral("数字とハイフン以外は無効です。"), true);
    else if (digits.isEmpty())
        setLabel(tab, QStringLiteral("ハイフンのみは無効です。"), true);
    else
        return digits;
    focusEdit(tab);
    return QString();
}

int TDicSearch::meiboStep(const QString &digits)
{
    // The hit object is reused and cleared before each search, so stale hits never survive a
    // search that finds nothing.
    if (MeiboHits)
        *MeiboHits = TMeiboHits{};
    else
        MeiboHits = std::make_unique<TMeiboHits>();
    {
        HourglassCursor wait;
        *MeiboHits = FindMeiboHits(*DMQVDiner, digits);
    }
    if (MeiboHits->Infos.isEmpty())
        return 8;
    switch (MessageBoxPos(boxOwner(), MeiboQuestion, ProductTitle(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1,
                          MBP_CENTER_OWNER)) {
    case IDYES:
        if (isVisible())
            ForceForeground(this);
        // Decide uses HitCount to choose: one hit is taken directly, more go to the hit list page.
        HitCount = static_cast<int>(MeiboHits->Infos.size());
        return 0;
    case IDNO:
        return 8;
    default:
        return 9;
    }
}

int TDicSearch::kykbnStep(const QString &digits)
{
    int code = 0;
    QString hyphenated;
    QString error;
    {
        HourglassCursor wait;
        try {
            // The search object is made on first use and kept for later searches and for the city
            // and town lists.
            if (!kykbnSearch)
                kykbnSearch = std::make_unique<TKykbnSearch>(ProgramFolder, dicFolder());
            code = kykbnSearch->Search(digits, &hyphenated);
        } catch (const EDLTelError &e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        showError(error);
        clearLists(TelTab);
        return 9;
    }
    if (code == 0) {
        ui.tabs[TelTab].edit->setText(hyphenated);
        // Setting -1 makes the first city, which fillCityList selects, count as a new choice, so
        // its towns load even when its index matches the previous one.
        cityIndex[TelTab] = -1;
        fillCityList(TelTab);
    } else if (code == 4) {
        setLabel(TelTab, QStringLiteral("入力した局番に誤りがあります。"), true);
    } else if (code == 8) {
        setLabel(TelTab, QStringLiteral("該当する局番は見つかりませんでした。"), true);
    }
    return code;
}

void TDicSearch::bbtnPosSchClick()
{
    posSearch();
}

// When the search returns 0, the edit gets the formatted postal code and the lists are filled.
// Code 4 reports an input error and any other code reports not found; both clear the lists.
void TDicSearch::posSearch()
{
    const QString digits = numberInput(PosTab);
    if (digits.isEmpty())
        return;
    int code = 0;
    QString formatted;
    QString error;
    {
        HourglassCursor wait;
        try {
            if (!posSearchDic)
                posSearchDic = std::make_unique<TPosSearch>(ProgramFolder, dicFolder());
            code = posSearchDic->Search(digits, &formatted);
        } catch (const EDlzplstError &e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        showError(error);
        clearLists(PosTab);
        return;
    }
    if (code == 0) {
        ui.tabs[PosTab].edit->setText(formatted);
        cityIndex[PosTab] = -1;
        fillCityList(PosTab);
        if (isVisible())
            ui.tabs[PosTab].city->setFocus();
        return;
    }
    setLabel(PosTab, code == 4 ? QStringLiteral("入力した郵便番号に誤りがあります。") : NoAddressText, true);
    clearLists(PosTab);
}

void TDicSearch::bbtnAdrsSchClick()
{
    adrsSearch();
}

void TDicSearch::adrsSearch()
{
    // The address text goes to the library as typed, only trimmed, with no character filter.
    const QString text = TrimText(ui.tabs[AdrsTab].edit->text());
    if (text.isEmpty()) {
        setLabel(AdrsTab, ui.tabs[AdrsTab].prompt, false);
        focusEdit(AdrsTab);
        return;
    }
    int code = 0;
    QString error;
    {
        HourglassCursor wait;
        try {
            if (!adrsSearchDic)
                adrsSearchDic = std::make_unique<TAdrsSearch>(ProgramFolder, dicFolder());
            code = adrsSearchDic->Search(text);
        } catch (const EDLZsError &e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        showError(error);
        clearLists(AdrsTab);
        return;
    }
    if (code == 0) {
        cityIndex[AdrsTab] = -1;
        fillCityList(AdrsTab);
        if (isVisible())
            ui.tabs[AdrsTab].city->setFocus();
        return;
    }
    setLabel(AdrsTab, code == 4 ? QStringLiteral("入力した住所に誤りがあります。") : NoAddressText, true);
    clearLists(AdrsTab);
}

// The telephone tab lists the city name, the postal-code tab the kanji city, and the address tab
// prefecture and city joined.
void TDicSearch::fillCityList(int tab)
{
    HourglassCursor wait;
    QTreeWidget *list = ui.tabs[static_cast<std::size_t>(tab)].city;
    QList<QTreeWidgetItem *> rows;
    const auto add = [&rows](const QString &text) { rows.append(new QTreeWidgetItem(QStringList{text})); };
    if (tab == TelTab) {
        for (int i = 0; i < kykbnSearch->CityCount(); ++i)
            add(DicFieldText(kykbnSearch->City(i).Name));
    } else if (tab == PosTab) {
        for (int i = 0; i < posSearchDic->CityCount(); ++i)
            add(DicFieldText(posSearchDic->City(i).Kanji));
    } else {
        for (int i = 0; i < adrsSearchDic->CityCount(); ++i) {
            const TAdrsCityRec &city = adrsSearchDic->City(i);
            add(DicFieldText(city.Pref) + DicFieldText(city.City));
        }
    }
    // filling mutes lvCitySelectItem while the list is cleared and its first row made current; it
    // is then called once directly, so the towns load once per fill.
    filling = true;
    list->clear();
    list->addTopLevelItems(rows);
    if (!rows.isEmpty())
        list->setCurrentItem(rows.constFirst());
    filling = false;
    if (!rows.isEmpty())
        lvCitySelectItem(tab);
}

void TDicSearch::lvCitySelectItem(int tab)
{
    if (filling)
        return;
    QTreeWidget *list = ui.tabs[static_cast<std::size_t>(tab)].city;
    QTreeWidgetItem *row = SelectedRow(list);
    if (!row)
        return;
    // Reselecting the city already shown does nothing, which spares a second library call for the
    // same towns.
    const int index = list->indexOfTopLevelItem(row);
    if (index == cityIndex[static_cast<std::size_t>(tab)])
        return;
    cityIndex[static_cast<std::size_t>(tab)] = index;
    fillTownList(tab);
}

void TDicSearch::cbxViewKanaChange(int tab)
{
    const auto t = static_cast<std::size_t>(tab);
    // kanaRow holds the filter of the last fill; a cityIndex of -1 means no towns have been loaded
    // to refilter.
    if (ui.tabs[t].kana->currentIndex() != kanaRow[t] && cityIndex[t] >= 0)
        fillTownList(tab);
}

void TDicSearch::rbViewTypeClick(int tab, bool large)
{
    setTownColumns(tab, large);
    if (cityIndex[static_cast<std::size_t>(tab)] >= 0)
        fillTownList(tab);
}

bool TDicSearch::largeView(int tab) const
{
    // A tab without the large-business button counts as the town view.
    const QRadioButton *radio = ui.tabs[static_cast<std::size_t>(tab)].viewLarge;
    return radio && radio->isChecked();
}

void TDicSearch::setTownColumns(int tab, bool large)
{
    QTreeWidget *town = ui.tabs[static_cast<std::size_t>(tab)].town;
    // The column count shows the current view, so a repeated click changes nothing. The large view
    // narrows the address column from 380 to 190 and adds a 190-wide business-name column, both
    // scaled.
    if (!large && town->columnCount() == 4) {
        town->setColumnCount(3);
        town->setColumnWidth(AddressColumn, ScaleDpi(TownAddressWidth));
    } else if (large && town->columnCount() == 3) {
        town->setColumnWidth(AddressColumn, ScaleDpi(LargeColumnWidth));
        town->setColumnCount(4);
        town->headerItem()->setText(3, QStringLiteral("大口事業所等名"));
        town->setColumnWidth(3, ScaleDpi(LargeColumnWidth));
    }
}

void TDicSearch::fillTownList(int tab)
{
    const auto t = static_cast<std::size_t>(tab);
    const TDicSearchTab &c = ui.tabs[t];
    const int city = cityIndex[t];
    const bool large = largeView(tab);
    QList<TownEntry> entries;
    QString error;
    {
        HourglassCursor wait;
        try {
            // SelectCity loads the chosen city's towns. For postal codes and addresses, large
            // picks the large-business list, whose Large(i) runs parallel to Town(i).
            if (tab == TelTab) {
                kykbnSearch->SelectCity(city);
                for (int i = 0; i < kykbnSearch->TownCount(); ++i) {
                    const TKykbnTownRec &town = kykbnSearch->Town(i);
                    entries.append(
                        {DicFieldBytes(town.Kana), DicFieldText(town.PostCode), DicFieldText(town.Address), QString()});
                }
            } else if (tab == PosTab) {
                posSearchDic->SelectCity(city, large);
                for (int i = 0; i < posSearchDic->TownCount(); ++i) {
                    const TPosTownRec &town = posSearchDic->Town(i);
                    entries.append({DicFieldBytes(town.Kana), DicFieldText(town.PostCode), DicFieldText(town.Kanji),
                                    large ? DicFieldText(posSearchDic->Large(i).Name) : QString()});
                }
            } else {
                adrsSearchDic->SelectCity(city, large);
                for (int i = 0; i < adrsSearchDic->TownCount(); ++i) {
                    const TAdrsTownRec &town = adrsSearchDic->Town(i);
                    entries.append({DicFieldBytes(town.Kana), DicFieldText(town.PostCode), DicFieldText(town.Kanji),
                                    large ? DicFieldText(adrsSearchDic->Large(i).Name) : QString()});
                }
            }
        } catch (const EDLTelError &e) {
            error = e.message();
        } catch (const EDlzplstError &e) {
            error = e.message();
        } catch (const EDLZsError &e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        showError(error);
        c.town->clear();
        return;
    }

    // Recorded only after a successful fill, so after a library error any kana change tries again.
    kanaRow[t] = c.kana->currentIndex();
    QList<QTreeWidgetItem *> rows;
    QString previousGroup;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TownEntry &entry = entries.at(i);
        const QString reading = Cp932::ToUnicode(entry.reading);
        // Blank records are skipped, but the entry index i still counts them.
        if (reading.isEmpty() && entry.address.isEmpty())
            continue;
        if (!KanaRowPasses(kanaRow[t], entry.reading))
            continue;
        const QString group = ReadingGroup(reading);
        // The reading group appears only on the first row of each run; a row whose group matches
        // the previous shown row leaves that column blank.
        QStringList texts{FormatPostCode(entry.postCode), group == previousGroup ? QString() : group, entry.address};
        previousGroup = group;
        if (large)
            texts << entry.largeName;
        auto *row = new QTreeWidgetItem(texts);
        // Stores the entry index rather than the row position, because skipped and filtered
        // entries make the two differ; buildResult passes this index to GetAddress.
        row->setData(0, Qt::UserRole, static_cast<int>(i));
        rows.append(row);
    }
    filling = true;
    c.town->clear();
    c.town->addTopLevelItems(rows);
    if (!rows.isEmpty())
        c.town->setCurrentItem(rows.constFirst());
    filling = false;

    if (rows.isEmpty()) {
        setLabel(tab, NoAddressText, true);
        return;
    }
    // Indexed by tab, in telephone, postal-code, address order.
    static const QString choose[] = {QStringLiteral("局番検索結果から住所を選択してください。"),
                                     QStringLiteral("郵便番号検索結果から住所を選択してください。"),
                                     QStringLiteral("住所検索結果から住所を選択してください。")};
    QString text = choose[t];
    // The telephone label first says why no direct match was given: the telephone-book entry
    // cannot be shown (code 2), or it was not found.
    if (tab == TelTab)
        text.prepend(TelBookHidden ? QStringLiteral("該当するデータは表示できません。")
                                   : QStringLiteral("該当するデータは見つかりませんでした。"));
    setLabel(tab, text, false);
}

void TDicSearch::clearLists(int tab)
{
    const TDicSearchTab &c = ui.tabs[static_cast<std::size_t>(tab)];
    // Muted so that clearing fires no city selection.
    filling = true;
    c.city->clear();
    c.town->clear();
    filling = false;
}

void TDicSearch::setLabel(int tab, const QString &text, bool error)
{
    QLabel *label = ui.tabs[static_cast<std::size_t>(tab)].label;
    label->setText(text);
    QPalette palette = label->palette();
    // All three palette groups are set so the colour holds while the dialog is inactive or
    // disabled; non-error text takes the dialog's colour, undoing an earlier red.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText,
                         error ? ErrorColour : this->palette().color(group, QPalette::WindowText));
    label->setPalette(palette);
}

void TDicSearch::focusEdit(int tab)
{
    QLineEdit *edit = ui.tabs[static_cast<std::size_t>(tab)].edit;
    edit->setFocus();
    // Moves the cursor to the end without selecting the text.
    edit->end(false);
}

void TDicSearch::Decide()
{
    // On the hit page the highlighted hit is read again before deciding, for Enter and
    // double-click.
    if (ui.pgctlDicSch->currentIndex() == HitListPage) {
        if (QTreeWidgetItem *row = SelectedRow(ui.lvTelList))
            SelectedHit = ui.lvTelList->indexOfTopLevelItem(row);
        btnDecisionClick();
        return;
    }
    // In register or telephone-book mode, more than one hit goes to the hit list first; a single
    // hit is hit 0.
    if (SearchMode == ModeMeibo || SearchMode == ModeTelBook) {
        if (HitCount != 1) {
            showHitPage();
            return;
        }
        SelectedHit = 0;
    }
    btnDecisionClick();
}

// Copies the searched number to the hit page and shows Back so the user can return to the search
// tabs.
void TDicSearch::showHitPage()
{
    helpContext = HelpContextList;
    ui.pgctlDicSch->setCurrentIndex(HitListPage);
    ui.pnlSchTel->setText(ui.tabs[TelTab].edit->text());
    ui.btnPrior->show();
    ui.lblTelList1->setText(QStringLiteral("お客様名簿に複数のデータが見つかりました。"));
    fillHitList();
}

void TDicSearch::fillHitList()
{
    // Full-width numerals for the telephone slot of a hit; TelIndex is clamped to 0..2, so 5 shows
    // as ３ and -1 as １.
    static const QString numbers[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    QList<QTreeWidgetItem *> rows;
    // Shows no more rows than HitCount and no more than the hits held.
    const qsizetype count = MeiboHits ? std::min<qsizetype>(HitCount, MeiboHits->Infos.size()) : 0;
    for (qsizetype i = 0; i < count; ++i) {
        const TMeiboSchInfo &info = MeiboHits->Infos.at(i);
        // A person shows the decoded name and no contact; a company shows its stored name as is
        // and the decoded contact name.
        rows.append(new QTreeWidgetItem(QStringList{
            info.Personal ? QStringLiteral("個人") : QStringLiteral("会社"),
            numbers[std::clamp(info.TelIndex, 0, 2)],
            info.Personal ? DecodeWideNameText(info.Name) : info.Name,
            info.Personal ? QString() : DecodeWideNameText(info.PersonName),
        }));
    }
    ui.lvTelList->clear();
    ui.lvTelList->addTopLevelItems(rows);
    if (!rows.isEmpty())
        ui.lvTelList->setCurrentItem(rows.constFirst());
}

// Returns false when the mode has nothing to build from, which keeps the dialog open.
bool TDicSearch::buildResult()
{
    resultRecord = TDicSchResult{};
    // Gives -1 when no town row is selected.
    const auto selectedEntry = [](const QTreeWidget *town) {
        const QTreeWidgetItem *row = SelectedRow(town);
        return row ? row->data(0, Qt::UserRole).toInt() : -1;
    };
    const auto hasRows = [this](int tab) {
        const TDicSearchTab &c = ui.tabs[static_cast<std::size_t>(tab)];
        // Both lists must have rows; an empty town list after a failed fill or an emptying filter
        // leaves nothing to decide.
        return c.city->topLevelItemCount() > 0 && c.town->topLevelItemCount() > 0;
    };
    switch (SearchMode) {
    case TelTab:
        if (!hasRows(TelTab))
            return false;
        resultRecord = KykbnResult(kykbnSearch->GetAddress(selectedEntry(ui.tabs[TelTab].town), true));
        return true;
    case PosTab:
        if (!hasRows(PosTab))
            return false;
        resultRecord = DicAdrsResult(posSearchDic->GetAddress(selectedEntry(ui.tabs[PosTab].town), true));
        return true;
    case AdrsTab:
        if (!hasRows(AdrsTab))
            return false;
        resultRecord = DicAdrsResult(adrsSearchDic->GetAddress(selectedEntry(ui.tabs[AdrsTab].town), true));
        return true;
    case ModeTelBook:
        resultRecord = TelBookResult(TelBookEntry);
        return true;
    // Register hits leave the record empty; the choice is read through GetSelectedRecNo.
    case ModeMeibo:
        return true;
    default:
        return false;
    }
}

void TDicSearch::btnDecisionClick()
{
    if (!buildResult())
        return;
    Decided = true;
    accept();
}

void TDicSearch::btnPriorClick()
{
    // Back from the hit page: SearchMode follows the current tab again and that tab's edit gets
    // focus.
    ui.pgctlDicSch->setCurrentIndex(SearchPage);
    pgctlDicTypeChange();
    focusEdit(ui.pgctlDicType->currentIndex());
    ui.btnPrior->hide();
}

void TDicSearch::btnCancelClick()
{
    reject();
}

// Escape and the window's close button also end here, so every cancel returns ResultCancel.
void TDicSearch::reject()
{
    done(ResultCancel);
}

void TDicSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the hit list, to a filled city list, or else to the current tab's edit.
    if (ui.pgctlDicSch->currentIndex() == HitListPage) {
        ui.lvTelList->setFocus();
        return;
    }
    const int tab = ui.pgctlDicType->currentIndex();
    if (ui.tabs[static_cast<std::size_t>(tab)].city->topLevelItemCount() > 0)
        ui.tabs[static_cast<std::size_t>(tab)].city->setFocus();
    else
        focusEdit(tab);
}

bool TDicSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a city list moves to its town list. In a town list it decides, guarded like the
    // connected handlers. In the hit list it moves to the decision button. Each of these consumes
    // the key.
    if (IsEnter(event)) {
        for (int tab = TelTab; tab <= AdrsTab; ++tab) {
            const TDicSearchTab &c = ui.tabs[static_cast<std::size_t>(tab)];
            if (watched == c.city) {
                c.town->setFocus();
                return true;
            }
            if (watched == c.town) {
                RunGuarded([this] { Decide(); });
                return true;
            }
        }
        if (watched == ui.lvTelList) {
            ui.btnDecision->setFocus();
            return true;
        }
    }
    // A click beside the rows must not leave a non-empty list without a selected row; the view
    // settles its selection only after the release has been handled.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QTreeWidget *list : {ui.tabs[TelTab].city, ui.tabs[PosTab].city, ui.tabs[AdrsTab].city,
                                  ui.tabs[TelTab].town, ui.tabs[PosTab].town, ui.tabs[AdrsTab].town, ui.lvTelList}) {
            if (watched != list->viewport())
                continue;
            QMetaObject::invokeMethod(
                list,
                [list] {
                    if (list->topLevelItemCount() == 0 || SelectedRow(list))
                        return;
                    // Selects the current row if there is one, else the first row.
                    QTreeWidgetItem *row = list->currentItem() ? list->currentItem() : list->topLevelItem(0);
                    row->setSelected(true);
                },
                Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDicSearch::showError(const QString &text)
{
    MessageBoxPos(boxOwner(), text, ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
}

// Before the dialog is shown, as while StartSearch runs, message boxes centre on the window given
// to SetOwnerWindow.
QWidget *TDicSearch::boxOwner()
{
    return isVisible() ? this : OwnerWindow.data();
}

QString TDicSearch::telDataFolder() const
{
    // With HdiInstalled the telephone data lie in TelData/ under the dictionary folder; otherwise
    // they lie in QVDiner/ on the CD drive.
    return HdiInstalled ? WithTrailingSeparator(DicFolder) + QStringLiteral("TelData/")
                        : WithTrailingSeparator(CDDrive) + QStringLiteral("QVDiner/");
}

QString TDicSearch::dicFolder() const
{
    // The Dic/ folder under the program folder, passed to each search library.
    return WithTrailingSeparator(ProgramFolder) + QStringLiteral("Dic/");
}
