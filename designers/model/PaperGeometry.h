// The arithmetic of the paper dialogs: a paper in design pixels, the frames of a paper rescaled to a
// new size, and where the preview draws the paper, its cells and its frames.
#pragma once

#include "designers/model/PaperFormat.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <optional>

// RoundOff(length / 254 × 96): a length of the paper in 96-dpi design pixels.
qint32 PaperPixels(TenthMm length);

// A size typed in millimetres, in 0.1 mm: digits with at most one "." and any number of decimals,
// RoundOff(value × 10) capped at 32767; nothing for an empty text or any other character.
std::optional<qint64> PaperSizeFromText(const QString &text);

// The frames that keep their size when a paper is rescaled (the customer barcode), by their place in
// the normal and the split set (-1: none), and which way they are kept inside the paper: along the
// width (the barcode runs across) or along the height.
struct TFixedFrames
{
    int Normal = -1;
    int Split = -1;
    bool KeptInWidth = false;
};
// The address papers' barcode: normal frame 3, split frame 8, across in horizontal writing.
TFixedFrames AddressFixedFrames(int32_t direction);

// The paper at width × height with every meaningful frame scaled from the base paper's rectangle:
// left and right by width / base width, top and bottom by height / base height, each frame at least
// 10 pixels wide and high (grown from its left or top). A fixed frame keeps its size; its position
// is scaled and, along the way it is kept, brought back inside the paper (at 0 or more). A base side
// of 0 scales that way by 1.
void ScaleFrames(TPaperFormat &paper, const TPaperFormat &base, TenthMm width, TenthMm height,
                 const TFixedFrames &fixed);

// Where a preview draws: the panel of the paper (or sheet) centred in its frame, the cells of a
// sheet (one cell, the whole panel, for a single paper) and the paper's normal frames in the first
// cell, all in pixels of the panel. Empty for a paper or frame without width or height.
struct TPaperPreview
{
    double Factor = 0;
    QRect Panel;
    QSize Cell;
    QPoint FirstCell;
    QSize Gap;
    int Columns = 1;
    int Rows = 1;
    QVector<QRect> Frames;

    bool IsEmpty() const { return Panel.isEmpty(); }
    // Cell (c, r) in the panel.
    QRect CellRect(int c, int r) const;
};

// The factor at which w × h pixels fill 90% of the frame; 0 for an empty side. rounded: 90% of the
// frame's sides rounded to whole pixels first.
double PreviewFactor(QSize paperPixels, QSize frame, bool rounded);
// The panel of w × h pixels at the factor (halves to even), centred in the frame.
QRect PreviewPanel(QSize paperPixels, double factor, QSize frame);
// A rectangle in design pixels scaled by the factor (RoundOff) and moved by the offset.
QRect ScaledFrame(const DesignRectangle &frame, double factor, QPoint offset);

// The new-paper dialog's preview of a paper on its sheet (a zero sheet for a single paper).
TPaperPreview NewLayoutPreview(const TPaperFormat &paper, const TSheetLayout &sheet, QSize frame);
// The custom-paper dialog's preview of the paper being made.
TPaperPreview CustomPaperPreview(const TPaperFormat &paper, QSize frame);
