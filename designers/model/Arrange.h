// The arithmetic of the designers' arranging commands, in design units: centring on the paper, equal
// spacing, alignment and size against the primary object, the z-order walks, the placement of pasted
// objects and the two ways free objects follow a change of paper. No document: the commands apply
// these to the objects' design rectangles.
#pragma once

#include "common/units/Lengths.h"

#include <QList>

// Centred on a paper of W × H: Tag 0 vertically, 1 horizontally, 2 both; the size stays.
DesignRectangle CentredOnPaper(const DesignRectangle &rect, int tag, qint32 W, qint32 H);

// One object of an equal spacing: its place in the list given and its new rectangle.
struct TSpacedRect
{
    int Index = 0;
    DesignRectangle Rect;

    bool operator==(const TSpacedRect &) const = default;
};
// Equal spacing on a paper of W × H: Tag 0 across the paper horizontally, 1 vertically, 2 between the
// outer objects horizontally, 3 vertically. The result is in the working order (by Left or Top, ties in
// the given order). Fewer than two rectangles: nothing, since the gap divides by their number − 1.
QList<TSpacedRect> EqualSpacing(const QList<DesignRectangle> &rects, int tag, qint32 W, qint32 H);

// Alignment and size against the primary rectangle P, Tags 0-9: top, bottom, right, left, vertical
// centre, horizontal centre, centre, width, height, width and height. An object of fixed size takes
// only the new top-left from it.
DesignRectangle UnitedRect(const DesignRectangle &rect, const DesignRectangle &primary, int tag);

// A move of the drawing order: the item at OldIndex goes to NewIndex (the items between shift).
struct TZMove
{
    qint32 NewIndex = 0;
    qint32 OldIndex = 0;

    bool operator==(const TZMove &) const = default;
};
// The moves of a z-order command over the drawing order whose selected entries are flagged, each
// applying to the order the previous ones left: Tag 0 to the top, 1 one up, 2 one down, 3 to the
// bottom. The selected objects keep their order among themselves; none moves beyond either end.
QList<TZMove> ZOrderMoves(const QList<bool> &selected, int tag);

// A pasted object's rectangle: moved by (−dx, −dy), then, when its left edge lies beyond W, moved
// left to Left 0 when it is wider than W, else until its right edge is W; the same with Top and H.
DesignRectangle PastedRect(const DesignRectangle &rect, qint32 dx, qint32 dy, qint32 W, qint32 H);

// A change of paper answered Yes: Left and Right times new width / old width, Top and Bottom times new
// height / old height, each through RoundOff. An old side of 0 keeps that way's coordinates.
DesignRectangle ScaledToPaper(const DesignRectangle &rect, TenthMm oldWidth, TenthMm oldHeight, TenthMm newWidth,
                              TenthMm newHeight);
// A change of paper answered No: an object reaching beyond the paper of W × H moves back onto it (to
// 0 when it is larger than the paper), its size kept.
DesignRectangle MovedOntoPaper(const DesignRectangle &rect, qint32 W, qint32 H);

// An object of width × height centred in box (the barcode in its default rectangle).
DesignRectangle CentredIn(const DesignRectangle &box, qint32 width, qint32 height);
