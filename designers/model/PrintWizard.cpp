// The print wizard's records, counts, checks, texts and settings.
#include "designers/model/PrintWizard.h"

#include "common/app/IniKeys.h"
#include "common/app/Peers.h"
#include "common/units/Rounding.h"
#include "designers/model/PaperFormat.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The cap for FlapTenths; the constants below are the ranges the loaders clamp stored settings to.
constexpr int MaxFlapTenths = 32767;
constexpr int ScrollMax = 1000;
constexpr int FlapMax = 500;
constexpr int LabelCountMax = 100;
constexpr int CopyMax = 1000;

QString OffsetText(int position, const QString &towardStart, const QString &towardEnd)
{
    // Positions at or below 500 count toward the start, with the distance from 500 shown in mm;
    // for example, 450 gives "上：5.0 mm".
    return (position <= NoPrintOffset ? towardStart : towardEnd) +
           QString::asprintf("%.1f mm", std::abs(position - NoPrintOffset) / 10.0);
}

int Pixels(double value)
{
    return static_cast<int>(RoundOff(value));
}

} // namespace

TDataList BuildDataList(const IRecordList *list, int range, int start, int end)
{
    TDataList data;
    // This range ignores start and end and returns one entry, the record number for SelectedIndex,
    // or -1 without a list.
    if (range == drViewData) {
        data.append(list ? list->RecNoAt(list->SelectedIndex()) : -1);
        return data;
    }
    const int count = list ? list->Count() : 0;
    for (int i = 0; i < count; ++i) {
        // Start and end are 1-based and inclusive, so start 2 and end 3 take rows 1 and 2; an
        // unknown range takes no rows.
        const bool taken = (range == drSelected && list->IsSelected(i)) ||
                           (range == drPositions && start <= i + 1 && i + 1 <= end) || range == drAll;
        if (taken)
            data.append(list->RecNoAt(i));
    }
    return data;
}

qint64 PaperCount(const TPaperCountInput &input)
{
    if (input.Cells > 1) {
        // On a sheet, the cells to fill are the labels plus the empty cells before LabelStart,
        // rounded up to whole sheets and then multiplied by Copy; for example, 5 records × 2
        // labels with start 3 and 4 cells give 12 cells, 3 sheets, and 6 sheets for 2 copies.
        const qint64 cells =
            (input.NeedsData ? input.Records * input.LabelCount : input.LabelCount) + input.LabelStart - 1;
        return (cells + input.Cells - 1) / input.Cells * input.Copy;
    }
    // Single papers take one per record per copy, or just Copy when the design needs no data.
    return input.NeedsData ? input.Records * input.Copy : input.Copy;
}

bool FitsPrintableArea(const DesignRectangle &bounding, const TPrintableArea &area, int horzPosition, int vertPosition,
                       int flap)
{
    // Each part is converted to printer pixels and rounded before the parts are summed. The
    // design's edge scales by dpi/96 and the offset from 500 by dpi/254. The flap moves only the
    // top; for example, 100 at 600 dpi adds 236 pixels.
    const int left =
        Pixels(area.DpiX * double(bounding.Left) / 96) + Pixels((horzPosition - NoPrintOffset) / 254.0 * area.DpiX);
    const int top = Pixels(area.DpiY * double(bounding.Top) / 96) +
                    Pixels((vertPosition - NoPrintOffset) / 254.0 * area.DpiY) + Pixels(flap / 254.0 * area.DpiY);
    const int right = left + Pixels(area.DpiX * double(bounding.width()) / 96);
    const int bottom = top + Pixels(area.DpiY * double(bounding.height()) / 96);
    // All four bounds are inclusive, so a design touching an edge of the area still fits.
    return left >= area.OffsetX && top >= area.OffsetY && right <= area.OffsetX + area.PageWidth &&
           bottom <= area.OffsetY + area.PageHeight;
}

QString VertOffsetText(int position)
{
    return OffsetText(position, QStringLiteral("上："), QStringLiteral("下："));
}

QString HorzOffsetText(int position)
{
    return OffsetText(position, QStringLiteral("左："), QStringLiteral("右："));
}

std::optional<int> FlapTenths(const QString &text)
{
    if (text.isEmpty() || text.count(u'.') > 1)
        return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return std::nullopt;
    bool ok = false;
    const double millimetres = text.toDouble(&ok);
    if (!ok)
        return std::nullopt; // a lone "."
    return static_cast<int>(std::min<qint64>(RoundOff(millimetres * 10), MaxFlapTenths));
}

std::optional<int> CountValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A leading minus passes toLongLong and is rejected here; values above INT_MAX are cut to
    // INT_MAX.
    if (!ok || value < 0)
        return std::nullopt;
    return static_cast<int>(std::min<qint64>(value, INT_MAX));
}

TPositionRange TypedRangeStart(TPositionRange range, qint64 value, int count)
{
    // The value is clamped to count and then raised to 1, so count 0 still gives 1; for example,
    // range 2..4 with 7 typed and count 5 becomes 5..5.
    range.Start = static_cast<int>(std::max<qint64>(std::min<qint64>(value, count), 1));
    range.End = std::max(range.End, range.Start);
    return range;
}

TPositionRange TypedRangeEnd(TPositionRange range, qint64 value, int count)
{
    range.End = static_cast<int>(std::max<qint64>(std::min<qint64>(value, count), 1));
    // The start is pulled down to the new end, keeping start <= end.
    range.Start = std::min(range.Start, range.End);
    return range;
}

TPositionRange RangeArrow(TPositionRange range, bool start, bool up, int count)
{
    // moved refers into the local copy, so changing it changes the returned range.
    int &moved = start ? range.Start : range.End;
    if (up) {
        if (moved >= count)
            return range;
        // Raising a start that equals the end raises the end too (3..3 becomes 4..4); lowering an
        // end that equals the start lowers the start. At count or at 1 the range is returned
        // unchanged.
        if (start && range.End == range.Start)
            ++range.End;
        ++moved;
    } else {
        if (moved <= 1)
            return range;
        if (!start && range.Start == range.End)
            --range.Start;
        --moved;
    }
    return range;
}

QString PrintWizardSection(int paperKind)
{
    switch (paperKind) {
    case PaperLabelSheet:
        return QStringLiteral("LABEL PRINT");
    case PaperCardSheet:
        return QStringLiteral("CARD PRINT");
    // Postcards, envelopes and any other value share this section.
    default:
        return QStringLiteral("LAYOUT PRINT");
    }
}

namespace {

std::vector<IniKey> PrintRows(const QString &section, int paperKind, bool multiCell, TPrintWizardOptions &o)
{
    // Each row ties a key of the section to a field of o through a pointer; Flap and Reverse are
    // rows only for envelopes, and the label cells only for multi-cell sheets, so other keys are
    // neither read nor written.
    std::vector<IniKey> rows{
        {section, QStringLiteral("OffsetX"), &o.OffsetX, NoPrintOffset},
        {section, QStringLiteral("OffsetY"), &o.OffsetY, NoPrintOffset},
    };
    if (paperKind == PaperEnvelope) {
        rows.emplace_back(section, QStringLiteral("Flap"), &o.Flap, 0);
        rows.emplace_back(section, QStringLiteral("Reverse"), &o.Reverse, false);
    }
    if (multiCell) {
        rows.emplace_back(section, QStringLiteral("LabelStart"), &o.LabelStart, 1);
        rows.emplace_back(section, QStringLiteral("LabelCount"), &o.LabelCount, 1);
    }
    return rows;
}

std::vector<IniKey> RangeRows(const QString &section, bool needsData, int listCount, TPrintWizardOptions &o)
{
    std::vector<IniKey> rows;
    if (needsData) {
        rows.emplace_back(section, QStringLiteral("Range"), &o.Range, int(drViewData));
        rows.emplace_back(section, QStringLiteral("StartRange"), &o.StartRange, 1);
        // Loading passes the list's count here, while saving passes 0.
        rows.emplace_back(section, QStringLiteral("EndRange"), &o.EndRange, listCount);
    }
    rows.emplace_back(section, QStringLiteral("Copy"), &o.Copy, 1);
    return rows;
}

} // namespace

void LoadPrintOptions(const IniFile &ini, int paperKind, bool multiCell, TPrintWizardOptions &options)
{
    LoadIniKeys(ini, PrintRows(PrintWizardSection(paperKind), paperKind, multiCell, options));
    // The controls hold only their own ranges; the first cell is fitted to the sheet by the window.
    options.OffsetX = std::clamp(options.OffsetX, 0, ScrollMax);
    options.OffsetY = std::clamp(options.OffsetY, 0, ScrollMax);
    options.Flap = std::clamp(options.Flap, 0, FlapMax);
    // LabelStart has only a lower bound here.
    options.LabelStart = std::max(options.LabelStart, 1);
    options.LabelCount = std::clamp(options.LabelCount, 1, LabelCountMax);
}

void LoadRangeOptions(const IniFile &ini, int paperKind, bool needsData, int listCount, TPrintWizardOptions &options)
{
    const QString section = PrintWizardSection(paperKind);
    // A missing key keeps the page already active; a stored page that is no page of the wizard opens
    // the first page, as in every dialog of the designers that restores its page.
    const int page = ini.ReadInteger(section, QStringLiteral("Page"), options.Page);
    options.Page = page == 0 || page == 1 ? page : 0;
    LoadIniKeys(ini, RangeRows(section, needsData, listCount, options));
    if (needsData) {
        // drNone and any value outside 1..3 fall back to the displayed record.
        if (options.Range < drSelected || options.Range > drAll)
            options.Range = drViewData;
        // Start is fitted into 1..listCount and end into start..listCount; with listCount 0 the
        // start becomes 1 and the end 0.
        options.StartRange = std::max(std::min(options.StartRange, listCount), 1);
        options.EndRange = std::min(std::max(options.EndRange, options.StartRange), listCount);
    }
    options.Copy = std::clamp(options.Copy, 1, CopyMax);
}

bool SavePrintWizardOptions(IniFile &ini, int paperKind, bool multiCell, bool needsData,
                            const TPrintWizardOptions &options)
{
    // The rows need pointers to fields they can write to, so they point into this copy and options
    // stays const.
    TPrintWizardOptions o = options;
    const QString section = PrintWizardSection(paperKind);
    std::vector<IniKey> rows{{section, QStringLiteral("Page"), &o.Page, 0}};
    // Page comes first, then the print rows, then the range rows, which fixes the order the keys
    // are written in.
    for (std::vector<IniKey> part : {PrintRows(section, paperKind, multiCell, o), RangeRows(section, needsData, 0, o)})
        rows.insert(rows.end(), part.begin(), part.end());
    // UpdateFile runs only when every key was saved, and its result is what the function returns.
    return SaveIniKeys(ini, rows) && ini.UpdateFile();
}
