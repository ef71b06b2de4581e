// What the dictionary search dialog hands back, and the rules it reads dictionary answers by: the
// decided address record, the record built from a telephone-book entry, the kana rows that filter
// town lists and the reading group shown beside each town.
#pragma once

#include "dictionary/DicAdrsRec.h"
#include "dictionary/DicLibInterface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// A text of at most N code page 932 bytes behind its length byte; a longer text is cut on a
// character boundary.
template <int N>
struct TShortString
{
    std::uint8_t Length = 0;
    char Bytes[N] = {};

    void Set(const QString &text);
    QString Text() const;
};

// The decided address record, fields in the order and widths the callers take them in.
struct TDicSchResult
{
    std::uint8_t Personal = 0; // 1 person, 0 company or large business
    TShortString<13> Tel;      // hyphenated (exchange-code dictionary and telephone book only)
    TShortString<8> Pos;       // "123-4567"
    TShortString<8> Tdfkn;     // prefecture
    TShortString<32> Adrs1;    // city
    TShortString<152> Adrs2;   // town and the rest of the address
    TShortString<5> JisCode;
    TShortString<6> TownCode;
    TShortString<112> Name;     // telephone-book name or large-business name
    TShortString<80> Kana;      // its reading
    std::int32_t Latitude = 0;  // milliseconds of arc, Tokyo datum
    std::int32_t Longitude = 0; // milliseconds of arc, Tokyo datum
};

// The record of a telephone-book entry: the corporate form of a company joined to its name (before
// it for kind codes beginning with "0", after it otherwise), the postal code with its hyphen, the
// first address part split into prefecture and city, and the coordinates in milliseconds of arc.
TDicSchResult TelBookResult(const TTelBookRec &entry);
// The record of an exchange-code dictionary address: a person's, with the number and without name.
TDicSchResult KykbnResult(const TKykbnAdrsRec &address);
// The record of a postal-code or address dictionary entry; a large business's name makes it a
// company's.
TDicSchResult DicAdrsResult(const TDicAdrsRec &address);

// The items of the kana combos, "すべて" first.
extern const QStringList KanaRows;
// Whether a reading (half-width katakana in code page 932) belongs under kana row `row`; row 0,
// "すべて", takes every reading.
bool KanaRowPasses(int row, const QByteArray &reading);

// The hiragana of the reading's first half-width katakana ("ｶﾝﾀﾞ" → "か"); any other first
// character as it is.
QString ReadingGroup(const QString &reading);
