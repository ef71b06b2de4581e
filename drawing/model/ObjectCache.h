// How a layout object records its render cache and replays it: the contents are W × H printer
// pixels of the design rectangle (96 × 96 dpi without a printer), recorded on a square of side
// max(W, H) and cut on the side ClipSide names (1 right, 2 bottom, 3 left, 4 top) at ClipPos.
#pragma once

#include "common/units/Lengths.h"
#include "drawing/model/MetafileEx.h"

#include <QSize>

#include <functional>

// The resolution contents are drawn at: the current printer's, or 96 without one.
int RenderDpiX();
int RenderDpiY();

// Records Paint(painter, W × H) into Cache. False for an empty design rectangle: the cache is left
// empty and stays to be rebuilt.
bool RecordObjectContents(TMetafileEx &Cache, const DesignRectangle &Rect, quint8 ClipSide, qint32 ClipPos,
                          const std::function<void(QPainter &, QSize)> &Paint);
// The same for contents with texts: those sent to the sink are kept as texts, laid out at the render
// resolution.
bool RecordObjectContents(TMetafileEx &Cache, const DesignRectangle &Rect, quint8 ClipSide, qint32 ClipPos,
                          const std::function<void(QPainter &, DrawSink &, QSize)> &Paint);

// Replays the cache stretched into the square of side max(view width, view height) at the view
// rectangle's top left shifted by (X, Y).
void DrawObjectCache(const TMetafileEx &Cache, QPainter &Canvas, const ViewRectangle &View, int X, int Y);
// Replays the cache at its own size at the printer rectangle's top left shifted by (X, Y).
void PrintObjectCache(const TMetafileEx &Cache, QPainter &Canvas, const DeviceRectangle &Print, int X, int Y);
