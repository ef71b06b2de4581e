// The object stream's fields: inverted strings byte for byte, bounded reads, hostile counts.
#include "drawing/model/ObjectStream.h"

#include "support/FileBytes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaced groups in the
// expected bytes below read as one run.
QByteArray HexBytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Narrow(const QString &text)
{
    ObjectWriter writer;
    WriteInvertedString(text, writer);
    return writer.bytes();
}

QByteArray Wide(const QString &text)
{
    ObjectWriter writer;
    WriteInvertedWideString(text, writer);
    return writer.bytes();
}

// The expected bytes are fixed, so any change to the count's layout, to the inversion or to the
// narrow encoding of the full-width name shows as a mismatch; an empty text writes its count
// alone.
TEST(ObjectStream, StringsAreStoredInvertedByteForByte)
{
    EXPECT_EQ(Narrow(QStringLiteral("A")), HexBytes("01000000BE"));
    EXPECT_EQ(Narrow(QString()), HexBytes("00000000"));
    EXPECT_EQ(Narrow(QStringLiteral("ＭＳ 明朝")), HexBytes("090000007D937D8DDF69416D56"));
    EXPECT_EQ(Wide(QStringLiteral("A")), HexBytes("01000000BEFF"));
    EXPECT_EQ(Wide(QString()), HexBytes("00000000"));
}

// Each text is read back from its own narrow bytes and, with an emoji appended, from its wide
// bytes; atEnd shows the count covered exactly the bytes written, the surrogate pair included.
TEST(ObjectStream, StringsRoundTripTheCharactersThatStrictJisLoses)
{
    for (const QString &text : {QStringLiteral("①髙～"), QStringLiteral("山田 太郎"), QStringLiteral("ｱｲｳ abc")}) {
        ObjectReader narrow(Narrow(text));
        QString read;
        ReadInvertedString(narrow, read);
        EXPECT_EQ(read, text);
        EXPECT_TRUE(narrow.atEnd());
        ObjectReader wide(Wide(text + QStringLiteral("😀")));
        ReadInvertedWideString(wide, read);
        EXPECT_EQ(read, text + QStringLiteral("😀"));
        EXPECT_TRUE(wide.atEnd());
    }
}

// Only the count is consumed, so the trailing bytes stay unread at position 4, and the old text is
// replaced by an empty one, in both widths.
TEST(ObjectStream, CountsOfZeroOrLessReadEmptyAfterTheCount)
{
    for (const char *count : {"00000000", "FBFFFFFF", "00000080"}) {
        for (bool wide : {false, true}) {
            ObjectReader reader(HexBytes(count) + HexBytes("BEBE"));
            QString text = QStringLiteral("old");
            wide ? ReadInvertedWideString(reader, text) : ReadInvertedString(reader, text);
            EXPECT_EQ(text, QString()) << count;
            EXPECT_EQ(reader.pos(), 4) << count;
        }
    }
}

// Each case is too short for its count, or for a count at all; the read must throw the format
// error with its exact message and leave the target text untouched, so a failed read never
// half-assigns it.
TEST(ObjectStream, ShortReadsAndOversizedCountsAreTheFormatError)
{
    const QByteArray cases[] = {HexBytes(""), HexBytes("010000"), HexBytes("02000000BE"), HexBytes("FFFFFF7F41"),
                                HexBytes("01000000")};
    for (const QByteArray &bytes : cases) {
        for (bool wide : {false, true}) {
            ObjectReader reader(bytes);
            QString text = QStringLiteral("kept");
            try {
                wide ? ReadInvertedWideString(reader, text) : ReadInvertedString(reader, text);
                ADD_FAILURE() << bytes.toHex().constData() << (wide ? " wide" : " narrow") << " read";
            } catch (const EObjectStreamError &error) {
                EXPECT_EQ(error.message(), QStringLiteral("このファイルは有効な形式ではありません  "));
                EXPECT_EQ(text, QStringLiteral("kept"));
            }
        }
    }
}

// A wide count of two asks for four bytes, and only three follow.
TEST(ObjectStream, WideCountsAreUnitsOfTwoBytes)
{
    ObjectReader reader(HexBytes("02000000BEFFBE")); // three bytes hold one unit of two
    QString text;
    EXPECT_THROW(ReadInvertedWideString(reader, text), EObjectStreamError);
}

TEST(ObjectStream, IntegersAreLittleEndianAndBooleansOneByte)
{
    ObjectWriter writer;
    writer.writeInt32(-2);
    writer.writeBool(true);
    writer.writeBool(false);
    writer.writeRect({1, 2, 300, -4});
    EXPECT_EQ(writer.bytes(), HexBytes("FEFFFFFF 01 00 01000000 02000000 2C010000 FCFFFFFF"));

    // The second argument is the version the reader reports; these bytes differ from the written
    // ones only in the first boolean.
    ObjectReader reader(HexBytes("FEFFFFFF 07 00 01000000 02000000 2C010000 FCFFFFFF"), 200);
    EXPECT_EQ(reader.version(), 200);
    EXPECT_EQ(reader.readInt32(), -2);
    EXPECT_TRUE(reader.readBool()); // any non-zero byte is True
    EXPECT_FALSE(reader.readBool());
    EXPECT_EQ(reader.readRect(), (DesignRectangle{1, 2, 300, -4}));
    EXPECT_TRUE(reader.atEnd());
    // Reading past the end throws rather than giving a default byte.
    EXPECT_THROW(reader.readByte(), EObjectStreamError);
}

TEST(ObjectStream, FuzzedStringsGiveTheFormatErrorOrACleanRead)
{
    // The fixed seed makes the 3000 mutated inputs the same on every run; each read must either
    // finish or throw the format error, and any other exception fails the test.
    QRandomGenerator random(56);
    const QByteArray valid = Narrow(QStringLiteral("ＭＳ 明朝")) + Wide(QStringLiteral("山田 太郎"));
    for (int round = 0; round < 3000; ++round) {
        ObjectReader reader(FuzzedBytes(random, valid));
        QString narrow, wide;
        try {
            ReadInvertedString(reader, narrow);
            ReadInvertedWideString(reader, wide);
        } catch (const EObjectStreamError &) {
        }
    }
    // Every proper prefix of the valid bytes, down to empty, must throw, because the pair of
    // strings needs all of its bytes, the last one included.
    for (qsizetype cut = 0; cut < valid.size(); ++cut) {
        ObjectReader reader(valid.left(cut));
        QString narrow, wide;
        EXPECT_THROW(
            {
                ReadInvertedString(reader, narrow);
                ReadInvertedWideString(reader, wide);
            },
            EObjectStreamError)
            << cut;
    }
}

} // namespace
