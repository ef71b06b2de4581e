// The postal-code boxes printed on Japanese postcards and standard-size envelopes, by the published
// rule: seven boxes of 5.7 x 8.0 mm at the pitches of PostalBoxPitchTable, the recipient's row
// 12.0 mm below the top edge and 8.0 mm in from the right edge. Postcards also carry the sender's
// row at the bottom left. Sizes in 0.1 mm from the paper's top left.
#pragma once

#include "designers/model/PaperFormat.h"

#include <QList>
#include <QRect>

#include <cstdint>

// Papers that carry the boxes: postcards, and standard-size envelopes standing upright (at most
// 120 x 235 mm).
bool CarriesPostalBoxes(const TPaperFormat &paper);

// Height of a box; its width is PostalBoxWidth.
constexpr int32_t PostalBoxHeight = 80;

// The span of a row of boxes: left edge of the first to right edge of the seventh.
QRect RecipientBoxRow(int32_t paperWidth);
QRect SenderBoxRow(int32_t paperHeight);
// The seven boxes of a row.
QList<QRect> PostalBoxes(const QRect &row);
