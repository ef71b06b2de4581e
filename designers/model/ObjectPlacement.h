// Where a new free object goes and how big it is: the natural size of an illustration and its shrinking
// into the printable area, the fitting of a new text or figure into the paper, the snapping to the grid
// and the drop points of files. All in design units (96-dpi pixels at zoom 1.0) unless named view.
#pragma once

#include "common/units/Lengths.h"

#include <QPoint>
#include <QSize>

// The size at which an image of these pixels shows at its resolution (dots per inch), each side
// RoundOff(pixels / resolution × 96). A resolution of 0 or less is taken as 96, and a side that would
// round to 0 is 1, so that every image stays visible and selectable.
QSize NaturalIllustrationSize(QSize pixels, int resolution);

// The top-left corner of an illustration that the picking tool adds: the printable area's, never left
// of or above the paper.
QPoint IllustrationOrigin(const DesignRectangle &printable);

// The rectangle of an illustration of natural size `natural` at `origin`: shrunk (never enlarged, the
// proportions kept) so that it fits the printable area within the paper of paperWidth × paperHeight.
// An area of no room (0 or less in either direction) shrinks nothing.
DesignRectangle PlaceIllustration(QPoint origin, QSize natural, const DesignRectangle &printable, qint32 paperWidth,
                                  qint32 paperHeight);

// A new text's or figure's start rectangle made to fit the paper: scaled down (every edge
// RoundOff(edge × f)) when it is wider or taller than the paper, then moved left and up so that it
// ends within it.
DesignRectangle FitIntoPaper(const DesignRectangle &start, qint32 paperWidth, qint32 paperHeight);

// The view rectangle with its edges moved outward to grid lines of the pitch (left and top Trunc,
// right and bottom Ceil). A pitch of 0 or less leaves it as it is.
ViewRectangle SnapOutwardToGrid(const ViewRectangle &view, qint32 pitch);
// The view rectangle moved so that its left and top edges lie on grid lines (Trunc), its size kept. A
// pitch of 0 or less leaves it as it is.
ViewRectangle SnapTopLeftToGrid(const ViewRectangle &view, qint32 pitch);

// Where the file at `index` (from 0) of a drop lands: the drop point relative to the surface's origin,
// both on the screen, divided by the zoom (1 while the surface has none), and 10 design units further
// right and down per file.
QPoint DropPosition(QPoint screenPoint, QPoint surfaceOrigin, double zoom, int index);

// A rectangle whose right (bottom) edge lies left of (above) the paper moved so that its left (top)
// edge is 0, its size kept: an object resized around its top-left never vanishes off the paper.
DesignRectangle KeepReachable(const DesignRectangle &rect);
