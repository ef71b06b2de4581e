// The font list of the text dialogs: the installed faces sorted by name, each item holding its
// character set, and the way a stored face finds its item.
#pragma once

#include "drawing/model/MetaRect.h"

#include <QFont>
#include <QString>

class QListWidget;

namespace FontChoice {

// Fills the list with every face of GetFontList, sorted by name; the item's data is the character set.
void FillFontList(QListWidget *list);
// The row of a stored face: a leading "@" is dropped, then the face itself, else the family the
// program maps that Windows face to; the first row when none matches (-1 for an empty list).
int FontRow(const QListWidget *list, const QString &face);
int RowCharset(const QListWidget *list, int row);
// Selects and shows the row of a stored face (FontRow).
void SelectFont(QListWidget *list, const QString &face);
// Style bits with bold and italic as given, the other bits kept.
qint32 StyleWith(qint32 style, bool bold, bool italic);

// "欧文" for a Western face, "日本語" for a Japanese one.
QString CharsetCaption(int charset);
// The sample text that suits the face's character set.
QString SampleText(int charset);

// The font in its horizontal form (no "@") at the given point size.
TFont HorizontalFont(const TFont &font, int points);
// The screen font of a stored font, its size in points.
QFont ScreenFont(const TFont &font);

} // namespace FontChoice
