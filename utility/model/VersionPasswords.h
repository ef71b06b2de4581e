// What the import needs beyond the older versions' table (UtilGlobals.h): the layout group as a
// type, and the passwords of the versions' tables.
#pragma once

#include "utility/model/UtilGlobals.h"

// Table layouts shared by several versions (A: 18-16 … H: 1).
enum class VersionGroup { A, B, C, D, E, F, G, H };

VersionGroup VersionGroupOf(int index);

// Whether the version's tables are encrypted with a password of its own (versions 3 to 18).
bool VersionHasPassword(int index);
// The version's table password: section OLDVERSION, key the base name, of QVDiner.ini in
// SettingsFolder, defaulting to the version's own word; empty for versions 2 and 1. Never logged
// or shown.
QString VersionPassword(int index);
