// The print wizard without its window: the customer records to print, the paper count, the check of
// the printable area, the texts and edit rules of its numbers, and its settings in QVDiner.ini.
#pragma once

#include "common/units/Lengths.h"

#include <QList>
#include <QString>

#include <optional>

class IniFile;
class IRecordList;

// Customer record numbers in the order of the list's rows; -1 stands for the list's current record.
using TDataList = QList<qint32>;

// The data ranges of the wizard's radio buttons.
enum TDataRange : int {
    drNone = -1,     // none chosen yet
    drViewData = 0,  // the displayed record
    drSelected = 1,  // the selected rows
    drPositions = 2, // list positions start..end (1-based)
    drAll = 3,       // every row
};

// Range 0: the first selected row's record (-1 when none is selected); else the rows the range takes,
// in row order. A missing list has no rows.
TDataList BuildDataList(const IRecordList *list, int range, int start, int end);

struct TPaperCountInput
{
    qint64 Records = 0; // entries of the data list
    bool NeedsData = true;
    int Cells = 1; // cells of the sheet
    int LabelStart = 1;
    int LabelCount = 1;
    int Copy = 1;
};
// Sheets (or single papers) the print takes.
qint64 PaperCount(const TPaperCountInput &input);

// What the printable-area check needs of the printer, in printer pixels.
struct TPrintableArea
{
    int DpiX = 96;
    int DpiY = 96;
    int OffsetX = 0; // physical offset of the printable area
    int OffsetY = 0;
    int PageWidth = 0; // the printable width and height
    int PageHeight = 0;
};

// The offsets as the wizard's scroll bars hold them: 500 is none, each step 0.1 mm.
constexpr int NoPrintOffset = 500;

// Whether the design, moved by the offsets (scroll positions) and, for envelopes, down by the flap
// (0.1 mm), stays inside the printable area.
bool FitsPrintableArea(const DesignRectangle &bounding, const TPrintableArea &area, int horzPosition, int vertPosition,
                       int flap);

// "上：50.0 mm" / "下：…" for the vertical scroll position, "左：" / "右：" for the horizontal one.
QString VertOffsetText(int position);
QString HorzOffsetText(int position);

// A flap typed in millimetres: tenths (rounded half away from zero, at most 32767), or nothing when
// the text is empty, holds anything but digits and ".", more than one ".", or no number at all.
std::optional<int> FlapTenths(const QString &text);
// A count typed into the copy, first-cell or copies-per-record edit: nothing when it is no integer or
// negative.
std::optional<int> CountValue(const QString &text);

// The start and end (1-based list positions) of the range edits.
struct TPositionRange
{
    int Start = 1;
    int End = 1;
    bool operator==(const TPositionRange &) const = default;
};
// A typed start or end: clamped to 1..count, the other end follows so that start <= end.
TPositionRange TypedRangeStart(TPositionRange range, qint64 value, int count);
TPositionRange TypedRangeEnd(TPositionRange range, qint64 value, int count);
// An arrow of the start's (start true) or the end's up-down.
TPositionRange RangeArrow(TPositionRange range, bool start, bool up, int count);

// The settings of the wizard, one section per paper kind.
struct TPrintWizardOptions
{
    int OffsetX = NoPrintOffset;
    int OffsetY = NoPrintOffset;
    int Flap = 0;
    bool Reverse = false;
    int LabelStart = 1;
    int LabelCount = 1;
    int Page = 0; // 0 data page, 1 print page
    int Range = drViewData;
    int StartRange = 1;
    int EndRange = 1;
    int Copy = 1;
};

// "LAYOUT PRINT" for postcards and envelopes, "LABEL PRINT" for label sheets, "CARD PRINT" for cards.
QString PrintWizardSection(int paperKind);

// Read on every showing: the offsets, the flap and reverse of envelopes, the cells of sheets.
void LoadPrintOptions(const IniFile &ini, int paperKind, bool multiCell, TPrintWizardOptions &options);
// Read on the return from a preview: the page (options.Page holds the page already active), with data
// the range and its positions (the positions fitted to the list), and the copies.
void LoadRangeOptions(const IniFile &ini, int paperKind, bool needsData, int listCount, TPrintWizardOptions &options);
// Writes what the paper kind and the design use, in the file's order; false when it cannot be written.
bool SavePrintWizardOptions(IniFile &ini, int paperKind, bool multiCell, bool needsData,
                            const TPrintWizardOptions &options);
