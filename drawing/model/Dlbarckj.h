// The customer-barcode library Dlbarckj.dll: loaded from the program folder by the first barcode that
// makes its picture, shared and counted, freed with the last of them.
#pragma once

#include <QString>

inline constexpr int BarcodeDllNotLoaded = 101; // the library did not load (its box was shown)
inline constexpr int BarcodeDllEntryMissing = 102;
inline constexpr int BarcodeDllAbsent = 103; // MakeBarcodeBitmap without the library

// Counts one user; the first loads Folder's Dlbarckj and binds CreateAdrsBar. 0, or 101 / 102 after
// their box (a library that does not load keeps the user counted; a missing entry drops it).
int LoadBarcodeDll(const QString &Folder);
// Uncounts one user; the last frees the library. Nothing when no user is counted.
void UnloadBarcodeDll();
// Users counted now (for tests).
int BarcodeDllUsers();

// The barcode of the postal code and address as a bitmap file (direction 0 horizontal, 1 vertical):
// CreateAdrsBar's result (0 written), or 103 when the library is not loaded. An OutputFile that is
// blank becomes DicFolder + "Barcode.bmp".
int MakeBarcodeBitmap(const QString &PostCode, const QString &Address, int Direction, const QString &ProgramFolder,
                      const QString &DicFolder, const QString &OutputFile);
