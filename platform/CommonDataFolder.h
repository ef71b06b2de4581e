// The machine's common application-data folder and its fallbacks.
#pragma once

#include <QString>
#include <QStringList>

// Environment variable that replaces the first choice (/var/lib), so tests control the root.
inline constexpr char CommonDataOverrideVariable[] = "QVDINER_COMMON_DATA";

// /var/lib (or $QVDINER_COMMON_DATA) when it is a writable folder, else the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share), created when missing; empty when neither is usable.
// No trailing separator.
QString CommonDataFolder();

// The candidates of CommonDataFolder() in its order, without creating anything: /var/lib (or
// $QVDINER_COMMON_DATA), then the user's data folder.
QStringList CommonDataCandidates();

// Creates one folder level (the parent must exist) with the folder rule of its place: shared with
// the owning group (2770) below the machine-wide first choice, the owner's alone (0700) anywhere
// else, as in the user's data folder. False when it could not be created so.
bool CreateDataFolder(const QString &path);

// The first of the candidates that is, or can be made, a writable folder; empty when none.
QString FirstWritableFolder(const QStringList &candidates);
