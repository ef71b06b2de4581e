// The data utility's reading of the main program's settings, and its check that the main program
// is installed.
#pragma once

#include <QString>

// DataPath (and DBFolder, HistoryFolder) from [COMMON] DataPath of QVDiner.ini: the trimmed folder
// with a trailing "/" when it exists, else empty, never a default; CsmMemoName and RsvMemoName.
void ReadSettings();

// True when the main program lies in the program folder and its data folder is known; otherwise
// false after a plain information box.
bool CheckInstalled();

// "「<name>」が動作中です…": the refusal while another program holds what the work needs.
QString RunningAppText(const QString &name);
// The same for the main program.
QString MainAppRunningText();

// ReadSettings before a backup, restore or conversion: false, after the same box as CheckInstalled
// gives, when the data folder is gone, or after saying so when it holds a restore that ended
// half-way and could not be repaired (the work then stops; the program goes on).
bool ReadSettingsForWork();
