// The data utility's program-wide tables: the older product line's versions, newest first.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

constexpr int OlderVersionCount = 18;

// One older version: index 0 is version 18, index 17 version 1.
struct TOlderVersion
{
    int Version;           // 18 .. 1
    QString BaseName;      // "QVTesh" + the version number
    QString LocationKind;  // where its installation records its data folder: "appdata" or "inst"
    QString SeparateNames; // "1": company and personal names kept apart
    char ImportGroup;      // 'A' .. 'H': the field mapping its import uses
};

// "テブロ１８" … "テブロ１", in the order of OlderVersions.
extern const QStringList VersionNames;
extern const std::array<TOlderVersion, OlderVersionCount> OlderVersions;
// The single-instance names of versions 18 to 2 (index 0 version 18); version 1 has none.
extern const QStringList VersionInstanceNames;
