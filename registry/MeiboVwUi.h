// The controls of the customer card and their placement (96-dpi units, scaled to the screen).
#pragma once

#include "common/records/NumberedPair.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TTntNMDEdit;
class QTimeEdit;
class TNumEdit;
class TUpDownEdit;

// The window's size in 96-dpi units.
constexpr int MeiboViewWidth = 1000;
constexpr int MeiboViewHeight = 632;

struct Ui_MeiboView
{
    // Bottom panel.
    QFrame *pnlBottom;
    QPushButton *bbtnLock;
    QPushButton *btnAdd;
    QPushButton *btnUpdate;
    QPushButton *btnDelete;
    QPushButton *btnClose;

    // Call header.
    QLineEdit *edtRecvDateTime;
    QLineEdit *edtRecvTel;
    QComboBox *cbxRecvTel;
    QCheckBox *chkViewNewData;

    QTabWidget *pgctlMeibo;
    QWidget *tabstMain;
    QWidget *tabstSub;
    QWidget *tabstReserve;

    // Page 予約: the reservation entry (built by setupRsvUi).
    QDateEdit *dtpAcceptDate;
    QTimeEdit *dtpAcceptTime;
    QDateEdit *dtpRsvDate;
    QTimeEdit *dtpRsvTime;
    QCheckBox *chkBeforeCheck;
    QComboBox *cbxUseType;
    QComboBox *cbxPurpose;
    QPushButton *bbtnPurpose;
    TUpDownEdit *udPersons, *udBetterSeat, *udWorseSeat; // their edits: edtPersons, edtBetterSeat, edtWorseSeat
    QComboBox *cbxMenu;
    QPushButton *bbtnMenu;
    TNumEdit *edtPrice;
    QLineEdit *edtMoney;
    QComboBox *cbxPayment;
    QLineEdit *edtRsvName;
    TTntNMDEdit *nmedtManager;
    QComboBox *cbxContact;
    QLabel *lblRsvMemo1, *lblRsvMemo2;
    QComboBox *cbxRsvMemo1, *cbxRsvMemo2;
    QPushButton *bbtnRsvMemo1, *bbtnRsvMemo2;
    QPlainTextEdit *mmoRsvNote;
    TTntNMDEdit *nmedtRsvPIC, *nmedtSvcPIC;
    QPushButton *btnAddRsv, *btnUpdateRsv, *btnCancelRsv;
    // The copy buttons by item (tag): 0 accept date-time ... 14 service staff.
    std::array<QPushButton *, 15> bbtnCopy;
    QPushButton *bbtnCopyAll;
    void setupRsvUi(QWidget *page);

    // Page メイン.
    QLineEdit *edtTel1, *edtTel2, *edtTel3, *edtFax;
    QPushButton *bbtnTelSch1, *bbtnTelSch2, *bbtnTelSch3;
    QPushButton *bbtnDial;
    QLineEdit *edtPos;
    QPushButton *bbtnPosSch;
    QLineEdit *edtTdfkn, *edtAdrs1, *edtAdrs2, *edtAdrsMemo;
    QPushButton *bbtnAdrsSch;
    QPushButton *bbtnMap;
    QLabel *lblJisCode;
    QPlainTextEdit *mmoFreeAdrs1, *mmoFreeAdrs2;
    QComboBox *cbxCustomer;
    QComboBox *cbxRank;
    QPushButton *bbtnRank;
    QLineEdit *edtCorpKanji, *edtCorpKana;
    QComboBox *cbxDptmnt, *cbxPost;
    QPushButton *bbtnDptmnt, *bbtnPost;
    TTntNMDEdit *nmedtNameKanji, *nmedtNameKana;
    QCheckBox *chkBirth;
    QDateEdit *dtpBirth;
    QSpinBox *udUseCount;
    QLineEdit *edtUseCount; // the up-down's own edit
    QLineEdit *edtAddDate;
    QPlainTextEdit *mmoTrouble;
    QLabel *lblCsmMemo1, *lblCsmMemo2;
    QComboBox *cbxCsmMemo1, *cbxCsmMemo2;
    QPushButton *bbtnCsmMemo1, *bbtnCsmMemo2;
    QPlainTextEdit *mmoCsmNote;

    // Page サブ.
    QLineEdit *edtEMail1, *edtEMail2;
    QPushButton *bbtnEMail1, *bbtnEMail2;
    NumberedArray<TTntNMDEdit *, 5> nmedtFamilyKanji;
    NumberedArray<TTntNMDEdit *, 5> nmedtFamilyKana;
    NumberedArray<QCheckBox *, 5> chkFamilyBirth;
    NumberedArray<QDateEdit *, 5> dtpFamilyBirth;
    QComboBox *cbxJointOwner;
    // 0 the customer ("本"), 1 to 5 family member N.
    std::array<QToolButton *, 6> sbtnJointPrint;

    // Right: the reservation history panel.
    QFrame *pnlRsvHis;

    void setupUi(QWidget *form);
};
