// The controls of the list-print dialog.
#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

struct TListPrintUi
{
    QStackedWidget *pcPages = nullptr;
    QWidget *tsContent = nullptr;
    QGroupBox *gbxItems = nullptr;
    QComboBox *cbxSource = nullptr;
    QComboBox *cbxTemplateName = nullptr;
    QPushButton *bbtnSaveTemplate = nullptr;
    QPushButton *bbtnDeleteTemplate = nullptr;
    QLabel *lblSrc = nullptr;
    QListWidget *lbxSrc = nullptr;
    QPushButton *bbtnSet = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QPushButton *bbtnAllDelete = nullptr;
    QLabel *lblDest = nullptr;
    QListWidget *lbxDest = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QWidget *form);
};
