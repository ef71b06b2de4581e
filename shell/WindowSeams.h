// Seams between the menu window and the windows and libraries of other subsystems. Each function
// stands for one operation the menu window asks of another window or library; the subsystem that
// builds that window fills the body in shell/WindowSeams.cpp. Every function is safe to call while
// its window does not exist (it then does what the comment says for that case).
#pragma once

#include "shell/RecvInfo.h"

#include <QString>

class QWidget;

// ---- Customer card (TMeiboView) ---------------------------------------------------------------

// The card exists and is busy (TMeiboView.IsBusy): an incoming call must not replace its content.
bool MeiboViewIsBusySeam();
// Hands a call to the card: restores an existing card when minimised or creates a missing one
// (owner: owner, into MeiboView), calls TMeiboView.SetRecvInfo and shows the card when that
// returned true. Returns SetRecvInfo's result.
bool MeiboViewSetRecvInfoSeam(QWidget *owner, const TRecvInfo &info);
// Asks the card to close when it exists; true when it no longer exists afterwards.
bool CloseMeiboViewSeam();
// After the dish-menu editor ended with OK: TMeiboView.RefreshDishMenu when the card exists.
void MeiboViewRefreshDishMenuSeam();
// After the settings dialog changed a memo name: TMeiboView.UpdateCsmMemoNames and
// TMeiboView.UpdateRsvMemoNames when the card exists.
void MeiboViewUpdateMemoNamesSeam();
// After the settings dialog ended with OK: TMeiboView.UpdateDialButton and
// TMeiboView.UpdateMapHint when the card exists.
void MeiboViewUpdateDialAndMapSeam();

// ---- Customer list (TMeiboList) ---------------------------------------------------------------

// Creates the list (owner: owner, into MeiboList) when missing, restores it when minimised, shows it.
void ShowMeiboListSeam(QWidget *owner);
// Asks the list to close when it exists; true when it no longer exists afterwards.
bool CloseMeiboListSeam();
// After a memo name changed: TMeiboList.RefreshList(true, false, true, true) when the list exists.
void MeiboListRefreshColumnsSeam();

// ---- Call-history list (TRecvHisList) ---------------------------------------------------------

// TRecvHisList.RefreshList(false) when the list exists.
void RecvHisListRefreshSeam();
// Creates the list (owner: owner, into RecvHisList) when missing, restores it when minimised and
// shows it; onTop then also runs TRecvHisList.ShowOnTop (a list popped up by a call).
void ShowRecvHisListSeam(QWidget *owner, bool onTop);
// TRecvHisList.SetViewIndex(TRecvHisList.IndexOfRecNo(recNo)) when the list exists.
void RecvHisListShowRecNoSeam(int recNo);
// Asks the list to close when it exists; true when it no longer exists afterwards.
bool CloseRecvHisListSeam();

// ---- About box (TVersionInfo) -----------------------------------------------------------------

// Creates the about box (owner: owner, into VersionInfo) when missing and shows it.
void ShowVersionInfoSeam(QWidget *owner);
// Closes the about box when it exists.
void CloseVersionInfoSeam();

// ---- Modal windows: each creates its window (owner: owner) into its program-wide variable,
// ---- shows it modally, releases it and clears the variable; the result is the dialog's result
// ---- (QDialog::Accepted for OK, QDialog::Rejected for Cancel).

// The settings dialog TEnvironment (into Environment).
int RunEnvironmentSeam(QWidget *owner);
// The dish-menu editor TSetDishMenu (into SetDishMenu).
int RunSetDishMenuSeam(QWidget *owner);
// Text import TFileImport (into FileImport).
int RunFileImportSeam(QWidget *owner);
// Text export TFileExport (into FileExport).
int RunFileExportSeam(QWidget *owner);
// Device history import TGetRecvHis (into GetRecvHis).
int RunGetRecvHisSeam(QWidget *owner);
// The address designer TLayoutForm (into LayoutForm).
int RunLayoutFormSeam(QWidget *owner);
// The label designer TLabelForm in its label mode (SetCardMode(false); into LabelForm).
int RunLabelFormSeam(QWidget *owner);
// List printing TListPrint (into ListPrint).
int RunListPrintSeam(QWidget *owner);

// ---- Dictionary libraries ---------------------------------------------------------------------

// LoadDlt06(ProgramFolder), then LoadDlhyp(ProgramFolder, ProgramFolder + "Dic/"); results unused.
void LoadDictionariesSeam();
// UnloadDlhyp, then UnloadDlt06.
void UnloadDictionariesSeam();

// What ReadHdiFile gives the menu window: its result code and the first slot of the install file.
struct HdiFirstSlot
{
    int code = 1;          // 0 read; 1 to 9 the reader's failure codes
    int folderLength = -1; // slot 0's folder length; -1 when the slot is absent
    QString folder;        // slot 0's folder as stored
};
// ReadHdiFile on fileName with the expected key word; may throw when the file exists but cannot be
// opened (the caller treats that as not installed).
HdiFirstSlot ReadHdiFileSeam(const QString &fileName, const QString &key);
