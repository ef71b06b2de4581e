// The controls of the additional-information dialog: four item lines with their kinds, and the
// customer barcode with its size.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

struct TAdditionInfoDialogUi
{
    QGroupBox *gbxAddition = nullptr;         // "追加情報"
    std::array<QCheckBox *, 4> ckbAddition{}; // ckbAddition1 to ckbAddition4
    std::array<QComboBox *, 4> cbxAddition{}; // cbxAddition1 to cbxAddition4
    QGroupBox *gbxBarcode = nullptr;          // "カスタマバーコード"
    QCheckBox *ckbBarcode = nullptr;
    QLabel *lblBarSize = nullptr;
    QComboBox *cbxBarSize = nullptr;
    QFrame *bvlButtons = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);
};
