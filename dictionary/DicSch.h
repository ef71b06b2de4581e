// TDicSearch, the dictionary search dialog "検索": looks a telephone number up in the customer
// registry, the telephone book and the exchange-code dictionary, or a postal code or an address
// text in the address dictionaries, and hands the chosen entry back to the window that opened it.
// It may decide inside StartSearch without ever being shown.
#pragma once

#include "dictionary/DicLibInterface.h"
#include "dictionary/DicSchResult.h"
#include "dictionary/DicSchUi.h"
#include "dictionary/MeiboSchInfo.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QWidget;
class TAdrsSearch;
class TKykbnSearch;
class TPosSearch;

class TDicSearch : public QDialog
{
    Q_OBJECT

public:
    // Tabs of pgctlDicType, and the search kinds of StartSearch.
    enum Tab : int { TelTab = 0, PosTab = 1, AdrsTab = 2 };
    // SearchMode values beyond the three tabs.
    static constexpr int ModeMeibo = 8;
    static constexpr int ModeTelBook = 9;
    // exec() result when cancelled; a decision gives Accepted (1).
    static constexpr int ResultCancel = 2;
    // SetOptions tab mask bits.
    static constexpr int MaskTel = 1, MaskPos = 4, MaskAdrs = 8;

    // Sets DicSearch while it lives.
    explicit TDicSearch(QWidget *owner = nullptr);
    ~TDicSearch() override;

    // The window that owns message boxes while the dialog is not showing.
    void SetOwnerWindow(QWidget *window);
    // Hides the tabs whose bit is missing from tabMask and chooses the steps of the telephone
    // search: the customer registry first, the exchange-code dictionary last.
    void SetOptions(int tabMask, bool useMeibo, bool useKykbn);
    // kind: Tab. 1 decided (take the result without showing), 0 show the dialog modally, 8 nothing
    // found, 9 invalid input, cancelled or failed.
    int StartSearch(int kind, const QString &text);
    void GetResultRecord(TDicSchResult &result) const;
    // RecNo of the chosen registry hit, -1 without one.
    int GetSelectedRecNo() const;
    // Takes the selected row of the list shown, or shows the registry hits to choose from.
    void Decide();

    // The help context of the page shown.
    int HelpContext() const { return helpContext; }

    int SearchMode = TelTab; // a Tab, ModeMeibo or ModeTelBook
    bool UseMeibo = true;
    bool UseKykbn = true;
    QPointer<QWidget> OwnerWindow; // null: boxes go where the system puts them
    int HelpContextSearch = 0;
    int HelpContextList = 0;
    bool Decided = false;
    bool TelBookHidden = false; // the telephone book has an entry it may not show
    int HitCount = 0;
    int SelectedHit = 0;
    std::unique_ptr<TMeiboHits> MeiboHits; // created by the first registry search
    TTelBookRec TelBookEntry{};

    // Handlers.
    void FormCreate();
    void pgctlDicTypeChange();
    void bbtnTelSchClick();
    void bbtnPosSchClick();
    void bbtnAdrsSchClick();
    void lvCitySelectItem(int tab);
    void cbxViewKanaChange(int tab);
    void rbViewTypeClick(int tab, bool large);
    void btnDecisionClick();
    void btnPriorClick();
    void btnCancelClick();

    TDicSearchUi ui;

public slots:
    // Esc, the close box and "キャンセル".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The digits of a telephone or postal-code edit; empty, with the reason in the tab's label,
    // when the text is empty or holds more than digits and hyphens or no digit.
    QString numberInput(int tab);
    int telSearch();
    int meiboStep(const QString &digits);
    int kykbnStep(const QString &digits);
    void posSearch();
    void adrsSearch();
    bool buildResult();

    void fillCityList(int tab);
    void fillTownList(int tab);
    void fillHitList();
    void showHitPage();
    void setTownColumns(int tab, bool large);
    void clearLists(int tab);
    void setLabel(int tab, const QString &text, bool error);
    void focusEdit(int tab);
    bool largeView(int tab) const;
    // Shows a library error over the dialog when it shows, else over OwnerWindow.
    void showError(const QString &text);
    QWidget *boxOwner();
    QString telDataFolder() const;
    QString dicFolder() const;

    TDicSchResult resultRecord{};
    std::unique_ptr<TKykbnSearch> kykbnSearch;
    std::unique_ptr<TPosSearch> posSearchDic;
    std::unique_ptr<TAdrsSearch> adrsSearchDic;
    std::array<int, 3> cityIndex{-1, -1, -1};
    std::array<int, 3> kanaRow{0, 0, 0};
    int helpContext = 0;
    bool filling = false; // lists being refilled: their selection signals are ours
};

// The open DicSearch window, nullptr while none is open.
extern TDicSearch *DicSearch;
