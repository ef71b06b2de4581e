// The customer search dialog "お客様名簿 検索条件": edits the customer list's search condition.
#pragma once

#include "registry/model/MeiboSchCond.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TTntNMDEdit;
class TUpDownEdit;

struct TMeiboSearchUi
{
    QLineEdit *edtTel, *edtPos, *edtAdrs, *edtCorpKanji, *edtCorpKana;
    QComboBox *cbxCustomer, *cbxRank, *cbxBirth, *cbxBeginBirthYear, *cbxEndBirthYear;
    TTntNMDEdit *nmedtNameKanji, *nmedtNameKana;
    QWidget *pnlBirthYear, *pnlBirthMonth;
    std::array<QCheckBox *, 12> chkBirth;
    QCheckBox *chkUseCount, *chkHisCount, *chkAddDate, *chkRsvDate;
    TUpDownEdit *edtMinUseCount, *edtMaxUseCount, *edtMinHisCount, *edtMaxHisCount;
    QLabel *lblCsmMemo1, *lblCsmMemo2;
    QComboBox *cbxCsmMemo1, *cbxCsmMemo2, *cbxBeforeCheck, *cbxMenu;
    QDateEdit *dtpBeginAddDate, *dtpEndAddDate, *dtpBeginRsvDate, *dtpEndRsvDate;
    QRadioButton *rbAnd, *rbOr;
    QPushButton *btnSearch, *btnClear, *btnCancel;

    void setupUi(QDialog *dialog);
};

class TMeiboSearch : public QDialog
{
    Q_OBJECT

public:
    // Sets MeiboSearch while it lives.
    explicit TMeiboSearch(QWidget *owner = nullptr);
    ~TMeiboSearch() override;

    // Today, for the year lists and the date pickers; tests set their own.
    static std::function<QDate()> Today;

    int HelpContext = 14;

    void SetCondition(const TMeiboSchCond &cond);
    void GetCondition(TMeiboSchCond &cond) const;

    void FormCreate();
    void FillInputList();
    void FillDishMenu();
    void btnSearchClick();
    void btnClearClick();

    TMeiboSearchUi ui;

private:
    void birthModeChanged();
    void beginYearChanged();
    void endYearChanged();
    void enableRanges();
    void useCountChanged(TUpDownEdit *sender);
    void hisCountChanged(TUpDownEdit *sender);
    bool everythingEmpty() const;

    int currentYear = 2000;
};

// The open MeiboSearch window, nullptr while none is open.
extern TMeiboSearch *MeiboSearch;
