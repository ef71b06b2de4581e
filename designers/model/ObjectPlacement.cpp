/*
 * Sizes and places new objects in design units and snaps view rectangles to the grid. Every
 * computed edge goes through Clamped, so a value beyond qint32 ends at its limit instead of
 * wrapping.
 */
#include "designers/model/ObjectPlacement.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int DesignDpi = 96;
constexpr int DropStep = 10;

qint32 Clamped(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint32 NaturalSide(int pixels, int resolution)
{
    // Example: 600 pixels at 300 dpi give 600 / 300 × 96 = 192; 1 pixel at 300 dpi gives 0.32,
    // which rounds to 0 and is raised to 1.
    return std::max<qint32>(1, Clamped(RoundOff(double(pixels) / resolution * DesignDpi)));
}

} // namespace

QSize NaturalIllustrationSize(QSize pixels, int resolution)
{
    if (resolution <= 0)
        resolution = DesignDpi;
    return {NaturalSide(pixels.width(), resolution), NaturalSide(pixels.height(), resolution)};
}

QPoint IllustrationOrigin(const DesignRectangle &printable)
{
    return {std::max(printable.Left, 0), std::max(printable.Top, 0)};
}

DesignRectangle PlaceIllustration(QPoint origin, QSize natural, const DesignRectangle &printable, qint32 paperWidth,
                                  qint32 paperHeight)
{
    DesignRectangle r{origin.x(), origin.y(), origin.x() + natural.width(), origin.y() + natural.height()};
    // The room is measured between the printable area's edges, clipped to 0 and to the paper, not
    // from origin; qint64 keeps the difference from overflowing.
    const qint64 availableWidth = qint64(std::min(printable.Right, paperWidth)) - std::max(printable.Left, 0);
    const qint64 availableHeight = qint64(std::min(printable.Bottom, paperHeight)) - std::max(printable.Top, 0);
    if (availableWidth <= 0 || availableHeight <= 0 || natural.width() <= 0 || natural.height() <= 0)
        return r;
    // The smaller ratio keeps the proportions. Example: natural 1000 × 500 in a room of 790 × 600
    // gives f = min(0.79, 1.2) = 0.79 and a size of 790 × 395; an f of 1 or more keeps the natural
    // size.
    const double f = std::min(double(availableWidth) / natural.width(), double(availableHeight) / natural.height());
    if (f < 1) {
        r.Right = origin.x() + Clamped(RoundOff(natural.width() * f));
        r.Bottom = origin.y() + Clamped(RoundOff(natural.height() * f));
    }
    return r;
}

DesignRectangle FitIntoPaper(const DesignRectangle &start, qint32 paperWidth, qint32 paperHeight)
{
    DesignRectangle r = start;
    if ((paperWidth < r.width() || paperHeight < r.height()) && r.width() > 0 && r.height() > 0) {
        const double f = std::min(double(paperWidth) / r.width(), double(paperHeight) / r.height());
        const auto scaled = [f](qint32 edge) { return Clamped(RoundOff(edge * f)); };
        // Left and top are scaled too, so the rectangle also moves toward 0. Example: {50, 50,
        // 300, 300} on a paper of 200 × 400 gives f = 0.8 and {40, 40, 240, 240}; then the right
        // edge 240 > 200 shifts it to {0, 40, 200, 240}.
        r = {scaled(r.Left), scaled(r.Top), scaled(r.Right), scaled(r.Bottom)};
    }
    if (r.Right > paperWidth)
        r = r.translated(paperWidth - r.Right, 0);
    if (r.Bottom > paperHeight)
        r = r.translated(0, paperHeight - r.Bottom);
    return r;
}

ViewRectangle SnapOutwardToGrid(const ViewRectangle &view, qint32 pitch)
{
    if (pitch <= 0)
        return view;
    // Example: at pitch 10, {13, 27, 41, 58} becomes {10, 20, 50, 60}.
    const auto down = [pitch](qint32 v) { return Clamped(Trunc(double(v) / pitch) * pitch); };
    const auto up = [pitch](qint32 v) { return Clamped(Ceil(double(v) / pitch) * pitch); };
    return {down(view.Left), down(view.Top), up(view.Right), up(view.Bottom)};
}

ViewRectangle SnapTopLeftToGrid(const ViewRectangle &view, qint32 pitch)
{
    if (pitch <= 0)
        return view;
    const auto down = [pitch](qint32 v) { return Clamped(Trunc(double(v) / pitch) * pitch); };
    // Example: at pitch 10, {13, 27, 41, 58} moves by (−3, −7) to {10, 20, 38, 51}.
    return view.translated(down(view.Left) - view.Left, down(view.Top) - view.Top);
}

QPoint DropPosition(QPoint screenPoint, QPoint surfaceOrigin, double zoom, int index)
{
    if (!(zoom > 0))
        zoom = 1;
    const auto along = [&](int s, int o) {
        // Example: screen x 250, origin 50, zoom 2 and index 3 give (250 − 50) / 2 = 100, plus 30,
        // which is 130.
        return Clamped(RoundOff((qint64(s) - o) / zoom) + qint64(DropStep) * index);
    };
    return {along(screenPoint.x(), surfaceOrigin.x()), along(screenPoint.y(), surfaceOrigin.y())};
}

DesignRectangle KeepReachable(const DesignRectangle &rect)
{
    DesignRectangle r = rect;
    if (r.Right < 0)
        r = r.translated(-r.Left, 0);
    if (r.Bottom < 0)
        r = r.translated(0, -r.Top);
    return r;
}
