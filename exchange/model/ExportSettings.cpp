/*
 * Loads and saves the text export settings in the INI file. The common choices and options live in
 * section FILE EXPORT and go through a key table. Each source has its own section, holding its
 * layout lines Layout1, Layout2 and so on and its two last destinations. The key table binds each
 * row to a field of the settings it is built from, so one table serves both reading and writing.
 */
#include "exchange/model/ExportSettings.h"

#include "common/app/IniKeys.h"
#include "platform/IniFile.h"

namespace {

const QString Section = QStringLiteral("FILE EXPORT");
// Reading and deleting layout keys both stop at this count.
constexpr int MaxLayoutKeys = TExportItemList::MaxItems;

QString LayoutKey(int n)
{
    return QStringLiteral("Layout") + QString::number(n);
}

// The rows of FILE EXPORT, bound to the settings given.
std::array<IniKey, 11> KeysOf(TFileExportSettings &s)
{
    return {{
        {Section, QStringLiteral("OutSource"), &s.OutSource, 0, IniRange, 0, ListSourceCount - 1},
        {Section, QStringLiteral("DataSelect"), &s.DataSelect, 0, IniRange, 0, 2},
        {Section, QStringLiteral("Type"), &s.Type, 0, IniRange, 0, 1},
        {Section, QStringLiteral("OutHeader"), &s.OutHeader, true},
        {Section, QStringLiteral("BindDblQuote"), &s.BindDblQuote, false},
        {Section, QStringLiteral("EditHyphen"), &s.EditHyphen, true},
        {Section, QStringLiteral("EditTel"), &s.EditTel, true},
        {Section, QStringLiteral("EditPos"), &s.EditPos, true},
        {Section, QStringLiteral("EditDate"), &s.EditDate, true},
        {Section, QStringLiteral("EditTime"), &s.EditTime, true},
        {Section, QStringLiteral("EditMoney"), &s.EditMoney, true},
    }};
}

} // namespace

QString ExportSourceSection(int source)
{
    // at() throws std::out_of_range for a source outside 0 to ListSourceCount - 1.
    static const std::array<QString, ListSourceCount> sections{QStringLiteral("FILE EXPORT CSMMEIBO"),
                                                               QStringLiteral("FILE EXPORT RSVHIS"),
                                                               QStringLiteral("FILE EXPORT RECVHIS")};
    return sections.at(static_cast<std::size_t>(source));
}

TFileExportSettings LoadFileExportSettings(const IniFile &ini)
{
    TFileExportSettings settings;
    LoadIniKeys(ini, KeysOf(settings));
    // Formatted money such as "1,234,567" holds commas, so values are quoted to keep the columns
    // apart.
    if (settings.EditMoney)
        settings.BindDblQuote = true;
    for (int source = 0; source < ListSourceCount; ++source) {
        const QString section = ExportSourceSection(source);
        QStringList lines;
        for (int n = 1; n <= MaxLayoutKeys; ++n) {
            const QString line = ini.ReadString(section, LayoutKey(n), QString());
            // The first missing or empty LayoutN ends the list: with Layout1, Layout2 and Layout4
            // present, only two lines are read.
            if (line.isEmpty())
                break;
            lines.append(line);
        }
        TExportSourceSettings &entry = settings.Sources[source];
        entry.Items = TExportItemList::fromLayoutLines(lines, ExportItemCount(source));
        entry.FileEncrypt = ini.ReadString(section, QStringLiteral("FileEncrypt"), QString());
        entry.FileNormal = ini.ReadString(section, QStringLiteral("FileNormal"), QString());
    }
    return settings;
}

bool SaveFileExportSettings(IniFile &ini, const TFileExportSettings &settings)
{
    bool ok = ini.WriteInteger(Section, QStringLiteral("OutSource"), settings.OutSource);
    for (int source = 0; source < ListSourceCount; ++source) {
        const QString section = ExportSourceSection(source);
        // Every old layout key is deleted first, so a shorter layout leaves no stale lines after
        // its last one; "&& ok" stands last so that each write is still tried after a failure.
        for (int n = 1; n <= MaxLayoutKeys; ++n)
            if (ini.ValueExists(section, LayoutKey(n)))
                ok = ini.DeleteKey(section, LayoutKey(n)) && ok;
        const QStringList lines = settings.Sources[source].Items.layoutLines();
        for (int n = 0; n < lines.size(); ++n)
            ok = ini.WriteString(section, LayoutKey(n + 1), lines[n]) && ok;
    }
    // OutSource is written first, the remaining rows after the layouts.
    TFileExportSettings copy = settings;
    const auto keys = KeysOf(copy);
    ok = SaveIniKeys(ini, std::span<const IniKey>(keys).subspan(1)) && ok;
    for (int source = 0; source < ListSourceCount; ++source) {
        const QString section = ExportSourceSection(source);
        ok = ini.WriteString(section, QStringLiteral("FileEncrypt"), settings.Sources[source].FileEncrypt) && ok;
        ok = ini.WriteString(section, QStringLiteral("FileNormal"), settings.Sources[source].FileNormal) && ok;
    }
    return ok;
}
