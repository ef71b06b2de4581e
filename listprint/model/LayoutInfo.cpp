/*
 * Loads and saves the list-printing settings. Rows builds one table that binds each key of the
 * [LIST PRINT] section either to a settings field or to a StoredForms slot, and loading and saving
 * both go through that table. Loading reads the table first, then converts the stored forms into
 * fields and reads each source's layout from its own section. Saving converts a copy of the
 * settings back into stored forms. The numbered colour keys vary in count, so they are read and
 * written outside the table, after it.
 */
#include "listprint/model/LayoutInfo.h"

#include "common/app/ColorRef.h"
#include "common/app/IniKeys.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"

#include <vector>

namespace {

const QString Section = QStringLiteral("LIST PRINT");
constexpr int White = 16777215;
constexpr int JapaneseCharset = 128;

// The keys whose stored form differs from the field's.
struct StoredForms
{
    int FontSize = 0; // index into the sizes from MinFontSize
    // Stored as the row count minus one, so 0 to 2 means one to three lines per record.
    int iRowCount = 0;
    // The header colour as the integer colour reference that the ColorRef helpers convert.
    int HeaderColor = 0;
    // The number of numbered ColorN keys that follow; they are kept out of the row table because
    // their count varies.
    int ColorCount = 0;
};

// The rows of every key in the file's order, bound to the settings' fields or their stored forms.
std::vector<IniKey> Rows(ListPrintSettings &s, StoredForms &f)
{
    TLayoutInfo &l = s.Layout;
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    std::vector<IniKey> rows{
        {Section, key("PrintSource"), &s.Source, 0, IniRange, 0, ListSourceCount - 1},
        {Section, key("IgnoreTdfkn"), &l.IgnoreTdfkn, false},
        {Section, key("Title"), &l.Title, QString()},
        {Section, key("TitlePosX"), &l.TitlePosX, 1, IniRange, 0, 2},
        {Section, key("ViewDate"), &l.ViewDate, true},
        {Section, key("DatePosX"), &l.DatePosX, 2, IniRange, 0, 2},
        {Section, key("DatePosY"), &l.DatePosY, 0, IniRange, 0, 1},
        {Section, key("ViewPage"), &l.ViewPage, true},
        {Section, key("PageType"), &l.PageType, 0, IniRange, 0, 5},
        {Section, key("PagePosX"), &l.PagePosX, 1, IniRange, 0, 2},
        {Section, key("PagePosY"), &l.PagePosY, 1, IniRange, 0, 1},
        {Section, key("FontName"), &l.FontName, DefaultListFontName()},
        // Written only when the size is one of the list's.
        {Section, key("FontSize"), &f.FontSize, 2, IniRange | IniNotWritten, 0, MaxFontSize - MinFontSize},
        {Section, key("FontStyle"), &l.FontStyle, 0, IniRange, 0, 3},
        {Section, key("FontCharset"), &l.FontCharset, JapaneseCharset},
        {Section, key("iRowCount"), &f.iRowCount, 0, IniRange, 0, 2},
        {Section, key("OffsetX"), &l.OffsetX, 0, IniRange, 0, 500},
        {Section, key("OffsetY"), &l.OffsetY, 0, IniRange, 0, 500},
    };
    // Line1 to Line6 and then LineType1 to LineType6, in the rule order given by RuleCount's
    // comment.
    for (int n = 1; n <= RuleCount; ++n)
        rows.push_back({Section, QStringLiteral("Line%1").arg(n), &l.Line[n - 1], false});
    for (int n = 1; n <= RuleCount; ++n)
        rows.push_back({Section, QStringLiteral("LineType%1").arg(n), &l.LineType[n - 1], 0});
    rows.insert(rows.end(), {
                                {Section, key("HorzInterval"), &l.HorzInterval, 1, IniRange, 1, 20},
                                {Section, key("HeaderColor"), &f.HeaderColor, White},
                                {Section, key("HeaderColorExists"), &l.HeaderColorExists, false},
                                {Section, key("ColorCount"), &f.ColorCount, 0, IniRange, 0, MaxRecordColors},
                                {Section, key("DataSelect"), &l.DataSelect, 0, IniRange, 0, 2},
                                {Section, key("Copies"), &l.Copies, 1, IniRange, 1, 100},
                            });
    return rows;
}

QString ColorKey(int n)
{
    return QStringLiteral("Color%1").arg(n);
}

} // namespace

QString DefaultListFontName()
{
    return QStringLiteral("ＭＳ ゴシック");
}

ListPrintSettings LoadListPrintSettings(const IniFile &ini)
{
    ListPrintSettings settings;
    StoredForms f;
    // Fills the fields and f in one pass; the conversions below depend on it and must follow it.
    LoadIniKeys(ini, Rows(settings, f));

    TLayoutInfo &l = settings.Layout;
    // Cut by code-page-932 byte count, not by characters, so a title of double-byte characters
    // keeps at most 100 of them.
    l.Title = Cp932::Cut(l.Title, MaxTitleBytes);
    // The date is never stored; every load starts from today's date.
    l.DateValue = QDateTime(QDate::currentDate(), QTime());
    if (l.FontName.isEmpty())
        l.FontName = DefaultListFontName();
    // The default stored value of 2 gives 9 points; the row's range of 0 to 23 keeps the result
    // within 7 to 30.
    l.FontSize = MinFontSize + f.FontSize;
    // 0 is kept, and any other charset value is replaced by the Japanese charset.
    if (l.FontCharset != 0 && l.FontCharset != JapaneseCharset)
        l.FontCharset = JapaneseCharset;
    // A stored 0 to 2 gives one to three lines per record.
    l.RowCount = f.iRowCount + 1;
    l.HeaderColor = ColorFromColorRef(f.HeaderColor);
    // Only keys up to ColorCount are read, so any beyond it are ignored; a missing key reads as
    // white.
    for (int n = 1; n <= f.ColorCount; ++n)
        l.Colors.append(ColorFromColorRef(ini.ReadInteger(Section, ColorKey(n), White)));

    for (int source = 0; source < ListSourceCount; ++source) {
        const ListSourceInfo &info = ListSourceAt(source);
        const auto items = ParseLayoutLists(ini.ReadString(info.Section, QStringLiteral("ItemNo"), QString()),
                                            ini.ReadString(info.Section, QStringLiteral("ItemSize"), QString()));
        // If a section's lists fail to parse, that source's layout stays empty; if they parse, the
        // entries that UsableLayoutItems rejects are still dropped.
        if (items)
            settings.Layouts[source] = UsableLayoutItems(*items, info.ItemCount);
    }
    return settings;
}

bool SaveListPrintSettings(IniFile &ini, const ListPrintSettings &settings)
{
    // Results are combined with &=, so one failed write makes the result false while the later
    // writes still run.
    bool written = ini.WriteInteger(Section, QStringLiteral("PrintSource"), settings.Source);
    for (int source = 0; source < ListSourceCount; ++source) {
        // An empty layout is not written, so its section keeps the lists it held before instead of
        // being cleared.
        if (settings.Layouts[source].isEmpty())
            continue;
        const LayoutLists lists = FormatLayoutLists(settings.Layouts[source]);
        written &= ini.WriteString(ListSourceAt(source).Section, QStringLiteral("ItemNo"), lists.ItemNo);
        written &= ini.WriteString(ListSourceAt(source).Section, QStringLiteral("ItemSize"), lists.ItemSize);
    }

    // Works on a copy, so trimming and the stored forms leave the caller's settings untouched.
    ListPrintSettings stored = settings;
    TLayoutInfo &l = stored.Layout;
    l.Title = l.Title.trimmed();
    l.FontName = l.FontName.trimmed();
    StoredForms f;
    // Reverses the load conversions; for example, three lines per record is stored as 2.
    f.iRowCount = l.RowCount - 1;
    f.HeaderColor = ColorRefFromColor(l.HeaderColor);
    f.ColorCount = static_cast<int>(l.Colors.size());
    const std::vector<IniKey> rows = Rows(stored, f);
    // PrintSource was written first, as the file has always had it.
    written &= SaveIniKeys(ini, std::span(rows).subspan(1));
    // f.FontSize is left at 0 and its row is marked IniNotWritten. The size is written here
    // instead, only when it lies between 7 and 30 points (9 points stores 2); otherwise the file
    // keeps its earlier value.
    if (l.FontSize >= MinFontSize && l.FontSize <= MaxFontSize)
        written &= ini.WriteInteger(Section, QStringLiteral("FontSize"), l.FontSize - MinFontSize);
    // Writes as many ColorN keys as there are colours, matching the ColorCount written above.
    for (int n = 1; n <= f.ColorCount; ++n)
        written &= ini.WriteInteger(Section, ColorKey(n), ColorRefFromColor(l.Colors[n - 1]));
    return written;
}
