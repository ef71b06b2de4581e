// Bodies of the seams to windows and libraries of other subsystems. Until a subsystem fills its
// seams, they act as if its window were not open and its library not installed.
#include "shell/WindowSeams.h"

#include "common/app/Folders.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"
#include "dictionary/HdiInfo.h"
#include "platform/Cp932.h"

#include <QDialog>

bool MeiboViewIsBusySeam()
{
    return false;
}

bool MeiboViewSetRecvInfoSeam(QWidget *, const TRecvInfo &)
{
    return false;
}

bool CloseMeiboViewSeam()
{
    return true;
}

void MeiboViewRefreshDishMenuSeam() {}

void MeiboViewUpdateMemoNamesSeam() {}

void MeiboViewUpdateDialAndMapSeam() {}

void ShowMeiboListSeam(QWidget *) {}

bool CloseMeiboListSeam()
{
    return true;
}

void MeiboListRefreshColumnsSeam() {}

void RecvHisListRefreshSeam() {}

void ShowRecvHisListSeam(QWidget *, bool) {}

void RecvHisListShowRecNoSeam(int) {}

bool CloseRecvHisListSeam()
{
    return true;
}

void ShowVersionInfoSeam(QWidget *) {}

void CloseVersionInfoSeam() {}

int RunEnvironmentSeam(QWidget *)
{
    return QDialog::Rejected;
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

int RunGetRecvHisSeam(QWidget *)
{
    return QDialog::Rejected;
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
    InitHdiInfo(info, fileName, Cp932::fromUnicode(key));
    HdiFirstSlot slot;
    slot.code = ReadHdiFile(info);
    slot.folderLength = info.Slots[0].FolderLength;
    slot.folder = HdiSlotFolder(info.Slots[0]);
    return slot;
}
