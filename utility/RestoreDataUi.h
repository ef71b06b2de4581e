// TRestoreData's controls: the shared frame, the page of both folders and the check box below the
// results.
#pragma once

#include "utility/CopyWizardUi.h"

class QRadioButton;

struct TRestoreDataUi : TCopyWizardUi
{
    void setupUi(QDialog *form);

    QLineEdit *edtSrc = nullptr;
    QPushButton *bbtnBrowseSrc = nullptr; // tag 0
    QRadioButton *rbNowDataPath = nullptr;
    QRadioButton *rbSelectDataPath = nullptr;
    QLineEdit *edtDest = nullptr;
    QPushButton *bbtnBrowseDest = nullptr; // tag 1
    QCheckBox *chkChangeDataPath = nullptr;
    QPushButton *btnRestore = nullptr;
};
