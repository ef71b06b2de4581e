// The controls of the dictionary search dialog "検索".
#pragma once

#include <QString>

#include <array>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

// The controls of one tab of pgctlDicType (tabstTelSch, tabstPosSch, tabstAdrsSch): lbl…Sch,
// edt…Sch, bbtn…Sch, lv…City, cbx…ViewKana, lv…Town, rb…ViewTown and rb…ViewOhguchi.
struct TDicSearchTab
{
    QWidget *page = nullptr;
    QLabel *label = nullptr;
    QLineEdit *edit = nullptr;
    QToolButton *button = nullptr;
    QTreeWidget *city = nullptr;
    QComboBox *kana = nullptr;
    QTreeWidget *town = nullptr;
    QRadioButton *viewTown = nullptr; // null on the telephone tab
    QRadioButton *viewLarge = nullptr;
    QString prompt; // the label's first text, shown again when a search starts afresh
};

struct TDicSearchUi
{
    QTabWidget *pgctlDicSch;
    QWidget *tabstSearch, *tabstTelList;
    QTabWidget *pgctlDicType;
    // In the order of TDicSearch::Tab.
    std::array<TDicSearchTab, 3> tabs;

    QLabel *lblTelList1, *lblTelList2;
    QLabel *pnlSchTel;
    QTreeWidget *lvTelList;

    QPushButton *btnPrior, *btnDecision, *btnCancel;

    void setupUi(QDialog *dialog);
};
