/*
 * Turns a postal code and the rest of an address into the bars of Japan Post's customer barcode
 * and a one-bit BMP file. AddressNumber reduces the address text to digits, hyphens and single
 * letters. BarcodeSymbols puts the seven digits in front and fits the number into 13 symbols.
 * BarcodeBars adds the check symbol and turns every symbol into three bars between start and stop,
 * and BarcodeBitmapFile draws those bars. A symbol's position in SymbolSet is both its check value
 * and its row in SymbolBars.
 */
#include "outside/Dlbarckj/CustomerBarcode.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The symbols in the order of their check values.
constexpr std::string_view SymbolSet = "0123456789-abcdefgh";

int SymbolValue(char symbol)
{
    // '-' gives 10 and 'a' (CC1) gives 11; a character outside the set gives -1.
    const std::size_t at = SymbolSet.find(symbol);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Three bars per symbol, in the order of SymbolSet: L long, U semi-long from the top, D semi-long
// from the bottom, T timing.
constexpr std::array<std::string_view, 19> SymbolBars = {
    "LTT", "LLT", "LDU", "DLU", "LUD", "LTL", "DUL", "ULD", "UDL", "TLL", // 0-9
    "TLT",                                                                // -
    "DUT", "DTU", "UDT", "TDU", "UTD", "TUD", "TTL", "LLL",               // CC1-CC8
};

BarKind Kind(char c)
{
    // Every character other than L, U and D is read as a timing bar.
    switch (c) {
    case 'L':
        return BarKind::Long;
    case 'U':
        return BarKind::Upper;
    case 'D':
        return BarKind::Lower;
    default:
        return BarKind::Timing;
    }
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool IsAsciiLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Full-width forms as half-width, lower case as upper case.
char16_t Folded(char16_t c)
{
    // The full-width ASCII block moves down by 0xFEE0 and the ideographic space becomes a blank.
    // 'ｂ' (FF42) becomes 'b' and then 'B'.
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = static_cast<char16_t>(c - 0xFEE0);
    else if (c == 0x3000)
        c = u' ';
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    return c;
}

bool IsRemoved(char16_t c)
{
    // These characters are deleted rather than turned into hyphens, so "1/2" becomes "12".
    return c == u'&' || c == u'/' || c == u'.' || c == 0x30FB /* ・ */ || c == 0xFF65 /* ･ */;
}

void AppendBars(std::vector<BarKind> &bars, std::string_view kinds)
{
    for (const char c : kinds)
        bars.push_back(Kind(c));
}

void PutLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

QString AddressNumber(const QString &rest)
{
    std::u16string text;
    for (const QChar qc : rest) {
        const char16_t c = Folded(qc.unicode());
        if (!IsRemoved(c))
            text += c;
    }
    // Digits, hyphens and single letters stay; anything else, a run of two or more letters and a
    // floor's "F" behind a digit become a hyphen.
    std::u16string kept;
    // "1丁目3番2号 郵便プラザ503室" becomes "1--3-2-…-503-" here: every kanji and kana, and the blank, turns
    // into a hyphen.
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (IsAsciiDigit(c) || c == u'-') {
            kept += c;
            ++i;
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t end = i;
            while (end < text.size() && IsAsciiLetter(text[end]))
                ++end;
            // A single F right after a digit marks a floor: "5F" gives "5-", and the trailing
            // hyphen is dropped later. A run such as "ABC" gives a single hyphen.
            const bool floor = end - i == 1 && c == u'F' && i > 0 && IsAsciiDigit(text[i - 1]);
            kept += end - i == 1 && !floor ? c : u'-';
            i = end;
            continue;
        }
        kept += u'-';
        ++i;
    }
    // One hyphen for a run, none at the start or the end, none beside a letter.
    std::u16string number;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const char16_t c = kept[i];
        if (c != u'-') {
            number += c;
            continue;
        }
        // Drops a hyphen at the start, after a hyphen or after a letter. "A-3" becomes "A3".
        if (number.empty() || number.back() == u'-' || IsAsciiLetter(number.back()))
            continue;
        std::size_t next = i;
        while (next < kept.size() && kept[next] == u'-')
            ++next;
        // Drops a hyphen run at the end or before a letter. "3-A" becomes "3A".
        if (next == kept.size() || IsAsciiLetter(kept[next]))
            continue;
        number += c;
    }
    return QString::fromStdU16String(number);
}

std::string BarcodeSymbols(std::string_view postCode, const QString &number)
{
    if (postCode.size() != 7 || !std::all_of(postCode.begin(), postCode.end(), [](char c) { return IsAsciiDigit(c); }))
        return {};
    std::string symbols;
    for (const QChar qc : number) {
        const char16_t c = qc.unicode();
        if (IsAsciiLetter(c)) {
            // A letter becomes a control code for its tens and a digit for its units. A is "a0", K
            // is "b0", Z (index 25) is "c5".
            const int index = c - u'A';
            symbols += static_cast<char>(CC1 + index / 10);
            symbols += static_cast<char>('0' + index % 10);
        } else if (IsAsciiDigit(c) || c == u'-') {
            symbols += static_cast<char>(c);
        }
    }
    // Cuts the symbols to 13 or pads them with CC4. "1-3-2-503" has nine symbols plus four 'd'.
    symbols.resize(AddressNumberSymbols, CC4);
    return std::string(postCode) + symbols;
}

std::string LargeBusinessSymbols(std::string_view postCode)
{
    return BarcodeSymbols(postCode, QString());
}

char CheckSymbol(std::string_view symbols)
{
    int sum = 0;
    for (const char symbol : symbols) {
        const int value = SymbolValue(symbol);
        if (value < 0)
            return '?';
        sum += value;
    }
    // For a sum of 40, 40 % 19 = 2, and 19 − 2 = 17 gives 'g' (CC7). For a sum of 38 the outer
    // modulo gives '0'.
    return SymbolSet[static_cast<std::size_t>((19 - sum % 19) % 19)];
}

std::vector<BarKind> BarcodeBars(std::string_view symbols)
{
    // 20 symbols plus the check make 21, and 21 × 3 + 2 + 2 gives the 67 bars.
    const char check = CheckSymbol(symbols);
    if (check == '?')
        return {};
    std::vector<BarKind> bars;
    AppendBars(bars, "LD"); // start
    for (const char symbol : std::string(symbols) + check)
        AppendBars(bars, SymbolBars[static_cast<std::size_t>(SymbolValue(symbol))]);
    AppendBars(bars, "DL"); // stop
    return bars;
}

std::string BarcodeBitmapFile(const std::vector<BarKind> &bars, bool vertical)
{
    // Rows of the horizontal symbol, top first: which bars reach into them.
    const auto dark = [&bars](int along, int across) {
        // Even positions along the symbol hold bars and odd ones hold spaces. Anything past the
        // last bar is light.
        if (along % 2 != 0 || static_cast<std::size_t>(along / 2) >= bars.size())
            return false;
        switch (bars[static_cast<std::size_t>(along / 2)]) {
        case BarKind::Long:
            return true;
        case BarKind::Upper:
            // Rows across run from 0 at the top to 5. A long bar covers 0–5, an upper bar 0–3, a
            // lower bar 2–5 and a timing bar 2–3.
            return across < 4;
        case BarKind::Lower:
            return across >= 2;
        case BarKind::Timing:
            return across >= 2 && across < 4;
        }
        return false;
    };
    const int width = vertical ? BarcodeHeight : BarcodeLength;
    const int height = vertical ? BarcodeLength : BarcodeHeight;
    // Rows are padded to four bytes. A width of 133 gives 20 bytes and a width of 6 gives 4 bytes.
    const int stride = ((width + 31) / 32) * 4;
    // A 14-byte file header, a 40-byte info header and two 4-byte palette entries: 62 bytes.
    const std::uint32_t pixelOffset = 14 + 40 + 2 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * height);
    std::string out;
    out += "BM";
    PutLe(out, pixelOffset + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    PutLe(out, static_cast<std::uint32_t>(height), 4);
    PutLe(out, 1, 2); // planes
    PutLe(out, 1, 2); // bits per pixel
    PutLe(out, 0, 4); // no compression
    PutLe(out, imageSize, 4);
    PutLe(out, 3780, 4); // 96 dpi
    PutLe(out, 3780, 4);
    // The palette has two colours, and both are counted as used and as important.
    PutLe(out, 2, 4);
    PutLe(out, 2, 4);
    PutLe(out, 0x00FFFFFF, 4);              // entry 0 white
    PutLe(out, 0x00000000, 4);              // entry 1 black
    // A positive height means the first stored row is the bottom row of the image.
    for (int y = height - 1; y >= 0; --y) { // bottom-up
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            // Turned clockwise: the horizontal symbol's left end at the top, its top at the right.
            const bool on = vertical ? dark(y, BarcodeHeight - 1 - x) : dark(x, y);
            if (on)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
        out += row;
    }
    return out;
}
