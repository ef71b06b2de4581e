// The application's plain error box: the product title as caption, an error icon, OK only.
// Start-up checks, library loading and opening the database use it instead of MessageBoxPos.
#pragma once

#include <QString>

void ShowPlainError(const QString &text);
