// The application's plain boxes: the product title as caption and OK only, not placed over a
// window. Start-up checks, library loading and opening the database use the error box instead of
// MessageBoxPos.
#pragma once

#include <QString>

void ShowPlainError(const QString &text);
// The same box without an icon, for plain notices.
void ShowPlainMessage(const QString &text);
