// The figure object: its record, which setter invalidates which cache, and its drawing on the
// screen and the printer against shapes drawn with plain QPainter calls.
#include "drawing/model/FigureRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "support/FileBytes.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/SavedBytes.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// What pixel() returns for an untouched pixel of the white RGB32 images below; any other value
// counts as drawn.
constexpr QRgb OpaqueWhite = 0xffffffff;

// Creates the figure through the factory by its kind byte, keeps it as the derived type, and loads
// the record at the given version; the reader must stop exactly at the record's end.
std::unique_ptr<TFigureRect> LoadedFigure(const QByteArray &bytes, qint32 version)
{
    std::unique_ptr<TDrawRect> object = CreateFreeObject(quint8(TDrawKind::Figure));
    auto *figure = dynamic_cast<TFigureRect *>(object.get());
    EXPECT_NE(figure, nullptr);
    if (!figure)
        return nullptr;
    // Ownership passes from the base pointer to the returned derived pointer; releasing first
    // keeps the object from being freed twice.
    object.release();
    ObjectReader reader(bytes, version);
    figure->LoadFromStream(reader);
    EXPECT_TRUE(reader.atEnd());
    return std::unique_ptr<TFigureRect>(figure);
}

TEST(FigureRect, NewFigureIsAHorizontalLineOfWidthFive)
{
    TFigureRect figure;
    EXPECT_EQ(figure.GetKind(), TDrawKind::Figure);
    EXPECT_EQ(figure.kind(), fkLine);
    EXPECT_EQ(figure.lineDirections(), ldHorizontal);
    EXPECT_EQ(figure.lineWidth(), 5);
    EXPECT_TRUE(figure.outline());
    EXPECT_FALSE(figure.fill());
    figure.SetOutline(false); // a line figure is always outlined
    EXPECT_TRUE(figure.outline());
    // Type 5 is refused and the type stays 0.
    figure.SetLineType(5);
    EXPECT_EQ(figure.lineType(), 0);
    figure.SetKind(fkRectangle);
    figure.SetOutline(false);
    EXPECT_FALSE(figure.outline());
    figure.SetKind(fkLine); // back to a line: outlined again
    EXPECT_TRUE(figure.outline());
}

TEST(FigureRect, RecordOfTheDefaultFigureRoundTrips)
{
    TFigureRect figure;
    figure.SetDesignRect({10, 20, 110, 70});
    // The default figure saves to these 48 bytes, the 17 of the base record and the figure fields
    // after them; loading them at version 501 and saving again must give the same bytes.
    const QByteArray expected = QByteArray::fromHex("0A000000 14000000 6E000000 46000000 01 01 00 00 00 01 00000000 00 "
                                                    "00 05000000") +
                                QByteArray(16, '\0');
    EXPECT_EQ(expected.size(), 48);
    EXPECT_EQ(SavedBytes(figure), expected);
    const std::unique_ptr<TFigureRect> read = LoadedFigure(expected, 501);
    ASSERT_TRUE(read);
    EXPECT_EQ(SavedBytes(*read), expected);
}

TEST(FigureRect, RecordFieldsAndTheSectorGate)
{
    // Version 200: no Visible byte, the corner bytes but no sector byte. Version 300 has both.
    const QByteArray base200 = QByteArray::fromHex("00000000 00000000 64000000 32000000");
    const QByteArray head = QByteArray::fromHex("00 01 01 04 0C 02 01 09 07");
    const QByteArray tail = QByteArray::fromHex("03 07000000 FF000000 00FF0000 0000FF00 2D000000");
    struct Case
    {
        qint32 version;
        QByteArray bytes;
        quint8 sector;
    };
    // The same head and tail give the same fields at both versions; only the sector direction
    // differs, and it stays 0 where version 200 has no byte for it.
    const Case cases[] = {
        {200, base200 + head + tail, 0},
        {300, base200 + QByteArray(1, '\1') + head + QByteArray(1, '\2') + tail, 2},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<TFigureRect> figure = LoadedFigure(c.bytes, c.version);
        ASSERT_TRUE(figure);
        EXPECT_FALSE(figure->outline());
        EXPECT_TRUE(figure->fill());
        EXPECT_TRUE(figure->gradient());
        EXPECT_EQ(figure->kind(), fkSector);
        EXPECT_EQ(figure->lineDirections(), 12);
        EXPECT_EQ(figure->GetCornerSize(0), 2);
        EXPECT_EQ(figure->GetCornerSize(1), 1);
        EXPECT_EQ(figure->GetCornerSize(3), 7); // kept though never drawn
        EXPECT_EQ(figure->sectorDirection(), c.sector) << c.version;
        EXPECT_EQ(figure->lineType(), 3);
        EXPECT_EQ(figure->lineWidth(), 7);
        EXPECT_EQ(figure->lineColor(), 0xFF);
        EXPECT_EQ(figure->color1(), 0xFF00);
        EXPECT_EQ(figure->color2(), 0xFF0000);
        EXPECT_EQ(figure->gradientAngle(), 45);
    }
}

TEST(FigureRect, BrokenRecordsGiveTheFormatError)
{
    TFigureRect figure;
    figure.SetDesignRect({10, 20, 110, 70});
    figure.SetKind(fkEllipse);
    const QByteArray valid = SavedBytes(figure);
    // Every truncated record throws the stream error.
    for (qsizetype length = 0; length < valid.size(); ++length) {
        TFigureRect target;
        ObjectReader reader(valid.left(length), 501);
        EXPECT_THROW(target.LoadFromStream(reader), EObjectStreamError) << length;
    }
    // The fixed seed makes the 500 fuzzed records the same on every run, so a failure can be
    // repeated; each record either throws the stream error or loads and draws at ratio 0.5.
    QRandomGenerator random(66);
    for (int i = 0; i < 500; ++i) {
        TFigureRect target;
        ObjectReader reader(FuzzedBytes(random, valid), 501);
        try {
            target.LoadFromStream(reader);
            target.SetRatio(0.5);
            QImage image(80, 60, QImage::Format_RGB32);
            QPainter painter(&image);
            target.Draw(painter, 0, 0); // whatever was read draws without a fault
        } catch (const EObjectStreamError &) {
        }
    }
}

// A figure with a gradient fill whose three caches are valid.
struct CacheCase
{
    const char *name;
    // Applied to a figure whose caches were all just built by Update(false).
    std::function<void(TFigureRect &)> change;
    bool cache, gradient, region; // still valid afterwards
};

TEST(FigureRect, EachSetterInvalidatesItsCaches)
{
    // Line type 5 is refused and setting the angle to its current 0 changes nothing, so both keep
    // every cache. The ratio keeps the main cache but drops the gradient and the shape; the print
    // offset drops none of them.
    const CacheCase cases[] = {
        {"kind", [](TFigureRect &f) { f.SetKind(fkRectangle); }, false, true, false},
        {"directions", [](TFigureRect &f) { f.SetLineDirections(3); }, false, true, true},
        {"corner", [](TFigureRect &f) { f.SetCornerSize(1, 2); }, false, true, false},
        {"sector", [](TFigureRect &f) { f.SetSectorDirection(3); }, false, true, false},
        {"outline", [](TFigureRect &f) { f.SetOutline(false); }, false, true, true},
        {"fill", [](TFigureRect &f) { f.SetFill(false); }, false, false, false},
        {"gradient", [](TFigureRect &f) { f.SetGradient(false); }, false, false, false},
        {"line type", [](TFigureRect &f) { f.SetLineType(2); }, false, true, true},
        {"line type 5", [](TFigureRect &f) { f.SetLineType(5); }, true, true, true},
        {"width", [](TFigureRect &f) { f.SetLineWidth(9); }, false, true, true},
        {"line colour", [](TFigureRect &f) { f.SetLineColor(0xFF); }, false, true, true},
        {"colour 1", [](TFigureRect &f) { f.SetColor1(0xFF); }, false, false, true},
        {"colour 2", [](TFigureRect &f) { f.SetColor2(0xFF); }, false, false, true},
        {"angle", [](TFigureRect &f) { f.SetGradientAngle(90); }, false, false, true},
        {"same angle", [](TFigureRect &f) { f.SetGradientAngle(0); }, true, true, true},
        {"ratio", [](TFigureRect &f) { f.SetRatio(2); }, true, false, false},
        {"design",
         [](TFigureRect &f) {
             f.SetDesignRect({0, 0, 50, 50});
         },
         false, false, false},
        {"view",
         [](TFigureRect &f) {
             f.SetViewRect({0, 0, 50, 50});
         },
         false, false, false},
        {"assign", [](TFigureRect &f) { f.Assign(TFigureRect()); }, false, false, false},
        {"print",
         [](TFigureRect &f) {
             f.SetPrintOffset({0, 0}, true);
         },
         true, true, true},
    };
    // Every case runs with and without a gradient fill.
    for (bool gradientFill : {true, false}) {
        for (const CacheCase &c : cases) {
            TFigureRect figure;
            figure.SetDesignRect({0, 0, 40, 30});
            figure.SetKind(fkEllipse);
            figure.SetColor2(0xFFFFFF);
            figure.SetFill(true);
            figure.SetGradient(gradientFill);
            // Update(false) builds all three caches, so each case starts from valid ones.
            figure.Update(false);
            ASSERT_TRUE(figure.cacheValid() && figure.gradientValid() && figure.regionValid());
            const std::string name = c.name;
            // Without a gradient the fill switches are other cases; the rest leave the gradient and the
            // shape alone, except Assign, which invalidates everything.
            if (!gradientFill && (name == "fill" || name == "gradient"))
                continue;
            c.change(figure);
            // Without a gradient fill, the gradient and shape caches still count as valid after
            // any change but Assign, and the shape not after a change of kind.
            const bool kept = !gradientFill && name != "assign";
            EXPECT_EQ(figure.cacheValid(), c.cache) << c.name << gradientFill;
            EXPECT_EQ(figure.gradientValid(), c.gradient || kept) << c.name << gradientFill;
            // A change of kind always rebuilds the shape.
            EXPECT_EQ(figure.regionValid(), c.region || (kept && name != "kind")) << c.name << gradientFill;
        }
    }
}

TEST(FigureRect, GradientShapeFollowsTheKind)
{
    // An ellipse needs a shape to clip its gradient, a rectangle needs none, and a diamond's shape
    // uses the winding fill rule.
    TFigureRect figure;
    figure.SetDesignRect({10, 10, 50, 40});
    figure.SetKind(fkEllipse);
    figure.SetFill(true);
    figure.SetGradient(true);
    figure.Update(false);
    ASSERT_TRUE(figure.viewRegion().has_value());
    // The gradient bitmap has the view's size: 40 × 30 for the design 10, 10, 50, 40 at ratio 1.
    EXPECT_EQ(figure.gradientBitmap().size(), QSize(40, 30));
    figure.SetKind(fkRectangle); // the gradient then fills the whole rectangle
    figure.Update(false);
    EXPECT_FALSE(figure.viewRegion().has_value());
    figure.SetKind(fkDiamond);
    figure.Update(false);
    ASSERT_TRUE(figure.viewRegion().has_value());
    EXPECT_EQ(figure.viewRegion()->fillRule(), Qt::WindingFill);
}

QImage DrawnFigure(TFigureRect &figure, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(OpaqueWhite);
    QPainter painter(&image);
    figure.Draw(painter, 0, 0);
    return image;
}

// The drawn (non-white) pixels as a set of points.
QList<QPoint> Marked(const QImage &image)
{
    // Points are listed row by row, left to right, so lists built in the same order compare with
    // ==.
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != OpaqueWhite)
                points.append(QPoint(x, y));
    return points;
}

TEST(FigureRect, ThinRectangleSetsExactlyItsBorder)
{
    PrinterScope printer;
    TFigureRect figure;
    figure.SetDesignRect({0, 0, 100, 50});
    figure.SetKind(fkRectangle);
    figure.SetLineWidth(1);
    // A one-pixel outline of the 100 × 50 design covers x 0 to 99 and y 0 to 49 exactly: the right
    // and bottom edges fall on 99 and 49, not 100 and 50.
    const QImage image = DrawnFigure(figure, QSize(120, 70));
    QList<QPoint> border;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            if (x == 0 || y == 0 || x == 99 || y == 49)
                border.append(QPoint(x, y));
    EXPECT_EQ(Marked(image), border);
}

TEST(FigureRect, ReplayCoversExactlyTheViewRectangle)
{
    struct Case
    {
        bool printer;
        double ratio;
        QRect view;
    };
    // The design 4, 6, 44, 26 at ratio 2.5 is the view 10, 15, 110, 65, i.e. QRect(10, 15, 100,
    // 50). Both ratios run with and without a printer, and the screen drawing must be the same
    // either way.
    const Case cases[] = {
        {false, 1, QRect(4, 6, 40, 20)},
        {false, 2.5, QRect(10, 15, 100, 50)},
        {true, 2.5, QRect(10, 15, 100, 50)},
        {true, 1, QRect(4, 6, 40, 20)},
    };
    for (const Case &c : cases) {
        PrinterScope printer(c.printer ? PrinterMetrics{true, 600, 600, 0, 0} : PrinterMetrics{});
        TFigureRect figure;
        figure.SetRatio(c.ratio);
        figure.SetDesignRect({4, 6, 44, 26});
        figure.SetKind(fkRectangle);
        figure.SetOutline(false);
        figure.SetFill(true);
        figure.SetColor1(0x0000FF);
        // A fill with no outline: the bounding box of the marked pixels must be the view rectangle
        // and their count its area, so the fill has neither gaps nor overhang.
        const QList<QPoint> marked = Marked(DrawnFigure(figure, QSize(130, 80)));
        ASSERT_FALSE(marked.isEmpty());
        QRect covered(marked.first(), marked.first());
        for (const QPoint &p : marked)
            covered |= QRect(p, p);
        EXPECT_EQ(covered, c.view) << c.printer << c.ratio;
        EXPECT_EQ(marked.size(), c.view.width() * c.view.height()) << c.printer << c.ratio;
    }
}

// The shape of a kind drawn with QPainter's own calls into W × H, outlined with a pen of Width and
// filled with Brush; rounded corners of the smallest size.
void ReferenceShape(QPainter &painter, quint8 kind, int w, int h, int width, quint8 sector = 0,
                    const QBrush &brush = Qt::NoBrush)
{
    // Round caps and joins, so the reference pen reaches any line end or corner the figure's own
    // pen can draw.
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(brush);
    // The box spans 0 to w − 1 and 0 to h − 1.
    const QRect box(0, 0, w - 1, h - 1);
    switch (kind) {
    case fkRectangle:
        painter.drawRect(box);
        break;
    case fkRoundRect: {
        // E.g. 160 × 100 gives a radius of 10.
        const double radius = std::min(w, h) * 0.2 / 2;
        painter.drawRoundedRect(box, radius, radius);
        break;
    }
    case fkEllipse:
        painter.drawEllipse(box);
        break;
    case fkSector: {
        static const QPoint vertex[4] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
        // The ellipse is twice the box, placed so one quarter of it fills the box with its centre
        // at a corner: sector 0 at (w, h), 1 at (0, h), 2 at (w, 0), 3 at (0, 0).
        const QRect ellipse(QPoint(vertex[sector].x() ? 0 : -w, vertex[sector].y() ? 0 : -h), QSize(2 * w, 2 * h));
        static const int startAngle[4] = {90, 0, 180, 270};
        // Qt angles are in sixteenths of a degree: a 90-degree sweep from the start angle.
        painter.drawPie(ellipse, startAngle[sector] * 16, 90 * 16);
        break;
    }
    case fkDiamond:
        painter.drawPolygon(QPolygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}));
        break;
    default:
        painter.drawLine(0, h / 2, w, h / 2);
        break;
    }
}

QImage ReferenceImage(QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(OpaqueWhite);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(FigureRect, DashedOutlinesLieOnTheShapeInTheirPatternsShare)
{
    PrinterScope printer;
    // Share of the outline that each line type inks: dashes over the pattern's length.
    const double share[5] = {1, 18.0 / 24, 3.0 / 6, 12.0 / 24, 15.0 / 24};
    // Every kind with line types 0 to 4 and a width-2 pen, at two ratios.
    for (double ratio : {1.0, 2.5}) {
        for (quint8 kind : {fkLine, fkRectangle, fkRoundRect, fkEllipse, fkSector, fkDiamond}) {
            for (quint8 lineType = 0; lineType <= 4; ++lineType) {
                TFigureRect figure;
                figure.SetRatio(ratio);
                figure.SetDesignRect({0, 0, 160, 100});
                figure.SetKind(kind);
                figure.SetLineType(lineType);
                figure.SetLineWidth(2);
                // The image is 10 design pixels larger each way than the figure, scaled by the
                // ratio.
                const QSize size(int(170 * ratio), int(110 * ratio));
                const QImage drawn = DrawnFigure(figure, size);
                // The reference's size and pen in view pixels, e.g. 400 × 250 with a 5-pixel pen
                // at ratio 2.5.
                const int w = int(160 * ratio), h = int(100 * ratio), p = int(2 * ratio);
                // The cache's points are whole pixels at 96 dpi, stretched with the view: a margin of
                // two of those pixels on each side.
                const int margin = int(4 * ratio) + 2;
                // The envelope is the shape with a pen wider by the margin, e.g. 5 + 12 = 17 at
                // ratio 2.5; no marked pixel may lie outside it.
                const QImage envelope =
                    ReferenceImage(size, [&](QPainter &painter) { ReferenceShape(painter, kind, w, h, p + margin); });
                const QImage solid =
                    ReferenceImage(size, [&](QPainter &painter) { ReferenceShape(painter, kind, w, h, p); });
                const QList<QPoint> marked = Marked(drawn);
                int outside = 0;
                for (const QPoint &point : marked)
                    if (envelope.pixel(point) == OpaqueWhite)
                        ++outside;
                EXPECT_EQ(outside, 0) << int(kind) << " " << int(lineType) << " " << ratio;
                // The marked pixels over those of the solid reference, within 0.12 of the
                // pattern's share: line type 2 should ink about half.
                const double inked = double(marked.size()) / Marked(solid).size();
                EXPECT_NEAR(inked, share[lineType], 0.12) << int(kind) << " " << int(lineType) << " " << ratio;
            }
        }
    }
}

TEST(FigureRect, FilledShapesStayInside)
{
    PrinterScope printer;
    struct Case
    {
        quint8 kind, sector;
        QPoint inside, outside;
    };
    // 200 × 60: a diamond more than twice as wide as high, and the four sectors by their vertex.
    const Case cases[] = {
        {fkDiamond, 0, {100, 30}, {20, 8}}, {fkDiamond, 0, {30, 30}, {180, 52}}, {fkSector, 0, {190, 55}, {5, 3}},
        {fkSector, 1, {10, 55}, {195, 3}},  {fkSector, 2, {190, 5}, {5, 57}},    {fkSector, 3, {10, 5}, {195, 57}},
        {fkEllipse, 0, {100, 30}, {3, 3}},  {fkRoundRect, 0, {100, 30}, {0, 0}},
    };
    for (bool gradient : {false, true}) {
        for (const Case &c : cases) {
            TFigureRect figure;
            figure.SetDesignRect({0, 0, 200, 60});
            figure.SetKind(c.kind);
            figure.SetSectorDirection(c.sector);
            figure.SetLineWidth(1);
            figure.SetFill(true);
            figure.SetGradient(gradient);
            // Both colours are the same green, so a gradient fill must also give exactly green
            // inside.
            figure.SetColor1(0x00FF00);
            figure.SetColor2(0x00FF00);
            const QImage image = DrawnFigure(figure, QSize(210, 70));
            EXPECT_EQ(image.pixel(c.inside), qRgb(0, 0xFF, 0)) << int(c.kind) << int(c.sector) << gradient;
            EXPECT_EQ(image.pixel(c.outside), OpaqueWhite) << int(c.kind) << int(c.sector) << gradient;
            // Nothing beyond the reference shape drawn with a generous pen.
            const QImage envelope = ReferenceImage(image.size(), [&](QPainter &painter) {
                ReferenceShape(painter, c.kind, 200, 60, 4, c.sector, Qt::black);
            });
            int outside = 0;
            for (const QPoint &point : Marked(image))
                if (envelope.pixel(point) == OpaqueWhite)
                    ++outside;
            EXPECT_EQ(outside, 0) << int(c.kind) << int(c.sector) << gradient;
        }
    }
}

TEST(FigureRect, ValuesNoDialogGivesDrawSafely)
{
    PrinterScope printer;
    TFigureRect plain;
    plain.SetDesignRect({0, 0, 100, 40});
    plain.SetKind(fkRectangle);
    plain.SetLineWidth(50);
    // A 100 × 40 rectangle with a 50-pixel pen; the edited records are compared with this drawing.
    const QImage widest = DrawnFigure(plain, QSize(110, 50));
    struct Case
    {
        const char *name;
        int offset; // of the byte or int32 in the record after the 17 base bytes
        QByteArray value;
        bool same; // draws like the plain rectangle of width 50
    };
    const Case cases[] = {
        {"kind 9", 3, QByteArray::fromHex("09"), false},
        {"line type 7", 10, QByteArray::fromHex("07"), true},
        {"width 100000", 11, QByteArray::fromHex("A0860100"), true},
        {"width 0", 11, QByteArray::fromHex("00000000"), false},
        {"width -5", 11, QByteArray::fromHex("FBFFFFFF"), false},
    };
    for (const Case &c : cases) {
        QByteArray bytes = SavedBytes(plain);
        // Each case overwrites one field of the saved record, at 17 plus its offset.
        bytes.replace(17 + c.offset, c.value.size(), c.value);
        const std::unique_ptr<TFigureRect> figure = LoadedFigure(bytes, 501);
        ASSERT_TRUE(figure);
        figure->SetRatio(1); // the view follows the loaded design rectangle
        const QImage image = DrawnFigure(*figure, QSize(110, 50));
        // A line type of 7 and a width of 100000 draw exactly like this pen, while kind 9 and
        // widths 0 and −5 draw otherwise.
        if (c.same)
            EXPECT_EQ(image, widest) << c.name;
        else
            EXPECT_NE(image, widest) << c.name;
        EXPECT_EQ(SavedBytes(*figure), bytes) << c.name; // kept raw
    }
    // A corner size beyond the table draws as the largest, a sector direction beyond 3 as 0.
    const auto drawnWith = [](quint8 cornerOrSector, bool sector) {
        TFigureRect figure;
        figure.SetDesignRect({0, 0, 100, 40});
        figure.SetKind(sector ? fkSector : fkRoundRect);
        if (sector) {
            figure.SetSectorDirection(cornerOrSector);
        } else {
            figure.SetCornerSize(0, cornerOrSector);
            figure.SetCornerSize(1, cornerOrSector);
        }
        return DrawnFigure(figure, QSize(110, 50));
    };
    // A corner size of 9 draws as 2 and a sector direction of 9 as 0; sector 1 differing from 0
    // shows that these comparisons can fail.
    EXPECT_EQ(drawnWith(9, false), drawnWith(2, false));
    EXPECT_EQ(drawnWith(9, true), drawnWith(0, true));
    EXPECT_NE(drawnWith(1, true), drawnWith(0, true));
}

TEST(FigureRect, PrintGradientAtReducedResolution)
{
    struct Case
    {
        int dpi;
        QSize bitmap;
    };
    // 100 × 50 design pixels: 156 × 78 printer pixels at 150 dpi, taken back to 96 dpi; above 200 dpi
    // 48 percent: 313 × 156 at 300 dpi, 625 × 313 at 600 dpi.
    const Case cases[] = {{96, {100, 50}}, {150, {100, 50}}, {300, {150, 75}}, {600, {300, 150}}};
    for (const Case &c : cases) {
        // At 96 dpi no printer is set.
        PrinterScope printer(PrinterMetrics{c.dpi != 96, c.dpi, c.dpi, 0, 0});
        TFigureRect figure;
        figure.SetDesignRect({0, 0, 100, 50});
        figure.SetKind(fkEllipse);
        figure.SetFill(true);
        figure.SetGradient(true);
        figure.SetColor1(0x0000FF);
        figure.SetColor2(0xFF0000);
        figure.SetPrintOffset({0, 0}, true);
        // The print rectangle's size places the checks on the page.
        const int w = figure.printRect().width(), h = figure.printRect().height();
        EXPECT_EQ(figure.printBitmap().size(), c.bitmap) << c.dpi;
        ASSERT_TRUE(figure.printRegion().has_value());
        // Printed: the gradient inside the ellipse, the corners untouched.
        QImage page(w + 10, h + 10, QImage::Format_RGB32);
        page.fill(OpaqueWhite);
        {
            QPainter painter(&page);
            // The caches are built before Print, and the painter ends at the block's close before
            // the page is read.
            figure.Update(false);
            figure.Print(painter, 0, 0);
        }
        // The centre of the ellipse is inked, and points near two corners, outside the ellipse,
        // stay white.
        EXPECT_NE(page.pixel(w / 2, h / 2), OpaqueWhite) << c.dpi;
        EXPECT_EQ(page.pixel(2, 2), OpaqueWhite) << c.dpi;
        EXPECT_EQ(page.pixel(w - 3, h - 3), OpaqueWhite) << c.dpi;
        // Freeing the print cache empties both the bitmap and the shape.
        figure.FreePrintCache();
        EXPECT_TRUE(figure.printBitmap().isNull());
        EXPECT_FALSE(figure.printRegion().has_value());
    }
}

} // namespace
