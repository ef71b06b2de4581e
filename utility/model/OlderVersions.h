// The older product line's 18 versions, newest first (index 0 is version 18, index 17 version 1):
// display name, base name, where an installation records its data folder, whether it keeps
// company and personal names apart, and the group of its table layouts.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

enum class SourceLocation {
    AppData, // <common data folder>Kelvo/<base>/<base>.ini
    Inst,    // the App Paths key of <base>.exe names the installation folder holding <base>.ini
};

// Table layouts shared by several versions (A: 18-16 … H: 1).
enum class VersionGroup { A, B, C, D, E, F, G, H };

struct TOlderVersion
{
    int number;       // 18 … 1
    QString baseName; // "QVTesh18" …
    SourceLocation location;
    bool separateNames;
    VersionGroup group;
};

inline constexpr int OlderVersionCount = 18;

extern const std::array<TOlderVersion, OlderVersionCount> OlderVersions;
// "テブロ１８" … "テブロ１", by index.
extern const QStringList VersionNames;
// The single-instance names of the versions, by index. Version 1 was known by its window caption,
// which cannot be searched here: it gets an instance name like the others.
extern const QStringList VersionInstanceNames;

// Whether the version's tables are encrypted with a password of its own (versions 3 to 18).
bool VersionHasPassword(int index);
// The version's table password: section OLDVERSION, key the base name, of QVDiner.ini in
// SettingsFolder, defaulting to the version's own word; empty for versions 2 and 1. Never logged
// or shown.
QString VersionPassword(int index);
