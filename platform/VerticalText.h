// Text set glyph by glyph along a line that may run in any of the four directions, for vertical
// writing: full-width characters stand upright and take the font's own vertical forms (its 'vert'
// substitutions, so "、。「」ー" turn into their column shapes); other characters turn with the line.
// Stands for the vertical "@" faces, which do not exist here.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;
class QRawFont;

namespace VerticalText {

// Whether the character stands upright in a column: the double-byte characters of code page 932
// (kanji, kana, full-width forms and symbols); half-width kana, Latin letters and digits turn.
bool StandsUpright(char32_t c);

// The font's vertical forms: glyph index → substitute, from the single substitutions of its 'vert'
// feature. Empty when the font has none or its table is damaged.
QHash<quint32, quint32> VerticalForms(const QRawFont &font);
// The same, read once per face and size and kept.
const QHash<quint32, quint32> &CachedVerticalForms(const QRawFont &font);

struct Run
{
    QString text;
    QFont font;            // pixel-sized
    int escapement = 0;    // direction of the line in tenths of a degree, counter-clockwise
    bool vertical = false; // vertical writing: upright characters stand, with their vertical forms
    double scale = 1.0;    // scale along the line (the width ratio)
    QList<int> advances;   // per UTF-16 unit; empty: the font's advances times scale
};

// The advance of each UTF-16 unit along the line: the given advances, or the font's horizontal
// advances times scale (the second unit of a surrogate pair advances 0).
QList<qreal> Advances(const Run &run);
// The length of the run along the line.
qreal Length(const Run &run);

// Forgets the faces and advances kept for fonts, on every thread: for when the faces that font names
// stand for changed (face substitutes installed).
void ForgetFonts();

// Draws the run with the top-left corner of its first character cell at origin, in the frame turned
// by the escapement (2700: the line runs down the page and the cell lies left of origin). Each
// character stands in its own cell from its origin; given advances place the origins only.
void Draw(QPainter &painter, QPointF origin, const Run &run);

} // namespace VerticalText
