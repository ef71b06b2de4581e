// Japan Post's customer barcode: the address number taken from the rest of an address, the 20
// symbols (postal code and address number), the check symbol and the 67 bars, and the bitmap file
// that shows them.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Symbols are written as characters: '0'-'9', '-', and 'a'-'h' for the control codes CC1-CC8.
inline constexpr char CC1 = 'a';
inline constexpr char CC4 = 'd';
inline constexpr int AddressNumberSymbols = 13;
inline constexpr int BarcodeBarCount = 67;

// Across the symbol: a long bar, a semi-long bar from the top or from the bottom, a timing bar.
enum class BarKind : std::uint8_t { Long, Upper, Lower, Timing };

// The address number of the part of an address behind its town ("1丁目3番2号 郵便プラザ503室" →
// "1-3-2-503"): digits, hyphens and single upper-case letters.
QString AddressNumber(const QString &rest);

// The postal code (seven ASCII digits) and the address number as the 20 data symbols: a letter is
// a control code and a digit, the number is cut to 13 symbols (a control code on the 13th place kept)
// and padded with CC4. Empty when the code is not seven digits.
std::string BarcodeSymbols(std::string_view postCode, const QString &number);
// The code followed by 13 × CC4 (the symbols of a large business's own postal code).
std::string LargeBusinessSymbols(std::string_view postCode);

// The check symbol that makes the sum of the values of the 20 symbols and itself a multiple of 19
// (0-9, "-" 10, CC1-CC8 11-18). '?' when a symbol is none of these.
char CheckSymbol(std::string_view symbols);

// Start, the symbols, their check symbol and stop as bars; empty for a symbol outside the set.
std::vector<BarKind> BarcodeBars(std::string_view symbols);

// Geometry of the bitmap: one pixel per unit, a bar and a space one unit each along the symbol,
// six units across.
inline constexpr int BarcodeLength = 2 * BarcodeBarCount - 1; // 133
inline constexpr int BarcodeHeight = 6;

// A one-bit Windows bitmap of the bars (dark = palette entry 1, black), horizontal with the start on
// the left, or turned clockwise (vertical) with the start at the top.
std::string BarcodeBitmapFile(const std::vector<BarKind> &bars, bool vertical);
