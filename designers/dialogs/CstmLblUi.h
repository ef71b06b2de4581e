// The controls of the custom label-paper dialog: the base paper's label and card pages (hidden tabs),
// the ten values of the sheet and the label, the name, the preview, OK and Cancel.
#pragma once

#include "designers/model/LabelPaper.h"

#include <array>

class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TPaintPanel;
class TUpDownEdit;

struct TCustomLabelDialogUi
{
    QStackedWidget *pgcBase = nullptr; // in the group "元にする用紙"
    QWidget *tsLabel = nullptr;
    QWidget *tsCard = nullptr;

    QComboBox *cbxLblCategory = nullptr;
    QListWidget *lbLabel = nullptr;
    QRadioButton *rbLblV = nullptr;
    QRadioButton *rbLblH = nullptr;

    QComboBox *cbxCrdCategory = nullptr;
    QListWidget *lbCard = nullptr;
    QRadioButton *rbCrdV = nullptr;
    QRadioButton *rbCrdH = nullptr;
    QRadioButton *rbCrdWordV = nullptr;
    QRadioButton *rbCrdWordH = nullptr;

    // By tag: edPaperWidth, edPaperHeight, edWidth, edHeight, edCol, edRow, edOffsetX, edOffsetY,
    // edSpaceX, edSpaceY with their up-downs.
    std::array<TUpDownEdit *, LabelValueCount> values{};
    QLineEdit *edName = nullptr; // "用紙名："

    TPaintPanel *pnlPreview = nullptr;
    TPaintPanel *pnlCard = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);

private:
    void setupLabelPage();
    void setupCardPage();
    void setupValues(QWidget *group);
};
