// Bodies of the seams to windows and libraries of other subsystems. Until a subsystem fills its
// seams, they act as if its window were not open and its library not installed.
#include "shell/WindowSeams.h"

#include "common/app/Folders.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"
#include "dictionary/HdiInfo.h"
#include "platform/Cp932.h"
#include "registry/DishMenu.h"
#include "registry/MeiboLst.h"
#include "registry/MeiboVw.h"
#include "shell/Env.h"
#include "shell/ProgramWindows.h"
#include "telephony/GetHis.h"
#include "telephony/VerInfo.h"

#include <QDialog>

// False while no card exists, so a missing card never blocks a call.
bool MeiboViewIsBusySeam()
{
    return MeiboView && MeiboView->IsBusy();
}

bool MeiboViewSetRecvInfoSeam(QWidget *, const TRecvInfo &info)
{
    // The card has no owner window: it keeps its own task-bar entry.
    if (!MeiboView)
        new TMeiboView;
    else if (MeiboView->isMinimized())
        MeiboView->showNormal();
    // The card is read back through MeiboView, since the seam's contract has a new card created
    // into that variable.
    TMeiboView *card = MeiboView;
    // When the card refuses the call, it is not shown, raised or activated here.
    if (!card->SetRecvInfo(&info))
        return false;
    card->show();
    card->raise();
    card->activateWindow();
    return true;
}

bool CloseMeiboViewSeam()
{
    if (MeiboView)
        MeiboView->close();
    // The answer comes from MeiboView rather than from close(), so a card still held in the
    // variable after closing counts as open.
    return MeiboView == nullptr;
}

void MeiboViewRefreshDishMenuSeam()
{
    if (MeiboView)
        MeiboView->RefreshDishMenu();
}

void MeiboViewUpdateMemoNamesSeam()
{
    if (MeiboView) {
        MeiboView->UpdateCsmMemoNames();
        MeiboView->UpdateRsvMemoNames();
    }
}

void MeiboViewUpdateDialAndMapSeam()
{
    if (MeiboView) {
        MeiboView->UpdateDialButton();
        MeiboView->UpdateMapHint();
    }
}

void ShowMeiboListSeam(QWidget *owner)
{
    if (!MeiboList)
        new TMeiboList(owner);
    // This also runs for a list created just above; an existing minimised list is restored before
    // it is shown.
    if (MeiboList->isMinimized())
        MeiboList->showNormal();
    MeiboList->show();
    MeiboList->raise();
    MeiboList->activateWindow();
}

bool CloseMeiboListSeam()
{
    if (MeiboList)
        MeiboList->close();
    // As with the card, a list still held in MeiboList after close() counts as open.
    return !MeiboList;
}

void MeiboListRefreshColumnsSeam()
{
    if (MeiboList)
        MeiboList->RefreshList(true, false, true, true);
}

void RecvHisListRefreshSeam() {}

void ShowRecvHisListSeam(QWidget *, bool) {}

void RecvHisListShowRecNoSeam(int) {}

bool CloseRecvHisListSeam()
{
    return true;
}

void ShowVersionInfoSeam(QWidget *owner)
{
    if (!VersionInfo)
        new TVersionInfo(owner); // frees itself when closed
    VersionInfo->show();
    VersionInfo->raise();
    VersionInfo->activateWindow();
}

void CloseVersionInfoSeam()
{
    if (VersionInfo)
        VersionInfo->close();
}

int RunEnvironmentSeam(QWidget *owner)
{
    // The dialog lives on the stack and is destroyed when exec returns. Its result is Accepted or
    // Rejected.
    TEnvironment dialog(owner);
    return dialog.exec();
}

int RunSetDishMenuSeam(QWidget *owner)
{
    TSetDishMenu dialog(owner);
    return dialog.exec();
}

int RunFileImportSeam(QWidget *)
{
    return QDialog::Rejected;
}

int RunFileExportSeam(QWidget *)
{
    return QDialog::Rejected;
}

int RunGetRecvHisSeam(QWidget *owner)
{
    TGetRecvHis dialog(owner);
    return dialog.exec();
}

int RunLayoutFormSeam(QWidget *)
{
    return QDialog::Rejected;
}

int RunLabelFormSeam(QWidget *)
{
    return QDialog::Rejected;
}

int RunListPrintSeam(QWidget *)
{
    return QDialog::Rejected;
}

void LoadDictionariesSeam()
{
    // The first library is loaded before the second, and UnloadDictionariesSeam unloads them in
    // the reverse order. The dictionary path is ProgramFolder joined directly to Dic/, so it is
    // right only when ProgramFolder ends in a separator.
    LoadDlt06(ProgramFolder);
    LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
}

void UnloadDictionariesSeam()
{
    UnloadDlhyp();
    UnloadDlt06();
}

HdiFirstSlot ReadHdiFileSeam(const QString &fileName, const QString &key)
{
    THdiInfo info;
    // The key word reaches the reader as code page 932 bytes.
    InitHdiInfo(info, fileName, Cp932::FromUnicode(key));
    HdiFirstSlot slot;
    // Only slot 0 is passed on. The code is copied as returned, so callers check it before
    // trusting the folder fields.
    slot.code = ReadHdiFile(info);
    slot.folderLength = info.Slots[0].FolderLength;
    slot.folder = HdiSlotFolder(info.Slots[0]);
    return slot;
}
