// A telephone-book entry as the library writes it, blank-padded, for the tests that read one.
#pragma once

#include "dictionary/DicLibInterface.h"
#include "platform/Cp932.h"

#include <QString>

#include <algorithm>
#include <cstring>

// Fills a fixed-size record field the way the library stores text: CP932 bytes, cut at N bytes,
// the rest spaces, with no terminating null.
template <std::size_t N>
void PutBlankPadded(char (&field)[N], const QString &text)
{
    const QByteArray bytes = Cp932::fromUnicode(text);
    // Spaces go in first so a short text leaves blanks rather than zeros behind it; five bytes in
    // a 12-byte field leave seven spaces.
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size())));
}

// 03-3581-0000 at 100-0005 東京都千代田区丸の内１丁目１－１, latitude 256 and longitude 384 (1/256 s).
inline TTelBookRec TelBookSample(const QString &kind, const QString &name)
{
    // Value-initialised, so any field not set below is zero.
    TTelBookRec rec{};
    PutBlankPadded(rec.Tel, QStringLiteral("03-3581-0000"));
    PutBlankPadded(rec.PostCode, QStringLiteral("1000005"));
    PutBlankPadded(rec.Name, name);
    PutBlankPadded(rec.Kana, QStringLiteral("ﾏﾙﾉｳﾁ"));
    PutBlankPadded(rec.Address1, QStringLiteral("東京都千代田区"));
    PutBlankPadded(rec.Address2, QStringLiteral("丸の内"));
    PutBlankPadded(rec.Address3, QStringLiteral("１丁目１－１"));
    PutBlankPadded(rec.Code, QStringLiteral("13101001001"));
    // Only the kind and the name vary between samples.
    PutBlankPadded(rec.CorpKind, kind);
    rec.Latitude = 256;
    rec.Longitude = 384;
    return rec;
}
