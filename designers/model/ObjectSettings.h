// What the object actions of a designer carry from one object to another: the templates of new texts
// and figures, the settings the text, figure and QR-code dialogs pass on to the other selected
// objects, the turning of texts between horizontal and vertical writing, and the start rectangles of
// new texts and figures.
#pragma once

#include "common/units/Lengths.h"

#include <QList>
#include <QStringList>

class TDesignDocument;
class TDrawRect;
class TFigureRect;
class TQRCodeRect;
class TWordRect;

// The rectangle a new text starts from before it is fitted to the paper: wide for horizontal
// writing, tall for vertical.
DesignRectangle NewTextRect(bool horizontal);
// The rectangle a new figure starts from.
DesignRectangle NewFigureRect();

// The template of new texts takes the text's font, orientation, alignment, word wrap, font-size
// index and line spacing. A font of another character set than Shift-JIS becomes "ＭＳ Ｐゴシック"
// in Shift-JIS, so that new texts can always write Japanese.
void TakeTextDefaults(TWordRect &defaults, const TWordRect &text);
// Target takes the figure settings of source: kind, line directions, both drawn corner sizes,
// outline, fill, gradient, line type and width, line colour, both colours and the gradient angle.
// The sector direction and the rectangle stay.
void TakeFigureSettings(TFigureRect &target, const TFigureRect &source);
// Target takes the cell size and both colours of source; its content and place stay.
void TakeQRCodeLook(TQRCodeRect &target, const TQRCodeRect &source);

// A text's lines, and a text given these lines in place of its own.
QStringList TextLines(const TWordRect &text);
void SetTextLines(TWordRect &text, const QStringList &lines);

// Exchanges the width and the height of the object's design rectangle around its top-left corner.
void ExchangeSides(TDrawRect &object);
// Gives a text the orientation (true horizontal), exchanging its sides when the orientation changes;
// true when it changed.
bool TurnText(TWordRect &text, bool horizontal);

// Whether another selected object takes anything from the primary text of the text settings: data
// frames other than the barcode, illustrations and texts do, barcodes, figures and QR codes not.
bool TakesTextSettings(const TDrawRect &object);
// What such an object takes: a data frame the font; an illustration a copy of the border and
// background; a text the orientation (turned), font, alignment, word wrap and a copy of the border
// and background, keeping its font-size index, aspect ratio and line spacing.
void TakeTextSettings(TDrawRect &object, const TWordRect &primary);

// The objects besides the primary that the font dialog changes: every text-bearing data frame of the
// current set (shown or not) and every text when all are to change, else those that are selected.
// Data frames first in set order, then the texts in list order.
QList<TDrawRect *> FontTargets(const TDesignDocument &document, const TDrawRect *primary, bool applyToAll);
