/*
 * Builds the older versions' tables once, at static initialisation, each newest first so that
 * index i is version 18 − i. The tables are the version rows (base name, location kind, name-split
 * flag, import group), the display names, and the instance names, which stop at version 2.
 */
#include "utility/model/UtilGlobals.h"

namespace {

char GroupOf(int version)
{
    if (version >= 16)
        return 'A';
    if (version == 15)
        return 'B';
    if (version >= 7)
        return 'C';
    if (version == 6)
        return 'D';
    if (version >= 4)
        return 'E';
    return static_cast<char>('F' + (3 - version)); // 3 F, 2 G, 1 H
}

std::array<TOlderVersion, OlderVersionCount> MakeOlderVersions()
{
    std::array<TOlderVersion, OlderVersionCount> rows;
    for (int index = 0; index < OlderVersionCount; ++index) {
        // Index 0 is version 18 and index 17 is version 1. Versions from 11 up use the appdata
        // location kind, and versions from 7 up keep names apart.
        const int version = OlderVersionCount - index;
        rows[index] = {version, QStringLiteral("QVTesh%1").arg(version),
                       version >= 11 ? QStringLiteral("appdata") : QStringLiteral("inst"),
                       version >= 7 ? QStringLiteral("1") : QStringLiteral("0"), GroupOf(version)};
    }
    return rows;
}

QStringList MakeVersionNames()
{
    QStringList names;
    for (int version = OlderVersionCount; version >= 1; --version) {
        // Full-width digits, written out here: other units' tables may not be ready this early.
        QString digits = QString::number(version);
        for (QChar &digit : digits)
            digit = QChar(digit.unicode() - u'0' + 0xFF10);
        names.append(QStringLiteral("テブロ") + digits);
    }
    return names;
}

QStringList MakeInstanceNames()
{
    QStringList names;
    for (int version = OlderVersionCount; version >= 2; --version)
        names.append(QStringLiteral("QVTesh%1.Instance").arg(version));
    return names;
}

} // namespace

const QStringList VersionNames = MakeVersionNames();
const std::array<TOlderVersion, OlderVersionCount> OlderVersions = MakeOlderVersions();
const QStringList VersionInstanceNames = MakeInstanceNames();
