/*
 * Defines the paper scale length and reads a level's height with the level clamped.
 */
#include "drawing/model/FontHeights.h"

#include <algorithm>

qint32 FontScaleLength = 1480;

qint32 LeveledFontHeight(TFontHeightBase base, qint32 level)
{
    return FontHeightTable[base + std::clamp<qint32>(level, 1, 5)];
}
