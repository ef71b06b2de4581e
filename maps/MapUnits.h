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

// Milliseconds of arc to 1/256 second and back, rounded half away from zero.
std::int32_t MsecToMapFanUnits(std::int32_t msec);
std::int32_t MapFanUnitsToMsec(std::int32_t units);

// Degree text of the ProAtlas W/SV programs: degrees, "/", minutes ("%.2d"), "/", milliseconds
// within the minute ("%.5d"); 0 gives an empty text.
QString MsecToDmsText(std::int32_t msec);
// Such a text back to milliseconds; 0 for a text without the two "/" or with a part that is no number.
std::int32_t DmsTextToMsec(const QString &text);

// "35度42分03.456秒": degrees, minutes, seconds and the milliseconds as three digits.
QString MsecToDegreeMinuteSecondText(std::int32_t msec);
