// The controls of the text export dialog: the source, the two item grids with the column buttons
// between them, the data selection with its range, the output type, the options, the progress bar
// and the buttons.
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TUpDownEdit;
class TNumEdit;

struct TFileExportUi
{
    QComboBox *cbxSource = nullptr;

    QGroupBox *gbxItems = nullptr;
    QTableWidget *sgSrc = nullptr;
    QTableWidget *sgDest = nullptr;
    QPushButton *bbtnSet = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnAllSet = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QPushButton *bbtnAllDelete = nullptr;
    QPushButton *bbtnUp = nullptr;
    QPushButton *bbtnDown = nullptr;

    QGroupBox *gbxData = nullptr;
    QRadioButton *rbList = nullptr;
    QRadioButton *rbRange = nullptr;
    QRadioButton *rbAll = nullptr;
    TUpDownEdit *udRangeBegin = nullptr;
    TNumEdit *edtRangeBegin = nullptr;
    QLabel *lblRangeBegin = nullptr;
    TUpDownEdit *udRangeEnd = nullptr;
    TNumEdit *edtRangeEnd = nullptr;
    QLabel *lblRangeEnd = nullptr;
    QLabel *lblDataCount = nullptr;

    QGroupBox *gbxType = nullptr;
    QRadioButton *rbEncrypt = nullptr;
    QRadioButton *rbNormal = nullptr;

    QGroupBox *gbxOption = nullptr;
    QCheckBox *chkOutHeader = nullptr;
    QCheckBox *chkBindDblQuote = nullptr;
    QCheckBox *chkEditHyphen = nullptr;
    QCheckBox *chkEditTel = nullptr;
    QCheckBox *chkEditPos = nullptr;
    QCheckBox *chkEditDate = nullptr;
    QCheckBox *chkEditTime = nullptr;
    QCheckBox *chkEditMoney = nullptr;

    QProgressBar *pgbarExport = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QDialog *dialog);
};
