// TLayoutDetail: the layout-wide settings every address, label and card document carries, as the
// 108 little-endian bytes the documents store. The bytes are kept whole, so whatever a document
// holds (bytes behind a string's length, the reserved ones) goes back out unchanged.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// Company-line ratio (in tenths) by ratio index.
inline constexpr std::array<int, 6> RatioSteps{10, 9, 8, 7, 6, 5};

class TLayoutDetail
{
public:
    static constexpr int Size = 108;
    static constexpr int HonorificBytes = 10;

    // Offsets of the fields.
    enum Offset : int {
        HidePrefectureAt = 0,
        VerticalNumeralsAt = 1,
        KanjiNumeralsAt = 2,
        HyphenToNoAt = 3,
        CompanyNotationAt = 4,
        PostalMarkAt = 8,
        SenderPostalMarkAt = 12,
        HonorificAt = 16,
        CorpHonorificAt = 27,
        PostHonorificAt = 38,
        SenderHonorificAt = 49,
        DataFormatEnd = 60, // bytes 0-59: the data format
        AddressSizeLevelAt = 60,
        NameSizeLevelAt = 64,
        AdditionSizeLevelAt = 68,
        SenderAddressSizeLevelAt = 72,
        SenderNameSizeLevelAt = 76,
        SenderAdditionSizeLevelAt = 80,
        CorpRatioIndexAt = 84,
        DptmntRatioIndexAt = 88,
        PostRatioIndexAt = 92,
        CharSpacingAt = 96,
        NameAlignAt = 97,
        Reserved98At = 98,
        Reserved99At = 99,
        CompanyBreakAt = 100,
        DetailEnd = 101, // bytes 60-100: the detail; 101-107 are reserved
    };

    // The paper a new document is laid out on.
    enum class Paper { AddressPlain, AddressWithBackground, Label, Card };

    // 108 zero bytes.
    TLayoutDetail() = default;
    // The defaults of a new document on that paper.
    static TLayoutDetail Defaults(Paper paper);

    // The block from a document's bytes; false (and the block untouched) unless exactly 108 bytes
    // are given.
    bool FromBytes(const QByteArray &bytes);
    QByteArray ToBytes() const;

    // Raw fields as stored.
    uint8_t ByteAt(int offset) const { return bytes[static_cast<size_t>(offset)]; }
    void SetByteAt(int offset, uint8_t value) { bytes[static_cast<size_t>(offset)] = value; }
    int32_t Int32At(int offset) const;
    void SetInt32At(int offset, int32_t value);

    // A string[10] field: a length byte and up to 10 code page 932 bytes. A length above 10 (a
    // damaged document) reads as 10; the bytes behind the length stay as they are.
    QByteArray StringBytesAt(int offset) const;
    QString StringAt(int offset) const;
    // Cut to 10 bytes on a character boundary.
    void SetStringAt(int offset, const QString &text);

    bool HidePrefecture() const { return ByteAt(HidePrefectureAt) != 0; }
    bool VerticalNumerals() const { return ByteAt(VerticalNumeralsAt) != 0; }
    bool KanjiNumerals() const { return ByteAt(KanjiNumeralsAt) != 0; }
    bool HyphenToNo() const { return ByteAt(HyphenToNoAt) != 0; }
    int32_t CompanyNotation() const { return Int32At(CompanyNotationAt); }
    int32_t PostalMark() const { return Int32At(PostalMarkAt); }
    int32_t SenderPostalMark() const { return Int32At(SenderPostalMarkAt); }
    QString Honorific() const { return StringAt(HonorificAt); }
    QString CorpHonorific() const { return StringAt(CorpHonorificAt); }
    QString PostHonorific() const { return StringAt(PostHonorificAt); }
    QString SenderHonorific() const { return StringAt(SenderHonorificAt); }
    bool CharSpacing() const { return ByteAt(CharSpacingAt) != 0; }
    uint8_t NameAlign() const { return ByteAt(NameAlignAt); }
    bool CompanyBreak() const { return ByteAt(CompanyBreakAt) != 0; }

    // A size level (offset of one of the six) brought into 1..5, and a ratio index (offset of one
    // of the three) into 0..5: what the designers apply, whatever a damaged document holds.
    int SizeLevel(int offset) const;
    int RatioIndex(int offset) const;
    // The company-line ratio in tenths for the ratio index at offset.
    int Ratio(int offset) const { return RatioSteps[static_cast<size_t>(RatioIndex(offset))]; }

    bool operator==(const TLayoutDetail &) const = default;

private:
    std::array<uint8_t, Size> bytes{};
};
