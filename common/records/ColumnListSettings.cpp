/*
 * Reads and writes a list's column and sort settings in one INI section. The three comma lists
 * become header items through HeaderItemsFromTexts and turn back into texts through
 * HeaderItemsToTexts. Widths pass through toScreen when read and toStored when written, so memory
 * holds screen pixels and the file holds 96-dpi units. The file also builds the SQL field list of
 * the shown columns.
 */
#include "common/records/ColumnListSettings.h"

#include "platform/IniFile.h"

ColumnListSettings ReadColumnListSettings(const IniFile &ini, const QString &section, std::span<const ColumnDef> defs,
                                          int sortTypeCount, const std::function<int(int)> &toScreen,
                                          const std::function<int(const ColumnDef &)> &defaultWidth)
{
    const HeaderItemTexts texts{ini.ReadString(section, QStringLiteral("HeaderIndex"), QString()),
                                ini.ReadString(section, QStringLiteral("HeaderWidth"), QString()),
                                ini.ReadString(section, QStringLiteral("HeaderView"), QString())};
    ColumnListSettings settings;
    settings.items = HeaderItemsFromTexts(defs, texts, toScreen, defaultWidth);
    settings.sortType = ini.ReadInteger(section, QStringLiteral("SortType"), 0);
    // For example, a stored 5 with sortTypeCount 5 gives 0.
    if (settings.sortType < 0 || settings.sortType >= sortTypeCount)
        settings.sortType = 0;
    // A missing key reads as true, ascending.
    settings.sortDir = ini.ReadBool(section, QStringLiteral("SortDir"), true);
    return settings;
}

void WriteColumnListSettings(IniFile &ini, const QString &section, const ColumnListSettings &settings,
                             const std::function<int(int)> &toStored)
{
    const HeaderItemTexts texts = HeaderItemsToTexts(settings.items, toStored);
    ini.WriteString(section, QStringLiteral("HeaderIndex"), texts.HeaderIndex);
    ini.WriteString(section, QStringLiteral("HeaderWidth"), texts.HeaderWidth);
    ini.WriteString(section, QStringLiteral("HeaderView"), texts.HeaderView);
    ini.WriteInteger(section, QStringLiteral("SortType"), settings.sortType);
    ini.WriteBool(section, QStringLiteral("SortDir"), settings.sortDir);
}

QString HeaderItemFields(std::span<const ColumnDef> defs, const QList<THeaderItem> &items, const QList<int> &shown)
{
    QString fields;
    for (const int i : shown)
        fields += u' ' + QString::fromLatin1(defs[static_cast<size_t>(items[i].Index)][2]) + u',';
    // This removes the trailing comma. With nothing shown, fields stays empty.
    fields.chop(1);
    return fields;
}
