// Bodies of the seams to windows and libraries of other subsystems. Until a subsystem fills its
// seams, they act as if its window were not open and its library not installed.
#include "shell/WindowSeams.h"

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

void LoadDictionariesSeam() {}

void UnloadDictionariesSeam() {}

HdiFirstSlot ReadHdiFileSeam(const QString &, const QString &)
{
    return {};
}
