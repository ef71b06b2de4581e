// The start-up step of both programs that points the embedded engine at its own folders.
#pragma once

#include <QString>

// EmbeddedFirebird::Prepare for the program folder; when it fails, an error box (captioned title) names
// the lock folder and the reason, and false: the program then opens no database and ends.
bool PrepareEngineOrSay(const QString &programFolder, const QString &title);
