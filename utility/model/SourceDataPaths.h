// Where the installed older versions keep their data.
#pragma once

#include <QString>
#include <QStringList>

// Shown for a version whose data folder was not found.
QString NotFoundText();

// GetCommonDataFolder + "Kelvo/" when that folder exists, else empty.
QString GetMakerDataFolder();

// [COMMON] DataPath of basePath + ".ini", trimmed, when it names an existing folder (kept as
// written); else empty.
QString ReadIniDataPath(const QString &basePath);

// The data folder of each older version, by index of OlderVersions, or NotFoundText().
QStringList FindSourceDataPaths();

// Whether the older version of that index is running (its instance lock is held; not taken here).
bool IsSourceVersionRunning(int index);
// "「<name>」が動作中です…" for the version of that index.
QString SourceAppRunningText(int index);
