// Program-wide folders. Every folder variable ends in a separator ("/").
#pragma once

#include <QString>

extern QString ProgramFolder;  // folder of the running program
extern QString SettingsFolder; // QVDiner.ini and its companion files
extern QString DataPath;       // the data folder chosen in the settings
extern QString DBFolder;       // DataPath + "DB/"
extern QString HistoryFolder;  // DataPath + "History/"
extern QString LayoutFolder;   // DataPath + "Layout/"
extern QString LabelFolder;    // DataPath + "Label/"
extern QString CardFolder;     // DataPath + "Card/"
extern QString DicFolder;      // dictionary data folder

// The folder with exactly one trailing separator.
QString WithTrailingSeparator(const QString &folder);

// Sets DataPath and recomputes the five folders derived from it.
void SetDataPath(const QString &folder);
