// TMainForm of the data utility: the program's one window, with the tabs for backup and restore,
// the bulk conversions and the import of the older product line's data. Every function runs
// modally from here, and only while the main program is not running.
#pragma once

#include "utility/MainUi.h"
#include "utility/model/SilentCopy.h"
#include "utility/model/UtilGlobals.h"

#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;
class QProgressBar;
class TConvertJob;

class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Also creates the program's data module DMQVDiner, owned by this window.
    void FormCreate();
    void FormShow();
    void FormDestroy();

    // True, after telling the user, when the main program is running.
    bool IsMainAppRunning();

    // The first tab.
    void bbtnBackupClick();
    void bbtnRestoreClick();
    // Copies the database file into DataPath + subfolder without showing anything, and tells
    // whether it was copied, missing or in use (the caller then shows the running message).
    SilentCopyResult BackupDatabase(const QString &subfolder);

    // The second tab.
    void bbtnConvertKykbnClick();
    void bbtnConvertAdrsPosClick();

    // The third tab.
    void FindSourceDataPaths();
    // True, after telling the user, when the older version of that index is running.
    bool IsSourceAppRunning(int index);
    void cbxSrcAppClick();
    void bbtnBrowseSrcClick();
    void bbtnBrowseDestClick();
    void rbOptionClick(int tag);
    void bbtnConvertClick();
    bool cbxSrcAppKeyPress();
    bool edtSrcPathKeyPress();
    bool edtDestPathKeyPress();
    bool rbOptionKeyPress();

    void pgctlUtilityChange(int index);
    void btnExitClick();

    TMainUi ui;

    std::array<QString, OlderVersionCount> FoundPaths;
    std::array<QString, OlderVersionCount> SourcePaths;
    int SourceIndex = 0;
    int NameOption = -1;
    int CsmImportCount = 0;
    int RecvImportCount = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Puts the caret at the end of the edit and gives it the focus.
    static void FocusAtEnd(QLineEdit *edit);
    void setOptionEnabled(bool enabled);
    int showBox(const QString &text, unsigned flags);
    // One bulk conversion: the question, the settings, the silent copy into DataPath + subfolder,
    // the job with its bar, and the message.
    void runConversion(TConvertJob &job, QProgressBar *bar, const QString &question, const QString &subfolder,
                       const QString &doneText);
};
