// The application's plain boxes: the running program's title as caption and OK only, not placed
// over a window. Start-up checks, library loading and opening the database use the error box
// instead of MessageBoxPos.
#pragma once

#include <QString>

void ShowPlainError(const QString &text);
// The same box with the information icon.
void ShowPlainInformation(const QString &text);
// The same box without an icon, for plain notices.
void ShowPlainMessage(const QString &text);
