// Unit conversions of map coordinates. Texts are formatted the same in every locale.
#pragma once

#include <QString>

#include <cstdint>

// Milliseconds of arc (read as unsigned) to whole tenths of a second, remainder dropped.
quint32 MsecToTenthSeconds(std::int32_t msec);
// Milliseconds of arc to seconds, "%.2f".
QString MsecToSecondsText(std::int32_t msec);
// Milliseconds of arc to degrees.
double MsecToDegrees(std::int32_t msec);
// Degrees, "%.6f".
QString DegreesText(double degrees);

// The published approximate shift from the Tokyo datum to WGS 84, in degrees; both results come
// from the values before the shift.
void TokyoToWgs84(double &latitude, double &longitude);

// Every byte of the text's UTF-8 form, letters and digits included, as "%" and two upper-case
// hexadecimal digits.
QString UrlEncodeUtf8(const QString &text);
