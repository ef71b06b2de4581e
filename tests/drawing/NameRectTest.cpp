// The name object: setters, record, and the person layout on the fake text canvas (TH = TW = 40,
// a half-width character 20; no printer, so the contents are the design size and the margins 4).
#include "drawing/model/NameRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "support/FakeText.h"
#include "tests/drawing/PrinterScope.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// FakeText takes both text parameters, so all the output lands in one list; the image is there
// only to give QPainter a device.
QList<TextOutput> Layout(TNameRect &name, QSize size)
{
    FakeText fake;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    name.DrawContents(painter, fake, fake, size);
    return fake.outputs;
}

TEST(NameRect, SettersKeepTheSeparatorRule)
{
    struct Case
    {
        QString text;
        bool company;
        QString stored;
    };
    // A full-width space becomes half-width; a name with no space gains a leading half-width one;
    // a name that already has a half-width space, a company name and an empty name are kept as
    // given.
    const Case cases[] = {
        {QStringLiteral("山田　太郎"), false, QStringLiteral("山田 太郎")},
        {QStringLiteral("山田太郎"), false, QStringLiteral(" 山田太郎")},
        {QStringLiteral("John Smith"), false, QStringLiteral("John Smith")},
        {QStringLiteral("山田 　太郎"), false, QStringLiteral("山田 　太郎")}, // has a half-width space: kept
        {QStringLiteral("山田　太郎"), true, QStringLiteral("山田　太郎")},
        {QString(), false, QString()},
    };
    for (const Case &c : cases) {
        TNameRect name;
        name.SetNameIsCompany(c.company);
        name.SetName(c.text);
        EXPECT_EQ(name.name(), c.stored) << c.text.toStdString();
    }
    TNameRect name;
    // With a count of 2 only indices 0 and 1 are stored; writes at 2 and -1 are ignored and leave
    // the count unchanged.
    name.SetJointNameCount(2);
    name.SetJointName(1, QStringLiteral("山田　花子"));
    name.SetJointName(2, QStringLiteral("beyond"));
    name.SetJointName(-1, QStringLiteral("before"));
    EXPECT_EQ(name.JointNameCount(), 2);
    EXPECT_EQ(name.GetJointName(0), QString());
    EXPECT_EQ(name.GetJointName(1), QStringLiteral("山田 花子"));
    EXPECT_EQ(name.GetJointName(2), QString());
    name.SetPost(QStringLiteral("部長"));
    EXPECT_EQ(name.GetSubLine(2), QStringLiteral("部長"));
    EXPECT_EQ(name.companyRatio(), 0.7);
    EXPECT_EQ(name.departmentRatio(), 0.6);
    EXPECT_EQ(name.postRatio(), 0.5);
    EXPECT_EQ(name.fontHeight(), -40);
    EXPECT_EQ(name.GetKind(), TDrawKind::RecipientName);
    name.SetIsSender(true);
    EXPECT_EQ(name.GetKind(), TDrawKind::SenderName);
    // ResetFontSize gives -29 at the default level; with UseRecipientSize and level 9 it gives
    // -55, while sizeLevel still returns 9.
    name.ResetFontSize();
    EXPECT_EQ(name.fontHeight(), -29);
    name.SetUseRecipientSize(true);
    name.SetSizeLevel(9); // drawn at level 5, kept as stored
    name.ResetFontSize();
    EXPECT_EQ(name.fontHeight(), -55);
    EXPECT_EQ(name.sizeLevel(), 9);
    // ClearData empties the joint names and the sub lines.
    name.ClearData();
    EXPECT_EQ(name.JointNameCount(), 0);
    EXPECT_EQ(name.GetSubLine(2), QString());
}

TEST(NameRect, HonorificInvalidatesOnlyWhilePrinted)
{
    PrinterScope printer;
    TNameRect name;
    name.SetDesignRect({0, 0, 200, 60});
    name.SetName(QStringLiteral("山田 太郎"));
    name.SetPrintHonorific(false);
    // Update validates the cache; while the honorific is not printed, changing it keeps the cache
    // valid, but once it is printed a change invalidates it.
    name.Update(false);
    ASSERT_TRUE(name.cacheValid());
    name.SetHonorific(QStringLiteral("様"));
    EXPECT_TRUE(name.cacheValid());
    name.SetPrintHonorific(true);
    name.Update(false);
    name.SetHonorific(QStringLiteral("殿"));
    EXPECT_FALSE(name.cacheValid());
}

TEST(NameRect, RecordGatesHonorificAndSizeLevel)
{
    TNameRect source;
    ObjectWriter base;
    // Only the TMetaRect part is saved, which gives the bytes of the base record on its own.
    source.TMetaRect::SaveToStream(base);
    const QByteArray meta = base.bytes();
    struct Case
    {
        qint32 version;
        QByteArray tail;
        bool printHonorific;
        qint32 level;
    };
    // v199 and v200 carry no Visible byte in the base record; v199 no UpsideDown either.
    QByteArray v199 = meta;
    v199.remove(16, 1); // Visible
    v199.chop(1);       // UpsideDown
    const QByteArray v400 = meta;
    // A v199 record has the base record alone, and the load gives printHonorific true and level 3;
    // v400 adds one byte and gives false and 3; v501 adds one more field and gives level 5.
    const Case cases[] = {
        {199, v199, true, 3},
        {400, v400 + QByteArray::fromHex("00"), false, 3},
        {501, meta + QByteArray::fromHex("00 05000000"), false, 5},
    };
    for (const Case &c : cases) {
        TNameRect name;
        // The values are preset to differ from every expected result, so each check shows that the
        // load set them.
        name.SetPrintHonorific(!c.printHonorific);
        name.SetSizeLevel(1);
        ObjectReader reader(c.tail, c.version);
        name.LoadFromStream(reader);
        // The reader must be at its end, so each version consumes exactly its bytes.
        EXPECT_TRUE(reader.atEnd()) << c.version;
        EXPECT_EQ(name.printHonorific(), c.printHonorific) << c.version;
        EXPECT_EQ(name.sizeLevel(), c.level) << c.version;
        // Only the v501 record is saved again, and it must reproduce the input byte for byte.
        if (c.version == 501) {
            ObjectWriter writer;
            name.SaveToStream(writer);
            EXPECT_EQ(writer.bytes(), c.tail);
        }
    }
    EXPECT_NE(CreateDrawObject(TNameRect::DrawClass), nullptr);
    EXPECT_EQ(FindDrawClass(QStringLiteral("TNameRect")), &TNameRect::DrawClass);
}

TEST(NameRect, JointGivenNamesStartInOneColumnAndSpreadOrEndTogether)
{
    PrinterScope printer;
    struct Case
    {
        quint8 align;
        QList<int> shortLine; // advances of "山田 一"
    };
    // s = RoundOff(40 / 6) = 7 (no spreading), famW = 47 × 2 + 20 = 114, givExt = 87.
    const Case cases[] = {
        {0, {47, 47, 43, 47}}, // centred: lead (87 - 40) div 2
        {1, {47, 47, 20, 47}},
        {2, {47, 47, 67, 47}}, // ends where the longest ends
        {3, {47, 47, 43, 47}},
    };
    // The given names share one column of extent 87. Aligns 0 and 3 centre "一": the gap is 20 +
    // (87 - 40) div 2 = 43. Align 1 keeps the gap at 20. Align 2 gives 20 + 47 = 67, so the name
    // ends with the longest.
    for (const Case &c : cases) {
        TNameRect name;
        name.SetDesignRect({0, 0, 400, 200});
        name.SetCharSpacing(false);
        name.SetCustomerKind(1);
        name.SetNameAlign(c.align);
        name.SetName(QStringLiteral("山田 太郎"));
        name.SetJointNameCount(2);
        name.SetJointName(0, QStringLiteral("山田 花子"));
        name.SetJointName(1, QStringLiteral("山田 一"));
        const QList<TextOutput> outputs = Layout(name, QSize(400, 200));
        ASSERT_EQ(outputs.size(), 3) << int(c.align);
        EXPECT_EQ(outputs[0].advances, (QList<int>{47, 47, 20, 47, 47}));
        EXPECT_EQ(outputs[1].advances, (QList<int>{47, 47, 20, 47, 47}));
        EXPECT_EQ(outputs[2].advances, c.shortLine) << int(c.align);
        // Three lines centred across: tops 35, 80, 125, all from the left margin.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(outputs[i].x, 4);
            EXPECT_EQ(outputs[i].y, 35 + 45 * i);
            EXPECT_EQ(outputs[i].font.height, -40);
        }
    }
    // A longer given name spreads the shorter one over its extent in justified mode.
    TNameRect name;
    name.SetDesignRect({0, 0, 400, 200});
    name.SetCharSpacing(false);
    name.SetCustomerKind(1);
    name.SetName(QStringLiteral("山田 太郎吉"));
    name.SetJointNameCount(1);
    name.SetJointName(0, QStringLiteral("山田 花子"));
    const QList<TextOutput> outputs = Layout(name, QSize(400, 200));
    ASSERT_EQ(outputs.size(), 2);
    // The longer given name spans 47 × 2 + 40 = 134; "花子" spans 80 naturally, so each of its
    // characters gains 54, giving 40 + 54 = 94.
    EXPECT_EQ(outputs[1].advances, (QList<int>{47, 47, 20, 94, 94})); // gs = 134 - 80
}

TEST(NameRect, HonorificsAndSpacing)
{
    PrinterScope printer;
    TNameRect name;
    name.SetDesignRect({0, 0, 400, 100});
    name.SetCharSpacing(false);
    name.SetName(QStringLiteral("山田 太郎"));
    name.SetHonorific(QStringLiteral("ご一同"));
    QList<TextOutput> outputs = Layout(name, QSize(400, 100));
    ASSERT_EQ(outputs.size(), 2);
    // One line centred: top (92 - 40) div 2 + 4 = 30. honOff = 114 + 94 - 7 + 13 = 214.
    EXPECT_EQ(outputs[0].y, 30);
    EXPECT_EQ(outputs[1].text, QStringLiteral("ご一同"));
    EXPECT_EQ(outputs[1].x, 4 + 214);
    EXPECT_EQ(outputs[1].y, 30);
    // The test expects the three-character honorific drawn at a width ratio of 0.75.
    EXPECT_EQ(outputs[1].font.face.widthRatio, 0.75);

    // Spacing on, with an honorific: the slack spreads over N. len = 160 + 21 + 20 + 90 + 13 = 304.
    name.SetCharSpacing(true);
    outputs = Layout(name, QSize(400, 100));
    ASSERT_EQ(outputs.size(), 2);
    // 392 - 304 = 88 of slack over four gaps gives s = 7 + 22 = 29, so each full-width advance is
    // 69.
    const int s = 7 + (392 - 304) / 4;
    EXPECT_EQ(outputs[0].advances, (QList<int>{40 + s, 40 + s, 20, 40 + s, 40 + s}));

    // A name that does not fit shrinks the font.
    name.SetName(QStringLiteral("山田 太郎左衛門"));
    name.SetDesignRect({0, 0, 200, 100});
    outputs = Layout(name, QSize(200, 100));
    ASSERT_FALSE(outputs.isEmpty());
    EXPECT_GT(outputs[0].font.height, -40);
}

TEST(NameRect, JointNamesOfAPersonWithoutJointAddresseesReserveTheirLines)
{
    PrinterScope printer;
    TNameRect name;
    name.SetDesignRect({0, 0, 400, 108}); // aC 100: TH × 3 + 5 × 2 = 130 does not fit
    name.SetName(QStringLiteral("山田 太郎"));
    name.SetJointNameCount(2);
    name.SetJointName(0, QStringLiteral("山田 花子"));
    name.SetJointName(1, QStringLiteral("山田 一"));
    const QList<TextOutput> outputs = Layout(name, QSize(400, 108));
    ASSERT_EQ(outputs.size(), 1);
    // -40 × 100 / 130 is about -30.8, and truncation gives -30.
    EXPECT_EQ(outputs[0].font.height, -30); // Trunc(-40 × 100 / 130)
}

TEST(NameRect, VerticalAndUpsideDown)
{
    PrinterScope printer;
    TNameRect name;
    name.SetDesignRect({0, 0, 100, 400});
    name.SetHorizontal(false);
    name.SetCharSpacing(false);
    name.SetName(QStringLiteral("山田 太郎"));
    name.SetHonorific(QStringLiteral("様"));
    QList<TextOutput> outputs = Layout(name, QSize(100, 400));
    ASSERT_EQ(outputs.size(), 2);
    // One column: right edge (92 - 40) div 2 + 4 + 40 = 70, from the top margin down.
    EXPECT_EQ(outputs[0].x, 70);
    EXPECT_EQ(outputs[0].y, 4);
    EXPECT_EQ(outputs[0].font.face.escapement, 2700);
    EXPECT_TRUE(outputs[0].font.face.vertical);
    const int honOff = 114 + 94 - 7 + 13;
    EXPECT_EQ(outputs[1].y, 4 + honOff);

    // Upside down mirrors x and y inside 100 × 400, and the escapement changes from 2700 to 900.
    name.SetUpsideDown(true);
    outputs = Layout(name, QSize(100, 400));
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[0].x, 100 - 70);
    EXPECT_EQ(outputs[0].y, 400 - 4);
    EXPECT_EQ(outputs[0].font.face.escapement, 900);
    EXPECT_EQ(outputs[1].y, 400 - 4 - honOff);
}

TEST(NameRect, CompanyLayoutWithoutLinesDrawsTheNameAlone)
{
    PrinterScope printer;
    TNameRect name;
    name.SetDesignRect({0, 0, 400, 100});
    name.SetCustomerKind(2);
    name.SetName(QStringLiteral("山田 太郎"));
    // No lines and no honorific: the name from the margin, spread over its three gaps (s = 7 + 191 div 3).
    const QList<TextOutput> outputs = Layout(name, QSize(400, 100));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].x, 4);
    EXPECT_EQ(outputs[0].y, 30);
    EXPECT_EQ(outputs[0].advances, (QList<int>{110, 110, 20, 110, 110}));
}

} // namespace
