// The layout-wide settings of a designer without its window: the part of the layout-detail block the
// detail dialog owns and stepping through the customer list that feeds a layout.
#pragma once

#include "designers/model/DesignerKinds.h"

class TLayoutDetail;

// Copies from scratch (the block the layout-detail dialog wrote) into detail the size levels, the
// three ratio indexes, CharSpacing, NameAlign and CompanyBreak. The label designer keeps its three
// sender size levels. Every other byte of detail (the data format, the reserved bytes) stays.
void TakeDetailPart(TLayoutDetail &detail, const TLayoutDetail &scratch, DesignerKind kind);

// The actions that step through the customer list, by Tag.
enum class TStep { First = 0, Prior = 1, Next = 2, Last = 3 };
// The row a step asks the list for; the list clamps it into its rows.
int StepRow(TStep step, int selectedIndex, int count);
