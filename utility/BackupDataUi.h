// TBackupData's controls: the shared frame and the destination page.
#pragma once

#include "utility/CopyWizardUi.h"

struct TBackupDataUi : TCopyWizardUi
{
    void setupUi(QDialog *form);

    QLineEdit *edtDest = nullptr;
    QPushButton *bbtnBrowseDest = nullptr;
    QPushButton *btnBackup = nullptr;
};
