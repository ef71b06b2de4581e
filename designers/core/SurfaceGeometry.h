// The arithmetic of the design surface without widgets: the zoom and the panel's place in the scroll
// box, the selection marks, the outlines of a mouse move or resize, the keyboard steps, the rules that
// keep objects on the paper and the half turn of a layout. View coordinates are pixels of the design
// panel; design coordinates 96-dpi pixels of the paper.
#pragma once

#include "common/units/Lengths.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// The panel keeps this margin inside the spacer on every side.
constexpr int SurfaceMargin = 20;
// The smallest width and height of an object, in design pixels.
constexpr int MinimumObjectSize = 10;
// The zoom items: fit to the window, then 200 % down to 50 %.
constexpr int ZoomChoiceCount = 8;

// The zoom value of a zoom item; 0 (fit to the window) for the first item and for no item.
double ZoomChoiceValue(int item);
// The status bar's zoom text: "  表示： 75%".
QString ZoomStatusText(double ratio);
// The grid pitch in view pixels of a grid level (0 none, 15, 25, 35); 0 for any other level.
int GridPitch(int gridLevel);
// The numbers of grid columns and rows of a spacer of that outer size; none without a pitch.
QSize GridCount(QSize outer, int pitch);

// The ratio that fits the page into the available width and height with the margins; 0 or less
// when it cannot fit (an empty page or a box of the margins' size or less).
double FitRatio(QSize page, int availableWidth, int availableHeight);
// The spacer's size: the page at the ratio (halves to even) plus both margins.
QSize OuterSize(QSize page, double ratio);

struct TScrollNeeds
{
    bool Horizontal = false;
    bool Vertical = false;
    int Width = 0; // the available width after a vertical bar
    int Height = 0;
};
// Which bars the spacer needs in the available area; none when the page is fitted to the window.
TScrollNeeds ScrollBarNeeds(int availableWidth, int availableHeight, QSize outer, bool fitToWindow, int hbarHeight,
                            int vbarWidth);
// The spacer's left and top without scroll positions: centred where no bar is needed, else 0.
QPoint SurfaceOffsets(const TScrollNeeds &needs, QSize outer);

struct TSurfaceInput
{
    QSize Box;         // the scroll box
    double Chosen = 0; // the ticked zoom item's value
    double Ratio = 0;  // the current zoom ratio
    QSize Page;        // the page in design pixels (or the printer's page in the preview)
    QSize Spacer;      // the spacer's current size
    bool FitToWindow = false;
    int HBarHeight = 0;
    int VBarWidth = 0;
};

struct TSurfaceLayout
{
    bool Valid = false; // false: the box is too small to fit anything; leave the surface as it is
    double Ratio = 0;
    QSize Outer;
    TScrollNeeds Needs;
    QPoint Offset;
};
// The surface layout of a scroll box: the ratio (recomputed when fitting or when the choice differs),
// the spacer's size, the bars and the spacer's offset.
TSurfaceLayout LayoutSurface(const TSurfaceInput &input);

// A design rectangle at the zoom ratio with every side truncated (the printable area on the panel).
ViewRectangle TruncatedView(const DesignRectangle &rect, double ratio);

// The eight 7 × 7 handle squares of a selected object, clockwise from the top-left corner.
std::array<QRect, 8> HandleSquares(const ViewRectangle &rect);

// Left ≤ right and top ≤ bottom.
ViewRectangle Normalized(const ViewRectangle &rect);
// A grid line near a coordinate: pitch × RoundOff(v / pitch).
int SnapToGrid(int v, int pitch);

// The delta of a move by the mouse: with a pitch the primary object's top-left lands on the nearest
// grid line; with Shift the smaller component becomes 0 (the horizontal one on a tie).
QPoint MoveDelta(const ViewRectangle &primary, QPoint delta, int snapPitch, bool shift);

// The outlines of a resize by the mouse: the union of the rectangles gets the moved edges of the
// handle zones (horizontal 0 left, 1 right; vertical 2 top, 3 bottom; other zones stay), snapped to
// the grid with a pitch, with Shift in the union's proportions, and every rectangle is scaled with it.
QList<ViewRectangle> ResizeOutlines(const QList<ViewRectangle> &rects, int hzone, int vzone, QPoint delta,
                                    int snapPitch, bool shift);

// An outline at the end of a drag: normalised and at least the minimum size (10 design pixels at the
// ratio) wide and high, growing to the right and down.
ViewRectangle DroppedOutline(const ViewRectangle &outline, double ratio);
// The design step of a pure move from the view rectangle to the outline of the same size.
QPoint DesignMoveStep(const ViewRectangle &outline, const ViewRectangle &view, double ratio);

// Keeps an object on the paper: one entirely beyond an edge is brought back to that edge (to the left
// or top when it is larger than the paper); one that overlaps the paper stays.
DesignRectangle KeepOnPaper(const DesignRectangle &rect, int paperWidth, int paperHeight);

enum class TArrowKey { Left, Up, Right, Down };
// The design step of an arrow key: with a pitch to the previous or next grid line of the primary
// object's left or top (with Ctrl its right or bottom), else 1 design pixel or 10 with Shift.
QPoint ArrowStep(TArrowKey key, bool ctrl, bool shift, const ViewRectangle &primary, int snapPitch, double ratio);
// Ctrl with an arrow: the right edge and the bottom move by the step; normalised, at least 10 wide
// and high.
DesignRectangle ArrowResized(const DesignRectangle &rect, QPoint step);

// The place of an object after the layout has turned by 180 degrees on the paper.
DesignRectangle Mirror180(const DesignRectangle &rect, int paperWidth, int paperHeight);
// A line figure's directions after the half turn: one diagonal becomes the other.
quint8 TurnedLineDirections(quint8 directions);
// A quarter sector's direction after the half turn (0 and 3, 1 and 2 exchanged).
quint8 TurnedSectorDirection(quint8 direction);
// A gradient's angle after the half turn.
qint32 TurnedGradientAngle(qint32 angle);
