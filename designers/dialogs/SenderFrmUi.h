// The controls of the sender editor: the record row, the sender's fields with their search and
// input-list buttons, four contact lines, and the record buttons.
#pragma once

#include <QSize>

#include <array>

class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TTntNMDEdit;

struct TSenderFormUi
{
    static constexpr QSize DesignedSize{520, 430};

    QLineEdit *edTitle = nullptr;
    QToolButton *sbtnFirst = nullptr; // "先頭のデータ"
    QToolButton *sbtnPrior = nullptr; // "前のデータ"
    QLabel *lblRecPos = nullptr;      // "n / count"
    QToolButton *sbtnNext = nullptr;  // "次のデータ"
    QToolButton *sbtnLast = nullptr;  // "最後のデータ"

    QLineEdit *edCorp = nullptr;
    QComboBox *cbxDptmnt = nullptr;
    QPushButton *bbtnDptmnt = nullptr; // "部署の編集"
    QComboBox *cbxPost = nullptr;
    QPushButton *bbtnPost = nullptr; // "役職の編集"
    TTntNMDEdit *edName = nullptr;
    QLineEdit *edTel = nullptr;
    QPushButton *bbtnTelSch = nullptr; // "電話番号検索"
    QLineEdit *edFax = nullptr;
    QLineEdit *edMobile = nullptr;
    QLineEdit *edPos = nullptr;
    QPushButton *bbtnPosSch = nullptr; // "郵便番号検索"
    QLineEdit *edTdfkn = nullptr;
    QPushButton *bbtnAdrsSch = nullptr; // "住所検索"
    QLineEdit *edAdrs1 = nullptr;
    QLineEdit *edAdrs2 = nullptr;

    QGroupBox *gbxAddition = nullptr;                 // "連絡先"
    std::array<QComboBox *, 4> cbxHead{};             // cbxHead1 to cbxHead4
    std::array<QLineEdit *, 4> edAddition{};          // edAddition1 to edAddition4
    std::array<QToolButton *, 4> sbtnAdditionPrint{}; // sbtnAdditionPrint1 to 4, "印刷対象"

    QFrame *bvlButtons = nullptr;
    QPushButton *bbtnNew = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QDialog *dialog);
};
