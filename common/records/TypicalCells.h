// Typical values of the record lists' fixed-format cells, as the lists show them. A column of such
// cells is at least as wide by default as one of them needs in the list's font: the tables'
// widths suit a face with narrower digits than the one the lists get here.
#pragma once

#include <QString>

namespace TypicalCell {
inline constexpr char16_t Date[] = u"2024/06/15";
inline constexpr char16_t Time[] = u"18:30:00";
inline constexpr char16_t DateTime[] = u"2024/06/15  18:30:00";
// A mobile number, the longest common formatted number.
inline constexpr char16_t Telephone[] = u"090-1234-5678";
inline constexpr char16_t PostalCode[] = u"123-4567";
} // namespace TypicalCell

// The typical cell of a column type of the customer list and of the reservation list; empty for a
// column of free text.
QString MeiboTypicalCell(int type);
QString RsvHisTypicalCell(int type);
