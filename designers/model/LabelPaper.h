// What label and card papers add to the paper model: their directions, the quarter turn of a sideways
// sheet between how it is stored and how it is shown (the label-paper dialogs, the printable area and
// the printed sheet all use this one pair), the writing flag of a custom paper, the custom sheet table
// that custom label and card papers share, and the limits of the custom label dialog's ten values.
#pragma once

#include "designers/model/PaperFiles.h"
#include "designers/model/PaperFormat.h"
#include "designers/model/PaperGeometry.h"
#include "designers/model/PaperLists.h"

#include <QSize>
#include <QVector>

#include <array>
#include <cstdint>

// Directions: a label 0 upright (縦), 1 sideways (横); a card 0 upright with horizontal writing,
// 1 sideways with horizontal writing, 2 sideways with vertical writing.
enum LabelDirection : int32_t { LabelUpright = 0, LabelSideways = 1 };
enum CardDirection : int32_t { CardUpright = 0, CardSidewaysHorizontal = 1, CardSidewaysVertical = 2 };

// True when the paper's sheet is shown turned by a quarter: any direction but 0 of a label or card.
bool IsSidewaysSheet(const TPaperFormat &paper);

// The sheet as shown for a sideways paper whose labels are labelHeight high: sides, counts and gaps
// exchanged, the left margin the stored top one, the top margin the stored right one. An upright
// sheet is returned unchanged.
TSheetLayout DisplayedSheet(const TSheetLayout &stored, bool sideways, TenthMm labelHeight);
// The inverse: the sheet as stored from how it is shown.
TSheetLayout StoredSheet(const TSheetLayout &displayed, bool sideways, TenthMm labelHeight);

// The writing flag a custom paper made from the base keeps: 1 when the base is at least as wide as
// high; else 0, except a card whose base has direction 1.
int32_t CustomWritingFlag(const TPaperFormat &base);
// New label or card layouts write horizontally on a paper higher than wide only for a card of
// direction 1; otherwise when the paper is wider than high.
bool WritingDirectionOf(const TPaperFormat &paper);

// The frames a label paper's rescaling keeps at their size: the last of each set (the customer
// barcode), kept inside the paper along the height for a sideways paper, else along the width.
// Card papers have none.
TFixedFrames LabelFixedFrames(const TPaperFormat &paper);

// A new custom label or card paper: its sheet appended to the custom sheet table, the paper's sheet
// index the table's new length, the paper appended with the next id. Returns the new id.
int32_t AppendCustomLabelPaper(TCustomPapers &papers, TCustomPaper paper, const TSheetLayout &sheet);
// Removes the custom paper at the position, and its sheet when it owns one: every later sheet index
// moves down by one, so each paper still names the sheet it was registered with.
void RemoveCustomPaper(TCustomPapers &papers, int position);

// The ten values of the custom label dialog, in tag order, in 0.1 mm (counts as plain numbers).
enum LabelValue : int {
    SheetWidthValue,
    SheetHeightValue,
    LabelWidthValue,
    LabelHeightValue,
    ColumnsValue,
    RowsValue,
    LeftMarginValue,
    TopMarginValue,
    HorizontalGapValue,
    VerticalGapValue,
    LabelValueCount
};

struct TLabelLimits
{
    std::array<qint32, LabelValueCount> Values{};
    std::array<qint32, LabelValueCount> Minimum{};
    std::array<qint32, LabelValueCount> Maximum{};
    std::array<bool, LabelValueCount> Enabled{};
};

// The values as shown (displayed sheet, label as stored) and each kept within its limit the moment
// that limit is set, in the dialog's order: label sides, counts, margins, gaps. A count whose limit
// is 1 and a margin or gap whose limit is 0 are disabled.
TLabelLimits ApplyLimits(const std::array<qint32, LabelValueCount> &displayed);
// The displayed values of a paper's label and sheet, and the sheet they describe.
std::array<qint32, LabelValueCount> DisplayedValues(const TSheetLayout &displayedSheet, TenthMm labelWidth,
                                                    TenthMm labelHeight);
TSheetLayout SheetOfValues(const std::array<qint32, LabelValueCount> &values);

// The label dialogs' lists. Categories of the kind: each record of the kind whose category differs
// from the previous such record's, with its record number (a category may come twice). Papers of a
// category: from record first on while the records keep its kind and category, each whose name
// differs from the previously listed one, with its record number.
QVector<TPaperListEntry> LabelCategoryEntries(const QVector<TPaperFormat> &papers, uint8_t kind);
QVector<TPaperListEntry> LabelPaperEntries(const QVector<TPaperFormat> &papers, int first);
// The first record of the kind; -1 when the file has none.
int FirstRecordOfKind(const QVector<TPaperFormat> &papers, uint8_t kind);

// The direction buttons: "横" (sideways) and, for cards, "縦書き".
struct TLabelDirectionChoice
{
    bool Sideways = false;
    bool VerticalWriting = false;

    bool operator==(const TLabelDirectionChoice &) const = default;
};
TLabelDirectionChoice LabelDirectionChoice(uint8_t kind, int32_t direction);
// The standard record a list entry's number and the buttons choose: labels + 1 for "横"; cards + 1 for
// "縦書き" and + 1 for "横".
int32_t LabelPaperIndex(uint8_t kind, int32_t number, TLabelDirectionChoice choice);

// Whether the customer barcode fits a label: along the height of a sideways custom label, the width
// of an upright one, the longer side of a standard one.
TBarcodeFit LabelBarcodeFit(const TPaperFormat &paper, bool custom);

// The preview of a label or card paper on its sheet (stored; turned here for a sideways paper), or of
// a paper without sheet at its own size: 90 % of the frame's rounded sides, the cells, offset and gaps
// of the shown sheet and the normal frames in the first cell. Empty when a side is 0.
TPaperPreview LabelSheetPreview(const TPaperFormat &paper, const TSheetLayout &storedSheet, QSize frame);
