// Bodies of the seams to windows and libraries of other subsystems. Until a subsystem fills its
// seams, they act as if its window were not open and its library not installed.
#include "shell/WindowSeams.h"

#include "registry/MeiboLst.h"
#include "registry/MeiboVw.h"
#include "shell/Env.h"
#include "shell/ProgramWindows.h"
#include "telephony/GetHis.h"
#include "telephony/VerInfo.h"

#include <QDialog>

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
    TMeiboView *card = MeiboView;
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
    TEnvironment dialog(owner);
    return dialog.exec();
}

int RunSetDishMenuSeam(QWidget *)
{
    return QDialog::Rejected;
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

void LoadDictionariesSeam() {}

void UnloadDictionariesSeam() {}

HdiFirstSlot ReadHdiFileSeam(const QString &, const QString &)
{
    return {};
}
