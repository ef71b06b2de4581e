// A fixed-size little-endian record kept as its bytes, with typed reads and writes at offsets: what
// a file holds (bytes behind a string's length, padding) goes back out unchanged.
#pragma once

#include "platform/Cp932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

template <int N>
class TByteRecord
{
public:
    static constexpr int Size = N;

    // The record from exactly Size bytes; false (and the record untouched) for any other length.
    bool FromBytes(QByteArrayView data)
    {
        if (data.size() != Size)
            return false;
        std::copy(data.begin(), data.end(), bytes.begin());
        return true;
    }
    QByteArray ToBytes() const { return QByteArray(reinterpret_cast<const char *>(bytes.data()), Size); }

    uint8_t ByteAt(int offset) const { return bytes[static_cast<size_t>(offset)]; }
    void SetByteAt(int offset, uint8_t value) { bytes[static_cast<size_t>(offset)] = value; }

    int32_t Int32At(int offset) const
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | ByteAt(offset + i);
        return static_cast<int32_t>(value);
    }
    void SetInt32At(int offset, int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            SetByteAt(offset + i, static_cast<uint8_t>(bits >> (8 * i)));
    }

    // A length-prefixed CP932 string of capacity bytes. A length byte above the capacity (a damaged
    // file) reads as the capacity; the stored bytes stay.
    QByteArray StringBytesAt(int offset, int capacity) const
    {
        const int length = std::min<int>(ByteAt(offset), capacity);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()) + offset + 1, length);
    }
    QString StringAt(int offset, int capacity) const { return Cp932::ToUnicode(StringBytesAt(offset, capacity)); }
    // Cut to capacity bytes on a character boundary; the bytes behind the new text stay.
    void SetStringAt(int offset, int capacity, const QString &text)
    {
        const QByteArray cut = Cp932::Cut(Cp932::FromUnicode(text), capacity);
        SetByteAt(offset, static_cast<uint8_t>(cut.size()));
        std::copy(cut.cbegin(), cut.cend(), bytes.begin() + offset + 1);
    }

    bool operator==(const TByteRecord &) const = default;

private:
    std::array<uint8_t, N> bytes{};
};
