// The telephone-number hyphenation library Dlhyp.dll, shared by every window that shows a number.
// Loaded by the menu window for the program's life; users are counted.
#pragma once

#include <QString>

inline constexpr int DlhypNotLoaded = 11;    // the library did not load
inline constexpr int DlhypEntryMissing = 12; // GetHyphen is missing

// Adds a user; the first one loads <libraryFolder>/Dlhyp.so and remembers dicFolder. 0 on success
// (also when already loaded); a failure shows its box and returns its code.
int LoadDlhyp(const QString &libraryFolder, const QString &dicFolder);
// Removes a user; the last one frees the library.
void UnloadDlhyp();

// The display form of a telephone number: the number trimmed, hyphenated by the library when it is
// loaded and knows the number. An empty dicFolder means the one given to LoadDlhyp.
QString FormatTelNo(const QString &number, const QString &dicFolder = QString());
