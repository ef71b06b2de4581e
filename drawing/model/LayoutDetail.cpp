/*
 * Reads and writes the 108-byte layout block field by field: flags as single bytes, integers as
 * four little-endian bytes, and strings as a length byte followed by code page 932 bytes.
 * FromBytes and ToBytes move the block whole, so every byte, set or not, survives a round trip.
 * Defaults fills a zeroed block for a paper. SizeLevel and RatioIndex clamp the stored numbers
 * into the ranges the drawing code indexes by.
 */
#include "drawing/model/LayoutDetail.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace {

constexpr int SizeLevelMin = 1;
constexpr int SizeLevelMax = 5;
constexpr int RatioIndexMax = static_cast<int>(RatioSteps.size()) - 1;

} // namespace

// Starts from 108 zero bytes, so any field not set here stays 0. A card gets postal mark 1 and no
// honorifics at all.
TLayoutDetail TLayoutDetail::Defaults(Paper paper)
{
    TLayoutDetail detail;
    const bool address = paper == Paper::AddressPlain || paper == Paper::AddressWithBackground;
    switch (paper) {
    case Paper::AddressPlain:
        detail.SetInt32At(PostalMarkAt, 2);
        detail.SetInt32At(SenderPostalMarkAt, 1);
        break;
    case Paper::AddressWithBackground:
        break; // the background image shows the marks
    case Paper::Label:
        detail.SetInt32At(PostalMarkAt, 2);
        break;
    case Paper::Card:
        detail.SetInt32At(PostalMarkAt, 1);
        break;
    }
    if (address || paper == Paper::Label) {
        detail.SetStringAt(HonorificAt, QStringLiteral("様"));
        detail.SetStringAt(CorpHonorificAt, QStringLiteral("御中"));
        detail.SetStringAt(PostHonorificAt, QStringLiteral("様"));
        detail.SetStringAt(SenderHonorificAt, QStringLiteral("行"));
    }
    // Steps by 4 from offset 60 to 80, setting all six size levels (60, 64, 68, 72, 76, 80) to 3.
    for (int at = AddressSizeLevelAt; at <= SenderAdditionSizeLevelAt; at += 4)
        detail.SetInt32At(at, 3);
    // Through RatioSteps, indexes 3, 4 and 5 give ratios of 7, 6 and 5 tenths.
    detail.SetInt32At(CorpRatioIndexAt, 3);
    detail.SetInt32At(DptmntRatioIndexAt, 4);
    detail.SetInt32At(PostRatioIndexAt, 5);
    detail.SetByteAt(CharSpacingAt, 1);
    return detail;
}

bool TLayoutDetail::FromBytes(const QByteArray &data)
{
    // The size is checked before any copying, so a wrong-sized input leaves the block exactly as
    // it was.
    if (data.size() != Size)
        return false;
    std::copy(data.cbegin(), data.cend(), bytes.begin());
    return true;
}

QByteArray TLayoutDetail::ToBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), Size);
}

// Builds the value from the highest byte down to the lowest. For example, bytes 03 00 00 00 give
// 3, and FF FF FF FF give -1 through the signed cast.
int32_t TLayoutDetail::Int32At(int offset) const
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | ByteAt(offset + i);
    return static_cast<int32_t>(value);
}

void TLayoutDetail::SetInt32At(int offset, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        SetByteAt(offset + i, static_cast<uint8_t>(bits >> (8 * i)));
}

QByteArray TLayoutDetail::StringBytesAt(int offset) const
{
    // Clamping to 10 keeps the read inside the field's 11 bytes. The string fields start 11 apart
    // (16, 27, 38, 49).
    const int length = std::min<int>(ByteAt(offset), HonorificBytes);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()) + offset + 1, length);
}

QString TLayoutDetail::StringAt(int offset) const
{
    return Cp932::ToUnicode(StringBytesAt(offset));
}

void TLayoutDetail::SetStringAt(int offset, const QString &text)
{
    // Cutting on a character boundary keeps a two-byte character whole. Only the cut bytes are
    // copied, so stored bytes past the new length stay as they were.
    const QByteArray cut = Cp932::Cut(Cp932::FromUnicode(text), HonorificBytes);
    SetByteAt(offset, static_cast<uint8_t>(cut.size()));
    std::copy(cut.cbegin(), cut.cend(), bytes.begin() + offset + 1);
}

int TLayoutDetail::SizeLevel(int offset) const
{
    // A damaged value such as 0 reads as 1, and 9 reads as 5.
    return std::clamp<int32_t>(Int32At(offset), SizeLevelMin, SizeLevelMax);
}

int TLayoutDetail::RatioIndex(int offset) const
{
    // The maximum is 5, the last index of RatioSteps; a stored -1 reads as 0.
    return std::clamp<int32_t>(Int32At(offset), 0, RatioIndexMax);
}
