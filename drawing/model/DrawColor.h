// Colours of the layout objects as stored: raw int32 values kept unchanged for round trips and
// turned into QColor only for drawing. 0x1FFFFFFF is no colour; a high byte of 0x80 or 0xFF marks
// a system colour indexed by the low byte; anything else is 0x00BBGGRR.
#pragma once

#include <QColor>

constexpr qint32 clNone = 0x1FFFFFFF;
constexpr qint32 clBlack = 0x00000000;
constexpr qint32 clWhite = 0x00FFFFFF;
constexpr qint32 clWindowText = qint32(0x80000008u);
constexpr qint32 clWindow = qint32(0x80000005u);

// The colour to paint with; an invalid QColor for clNone (nothing is painted).
QColor ColorFromTColor(qint32 color);
