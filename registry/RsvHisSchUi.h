// The controls of the reservation filter dialog "予約履歴 検索条件".
#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class TNumEdit;
class TUpDownEdit;

struct TRsvHisSearchUi
{
    QCheckBox *chkRsvDate, *chkPersons, *chkPrice;
    QDateEdit *dtpBeginRsvDate, *dtpEndRsvDate;
    QComboBox *cbxBeforeCheck, *cbxMenu, *cbxRsvMemo1, *cbxRsvMemo2;
    TUpDownEdit *udMinPersons, *udMaxPersons; // their edits: edtMinPersons, edtMaxPersons
    TNumEdit *edtMinPrice, *edtMaxPrice;
    QLabel *lblRsvMemo1, *lblRsvMemo2;
    QRadioButton *rbAnd, *rbOr;
    QPushButton *btnSearch, *btnClear, *btnCancel;

    void setupUi(QDialog *dialog);
};
