// The layout-object base: rectangles and their conversions, the hit test and cursors, the base record.
#include "drawing/model/DrawRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "tests/drawing/PrinterScope.h"

#include <gtest/gtest.h>

namespace {

// The smallest concrete object: the base with a kind.
class PlainRect : public TDrawRect
{
public:
    static const TDrawClass DrawClass;
    const TDrawClass &ClassType() const override { return DrawClass; }
    // Drawing and printing do nothing, so only base-class behaviour is under test.
    TDrawKind GetKind() const override { return TDrawKind::Figure; }
    void Draw(QPainter &, int, int) override {}
    void Print(QPainter &, int, int) override {}
};
// The class record pairs the name with a creator returning a new default PlainRect;
// CreateDrawObject uses it below.
const TDrawClass PlainRect::DrawClass = {"PlainRect", [] { return std::unique_ptr<TDrawRect>(new PlainRect); }};

TEST(DrawRect, ANewObjectIsVisibleAtRatioOneWithoutClip)
{
    PlainRect r;
    EXPECT_EQ(r.ratio(), 1.0);
    EXPECT_TRUE(r.visible());
    EXPECT_EQ(r.clipSide(), 0);
    EXPECT_EQ(r.clipPos(), 0);
    EXPECT_EQ(CreateDrawObject(PlainRect::DrawClass)->GetKind(), TDrawKind::Figure);
}

TEST(DrawRect, ViewFollowsDesignRoundingHalvesAwayFromZero)
{
    PlainRect r;
    r.SetRatio(1.5);
    r.SetDesignRect({1, -1, 3, 5}); // 1.5, -1.5, 4.5, 7.5
    EXPECT_EQ(r.GetViewRect(), (ViewRectangle{2, -2, 5, 8}));
    // At 0.5 the design gives 0.5, −0.5, 1.5, 2.5, rounded to 1, −1, 2, 3.
    r.SetRatio(0.5);
    EXPECT_EQ(r.GetViewRect(), (ViewRectangle{1, -1, 2, 3}));
    r.SetRatio(0); // the view stays as it was
    EXPECT_EQ(r.GetViewRect(), (ViewRectangle{1, -1, 2, 3}));
    r.SetViewRect({10, 10, 20, 20}); // nothing follows from a view at ratio 0
    EXPECT_EQ(r.GetViewRect(), (ViewRectangle{1, -1, 2, 3}));
    EXPECT_EQ(r.GetDesignRect(), (DesignRectangle{1, -1, 3, 5}));
    r.SetRatio(2);
    // At ratio 2 the view is stored as given and the design is view ÷ ratio rounded the same way;
    // the view is not rebuilt from the rounded design, which would give 4, 6, 10, −4. A rectangle
    // with its bottom above its top is kept as it is.
    r.SetViewRect({3, 5, 9, -3});
    EXPECT_EQ(r.GetDesignRect(), (DesignRectangle{2, 3, 5, -2})); // 1.5, 2.5, 4.5, -1.5
    EXPECT_EQ(r.GetViewRect(), (ViewRectangle{3, 5, 9, -3}));
}

TEST(DrawRect, AssignTakesRectangleAndVisibilityButKeepsTheRatio)
{
    PlainRect source, target;
    source.SetDesignRect({10, 20, 30, 40});
    source.setVisible(false);
    target.SetRatio(2);
    // The design and visibility are copied and the view is rebuilt at the target's own ratio: 10,
    // 20, 30, 40 × 2.
    target.Assign(source);
    EXPECT_EQ(target.GetDesignRect(), (DesignRectangle{10, 20, 30, 40}));
    EXPECT_EQ(target.GetViewRect(), (ViewRectangle{20, 40, 60, 80}));
    EXPECT_FALSE(target.visible());
    EXPECT_EQ(target.ratio(), 2.0);
}

TEST(DrawRect, PrintRectFromDesignAndOffset)
{
    struct Case
    {
        PrinterMetrics printer;
        bool keepPhysical;
        DeviceRectangle expected;
    };
    // (100, 100, 200, 150) at 600 dpi: left 625, width 625, height 312.5 → 313; offset (100, 50)
    // tenths of a millimetre: 236.2 → 236 and 118.1 → 118.
    const PrinterMetrics printer600{true, 600, 600, 118, 118};
    // The second printer value is the vertical resolution and the two 118s are physical offsets:
    // keepPhysical true gives left 625 + 236 = 861 and top 625 + 118 = 743, false takes 118 off
    // each. At 300 dpi vertically the top is 313 + 59 = 372 and the height 156. With no printer,
    // at 96 dpi: 100 + 38 = 138, 100 + 19 = 119, size 100 × 50.
    const Case cases[] = {
        {printer600, true, {861, 743, 1486, 1056}},
        {printer600, false, {743, 625, 1368, 938}},
        {PrinterMetrics{true, 600, 300, 0, 0}, false, {861, 372, 1486, 528}},
        {PrinterMetrics{}, false, {138, 119, 238, 169}}, // no printer: 96 dpi, no physical offsets
    };
    for (const Case &c : cases) {
        PrinterScope scope(c.printer);
        PlainRect r;
        r.SetDesignRect({100, 100, 200, 150});
        r.SetPrintOffset(QPoint(100, 50), c.keepPhysical);
        EXPECT_EQ(r.printRect(), c.expected) << c.printer.dpiY << " " << c.keepPhysical;
    }
}

TEST(DrawRect, HitTestZonesAndCursors)
{
    PlainRect r;
    r.SetDesignRect({100, 100, 200, 150}); // mid 150, 125
    struct Case
    {
        int x, y;
        quint16 hit;
        int cursor;
    };
    // Points up to three pixels outside a corner still hit it and get a diagonal cursor, while
    // (203, 125) beside the right edge's middle and points just below or left give the default
    // cursor. The inside, away from the edges, moves the object.
    const Case cases[] = {
        {103, 97, 0x0200, crSizeNWSE},  {97, 103, 0x0200, crSizeNWSE},  {202, 152, 0x0301, crSizeNWSE},
        {196, 148, 0x0301, crSizeNWSE}, {203, 125, 0x0405, crDefault},  {150, 125, 0x0404, crSizeAll},
        {100, 150, 0x0300, crSizeNESW}, {200, 100, 0x0201, crSizeNESW}, {100, 125, 0x0400, crSizeWE},
        {201, 128, 0x0401, crSizeWE},   {150, 97, 0x0204, crSizeNS},    {147, 152, 0x0304, crSizeNS},
        {120, 110, 0x0505, crSizeAll},  {195, 110, 0x0505, crSizeAll},  {150, 300, 0x0504, crDefault},
        {120, 153, 0x0505, crDefault},  {99, 110, 0x0500, crDefault},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(r.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(r.GetCursor(c.x, c.y), c.cursor) << c.x << "," << c.y;
    }
    // Width 6: the centre zone overlaps both edges; the left edge is tested first.
    r.SetDesignRect({100, 100, 106, 150});
    // The low byte is the horizontal zone: at x 103 both the left edge and the centre apply and
    // the left wins; 106 is centre and 107 right.
    EXPECT_EQ(r.HitTest(103, 125) & 0xFF, hzLeft);
    EXPECT_EQ(r.HitTest(106, 125) & 0xFF, hzCentre);
    EXPECT_EQ(r.HitTest(107, 125) & 0xFF, hzRight);
    // The left and top edges are inside the view; the right edge is not.
    EXPECT_TRUE(r.PtInView(100, 100));
    EXPECT_FALSE(r.PtInView(106, 100));
}

TEST(DrawRect, CursorShapesOfTheSurface)
{
    EXPECT_EQ(CursorShape(crSizeNWSE), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorShape(crSizeNESW), Qt::SizeBDiagCursor);
    EXPECT_EQ(CursorShape(crSizeWE), Qt::SizeHorCursor);
    EXPECT_EQ(CursorShape(crSizeNS), Qt::SizeVerCursor);
    EXPECT_EQ(CursorShape(crSizeAll), Qt::SizeAllCursor);
    EXPECT_EQ(CursorShape(crDefault), Qt::ArrowCursor);
}

TEST(DrawRect, BaseRecordGatesVisibleAbove200)
{
    // Every case must read these 16 bytes back as the design rectangle 10, 20, 30, 40.
    const QByteArray rect = QByteArray::fromHex("0A000000 14000000 1E000000 28000000");
    struct Case
    {
        qint32 version;
        QByteArray bytes;
        bool visible;
        qsizetype read;
    };
    // Up to version 200 only the 16 rectangle bytes are read and the object becomes visible; from
    // 201 a 17th byte is read, 0 hiding the object and 5 counting as visible.
    const Case cases[] = {
        {199, rect + QByteArray::fromHex("00"), true, 16},
        {200, rect + QByteArray::fromHex("00"), true, 16},
        {201, rect + QByteArray::fromHex("00"), false, 17},
        {501, rect + QByteArray::fromHex("05"), true, 17},
    };
    for (const Case &c : cases) {
        PlainRect r;
        // Starts from the opposite visibility, so each case proves the load set it.
        r.setVisible(!c.visible);
        ObjectReader reader(c.bytes, c.version);
        r.LoadFromStream(reader);
        EXPECT_EQ(r.GetDesignRect(), (DesignRectangle{10, 20, 30, 40})) << c.version;
        EXPECT_EQ(r.visible(), c.visible) << c.version;
        EXPECT_EQ(reader.pos(), c.read) << c.version;
    }
    // Saving writes the visibility byte back, so a loaded 17-byte record round-trips unchanged.
    PlainRect r;
    ObjectReader reader(rect + QByteArray::fromHex("00"), 501);
    r.LoadFromStream(reader);
    ObjectWriter writer;
    r.SaveToStream(writer);
    EXPECT_EQ(writer.bytes(), rect + QByteArray::fromHex("00"));
}

TEST(DrawRect, ACutRecordIsTheFormatErrorAndChangesNothing)
{
    const QByteArray record = QByteArray::fromHex("0A000000 14000000 1E000000 28000000 00");
    // Every shorter prefix, from empty to 16 bytes, must throw and leave the earlier rectangle and
    // visibility, so nothing may be assigned before the whole record is read.
    for (qsizetype cut = 0; cut < record.size(); ++cut) {
        PlainRect r;
        r.SetDesignRect({1, 2, 3, 4});
        ObjectReader reader(record.left(cut), 501);
        EXPECT_THROW(r.LoadFromStream(reader), EObjectStreamError) << cut;
        EXPECT_EQ(r.GetDesignRect(), (DesignRectangle{1, 2, 3, 4}));
        EXPECT_TRUE(r.visible());
    }
}

TEST(DrawFactory, FreeObjectsOnlyForTheirKindBytes)
{
    // None of these kind bytes creates a free object, and an unknown class name finds no class
    // record.
    for (int kind : {0, 2, 3, 7, 9, 14, 255})
        EXPECT_EQ(CreateFreeObject(quint8(kind)), nullptr) << kind;
    EXPECT_EQ(FindDrawClass(QStringLiteral("NoSuchRect")), nullptr);
}

} // namespace
