// A number that does not fit its column of a printed list: a cut number would read as another
// number, so it is drawn narrower down to a readable width, and below that the cell says so.
#pragma once

#include <QString>

// Half the font's normal width is still read without effort.
inline constexpr double MinNumberWidthRatio = 0.5;

// What a column too narrow for its number shows.
inline const QString TooNarrowText = QStringLiteral("###");

// The width ratio that makes a text of textWidth fill cellWidth: 1 when it fits as it is, 0 when
// it would have to be narrower than MinNumberWidthRatio.
double NarrowedWidthRatio(int textWidth, int cellWidth);
