// Text helpers shared by every window: filtering, splitting, counting, numerals and dashes.
// Texts are QString; where the system counts bytes, they are counted in code page 932.
#pragma once

#include <QString>
#include <QStringList>

// FilterChars mask bits: which single-byte characters survive.
enum FilterCharsMask : int { FILTER_DIGITS = 1, FILTER_HYPHEN = 2, FILTER_PERIOD = 4 };

// Keeps only "0"-"9" (mask bit 1), "-" (bit 2) and "." (bit 4), in their order.
QString FilterChars(const QString &text, int mask);

// Splits the text in parts[0] into parts[0..maxIndex] (parts gets exactly maxIndex + 1 entries, all
// emptied first). Mode 0: cut at `width` CP932 bytes without splitting a double-byte character
// (a character that would be split moves to parts[1] and parts[0] gets a blank in its place).
// Mode 1: at most maxIndex cuts at `delimiter`; the rest goes whole into the last part. Modes 2
// and 3: as mode 1, but delimiters inside double quotes do not cut; mode 2 then strips one pair
// of surrounding quotes from every part, mode 3 keeps them.
void SplitText(QStringList &parts, int maxIndex, int mode, int width, const QString &delimiter);

// Occurrences of sub in text, overlapping ones included ("aaaa", "aa" → 3).
int CountSubStr(const QString &text, const QString &sub);

// The characters in reverse order; characters beyond 16 bits stay whole.
QString ReverseString(const QString &text);

// The text without half-width and ideographic spaces.
QString RemoveSpacesW(const QString &text);

// Full-width digits "０".."９" and the kanji numerals "〇".."九", by digit.
inline constexpr char16_t FullWidthDigits[10] = {u'０', u'１', u'２', u'３', u'４', u'５', u'６', u'７', u'８', u'９'};
inline constexpr char16_t KanjiNumerals[10] = {u'〇', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'};

// The dash characters (full-width hyphen-minus, horizontal bar, hyphen) and their substitutes:
// 0 the long vowel mark, 1 "の".
inline constexpr char16_t DashChars[3] = {u'－', u'―', u'‐'};
inline constexpr char16_t DashSubstitutes[2] = {u'ー', u'の'};

// Every full-width digit replaced by its kanji numeral, digit by digit.
QString DigitsToKanjiW(const QString &text);

// Every dash replaced by substitute `index` (0 or 1); another index leaves the text as it is.
QString ReplaceDashW(const QString &text, int index);

// The text without the characters up to U+0020 (control characters and the half-width blank) at
// either end. The ideographic space and other wide blanks stay: typed into a name, they are meant.
QString TrimText(const QString &text);

// A whole number with "," between the groups of three digits and no decimals: -1234567 → "-1,234,567".
QString FormatThousands(qint64 value);
