// The 47 prefectures in the order of their JIS X 0401 codes, with their readings, and the helpers
// that find or remove them in addresses.
#pragma once

#include <QString>

#include <array>

inline constexpr int PrefectureCount = 47;

// "北海道" (01) to "沖縄県" (47), each with its suffix.
extern const std::array<QString, PrefectureCount> PrefectureNames;
// The readings in half-width katakana, small kana written full-size ("ﾄｳｷﾖｳﾄ").
extern const std::array<QString, PrefectureCount> PrefectureReadings;

// When the address begins with a prefecture name (tested in table order): that name goes to
// prefecture, the text behind it to rest, true. Otherwise prefecture is empty, rest the whole text.
bool SplitPrefecture(const QString &address, QString &prefecture, QString &rest);
// The same for a reading, against PrefectureReadings.
bool SplitPrefectureKana(const QString &reading, QString &prefecture, QString &rest);

// The text with every occurrence of every prefecture name removed, names taken in table order.
QString RemovePrefectureW(const QString &text);
