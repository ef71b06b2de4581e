// The records of the postal-code, address, company and additional-information objects: bytes of the
// current version, the version gates of the additional line, stored size levels, hostile bytes.
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/PosRect.h"
#include "support/FileBytes.h"
#include "tests/drawing/TextLayout.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// The level 3 as four little-endian bytes, the same form as the counts 01000000 and FFFFFF7F
// below.
const QByteArray Level3 = QByteArray::fromHex("03000000");

TEST(TextObjectRecords, CurrentVersionByteForByteThroughTheFactory)
{
    struct Case
    {
        const char *className;
        QByteArray tail; // after the TMetaRect record
        TDrawKind kind;
    };
    const Case cases[] = {
        {"TPosRect", {}, TDrawKind::RecipientPostCode},
        {"TAddressRect", Level3, TDrawKind::RecipientAddress},
        {"TCorpRect", Level3, TDrawKind::RecipientName},
        // Kind 0, the fixed text "A" (0xBE inverted), level 3.
        {"TAdditionRect", QByteArray::fromHex("00 01000000 BE") + Level3, TDrawKind::Addition},
    };
    for (const Case &c : cases) {
        // Each class must be found by its name and create an object of the expected kind.
        const TDrawClass *drawClass = FindDrawClass(QLatin1String(c.className));
        ASSERT_NE(drawClass, nullptr) << c.className;
        std::unique_ptr<TDrawRect> object = CreateDrawObject(*drawClass);
        auto &text = dynamic_cast<TMetaRect &>(*object);
        EXPECT_EQ(object->GetKind(), c.kind) << c.className;
        // Loading the base record plus the class tail must consume every byte (atEnd), and saving
        // must reproduce the same bytes.
        const QByteArray record = MetaRecordOf(text, 501) + c.tail;
        ObjectReader reader(record, 501);
        object->LoadFromStream(reader);
        EXPECT_TRUE(reader.atEnd()) << c.className;
        ObjectWriter writer;
        object->SaveToStream(writer);
        EXPECT_EQ(writer.bytes(), record) << c.className;
    }
}

TEST(TextObjectRecords, AdditionalLineVersionGates)
{
    struct Case
    {
        qint32 version;
        QByteArray tail;
        quint8 kind;
        bool visible;
        QString value;
        qint32 level;
    };
    // Up to version 200, MetaRecordOf drops Visible from the base record, so the first tail byte
    // is the visible flag; at 102 it is the only byte, and the kind keeps 23. At 200 the kind byte
    // follows and is mapped as the comments show, with 250 + 8 = 258 wrapping to 2 in a quint8.
    // Records of 201 and older carry no level, so it stays 3.
    const Case cases[] = {
        {102, QByteArray::fromHex("00"), 23, false, {}, 3},    // no kind byte
        {200, QByteArray::fromHex("01 0C"), 23, true, {}, 3},  // 12 + 8 + 3
        {200, QByteArray::fromHex("00 05"), 13, false, {}, 3}, // 5 + 8
        {200, QByteArray::fromHex("01 04"), 4, true, {}, 3},   // kept
        {200, QByteArray::fromHex("01 FA"), 2, true, {}, 3},   // 250 + 8 wraps round
        {200, QByteArray::fromHex("01 00 01000000 BE"), 0, true, QStringLiteral("A"), 3},
        {201, QByteArray::fromHex("0C"), 12, true, {}, 3}, // Visible in the base record
        {500, QByteArray::fromHex("00 02000000 BEBD 05000000"), 0, true, QStringLiteral("AB"), 5},
        {501, QByteArray::fromHex("11 FFFFFFFF"), 17, true, {}, -1},
    };
    for (const Case &c : cases) {
        TAdditionRect line;
        line.SetValue(QStringLiteral("before"));
        const QByteArray record = MetaRecordOf(line, c.version) + c.tail;
        ObjectReader reader(record, c.version);
        line.LoadFromStream(reader);
        EXPECT_TRUE(reader.atEnd()) << c.version;
        EXPECT_EQ(line.itemKind(), c.kind) << c.version;
        EXPECT_EQ(line.visible(), c.visible) << c.version;
        EXPECT_EQ(line.value(), c.kind == 0 ? c.value : QStringLiteral("before")) << c.version;
        EXPECT_EQ(line.sizeLevel(), c.level) << c.version;
    }
}

TEST(TextObjectRecords, StoredSizeLevelsDrawClampedAndStayAsStored)
{
    struct Case
    {
        qint32 stored;
        qint32 address, corp, addition; // the font heights drawn
    };
    // Out-of-range levels draw clamped: 0, -1 and the 32-bit minimum all draw like the smallest
    // height. Level 6 draws like the largest.
    const Case cases[] = {
        {0, -18, -20, -14},
        {6, -40, -55, -28},
        {-1, -18, -20, -14},
        {3, -28, -40, -21},
        {qint32(0x80000000), -18, -20, -14},
    };
    for (const Case &c : cases) {
        ObjectWriter level;
        level.writeInt32(c.stored);
        TAddressRect address;
        TCorpRect corp;
        TAdditionRect addition;
        const std::pair<TMetaRect *, qint32> objects[] = {
            {&address, c.address}, {&corp, c.corp}, {&addition, c.addition}};
        for (auto [object, height] : objects) {
            QByteArray record = MetaRecordOf(*object, 501);
            // The additional line reads a kind byte before its level, so its record needs one
            // here.
            if (object == &addition)
                record += QByteArray::fromHex("05"); // item kind 5: no fixed text
            record += level.bytes();
            ObjectReader reader(record, 501);
            object->LoadFromStream(reader);
            // The font height is recomputed from the level just loaded.
            object->ResetFontSize();
            EXPECT_EQ(object->fontHeight(), height) << c.stored;
            ObjectWriter again;
            object->SaveToStream(again);
            // Saving writes back the level as stored, not the clamped one used for drawing.
            EXPECT_EQ(again.bytes(), record) << c.stored;
        }
    }
}

TEST(TextObjectRecords, TruncatedAndRandomRecordsGiveTheFormatErrorOrACleanRead)
{
    TAdditionRect fixed;
    fixed.SetValue(QStringLiteral("ご予約承ります"));
    TAddressRect address;
    TCorpRect corp;
    TPosRect code;
    const TMetaRect *sources[] = {&fixed, &address, &corp, &code};
    QRandomGenerator random(59);
    for (const TMetaRect *source : sources) {
        ObjectWriter writer;
        source->SaveToStream(writer);
        const QByteArray valid = writer.bytes();
        // Every proper prefix of a valid record, the empty one included, must fail with the format
        // error.
        for (qsizetype length = 0; length < valid.size(); ++length) {
            std::unique_ptr<TDrawRect> object = CreateDrawObject(source->ClassType());
            ObjectReader reader(valid.left(length), 501);
            EXPECT_THROW(object->LoadFromStream(reader), EObjectStreamError) << length;
        }
        for (qint32 version : {102, 200, 501}) {
            for (int round = 0; round < 700; ++round) {
                std::unique_ptr<TDrawRect> object = CreateDrawObject(source->ClassType());
                ObjectReader reader(FuzzedBytes(random, valid), version);
                // Random bytes may load or fail, but only with EObjectStreamError; any other
                // exception escapes and fails the test.
                try {
                    object->LoadFromStream(reader);
                } catch (const EObjectStreamError &) {
                }
            }
        }
    }
    // A fixed text whose count the bytes cannot hold is refused and leaves the old text.
    TAdditionRect line;
    line.SetValue(QStringLiteral("old"));
    // The count 0x7FFFFFFF is followed by a single byte. The load must throw without assigning the
    // text, so "old" survives.
    ObjectReader huge(MetaRecordOf(line, 501) + QByteArray::fromHex("00 FFFFFF7F BE"), 501);
    EXPECT_THROW(line.LoadFromStream(huge), EObjectStreamError);
    EXPECT_EQ(line.value(), QStringLiteral("old"));
}

} // namespace
