// The layout-wide settings of a designer without its window: the part of the layout-detail block the
// detail dialog owns, the grid by level, and stepping through the customer list that feeds a layout.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QSize>

class TLayoutDetail;

// Copies from scratch (the block the layout-detail dialog wrote) into detail the size levels, the
// three ratio indexes, CharSpacing, NameAlign and CompanyBreak. The label designer keeps its three
// sender size levels. Every other byte of detail (the data format, the reserved bytes) stays.
void TakeDetailPart(TLayoutDetail &detail, const TLayoutDetail &scratch, DesignerKind kind);

// The grid pitch in view pixels by GridLevel (1 small, 2 normal, 3 large); 0 for no grid and for a
// level outside the table.
qint32 GridPitch(int level);

// What the surface draws of the grid: the pitch and how many whole pitches fit across and down.
struct TGridCells
{
    qint32 Pitch = 0;
    qint32 Columns = 0;
    qint32 Rows = 0;

    bool operator==(const TGridCells &) const = default;
};
// The grid of that level over a surface of that size; all 0 without a grid.
TGridCells GridCells(int level, QSize surface);

// The actions that step through the customer list, by Tag.
enum class TStep { First = 0, Prior = 1, Next = 2, Last = 3 };
// The row a step asks the list for; the list clamps it into its rows.
int StepRow(TStep step, int selectedIndex, int count);
