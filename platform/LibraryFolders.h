// Folders that outside libraries look up, as a Windows library asks the system for them: the program
// publishes its settings folder here before it loads them.
#pragma once

#include <QString>

void SetLibrarySettingsFolder(const QString &folder);
// The published folder with a trailing "/", empty while none is published.
QString LibrarySettingsFolder();
