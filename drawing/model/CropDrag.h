// The cropping rectangle of an illustration's mask, dragged on the illustration dialog's preview: one
// step of a move or a resize, and the return of a rectangle dropped beside the image.
#pragma once

#include "common/units/Lengths.h"
#include "drawing/model/DrawRect.h"

#include <QPoint>

struct TCropDrag
{
    bool Moving = false;    // the whole rectangle follows the mouse (the move cursor)
    quint16 ZoneH = hzNone; // hzLeft or hzRight: that edge follows the mouse; else no vertical edge
    quint16 ZoneV = hzNone; // hzTop or hzBottom likewise
    QPoint Last;            // the mouse at the previous step

    // A drag that starts at Point over Rect with Cursor (a TCursor) shown there: the move cursor moves,
    // any other cursor resizes at the handle zones under the point.
    static TCropDrag Begin(const ViewRectangle &Rect, QPoint Point, int Cursor);

    // The rectangle after a step with the mouse at Point. KeepRatio (Shift) keeps the proportions of a
    // rectangle that has a width and a height. A rectangle turned inside out comes back normalised, and
    // the zone of the edge that crossed over is swapped so the same edge keeps following the mouse.
    ViewRectangle Step(const ViewRectangle &Rect, QPoint Point, bool KeepRatio);
};

// Where a rectangle dropped wholly outside the image's view rectangle goes, per axis: wholly left (above)
// of it, the left (top) edges meet; wholly right (below), the right (bottom) edges meet when the image is
// at least as wide (high) as the rectangle, else the left (top) edges. Otherwise the rectangle stays.
ViewRectangle CropDropBack(const ViewRectangle &Rect, const ViewRectangle &Image);
