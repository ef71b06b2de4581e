// The small pictures on the program's glyph buttons, by the names the windows ask for them.
#pragma once

#include <QIcon>
#include <QStringView>

// "UP", "DOWN", "TOP", "BOTTOM", "LEFT", "RIGHT", "LEFTEND", "RIGHTEND" (arrows; those to an end
// stop at a bar), "LIST" (a list line), "LISTADD",
// "LISTUPD" and "LISTDEL" (a list line with a plus, a pen stroke and a cross), "ALLVIEW", "REVIEW" and
// "RESORT" (a list line with a check mark, a turning-back arrow and growing bars), "SEARCH" (a magnifying
// glass), "COLORSET" (four colour tiles), "COLORDELETE" (the tiles crossed out), "LINETOP", "LINEHORZCENTER",
// "LINEBOTTOM", "LINELEFT", "LINEVERTCENTER", "LINERIGHT", "LINENONE", "LINEOUTER" and "LINEINNER" (a ruled square with
// the rules the button switches in black), "SAVE" (a diskette), "PRINTER" (as the maps' print tool), "DELETE" (a red
// cross), "CELLSET", "CELLDEL" and "CELLALLCLEAR" (an arrow into a list, one out of it and a double one out of it), the
// map windows' "<map>_CLIP",
// "<map>_COPY", "<map>_PRINT" and "<map>_EXIT". Any other name: an empty icon.
QIcon ButtonGlyph(QStringView name);
