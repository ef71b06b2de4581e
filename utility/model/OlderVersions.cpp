/*
 * Builds the version tables once at static initialisation, all indexed the same way: index i
 * stands for version 18 - i. GroupOf picks the layout group from the version number, and
 * VersionPassword reads the user's setting for a version each time it is asked.
 */
#include "utility/model/OlderVersions.h"

#include "common/app/Folders.h"
#include "common/text/StrFunc.h"
#include "platform/IniFile.h"

namespace {

// Ranges: 18 to 16 give A, 15 B, 14 to 7 C, 6 D, 5 and 4 E, 3 F, 2 G, and anything lower H.
VersionGroup GroupOf(int number)
{
    if (number >= 16)
        return VersionGroup::A;
    if (number == 15)
        return VersionGroup::B;
    if (number >= 7)
        return VersionGroup::C;
    if (number == 6)
        return VersionGroup::D;
    if (number >= 4)
        return VersionGroup::E;
    if (number == 3)
        return VersionGroup::F;
    return number == 2 ? VersionGroup::G : VersionGroup::H;
}

std::array<TOlderVersion, OlderVersionCount> MakeVersions()
{
    std::array<TOlderVersion, OlderVersionCount> rows{};
    for (int index = 0; index < OlderVersionCount; ++index) {
        // Index 0 gives number 18 and index 17 number 1. Versions 11 and up record their data
        // folder under the common data folder, and versions 7 and up keep names apart.
        const int number = OlderVersionCount - index;
        rows[index] = {number, QStringLiteral("QVTesh") + QString::number(number),
                       number >= 11 ? SourceLocation::AppData : SourceLocation::Inst, number >= 7, GroupOf(number)};
    }
    return rows;
}

QStringList MakeNames()
{
    QStringList names;
    for (int index = 0; index < OlderVersionCount; ++index) {
        QString digits;
        // Each decimal digit is mapped through FullWidthDigits by its digit value, so 18 takes two
        // entries, one for 1 and one for 8.
        for (const QChar digit : QString::number(OlderVersionCount - index))
            digits += QChar(FullWidthDigits[digit.digitValue()]);
        names << QStringLiteral("テブロ") + digits;
    }
    return names;
}

QStringList MakeInstanceNames()
{
    QStringList names;
    for (int index = 0; index < OlderVersionCount; ++index) {
        names << QStringLiteral("QVTesh%1.Instance").arg(OlderVersionCount - index);
    }
    return names;
}

} // namespace

const std::array<TOlderVersion, OlderVersionCount> OlderVersions = MakeVersions();
const QStringList VersionNames = MakeNames();
const QStringList VersionInstanceNames = MakeInstanceNames();

bool VersionHasPassword(int index)
{
    // An index out of range has no password rather than failing.
    return index >= 0 && index < OlderVersionCount && OlderVersions[index].number >= 3;
}

QString VersionPassword(int index)
{
    if (!VersionHasPassword(index))
        return {};
    // The settings file is read again on every call; a missing key falls back to a default built
    // from the version's number.
    const IniFile ini(SettingsFolder + QStringLiteral("QVDiner.ini"));
    return ini.ReadString(QStringLiteral("OLDVERSION"), OlderVersions[index].baseName,
                          QStringLiteral("trivex") + QString::number(OlderVersions[index].number));
}
