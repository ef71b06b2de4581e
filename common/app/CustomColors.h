// The sixteen custom colours of the colour dialog, kept in CstmClr.ini in the settings folder and
// shared by every colour button: section COMMON, keys "0" to "15", each six upper-case hexadecimal
// digits of the colour number (blue, green, red bytes).
#pragma once

#include <QColor>
#include <QString>

#include <array>

using CustomColorArray = std::array<QColor, 16>;

// SettingsFolder + "CstmClr.ini".
QString CustomColorsFileName();

// A missing file, a missing key or a value that is not six hexadecimal digits reads as black.
CustomColorArray ReadCustomColors(const QString &fileName);
// Writes all sixteen keys at once, keeping whatever else the file holds; false when the file could
// not be written (it is then left as it was).
bool WriteCustomColors(const QString &fileName, const CustomColorArray &colors);
