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

// The keys as the file holds them; the rows below bind each to one of these.
struct StoredKeys
{
    int PrintSource = 0;
    bool IgnoreTdfkn = false;
    QString Title;
    int TitlePosX = 0;
    bool ViewDate = false;
    int DatePosX = 0;
    int DatePosY = 0;
    bool ViewPage = false;
    int PageType = 0;
    int PagePosX = 0;
    int PagePosY = 0;
    QString FontName;
    int FontSize = 0; // index into the sizes from MinFontSize
    int FontStyle = 0;
    int FontCharset = 0;
    int iRowCount = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    std::array<bool, RuleCount> Line{};
    std::array<int, RuleCount> LineType{};
    int HorzInterval = 0;
    int HeaderColor = 0;
    bool HeaderColorExists = false;
    int ColorCount = 0;
    int DataSelect = 0;
    int Copies = 0;
};

std::vector<IniKey> Rows(StoredKeys &k)
{
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    std::vector<IniKey> rows{
        {Section, key("PrintSource"), &k.PrintSource, 0, IniRange, 0, ListSourceCount - 1},
        {Section, key("IgnoreTdfkn"), &k.IgnoreTdfkn, false},
        {Section, key("Title"), &k.Title, QString()},
        {Section, key("TitlePosX"), &k.TitlePosX, 1, IniRange, 0, 2},
        {Section, key("ViewDate"), &k.ViewDate, true},
        {Section, key("DatePosX"), &k.DatePosX, 2, IniRange, 0, 2},
        {Section, key("DatePosY"), &k.DatePosY, 0, IniRange, 0, 1},
        {Section, key("ViewPage"), &k.ViewPage, true},
        {Section, key("PageType"), &k.PageType, 0, IniRange, 0, 5},
        {Section, key("PagePosX"), &k.PagePosX, 1, IniRange, 0, 2},
        {Section, key("PagePosY"), &k.PagePosY, 1, IniRange, 0, 1},
        {Section, key("FontName"), &k.FontName, DefaultListFontName()},
        // Written only when the size is one of the list's.
        {Section, key("FontSize"), &k.FontSize, 2, IniRange | IniNotWritten, 0, MaxFontSize - MinFontSize},
        {Section, key("FontStyle"), &k.FontStyle, 0, IniRange, 0, 3},
        {Section, key("FontCharset"), &k.FontCharset, JapaneseCharset},
        {Section, key("iRowCount"), &k.iRowCount, 0, IniRange, 0, 2},
        {Section, key("OffsetX"), &k.OffsetX, 0, IniRange, 0, 500},
        {Section, key("OffsetY"), &k.OffsetY, 0, IniRange, 0, 500},
    };
    for (int n = 1; n <= RuleCount; ++n)
        rows.push_back({Section, QStringLiteral("Line%1").arg(n), &k.Line[n - 1], false});
    for (int n = 1; n <= RuleCount; ++n)
        rows.push_back({Section, QStringLiteral("LineType%1").arg(n), &k.LineType[n - 1], 0});
    rows.insert(rows.end(), {
                                {Section, key("HorzInterval"), &k.HorzInterval, 1, IniRange, 1, 20},
                                {Section, key("HeaderColor"), &k.HeaderColor, White},
                                {Section, key("HeaderColorExists"), &k.HeaderColorExists, false},
                                {Section, key("ColorCount"), &k.ColorCount, 0, IniRange, 0, MaxRecordColors},
                                {Section, key("DataSelect"), &k.DataSelect, 0, IniRange, 0, 2},
                                {Section, key("Copies"), &k.Copies, 1, IniRange, 1, 100},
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
    StoredKeys k;
    LoadIniKeys(ini, Rows(k));

    ListPrintSettings settings;
    settings.Source = k.PrintSource;
    TLayoutInfo &l = settings.Layout;
    l.IgnoreTdfkn = k.IgnoreTdfkn;
    l.Title = Cp932::Cut(k.Title, MaxTitleBytes);
    l.TitlePosX = k.TitlePosX;
    l.ViewDate = k.ViewDate;
    l.DateValue = QDateTime(QDate::currentDate(), QTime());
    l.DatePosX = k.DatePosX;
    l.DatePosY = k.DatePosY;
    l.ViewPage = k.ViewPage;
    l.PageType = k.PageType;
    l.PagePosX = k.PagePosX;
    l.PagePosY = k.PagePosY;
    l.FontName = k.FontName.isEmpty() ? DefaultListFontName() : k.FontName;
    l.FontSize = MinFontSize + k.FontSize;
    l.FontStyle = k.FontStyle;
    l.FontCharset = k.FontCharset == 0 || k.FontCharset == JapaneseCharset ? k.FontCharset : JapaneseCharset;
    l.RowCount = k.iRowCount + 1;
    l.OffsetX = k.OffsetX;
    l.OffsetY = k.OffsetY;
    l.Line = k.Line;
    l.LineType = k.LineType;
    l.HorzInterval = k.HorzInterval;
    l.HeaderColor = ColorFromColorRef(k.HeaderColor);
    l.HeaderColorExists = k.HeaderColorExists;
    for (int n = 1; n <= k.ColorCount; ++n)
        l.Colors.append(ColorFromColorRef(ini.ReadInteger(Section, ColorKey(n), White)));
    l.DataSelect = k.DataSelect;
    l.Copies = k.Copies;

    for (int source = 0; source < ListSourceCount; ++source) {
        const ListSourceInfo &info = ListSourceAt(source);
        const auto items = ParseLayoutLists(ini.ReadString(info.Section, QStringLiteral("ItemNo"), QString()),
                                            ini.ReadString(info.Section, QStringLiteral("ItemSize"), QString()));
        if (items)
            settings.Layouts[source] = UsableLayoutItems(*items, info.ItemCount);
    }
    return settings;
}

bool SaveListPrintSettings(IniFile &ini, const ListPrintSettings &settings)
{
    bool written = ini.WriteInteger(Section, QStringLiteral("PrintSource"), settings.Source);
    for (int source = 0; source < ListSourceCount; ++source) {
        if (settings.Layouts[source].isEmpty())
            continue;
        const LayoutLists lists = FormatLayoutLists(settings.Layouts[source]);
        written &= ini.WriteString(ListSourceAt(source).Section, QStringLiteral("ItemNo"), lists.ItemNo);
        written &= ini.WriteString(ListSourceAt(source).Section, QStringLiteral("ItemSize"), lists.ItemSize);
    }

    const TLayoutInfo &l = settings.Layout;
    StoredKeys k;
    k.PrintSource = settings.Source;
    k.IgnoreTdfkn = l.IgnoreTdfkn;
    k.Title = l.Title.trimmed();
    k.TitlePosX = l.TitlePosX;
    k.ViewDate = l.ViewDate;
    k.DatePosX = l.DatePosX;
    k.DatePosY = l.DatePosY;
    k.ViewPage = l.ViewPage;
    k.PageType = l.PageType;
    k.PagePosX = l.PagePosX;
    k.PagePosY = l.PagePosY;
    k.FontName = l.FontName.trimmed();
    k.FontStyle = l.FontStyle;
    k.FontCharset = l.FontCharset;
    k.iRowCount = l.RowCount - 1;
    k.OffsetX = l.OffsetX;
    k.OffsetY = l.OffsetY;
    k.Line = l.Line;
    k.LineType = l.LineType;
    k.HorzInterval = l.HorzInterval;
    k.HeaderColor = ColorRefFromColor(l.HeaderColor);
    k.HeaderColorExists = l.HeaderColorExists;
    k.ColorCount = static_cast<int>(l.Colors.size());
    k.DataSelect = l.DataSelect;
    k.Copies = l.Copies;
    const std::vector<IniKey> rows = Rows(k);
    // PrintSource was written first, as the file has always had it.
    written &= SaveIniKeys(ini, std::span(rows).subspan(1));
    if (l.FontSize >= MinFontSize && l.FontSize <= MaxFontSize)
        written &= ini.WriteInteger(Section, QStringLiteral("FontSize"), l.FontSize - MinFontSize);
    for (int n = 1; n <= k.ColorCount; ++n)
        written &= ini.WriteInteger(Section, ColorKey(n), ColorRefFromColor(l.Colors[n - 1]));
    return written;
}
