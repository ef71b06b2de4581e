// The database copy taken before every bulk conversion, without a window.
#pragma once

#include <QString>

enum class SilentCopyResult {
    Copied,     // the copy's row is "○"
    NoDatabase, // the data folder holds no database file
    InUse,      // a running program holds the database: nothing was copied
    Failed,     // the copy or its folder failed; the older copy there is whole
};

// Copies DataPath + "DB/QVDiner.fdb" into DataPath + subfolder + "DB/", replacing an older copy.
SilentCopyResult CopyDatabaseSilently(const QString &subfolder);
