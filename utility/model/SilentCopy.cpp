/*
 * Takes a copy of the database into a subfolder of the data folder without a window. The copier
 * measures sizes, takes the database lock, copies, and the first database result decides the
 * outcome.
 */
#include "utility/model/SilentCopy.h"

#include "common/app/Folders.h"
#include "utility/model/BackupSet.h"
#include "utility/model/LongWork.h"

SilentCopyResult CopyDatabaseSilently(const QString &subfolder)
{
    const LongWork work;
    TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
    copier.SourceFolder = DataPath;
    copier.DestFolder = WithTrailingSeparator(DataPath + subfolder);
    copier.CalcSizes();
    // The lock comes after CalcSizes and before CopyDatabase, so when another program holds the
    // database nothing is copied.
    if (!copier.TakeDatabaseLock())
        return SilentCopyResult::InUse;
    copier.CopyDatabase();
    if (copier.DBResults.isEmpty())
        return SilentCopyResult::NoDatabase;
    return copier.DBResults.first().Result == CopyDone ? SilentCopyResult::Copied : SilentCopyResult::Failed;
}
