// The frame of illustrations and free texts: events, record, inner rectangles and drawn borders.
#include "drawing/model/RectFrame.h"

#include "drawing/model/DrawColor.h"
#include "drawing/model/ObjectStream.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts how often OnChange and OnBackChange fire.
struct EventCounts
{
    int change = 0;
    int back = 0;
};

void Watch(TRectFrame &frame, EventCounts &counts)
{
    // The handlers capture counts by reference, so counts must outlive every call on the frame.
    frame.OnChange = [&counts](TRectFrame *) { ++counts.change; };
    frame.OnBackChange = [&counts](TRectFrame *) { ++counts.back; };
}

TEST(RectFrame, SettersFireTheirEventOnlyOnAChange)
{
    TRectFrame frame;
    EventCounts counts;
    Watch(frame, counts);
    // Each value set here is already the default, so no event fires.
    frame.SetVisible(false);
    frame.SetColor(0);
    frame.SetBackFill(false);
    EXPECT_EQ(counts.change + counts.back, 0);
    frame.SetVisible(true);
    frame.SetDoubleLine(true);
    frame.SetShape(1);
    frame.SetWidthIndex(2);
    frame.SetColor(0xFF);
    // Each of the five border setters fires OnChange once.
    EXPECT_EQ(counts.change, 5);
    EXPECT_EQ(counts.back, 0);
    frame.SetBackFill(true);
    frame.SetBackColor(clWhite);
    frame.SetBackColor(clWhite);
    EXPECT_EQ(counts.change, 5);
    // Back fill and back colour fire only OnBackChange. Setting the same back colour a second time
    // fires nothing, which leaves the count at 2.
    EXPECT_EQ(counts.back, 2);
}

TEST(RectFrame, AssignFiresEachEventOnceAndNoneForEqualValues)
{
    TRectFrame source;
    source.SetVisible(true);
    source.SetShape(1);
    source.SetColor(0xFF);
    source.SetBackFill(true);
    source.SetBackColor(clWhite);
    TRectFrame target;
    EventCounts counts;
    Watch(target, counts);
    target.Assign(source);
    // Several fields differ, yet each event fires once per Assign.
    EXPECT_EQ(counts.change, 1);
    EXPECT_EQ(counts.back, 1);
    target.Assign(source);
    // Assigning equal values fires nothing.
    EXPECT_EQ(counts.change, 1);
    EXPECT_EQ(counts.back, 1);
    TRectFrame onlyBack;
    onlyBack.Assign(source);
    onlyBack.SetBackColor(clBlack);
    Watch(onlyBack, counts);
    // Only the back colour differs, so only OnBackChange fires.
    onlyBack.Assign(source);
    EXPECT_EQ(counts.change, 1);
    EXPECT_EQ(counts.back, 2);
    ObjectWriter a, b;
    source.SaveToStream(a);
    target.SaveToStream(b);
    // After Assign, the target writes the same record as the source.
    EXPECT_EQ(a.bytes(), b.bytes());
}

TEST(RectFrame, RecordOfThirteenBytesWithBackFillSecond)
{
    ObjectWriter empty;
    TRectFrame().SaveToStream(empty);
    // A default frame writes all 13 bytes as zero.
    EXPECT_EQ(empty.bytes(), QByteArray(13, '\0'));

    // Bytes: visible, backFill, doubleLine, shape, widthIndex, then color and backColor as
    // little-endian int32. 08000080 is 0x80000008, which is clWindowText.
    const QByteArray record = QByteArray::fromHex("01 01 00 01 02 FF000000 08000080");
    TRectFrame frame;
    ObjectReader reader(record);
    frame.LoadFromStream(reader);
    EXPECT_TRUE(frame.visible());
    EXPECT_TRUE(frame.backFill());
    EXPECT_FALSE(frame.doubleLine());
    EXPECT_EQ(frame.shape(), 1);
    EXPECT_EQ(frame.widthIndex(), 2);
    EXPECT_EQ(frame.color(), 0xFF);
    EXPECT_EQ(frame.backColor(), clWindowText);
    ObjectWriter writer;
    frame.SaveToStream(writer);
    EXPECT_EQ(writer.bytes(), record);

    // A width index beyond the table is kept as stored and drawn at the nearest width.
    const QByteArray wide = QByteArray::fromHex("01 00 00 00 09 00000000 00000000");
    ObjectReader wideReader(wide);
    frame.LoadFromStream(wideReader);
    EXPECT_EQ(frame.widthIndex(), 9);
    DeviceRectangle inner;
    frame.GetInnerRect({0, 0, 100, 100}, inner, 1);
    // Inset 10 at scale 1 matches width index 2 in the cases below.
    EXPECT_EQ(inner, (DeviceRectangle{10, 10, 90, 90}));
    ObjectWriter wideWriter;
    frame.SaveToStream(wideWriter);
    EXPECT_EQ(wideWriter.bytes(), wide);

    // Any cut of the 13-byte record throws.
    for (qsizetype cut = 0; cut < record.size(); ++cut) {
        ObjectReader cutReader(record.left(cut));
        EXPECT_THROW(frame.LoadFromStream(cutReader), EObjectStreamError) << cut;
    }
}

// Builds a visible frame with the default colour and no back fill.
TRectFrame Frame(bool doubleLine, quint8 widthIndex, quint8 shape)
{
    TRectFrame frame;
    frame.SetVisible(true);
    frame.SetDoubleLine(doubleLine);
    frame.SetWidthIndex(widthIndex);
    frame.SetShape(shape);
    return frame;
}

TEST(RectFrame, InnerRectangleWithoutDrawing)
{
    struct Case
    {
        bool doubleLine;
        quint8 widthIndex, shape;
        double scale;
        int inset;
    };
    // Rectangle 1000 × 600 at 6.25 (600 dpi), 100 × 60 at 1.
    const Case cases[] = {
        {false, 0, 0, 1, 2},     {false, 0, 1, 1, 4},     {true, 1, 0, 1, 12},     {true, 1, 1, 1, 12},
        {true, 0, 0, 1, 5},      {false, 2, 0, 1, 10},    {false, 0, 1, 6.25, 37}, {true, 0, 1, 6.25, 52},
        {true, 2, 1, 6.25, 126}, {false, 1, 1, 6.25, 49},
    };
    for (const Case &c : cases) {
        // Scale 6.25 uses the same rectangle at 600 dpi (1000 × 600); scale 1 uses 100 × 60.
        const DeviceRectangle rect = c.scale == 1 ? DeviceRectangle{0, 0, 100, 60} : DeviceRectangle{0, 0, 1000, 600};
        DeviceRectangle inner;
        Frame(c.doubleLine, c.widthIndex, c.shape).GetInnerRect(rect, inner, c.scale);
        EXPECT_EQ(inner, rect.shrunk(c.inset))
            << c.doubleLine << " " << int(c.widthIndex) << " " << int(c.shape) << " " << c.scale;
    }
}

// A white RGB32 image, so any pixel the frame paints shows up.
QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(RectFrame, DrawnBordersStayInsideTheRectangle)
{
    struct Case
    {
        bool doubleLine;
        quint8 widthIndex;
        bool backFill;
        // Each ring is a band of the given width inside its rectangle, reproduced below with two
        // fillRects.
        std::vector<std::pair<DeviceRectangle, int>> rings; // rectangle, line width
        DeviceRectangle inner;
    };
    const DeviceRectangle r{5, 5, 75, 55};
    // Width indexes 0, 1 and 2 draw 2, 6 and 10 pixels. A double line of width 2 is a band of 10,
    // a gap of 5 and a band of 5, so the inner rectangle is inset 20.
    const Case cases[] = {
        {false, 1, false, {{r, 6}}, r.shrunk(6)},
        {false, 0, true, {{r, 2}}, r.shrunk(2)},
        {true, 0, false, {{r, 2}, {r.shrunk(4), 1}}, r.shrunk(5)},
        {true, 2, true, {{r, 10}, {r.shrunk(15), 5}}, r.shrunk(20)},
    };
    for (const Case &c : cases) {
        TRectFrame frame = Frame(c.doubleLine, c.widthIndex, 0);
        frame.SetColor(0x000000FF); // red
        frame.SetBackFill(c.backFill);
        frame.SetBackColor(0x00FF0000); // blue
        QImage drawn = White(80, 60);
        DeviceRectangle inner;
        {
            QPainter painter(&drawn);
            frame.Draw(painter, r, 1, inner);
        }
        EXPECT_EQ(inner, c.inner);
        QImage expected = White(80, 60);
        {
            QPainter painter(&expected);
            // Back fill covers the whole rectangle before the rings.
            if (c.backFill)
                painter.fillRect(r.toQRect(), Qt::blue);
            for (const auto &[ring, w] : c.rings) {
                const DeviceRectangle hole = ring.shrunk(w);
                painter.fillRect(ring.toQRect(), Qt::red);
                // Each ring's hole is painted back over with the fill or white, so the gap between
                // double lines keeps the background.
                painter.fillRect(hole.toQRect(), c.backFill ? Qt::blue : Qt::white);
            }
        }
        // The drawn frame must match the rings pixel for pixel, so no part of a border falls
        // outside r.
        EXPECT_EQ(drawn, expected) << c.doubleLine << " " << int(c.widthIndex);
    }
}

TEST(RectFrame, RoundedBordersKeepTheirInsetAndAHiddenBorderOnlyFills)
{
    DeviceRectangle inner;
    QImage image = White(120, 80);
    QPainter painter(&image);
    Frame(false, 0, 1).Draw(painter, {0, 0, 100, 60}, 1, inner); // corner 12, e = 2
    painter.end();
    // With a rounded shape, width 0 is inset 4 (twice the straight inset of 2).
    EXPECT_EQ(inner, (DeviceRectangle{4, 4, 96, 56}));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)); // cut off by the rounded corner
    // The top border at x = 50 is 2 pixels thick, rows 0 and 1.
    EXPECT_EQ(image.pixelColor(50, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(99, 30), QColor(Qt::black));
    // The right edge ends at x = 99, so nothing is drawn at or beyond the rectangle's right side.
    EXPECT_EQ(image.pixelColor(100, 30), QColor(Qt::white));

    // A default frame is not visible. With back fill on it only fills, and the inner rectangle
    // equals the given one.
    TRectFrame hidden;
    hidden.SetBackFill(true);
    hidden.SetBackColor(0x0000FF00);
    QImage filled = White(20, 20);
    QPainter fill(&filled);
    hidden.Draw(fill, {2, 2, 10, 10}, 1, inner);
    fill.end();
    EXPECT_EQ(inner, (DeviceRectangle{2, 2, 10, 10}));
    EXPECT_EQ(filled.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(filled.pixelColor(9, 9), QColor(0, 255, 0));
    // The fill stops at (9, 9): the right and bottom are exclusive.
    EXPECT_EQ(filled.pixelColor(10, 10), QColor(Qt::white));
}

TEST(DrawColor, RawValuesAndSystemColours)
{
    // Raw colours are 0x00BBGGRR.
    EXPECT_EQ(ColorFromTColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromTColor(0x00123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ColorFromTColor(clWindowText), QColor(Qt::black));
    // A high byte of 0xFF or 0x80 selects a system colour, and 8 here gives the same black as
    // clWindowText.
    EXPECT_EQ(ColorFromTColor(qint32(0xFF000008u)), QColor(Qt::black));
    EXPECT_EQ(ColorFromTColor(clWindow), QColor(Qt::white));
    EXPECT_EQ(ColorFromTColor(qint32(0x800000FFu)), QColor(Qt::black)); // no such system colour
    EXPECT_FALSE(ColorFromTColor(clNone).isValid());
}

} // namespace
