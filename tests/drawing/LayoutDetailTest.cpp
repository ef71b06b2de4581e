// The layout-detail block: the defaults of each paper byte for byte, documents carried unchanged,
// damaged string lengths and out-of-range levels, and random, short and long inputs.
#include "drawing/model/LayoutDetail.h"

#include "platform/Cp932.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Paper = TLayoutDetail::Paper;

// Spaces only group the hex for reading; they are removed before decoding.
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// 3 3 3 3 3 3 (levels) 3 4 5 (ratio indexes), then spacing 1, align 0, reserved 0 0, break 0, 7 reserved.
const char *const DetailPart = "03000000 03000000 03000000 03000000 03000000 03000000 03000000 04000000 05000000"
                               "01 00 00 00 00 00000000000000";
// Four 11-byte fields, each a length byte followed by ten bytes of text; NoHonorifics has the same
// layout with every length zero. With the 16 leading bytes and the 48-byte detail part, the block
// is 108 bytes.
const char *const Honorifics = "02976C 0000000000000000 048CE49286 000000000000 02976C 0000000000000000"
                               "028D73 0000000000000000";
const char *const NoHonorifics = "00 00000000000000000000 00 00000000000000000000 00 00000000000000000000"
                                 "00 00000000000000000000";

// The four papers differ only in the third and fourth 32-bit values and in whether the honorifics
// are filled.
TEST(LayoutDetail, DefaultsOfEachPaperByteForByte)
{
    const struct
    {
        Paper paper;
        QByteArray bytes;
    } cases[] = {
        {Paper::AddressPlain, Hex("00000000 00000000 02000000 01000000") + Hex(Honorifics) + Hex(DetailPart)},
        {Paper::AddressWithBackground, Hex("00000000 00000000 00000000 00000000") + Hex(Honorifics) + Hex(DetailPart)},
        {Paper::Label, Hex("00000000 00000000 02000000 00000000") + Hex(Honorifics) + Hex(DetailPart)},
        {Paper::Card, Hex("00000000 00000000 01000000 00000000") + Hex(NoHonorifics) + Hex(DetailPart)},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(c.bytes.size(), TLayoutDetail::Size);
        // Compared as spaced hex so that a mismatch shows the differing byte.
        EXPECT_EQ(TLayoutDetail::Defaults(c.paper).ToBytes().toHex(' '), c.bytes.toHex(' '))
            << static_cast<int>(c.paper);
    }
    const TLayoutDetail address = TLayoutDetail::Defaults(Paper::AddressPlain);
    EXPECT_EQ(address.Honorific(), QStringLiteral("様"));
    EXPECT_EQ(address.CorpHonorific(), QStringLiteral("御中"));
    EXPECT_EQ(address.SenderHonorific(), QStringLiteral("行"));
    // The ratio is 10 minus the stored index: index 3 gives 7 and index 5 gives 5.
    EXPECT_EQ(address.Ratio(TLayoutDetail::CorpRatioIndexAt), 7);
    EXPECT_EQ(address.Ratio(TLayoutDetail::PostRatioIndexAt), 5);
}

TEST(LayoutDetail, CarriesEveryByteOfADocumentUnchanged)
{
    // Odd bytes behind each string's length, in the reserved bytes and a negative level.
    QByteArray stored = TLayoutDetail::Defaults(Paper::Label).ToBytes();
    // Offset 19 is past the two bytes the first honorific's length claims, and 37 is the second
    // field's last byte. Offsets 98, 99 and 101 to 107 are reserved.
    stored[16 + 3] = '\x41';
    stored[27 + 10] = '\xFF';
    stored[98] = '\x07';
    stored[99] = '\x80';
    for (int at = 101; at < 108; ++at)
        stored[at] = static_cast<char>(0xA0 + at);
    // Offset 60 is the first size level, set here to -1.
    stored.replace(60, 4, Hex("FFFFFFFF"));

    TLayoutDetail detail;
    ASSERT_TRUE(detail.FromBytes(stored));
    EXPECT_EQ(detail.ToBytes(), stored);
    EXPECT_EQ(detail.Honorific(), QStringLiteral("様"));
    // The level reads clamped to 1, while the raw value stays -1.
    EXPECT_EQ(detail.SizeLevel(TLayoutDetail::AddressSizeLevelAt), 1);
    EXPECT_EQ(detail.Int32At(TLayoutDetail::AddressSizeLevelAt), -1);
}

TEST(LayoutDetail, RefusesABlockOfAnyOtherLengthAndKeepsItsBytes)
{
    const TLayoutDetail before = TLayoutDetail::Defaults(Paper::AddressPlain);
    for (const int size : {0, 1, 60, 107, 109, 4096}) {
        TLayoutDetail detail = before;
        // Every wrong length is filled with the same byte value; the object must keep its previous
        // bytes.
        EXPECT_FALSE(detail.FromBytes(QByteArray(size, '\x5A'))) << size;
        EXPECT_EQ(detail, before) << size;
    }
}

TEST(LayoutDetail, ALengthAboveTenReadsAsTenAndTheStoredBytesStay)
{
    // Length 0xFF over "abcdefghij", with "様" of the next field right behind.
    QByteArray stored = TLayoutDetail::Defaults(Paper::AddressPlain).ToBytes();
    // The length byte at 16 becomes 0xFF and the next ten bytes become text. Byte 27, where the
    // next field starts, is left alone.
    stored.replace(16, 11, QByteArray("\xFF") + "abcdefghij");
    TLayoutDetail detail;
    ASSERT_TRUE(detail.FromBytes(stored));
    EXPECT_EQ(detail.Honorific(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(detail.CorpHonorific(), QStringLiteral("御中"));
    EXPECT_EQ(detail.ByteAt(TLayoutDetail::HonorificAt), 0xFF);
    EXPECT_EQ(detail.ToBytes(), stored);
}

// In CP932, ASCII takes one byte and 様 two, so "a" plus four 様 is 9 bytes and a fifth would make
// 11. The text is cut before any character that would cross ten bytes.
TEST(LayoutDetail, HonorificsAreCutToTenBytesOnACharacterBoundary)
{
    const struct
    {
        QString typed;
        QString kept;
        int length;
    } cases[] = {
        {QStringLiteral("a様様様様様"), QStringLiteral("a様様様様"), 9},
        {QStringLiteral("様様様様様様"), QStringLiteral("様様様様様"), 10},
        {QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghij"), 10},
        {QStringLiteral("殿"), QStringLiteral("殿"), 2},
        {QString(), QString(), 0},
    };
    for (const auto &c : cases) {
        TLayoutDetail detail = TLayoutDetail::Defaults(Paper::AddressPlain);
        detail.SetStringAt(TLayoutDetail::PostHonorificAt, c.typed);
        EXPECT_EQ(detail.PostHonorific(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(detail.ByteAt(TLayoutDetail::PostHonorificAt), c.length) << c.typed.toStdString();
        // The neighbours are untouched.
        EXPECT_EQ(detail.CorpHonorific(), QStringLiteral("御中"));
        EXPECT_EQ(detail.SenderHonorific(), QStringLiteral("行"));
    }
}

TEST(LayoutDetail, LevelsAndRatioIndexesAreTakenInsideTheirRanges)
{
    // Levels clamp to 1..5 and ratio indexes to 0..5 across the whole int32 range, from its
    // minimum to its maximum. The ratio is 10 minus the clamped index.
    const struct
    {
        int32_t stored;
        int sizeLevel;
        int ratioIndex;
    } cases[] = {
        {-2147483647 - 1, 1, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 1}, {3, 3, 3}, {5, 5, 5}, {6, 5, 5}, {9, 5, 5},
        {2147483647, 5, 5},
    };
    for (const auto &c : cases) {
        TLayoutDetail detail;
        detail.SetInt32At(TLayoutDetail::SenderNameSizeLevelAt, c.stored);
        detail.SetInt32At(TLayoutDetail::DptmntRatioIndexAt, c.stored);
        EXPECT_EQ(detail.SizeLevel(TLayoutDetail::SenderNameSizeLevelAt), c.sizeLevel) << c.stored;
        EXPECT_EQ(detail.RatioIndex(TLayoutDetail::DptmntRatioIndexAt), c.ratioIndex) << c.stored;
        EXPECT_EQ(detail.Ratio(TLayoutDetail::DptmntRatioIndexAt), 10 - c.ratioIndex) << c.stored;
        EXPECT_EQ(detail.Int32At(TLayoutDetail::DptmntRatioIndexAt), c.stored); // the raw bytes stay
    }
}

TEST(LayoutDetail, RandomBlocksReadInsideTheirRangesAndGoBackUnchanged)
{
    // A fixed seed repeats the same 2000 random blocks on each run.
    QRandomGenerator random(64);
    for (int round = 0; round < 2000; ++round) {
        QByteArray stored(TLayoutDetail::Size, '\0');
        for (char &b : stored)
            b = static_cast<char>(random.bounded(256));
        TLayoutDetail detail;
        ASSERT_TRUE(detail.FromBytes(stored));
        for (const int at : {TLayoutDetail::HonorificAt, TLayoutDetail::CorpHonorificAt, TLayoutDetail::PostHonorificAt,
                             TLayoutDetail::SenderHonorificAt}) {
            // A length byte of up to 255 still yields at most HonorificBytes bytes, and the
            // decoded text re-encodes to no more than three times that.
            EXPECT_LE(detail.StringBytesAt(at).size(), TLayoutDetail::HonorificBytes);
            EXPECT_LE(Cp932::ByteLength(detail.StringAt(at)), 3 * TLayoutDetail::HonorificBytes);
        }
        // The levels and the ratio indexes are consecutive 32-bit values, hence the step of 4.
        for (int at = TLayoutDetail::AddressSizeLevelAt; at <= TLayoutDetail::SenderAdditionSizeLevelAt; at += 4) {
            const int level = detail.SizeLevel(at);
            EXPECT_TRUE(level >= 1 && level <= 5) << level;
        }
        for (int at = TLayoutDetail::CorpRatioIndexAt; at <= TLayoutDetail::PostRatioIndexAt; at += 4) {
            const int ratio = detail.Ratio(at);
            EXPECT_TRUE(ratio >= 5 && ratio <= 10) << ratio;
        }
        // Reading keeps every byte: the block comes back exactly as stored, whatever its values.
        EXPECT_EQ(detail.ToBytes(), stored);
    }
}

} // namespace
