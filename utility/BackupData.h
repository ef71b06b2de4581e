// TBackupData: the wizard that copies the data folder's working files into a backup folder.
#pragma once

#include "utility/BackupDataUi.h"
#include "utility/CopyWizard.h"

class TBackupData : public TCopyWizard
{
    Q_OBJECT

public:
    explicit TBackupData(QWidget *owner);
    ~TBackupData() override;

    void FormCreate();
    void bbtnBrowseDestClick();
    void btnNextClick();
    void btnBackupClick();
    void btnCloseClick();
    bool edtDestKeyPress();

    // 0 when edtDest names a folder the backup may go to (then DestFolder), else 1 after a message.
    int ValidateDest();

    TBackupDataUi ui;
};
