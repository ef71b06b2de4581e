// The library records byte for byte, from the offsets the libraries are documented with, and the
// field helpers the wrappers build their address records with.
#include "DictionaryFixture.h"

#include "dictionary/DicAdrsRec.h"
#include "dictionary/DicLibInterface.h"
#include "dictionary/DicSearchBase.h"

#include <QList>

namespace {

// One field of a record: where it starts, how many bytes it spans and what those bytes hold.
struct Span
{
    int offset;
    int width;
    char fill; // text fields: this byte throughout; numbers: 0 and the value below
    // The value written when fill is 0, low byte first, over width bytes.
    quint32 number = 0;
};

// The record's bytes as the documented offsets place them.
QByteArray Golden(int size, const QList<Span> &spans)
{
    // Bytes not covered by any span stay zero, so gaps between fields, such as bytes 46 and 47 in
    // TKykbnCityRec, are expected to be zero too.
    QByteArray bytes(size, '\0');
    for (const Span &span : spans) {
        if (span.fill != 0) {
            bytes.replace(span.offset, span.width, QByteArray(span.width, span.fill));
            continue;
        }
        // Byte i takes bits 8i to 8i+7, so 0x01020304 over four bytes gives 04 03 02 01.
        for (int i = 0; i < span.width; ++i)
            bytes[span.offset + i] = static_cast<char>((span.number >> (8 * i)) & 0xFF);
    }
    return bytes;
}

template <class R>
QByteArray Bytes(const R &record)
{
    // Copies exactly sizeof record bytes, so comparing with Golden also checks the record's size.
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

template <std::size_t N>
void Fill(char (&field)[N], char c)
{
    // Fills the whole array with no zero terminator, so every byte of the field shows in the
    // comparison.
    std::memset(field, c, N);
}

} // namespace

TEST(DicRecords, KykbnCityAndTown)
{
    TKykbnCityRec city{};
    Fill(city.JisCode, 'J');
    Fill(city.Name, 'N');
    city.TownCount = 0x01020304;
    EXPECT_EQ(Bytes(city), Golden(52, {{0, 6, 'J'}, {6, 40, 'N'}, {48, 4, 0, 0x01020304}}));

    TKykbnTownRec town{};
    Fill(town.Kana, 'K');
    Fill(town.PostCode, 'P');
    Fill(town.Code, 'C');
    Fill(town.Address, 'A');
    // The four fields cover all 96 bytes with no gap: 2 + 8 + 12 + 74.
    EXPECT_EQ(Bytes(town), Golden(96, {{0, 2, 'K'}, {2, 8, 'P'}, {10, 12, 'C'}, {22, 74, 'A'}}));
}

TEST(DicRecords, PostalCityTownAndLarge)
{
    TPosCityRec city{};
    Fill(city.JisCode, 'J');
    Fill(city.Kana, 'K');
    Fill(city.Kanji, 'N');
    city.TownCount = 0x0102;
    // -2 in a 2-byte field is stored as 0xFFFE, the last span of the golden bytes.
    city.LargeCount = -2;
    EXPECT_EQ(Bytes(city),
              Golden(90, {{0, 6, 'J'}, {6, 40, 'K'}, {46, 40, 'N'}, {86, 2, 0, 0x0102}, {88, 2, 0, 0xFFFE}}));

    TPosTownRec town{};
    Fill(town.PostCode, 'P');
    Fill(town.Kana, 'K');
    Fill(town.Kanji, 'N');
    Fill(town.TownCode, 'T');
    // The 7-byte TownCode ends at 219, so the 222-byte record is expected to end in three zero
    // bytes.
    EXPECT_EQ(Bytes(town), Golden(222, {{0, 8, 'P'}, {8, 102, 'K'}, {110, 102, 'N'}, {212, 7, 'T'}}));

    TLargeRec large{};
    Fill(large.Kana, 'K');
    Fill(large.Name, 'N');
    // Two 62-byte fields back to back with nothing around them.
    EXPECT_EQ(Bytes(large), Golden(124, {{0, 62, 'K'}, {62, 62, 'N'}}));
}

TEST(DicRecords, AddressCityAndTown)
{
    TAdrsCityRec city{};
    Fill(city.JisCode, 'J');
    Fill(city.PrefKana, 'p');
    Fill(city.Pref, 'P');
    Fill(city.CityKana, 'c');
    Fill(city.City, 'C');
    EXPECT_EQ(Bytes(city), Golden(80, {{0, 6, 'J'}, {6, 10, 'p'}, {16, 10, 'P'}, {26, 26, 'c'}, {52, 26, 'C'}}));

    TAdrsTownRec town{};
    Fill(town.PostCode, 'P');
    Fill(town.Kana, 'K');
    Fill(town.Kanji, 'N');
    Fill(town.TownCode, 'T');
    EXPECT_EQ(Bytes(town), Golden(224, {{0, 10, 'P'}, {10, 102, 'K'}, {112, 102, 'N'}, {214, 7, 'T'}}));
}

TEST(DicRecords, AddressCodeAnswer)
{
    TMtAdrsRec answer{};
    answer.Latitude = 0x11223344;
    answer.Longitude = 0x55667788;
    Fill(answer.PostCode, 'P');
    Fill(answer.PrefKana, 'p');
    Fill(answer.Pref, 'R');
    Fill(answer.CityKana, 'c');
    Fill(answer.City, 'C');
    Fill(answer.TownKana, 't');
    Fill(answer.Town, 'T');
    Fill(answer.SubTownKana, 's');
    Fill(answer.SubTown, 'S');
    // The two 32-bit coordinates come first, before all the text fields.
    EXPECT_EQ(Bytes(answer), Golden(236, {{0, 4, 0, 0x11223344},
                                          {4, 4, 0, 0x55667788},
                                          {8, 8, 'P'},
                                          {16, 10, 'p'},
                                          {26, 10, 'R'},
                                          {36, 26, 'c'},
                                          {62, 26, 'C'},
                                          {88, 38, 't'},
                                          {126, 38, 'T'},
                                          {164, 34, 's'},
                                          {198, 38, 'S'}}));
}

TEST(DicRecords, ConverterAnswer)
{
    TZsCnvRec answer{};
    Fill(answer.JisCode, 'J');
    Fill(answer.PostCode, 'P');
    Fill(answer.PrefKana, 'p');
    Fill(answer.Pref, 'R');
    Fill(answer.CityKana, 'c');
    Fill(answer.City, 'C');
    Fill(answer.TownKana, 't');
    Fill(answer.Town, 'T');
    Fill(answer.TownCode, 'X');
    EXPECT_EQ(Bytes(answer), Golden(302, {{0, 6, 'J'},
                                          {6, 10, 'P'},
                                          {16, 10, 'p'},
                                          {26, 10, 'R'},
                                          {36, 26, 'c'},
                                          {62, 26, 'C'},
                                          {88, 102, 't'},
                                          {190, 102, 'T'},
                                          {292, 7, 'X'}}));
}

TEST(DicRecords, TelephoneBookEntry)
{
    TTelBookRec entry{};
    Fill(entry.Tel, 'T');
    Fill(entry.PostCode, 'P');
    Fill(entry.Name, 'N');
    Fill(entry.Kana, 'K');
    Fill(entry.Address1, '1');
    Fill(entry.Address2, '2');
    Fill(entry.Address3, '3');
    Fill(entry.Code, 'C');
    Fill(entry.CorpKind, 'k');
    entry.Latitude = 0xA1B2C3D4;
    entry.Longitude = 0x01020304;
    // Bytes 394 to 483, between Address3 and Code, have no span and are expected to be zero.
    EXPECT_EQ(Bytes(entry), Golden(508, {{0, 14, 'T'},
                                         {14, 8, 'P'},
                                         {22, 114, 'N'},
                                         {136, 62, 'K'},
                                         {198, 40, '1'},
                                         {238, 38, '2'},
                                         {276, 118, '3'},
                                         {484, 12, 'C'},
                                         {496, 4, 'k'},
                                         {500, 4, 0, 0xA1B2C3D4},
                                         {504, 4, 0, 0x01020304}}));
}

TEST(DicFields, ReadUpToWidthOrZeroAndTrimmed)
{
    const struct
    {
        QByteArray raw;
        QByteArray expected;
    } cases[] = {
        {QByteArray("  ab  \0zz", 9), "ab"},
        {QByteArray("abcd", 4), "abcd"}, // no zero: the whole width, nothing beyond
        {QByteArray("\0abc", 4), ""},
        {QByteArray(" \t\r\n", 4), ""},
        {Cp932::FromUnicode(QStringLiteral(" 東京 ")), Cp932::FromUnicode(QStringLiteral("東京"))},
    };
    for (const auto &c : cases) {
        // GUARD follows the raw bytes, so a read past the given width would show up in the result.
        const QByteArray guarded = c.raw + "GUARD";
        // The width passed is the raw size without the guard. The value stops at the first zero
        // byte or at the width, whichever comes first, and has surrounding spaces, tabs, CR and LF
        // removed.
        EXPECT_EQ(DicFieldBytes(guarded.constData(), static_cast<std::size_t>(c.raw.size())), c.expected)
            << c.raw.toHex().toStdString();
    }
}

TEST(DicFields, SetCutsAtCharacterBoundaryAndKeepsTheTerminator)
{
    // width 9 holds 8 bytes: four double-byte characters; an odd start leaves room for three.
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("東京都千代田区"), QStringLiteral("東京都千")},
        {QStringLiteral("a東京都千代田"), QStringLiteral("a東京都")},
        {QStringLiteral("ab"), QStringLiteral("ab")},
    };
    for (const auto &c : cases) {
        struct
        {
            char field[9];
            // The guard bytes right after the 9-byte field catch any write beyond it, and r{}
            // zeroes the field first.
            char guard[4];
        } r{};
        std::memset(r.guard, 'G', sizeof r.guard);
        // The expectations allow only the field's first 8 bytes for text and require byte 8 to
        // stay zero.
        SetDicField(r.field, Cp932::FromUnicode(c.text));
        EXPECT_EQ(Text(r.field), c.expected) << c.text.toStdString();
        EXPECT_EQ(r.field[8], '\0');
        EXPECT_EQ(QByteArray(r.guard, 4), "GGGG");
    }
}

TEST(DicFields, PostCodeFormat)
{
    const struct
    {
        QByteArray code;
        QByteArray expected;
    } cases[] = {{"1000005", "100-0005"}, {"10000", "100-00"}, {"1000", "1000"}, {"100000", "100000"}, {"", ""},
                 {"12345678", "12345678"}};
    // Seven digits split 3-4 and five split 3-2. Every other length, including empty, comes back
    // unchanged, and the byte and QString overloads must agree.
    for (const auto &c : cases) {
        EXPECT_EQ(FormatPostCode(c.code), c.expected);
        EXPECT_EQ(FormatPostCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.expected));
    }
}

TEST(DicFields, AddressCodeIsJisAndTownPaddedToEleven)
{
    const struct
    {
        QByteArray jis, town, expected;
    } cases[] = {
        {"13101", "000005", "13101000005"},
        {"13101", "", "13101000000"},
        {"131011", "0000052", "13101100000"}, // the pair cut to 13, then to 11
        {"", "", "00000000000"},
        {"1234567", "89", "12345689000"}, // at most 6 of the JIS code
    };
    // Worked: 13101 with an empty town code is padded with zeros to eleven characters, giving
    // 13101000000.
    for (const auto &c : cases)
        EXPECT_EQ(DlmtadAddressCode(c.jis, c.town), c.expected) << c.jis.constData() << "/" << c.town.constData();
}

TEST(DicFields, CoordinatesInMillisecondsComputedWithoutOverflow)
{
    const struct
    {
        // Apart from the last case, the expected value is value × 1000 / 256 rounded half away
        // from zero: 128 gives 500, and 32901120 gives 128520000. The intermediate product
        // 32901120000 does not fit in 32 bits.
        quint32 value;
        qint32 expected;
    } cases[] = {
        {32901120, 128520000}, // 35.7 degrees
        {128, 500},
        {1, 4},   // 3.90625 rounds up
        {3, 12},  // 11.71875
        {16, 63}, // 62.5: half away from zero
        {64, 250},
        {0, 0},
        {0xFFFFFFFFu, 0}, // beyond int32 counts as none
    };
    for (const auto &c : cases)
        EXPECT_EQ(DlmtadCoordinateToMs(c.value), c.expected) << c.value;
}
