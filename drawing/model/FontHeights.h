// Font heights of the text objects in 96-dpi pixels (negative: character heights) for a postcard,
// and the paper length they are scaled by.
#pragma once

#include <QtGlobal>

// Index = base + level (levels 1 to 5, default 3); the postal codes have one entry each.
constexpr qint32 FontHeightTable[27] = {
    -24,                     // 0 recipient postal code
    -19,                     // 1 sender postal code
    -18, -23, -28, -34, -40, // 2-6 recipient address
    -15, -18, -21, -25, -30, // 7-11 sender address
    -20, -30, -40, -47, -55, // 12-16 recipient name block and company lines
    -18, -23, -29, -35, -40, // 17-21 sender name block and company lines
    -14, -17, -21, -25, -28, // 22-26 additional-information lines
};

// Bases of the leveled groups.
enum TFontHeightBase : int {
    fhRecipientAddress = 1,
    fhSenderAddress = 6,
    fhRecipientName = 11,
    fhSenderName = 16,
    fhAddition = 21,
};

// The height for a stored size level; a level outside 1-5 takes the nearest end.
qint32 LeveledFontHeight(TFontHeightBase base, qint32 level);

// The long side of the current paper or label in 0.1 mm, set by the designers; 1480 (a postcard's
// 148.0 mm) leaves the table's heights unchanged.
extern qint32 FontScaleLength;
