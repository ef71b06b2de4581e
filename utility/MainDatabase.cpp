// The main window's first tab (backup and restore) and the silent database copy.
#include "utility/Main.h"

#include "common/app/Folders.h"
#include "common/ui/Hourglass.h"
#include "platform/AtomicFile.h"
#include "platform/GroupFolder.h"
#include "utility/BackupData.h"
#include "utility/RestoreData.h"
#include "utility/model/UtilSettings.h"
#include "utility/model/WizardFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

void TMainForm::bbtnBackupClick()
{
    if (IsMainAppRunning() || !ReadSettingsForWork())
        return;
    MakeUnderHourglass<TBackupData>(this)->exec();
}

void TMainForm::bbtnRestoreClick()
{
    if (IsMainAppRunning() || !ReadSettingsForWork())
        return;
    const std::unique_ptr<TRestoreData> wizard = MakeUnderHourglass<TRestoreData>(this);
    if (wizard->exec() != QDialog::Accepted || !wizard->GetChangeDataPath())
        return;
    // The wizard has set DataPath with its folders; the new folder gets the shipped purposes list
    // the main program expects.
    const QString purpose = HistoryFolder + QStringLiteral("Purpose.mtd");
    if (!QFileInfo::exists(purpose) && CreateFolderPath(HistoryFolder))
        CopyFileAtomically(ProgramFolder + QStringLiteral("Common/History/Purpose.mtd"), purpose);
    // The import's destination is left as typed; one naming the new folder is written as it is named.
    if (SameFolder(ui.edtDestPath->text(), DataPath))
        ui.edtDestPath->setText(DataPath);
}

SilentCopyResult TMainForm::BackupDatabase(const QString &subfolder)
{
    return CopyDatabaseSilently(subfolder);
}
