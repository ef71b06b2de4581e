// The main window's first tab (backup and restore) and the silent database copy.
#include "utility/Main.h"

void TMainForm::bbtnBackupClick()
{
    if (IsMainAppRunning())
        return;
}

void TMainForm::bbtnRestoreClick()
{
    if (IsMainAppRunning())
        return;
}

SilentCopyResult TMainForm::BackupDatabase(const QString &subfolder)
{
    return CopyDatabaseSilently(subfolder);
}
