// The telephone-book library Dlt06.dll, loaded by the menu window for the program's life.
#pragma once

#include "dictionary/DicLibInterface.h"

#include <QString>

inline constexpr int Dlt06NotLoaded = 101;    // the library did not load
inline constexpr int Dlt06EntryMissing = 102; // SearchTel, SearchTelOne or SearchFromTelK missing;
                                              // also CallSearchFromTelK without the library
inline constexpr int Dlt06MaskMissing = 103;  // pup_tel_mask missing

// Adds a user; the first one loads <libraryFolder>/Dlt06.so. 0 on success; a failure shows its box
// and returns its code.
int LoadDlt06(const QString &libraryFolder);
void UnloadDlt06();
// Whether a user holds the library loaded.
bool Dlt06Loaded();

// Looks the number up in the telephone book in dataFolder. Returns the library's code (0 found,
// 1 not found, 2 found but not to be shown, 5 no data, 6 ...), or Dlt06EntryMissing without the
// library. Codes other than 0, 1, 2, 5 and 6 are reported in the plain error box.
int CallSearchFromTelK(const QString &number, TTelBookRec &entry, const QString &dataFolder, const QString &dicFolder);
