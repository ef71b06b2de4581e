// TEnvironment: the settings dialog. It edits the global settings, checks them against the machine
// (the COM port, the data folder), and when the line or the data folder changes it closes the
// telephony line, replaces the wrapper, reopens the line and reopens the database in the new folder.
#pragma once

#include "common/controls/HintSwitch.h"
#include "shell/EnvUi.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QRadioButton;

struct TAdapterKind;

// A memo name cut to 12 code page 932 bytes, never inside a double-byte character.
QString CutMemoName(const QString &text);
// The search kinds offered for a map entry.
QStringList MapSearchKindNames(int mapIndex);

class TEnvironment : public QDialog
{
    Q_OBJECT

public:
    explicit TEnvironment(QWidget *owner);
    ~TEnvironment() override;

    // Writes the settings the dialog edits, and the library version alone.
    static bool SaveSettings();
    static bool SaveDllVersion();

    bool TipChecked() const;

    // Handlers.
    void rbAdapterTypeClick(int tag);
    void cbxAdapterClick();
    void btnDetailClick();
    void bbtnUpdateClick();
    void bbtnBrowseDataPathClick();
    void cbxMapSoftChange();
    void chkRingSoundClick();
    void bbtnBrowseWaveFileClick();
    void bbtnPlayClick();
    void chkAutoSaveClick();
    void chkTipClick();
    void btnSetClick();

    // The dialog's state, as the detail dialog and the tests see it.
    int CurrentType = -1;
    int InitialKind = 0;
    int InitialPortIndex = 0;
    bool DetailDone = false;
    int DetailKind = 0;
    bool DetailChanged = false;
    int DeleteMonthBackup = 0;
    int InitTab = 0;
    bool TipView = true;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void done(int result) override;

private:
    void fillDriveList();
    void fillAdapterLists();
    bool createListingWrappers();
    void setHints();
    void focusPageControl(int page);
    const TAdapterKind *selectedKind() const;
    int selectedKindId(int type) const;
    void selectPort(const QString &text);
    void deleteMonthLeave();
    void deleteMonthChanged(int position);
    void memoEdited(QLineEdit *edit);
    void freeListingWrappers();
    bool stop(int page, QWidget *focus, const QString &message, unsigned icon = 0x40);
    bool checkPort(bool &restartLine);
    bool checkDataFolder(bool &restartLine, bool &dataFolderChanged);
    void writeBack();
    bool restart(bool dataFolderChanged);
    void replaceWrapperForSetup();
    bool confirmClose();

    TEnvironmentUi ui;
    HintSwitch hints;
    QRadioButton *typeButton(int type) const;
    // The owner of the telephony wrappers: the menu window, else the dialog's owner.
    QWidget *menuWindow() const;
    bool showing = false;
    bool closingConfirmed = false;
    bool listsReady[2] = {false, false};
};

// The open Environment window, nullptr while none is open.
extern TEnvironment *Environment;
