// Figures rendered and printed into a 600-dpi PDF file against the same shapes drawn with plain
// QPainter calls (a QPen dash pattern, a QLinearGradient) at the same places: 1,000 dashed ellipses
// (line type 3, width 3) and 1,000 rounded rectangles with a gradient fill, in alternating rounds.
#include "bench/BenchSupport.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/PrinterMetrics.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Compares printing 2,000 shapes through TFigureRect with drawing the same shapes directly on a
// QPainter. Places fixes the layout, both sides paint it into an in-memory PDF through PrintToPdf,
// and Compare alternates them; PrintComparison then judges the time ratio against 2.0.
constexpr int Dpi = 600;

// Paints onto one A4 page of a PDF file written into memory at 600 dpi.
template <typename Paint>
qint64 PrintToPdf(Paint paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        paint(painter);
    }
    // The painter and the writer were destroyed at the closing brace above, which ends painting
    // and completes the PDF before its size in bytes is read.
    return buffer.size();
}

struct Placed
{
    DesignRectangle rect;
    bool ellipse;
};

// 1,000 of each, in random places on the page (design pixels of an A4 page are 793 × 1122).
std::vector<Placed> Places()
{
    // A fixed seed gives the same layout on every run and to both sides.
    QRandomGenerator random(108);
    std::vector<Placed> places;
    for (int i = 0; i < 2000; ++i) {
        // x stays below 700 and w below 90, so the right edge is at most 788. y stays below 1050
        // and h below 70, so the bottom is at most 1118, inside the page.
        const int x = random.bounded(700), y = random.bounded(1050);
        const int w = 30 + random.bounded(60), h = 20 + random.bounded(50);
        // Even i gives an ellipse and odd i a rounded rectangle, so the kinds alternate, 1,000 of
        // each.
        places.push_back({{x, y, x + w, y + h}, i % 2 == 0});
    }
    return places;
}

void DashedEllipsesAndGradientRoundRects()
{
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});
    const std::vector<Placed> places = Places();
    // Built once outside the timing, so the rounds time only the printing.
    std::vector<std::unique_ptr<TFigureRect>> figures;
    for (const Placed &place : places) {
        auto figure = std::make_unique<TFigureRect>();
        figure->SetDesignRect(place.rect);
        figure->SetKind(place.ellipse ? fkEllipse : fkRoundRect);
        figure->SetLineType(place.ellipse ? 3 : 0);
        figure->SetLineWidth(3);
        figure->SetLineColor(0x00402000);
        figure->SetFill(!place.ellipse);
        figure->SetGradient(!place.ellipse);
        figure->SetColor1(0x000080FF);
        figure->SetColor2(0x00FF8000);
        figure->SetGradientAngle(45);
        figures.push_back(std::move(figure));
    }
    // Design pixels are 96 per inch, so scale is 6.25 at 600 dpi and the reference pen is
    // lround(18.75) = 19 device pixels wide.
    const double scale = Dpi / 96.0;
    const int pen = int(std::lround(3 * scale));
    PrintComparison(
        Compare({QStringLiteral("1,000 dashed ellipses and 1,000 gradient rounded rectangles, 600-dpi PDF"),
                 [&] {
                     benchmark::DoNotOptimize(PrintToPdf([&](QPainter &painter) {
                         for (const auto &figure : figures) {
                             // Each round builds and frees every figure's print cache, so building
                             // the cache is paid for inside the timing.
                             figure->Update(true);
                             figure->SetPrintOffset(QPoint(0, 0), true);
                             figure->Print(painter, 0, 0);
                             figure->FreePrintCache();
                         }
                     }));
                 },
                 [&] {
                     benchmark::DoNotOptimize(PrintToPdf([&](QPainter &painter) {
                         QPen dashed(QColor(0x00, 0x20, 0x40), pen, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
                         // Qt dash patterns are measured in pen widths, so every dash and gap
                         // scales with the 19-pixel pen.
                         dashed.setDashPattern({9, 6, 3, 6});
                         const QPen solid(QColor(0x00, 0x20, 0x40), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                         for (const Placed &place : places) {
                             // Design coordinates are multiplied by scale, so a left edge of 100
                             // lands at 625.
                             const QRectF r(place.rect.Left * scale, place.rect.Top * scale, place.rect.width() * scale,
                                            place.rect.height() * scale);
                             if (place.ellipse) {
                                 painter.setPen(dashed);
                                 painter.setBrush(Qt::NoBrush);
                                 painter.drawEllipse(r);
                             } else {
                                 QLinearGradient gradient(r.topLeft(), r.bottomRight());
                                 gradient.setColorAt(0, QColor(0xFF, 0x80, 0x00));
                                 gradient.setColorAt(1, QColor(0x00, 0x80, 0xFF));
                                 painter.setPen(solid);
                                 painter.setBrush(gradient);
                                 // The corner radius is a tenth of the shorter side, so a 300 ×
                                 // 200 rectangle gets 20.
                                 const double radius = std::min(r.width(), r.height()) * 0.1;
                                 painter.drawRoundedRect(r, radius, radius);
                             }
                         }
                     }));
                 },
                 7, 1}),
        2.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, because the platform plugin is chosen then; offscreen
    // lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PrintComparisonHeader();
    DashedEllipsesAndGradientRoundRects();
    return 0;
}
