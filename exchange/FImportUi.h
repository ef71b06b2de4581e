// The controls of the text import dialog: destination and file, the two grids with the mapping
// buttons between them, the options, the progress bar and the two buttons.
#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

struct TFileImportUi
{
    QGroupBox *gbxFile = nullptr;
    QComboBox *cbxDB = nullptr;
    QLineEdit *edtFile = nullptr;
    QPushButton *bbtnBrowseFile = nullptr;

    QGroupBox *gbxItems = nullptr;
    QTableWidget *sgSrc = nullptr;
    QTableWidget *sgDest = nullptr;
    QLabel *lblDestHeader = nullptr; // "項目名" over the item names
    QPushButton *bbtnSet = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnConst = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QPushButton *bbtnRowClear = nullptr;
    QPushButton *bbtnAllClear = nullptr;
    QPushButton *bbtnUp = nullptr;
    QPushButton *bbtnDown = nullptr;
    QPushButton *bbtnAllSet = nullptr;
    QMenu *pmDest = nullptr;
    QAction *pmiSetOrderView = nullptr;
    QAction *pmiRowClear = nullptr;
    QAction *pmiAllClear = nullptr;

    QGroupBox *gbxOption = nullptr;
    QCheckBox *chkSkipRecord = nullptr;
    QCheckBox *chkNotAutoSupplement = nullptr;
    QCheckBox *chkSetCorp = nullptr;
    QRadioButton *rbAll = nullptr;
    QRadioButton *rbNoName = nullptr;
    QCheckBox *chkPriorityClass = nullptr;

    QProgressBar *pgbarImport = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QDialog *dialog);
};
