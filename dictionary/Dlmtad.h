// The address-code library Dlmtad.dll: the address and coordinates of one JIS and town code.
// Loaded around each completion of an address.
#pragma once

#include "dictionary/DicLibInterface.h"

#include <QByteArray>
#include <QString>

inline constexpr int DlmtadNotLoaded = 101;    // the library did not load
inline constexpr int DlmtadEntryMissing = 102; // DLMTAdrs is missing
inline constexpr int DlmtadNotReady = 103;     // DlmtAdrs without the library

int LoadDlmtad(const QString &libraryFolder);
void UnloadDlmtad();

// The library's code (0 found), or DlmtadNotReady while the library is not loaded.
int DlmtAdrs(const QByteArray &code, TMtAdrsRec &address, const QString &dicFolder);
