// The seam every text layout is written against: measuring (TextMetrics) and output (DrawSink).
// Fonts carry the negative heights of the layouts (-h is a character height of h pixels). The
// painter adapter (PainterText) measures with the font alone and draws through the vertical-text
// helper; tests put a fake with fixed metrics in its place and look at the outputs.
#pragma once

#include "common/text/FontHelpers.h"

#include <QList>
#include <QPoint>
#include <QString>

class QPainter;

// Alignment of an output point to its text (TA_*): left, right or centre along the line, top or
// bottom of the character cell, in the frame turned by the escapement.
enum TTextAlign : int {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
};

struct TextFont
{
    DrawFont face;     // face, style, direction, vertical writing, width ratio
    qint32 height = 0; // negative: character height in pixels
    qint32 color = 0;  // as stored (0x00BBGGRR or a system colour)
};

class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    // TH: the height of the line ("一"'s text height: ascent + descent).
    virtual int TextHeight(const TextFont &font) const = 0;
    // The extent of the text along its line, width ratio included ("一" gives TW).
    virtual int TextWidth(const TextFont &font, const QString &text) const = 0;
};

struct TextOutput
{
    QString text;
    int x = 0; // the output point, placed against the text by alignment
    int y = 0;
    TextFont font;
    QList<int> advances; // per UTF-16 unit; empty: the font's own
    int alignment = TA_LEFT | TA_TOP;
};

class DrawSink
{
public:
    virtual ~DrawSink() = default;
    virtual void Output(const TextOutput &output) = 0;
};

// A text as it is drawn through code page 932: a character without a CP932 form becomes "?".
QString AsShiftJis(const QString &text);

// The width of a UTF-16 text: the extent of the whole string.
int TextWidthW(const TextMetrics &metrics, const TextFont &font, const QString &text);

// Where each character of an output with advances starts: the sum of the advances before it, along
// the escapement (2700 down, 900 up), the vertical part scaled by dpiY / dpiX; halves to even.
QList<QPoint> CharacterOrigins(QPoint origin, int escapement, const QList<int> &advances, int dpiX, int dpiY);

// Unicode text with one advance per UTF-16 unit; false when the advances do not match the text.
bool ExtTextOutWide(DrawSink &sink, int x, int y, const TextFont &font, const QString &text, const QList<int> &advances,
                    int alignment = TA_LEFT | TA_TOP);

// The painter adapter: measures with the font alone (pixel-sized, so any device gives the same
// widths) and draws on the painter in its own pixels; dpiX and dpiY are the device's resolution.
class PainterText : public TextMetrics, public DrawSink
{
public:
    PainterText(QPainter &painter, int dpiX, int dpiY);

    int TextHeight(const TextFont &font) const override;
    int TextWidth(const TextFont &font, const QString &text) const override;
    void Output(const TextOutput &output) override;

private:
    QPainter &painter;
    int dpiX;
    int dpiY;
};

// The Qt font for a text font: the face with the "@" of a vertical face dropped, pixel size -height
// (a positive height is a cell height and is taken as it is).
QFont QtFont(const TextFont &font);
