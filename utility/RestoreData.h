// TRestoreData: the wizard that copies a backup folder's files into the data folder or another
// folder, and can make that folder the data folder.
#pragma once

#include "utility/CopyWizard.h"
#include "utility/RestoreDataUi.h"

class TRestoreData : public TCopyWizard
{
    Q_OBJECT

public:
    explicit TRestoreData(QWidget *owner);
    ~TRestoreData() override;

    void FormCreate();
    // tag 0: the source's button, 1: the destination's.
    void bbtnBrowseClick(int tag);
    void btnNextClick();
    void btnRestoreClick();
    void btnCloseClick();
    void rbDataPathClick();
    bool edtSrcKeyPress();
    bool edtDestKeyPress();
    bool rbNowDataPathKeyPress();
    bool rbSelectDataPathKeyPress();

    // 0 valid (then SourceFolder and DestFolder), 1 the source or 2 the destination is not, after
    // a message.
    int ValidatePaths();
    // [COMMON] DataPath of QVDiner.ini := DataPath; false when the file could not be written.
    bool SaveDataPath();
    // Read by the main window once the wizard has closed.
    bool GetChangeDataPath() const;

    TRestoreDataUi ui;
};
