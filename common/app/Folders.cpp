/*
 * Holds the program-wide folder strings. SetDataPath derives the five data subfolders from the
 * folder it is given, keeping them in step with DataPath.
 */
#include "common/app/Folders.h"

QString ProgramFolder;
QString SettingsFolder;
QString DataPath;
QString DBFolder;
QString HistoryFolder;
QString LayoutFolder;
QString LabelFolder;
QString CardFolder;
QString DicFolder;

QString WithTrailingSeparator(const QString &folder)
{
    // An empty folder stays empty. For example, "D:/Data" becomes "D:/Data/", and "D:/Data/" is
    // returned as it is.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

void SetDataPath(const QString &folder)
{
    DataPath = WithTrailingSeparator(folder);
    DBFolder = DataPath + QStringLiteral("DB/");
    HistoryFolder = DataPath + QStringLiteral("History/");
    LayoutFolder = DataPath + QStringLiteral("Layout/");
    LabelFolder = DataPath + QStringLiteral("Label/");
    CardFolder = DataPath + QStringLiteral("Card/");
}
