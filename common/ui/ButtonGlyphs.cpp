// Glyphs drawn in code at 16 by 16 pixels, so no picture files need to ship.
#include "common/ui/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// All coordinates below assume this 16-pixel canvas; DrawSideArrow mirrors about it.
constexpr int GlyphSize = 16;

void DrawArrow(QPainter &painter, bool up, bool bar)
{
    QPainterPath arrow;
    // Up: the tip at y 3, the base at 10 and the stem from 10 to 14. Down: the tip at 13, the base
    // at 6 and the stem from 2 to 6.
    const qreal tip = up ? 3 : 13;
    const qreal base = up ? 10 : 6;
    arrow.moveTo(8, tip);
    arrow.lineTo(2, base);
    arrow.lineTo(14, base);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x20, 0x40, 0x90));
    // The stem is 4 pixels wide (x 6 to 10), centred under the tip on the base side.
    painter.fillRect(QRectF(6, up ? base : 2, 4, 4), QColor(0x20, 0x40, 0x90));
    if (bar)
        painter.fillRect(QRectF(2, up ? 0 : 14, 12, 2), QColor(0x20, 0x40, 0x90));
}

void DrawListLine(QPainter &painter)
{
    painter.fillRect(QRectF(1, 2, 9, 12), Qt::white);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawRect(QRectF(1.5, 2.5, 8, 11));
    // Three lines at y 5, 8 and 11; the half-pixel offset centres the 1-pixel pen on a pixel row.
    for (int y = 5; y <= 11; y += 3)
        painter.drawLine(QPointF(3, y + 0.5), QPointF(8, y + 0.5));
}

// The map windows' tools: a dashed range, two sheets, a printer, a door.
bool DrawMapTool(QPainter &painter, QStringView name)
{
    const QColor ink(0x20, 0x40, 0x90);
    // Names are matched by suffix, so any map prefix works; DrawGlyph also routes "PRINTER" here
    // as "_PRINT".
    if (name.endsWith(u"_CLIP")) {
        painter.setPen(QPen(ink, 1, Qt::DashLine));
        painter.drawRect(QRectF(2.5, 3.5, 11, 9));
    } else if (name.endsWith(u"_COPY")) {
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 1.5, 8, 10));
        painter.drawRect(QRectF(6.5, 4.5, 8, 10));
    } else if (name.endsWith(u"_PRINT")) {
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
        painter.drawRect(QRectF(1.5, 6.5, 13, 6));
    } else if (name.endsWith(u"_EXIT")) {
        painter.setPen(QPen(ink, 1.5));
        painter.drawRect(QRectF(3.5, 1.5, 9, 13));
        painter.fillRect(QRectF(9, 7, 2, 2), ink);
    } else {
        // False lets DrawGlyph go on to the other kinds of glyph.
        return false;
    }
    return true;
}

// A magnifying glass.
void DrawSearch(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x20, 0x40, 0x90), 2));
    painter.setBrush(QColor(0xD8, 0xE8, 0xFF));
    // The lens is centred at (6, 6); the handle runs from its lower-right edge at (10, 10) to (14,
    // 14).
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.setPen(QPen(QColor(0x60, 0x40, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
}

// Four colour tiles in a frame: the colour buttons of the object dialogs.
void DrawColorSet(QPainter &painter)
{
    const QColor tiles[] = {QColor(0xE0, 0x20, 0x20), QColor(0xF0, 0xD0, 0x20), QColor(0x20, 0xA0, 0x30),
                            QColor(0x20, 0x50, 0xD0)};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRectF(2 + 6 * (i % 2), 2 + 6 * (i / 2), 6, 6), tiles[i]);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1.5, 1.5, 13, 13));
}

// A square with its middle lines dotted in grey, and in black the rules that the button switches
// (the list-print rule buttons): T top, H horizontal middle, B bottom, L left, V vertical middle, R right.
bool DrawRuleButton(QPainter &painter, QStringView name)
{
    // The second string lists the rules drawn in black; the empty string of LINENONE leaves only
    // the dotted grid.
    static const std::pair<QStringView, QStringView> Buttons[] = {
        {u"LINETOP", u"T"},  {u"LINEHORZCENTER", u"H"}, {u"LINEBOTTOM", u"B"},
        {u"LINELEFT", u"L"}, {u"LINEVERTCENTER", u"V"}, {u"LINERIGHT", u"R"},
        {u"LINENONE", u""},  {u"LINEOUTER", u"TBLR"},   {u"LINEINNER", u"HV"}};
    const auto found = std::find_if(std::begin(Buttons), std::end(Buttons),
                                    [name](const auto &button) { return button.first == name; });
    if (found == std::end(Buttons))
        return false;
    // Antialiasing is off so that the 1-pixel dotted and black lines fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DotLine));
    painter.drawRect(2, 2, 11, 11);
    painter.drawLine(2, 7, 13, 7);
    painter.drawLine(7, 2, 7, 13);
    painter.setPen(QPen(Qt::black, 1));
    // Each rule two pixels thick, at the square's edge or its middle.
    static constexpr int Places[] = {2, 7, 12};
    // A letter's place in "THB" or "LVR" indexes Places: T and L give 2, H and V give 7, B and R
    // give 12; the two strokes then fill rows or columns 2–3, 7–8 and 12–13.
    for (const QChar rule : found->second) {
        const qsizetype across = QStringView(u"THB").indexOf(rule);
        const qsizetype down = QStringView(u"LVR").indexOf(rule);
        for (int stroke = 0; stroke < 2; ++stroke) {
            // A letter in neither string draws nothing.
            if (across >= 0)
                painter.drawLine(1, Places[across] + stroke, 14, Places[across] + stroke);
            else if (down >= 0)
                painter.drawLine(Places[down] + stroke, 1, Places[down] + stroke, 14);
        }
    }
    return true;
}

// An arrow pointing sideways with one or two heads: items going into or out of a list.
void DrawSideArrow(QPainter &painter, bool right, int heads, const QColor &ink)
{
    // Drawn pointing left, mirrored for right.
    painter.save();
    if (right) {
        // Translating by 16 and then scaling x by -1 maps each x to 16 - x.
        painter.translate(GlyphSize, 0);
        painter.scale(-1, 1);
    }
    for (int i = 0; i < heads; ++i) {
        // Heads are 5 pixels apart, with tips at x 1 and 6; each head is 7 pixels long and 12
        // high.
        const qreal tip = 1 + 5 * i;
        QPainterPath head;
        head.moveTo(tip, 8);
        head.lineTo(tip + 7, 2);
        head.lineTo(tip + 7, 14);
        head.closeSubpath();
        painter.fillPath(head, ink);
    }
    // The shaft starts at x 8 behind a single head, or at 13 behind two, and always ends at x 15.
    const qreal shaft = 8 + 5 * (heads - 1);
    painter.fillRect(QRectF(shaft, 6, 15 - shaft, 4), ink);
    painter.restore();
}

// A diskette: keeping something under a name.
void DrawSave(QPainter &painter)
{
    const QColor ink(0x20, 0x40, 0x90);
    painter.fillRect(QRectF(1, 1, 14, 14), ink);
    painter.fillRect(QRectF(3, 2, 10, 6), Qt::white);
    painter.fillRect(QRectF(5, 10, 6, 5), QColor(0xC0, 0xC0, 0xC0));
    painter.fillRect(QRectF(8, 11, 2, 3), ink);
}

// A red cross: taking something away.
void DrawCross(QPainter &painter)
{
    painter.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3, 3), QPointF(13, 13));
    painter.drawLine(QPointF(13, 3), QPointF(3, 13));
}

QPixmap DrawGlyph(QStringView name)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    // A transparent fill lets the glyph sit on any button face.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Antialiasing is on by default; DrawRuleButton turns it off for its crisp lines.
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == u"UP" || name == u"DOWN" || name == u"TOP" || name == u"BOTTOM") {
        // TOP and BOTTOM are UP and DOWN with the end bar.
        DrawArrow(painter, name == u"UP" || name == u"TOP", name == u"TOP" || name == u"BOTTOM");
        return pixmap;
    }
    if (name == u"LEFT" || name == u"RIGHT" || name == u"LEFTEND" || name == u"RIGHTEND") {
        // The upward arrows turned a quarter to either side.
        painter.translate(8, 8);
        // Rotating about the centre (8, 8) by -90 degrees turns the up arrow to the left, and by
        // +90 to the right.
        painter.rotate(name.startsWith(u"LEFT") ? -90 : 90);
        painter.translate(-8, -8);
        DrawArrow(painter, true, name.endsWith(u"END"));
        return pixmap;
    }
    // This check comes before the named glyphs, so any name ending in one of the map suffixes
    // never reaches them.
    if (DrawMapTool(painter, name == u"PRINTER" ? QStringView(u"_PRINT") : name))
        return pixmap;
    if (name == u"SEARCH") {
        DrawSearch(painter);
        return pixmap;
    }
    if (name == u"COLORSET") {
        DrawColorSet(painter);
        return pixmap;
    }
    if (name == u"COLORDELETE") {
        DrawColorSet(painter);
        DrawCross(painter);
        return pixmap;
    }
    // Names missing from the rule table return false here and fall through to the checks below.
    if (DrawRuleButton(painter, name))
        return pixmap;
    if (name == u"SAVE") {
        DrawSave(painter);
        return pixmap;
    }
    if (name == u"DELETE") {
        DrawCross(painter);
        return pixmap;
    }
    if (name == u"CELLSET" || name == u"CELLDEL" || name == u"CELLALLCLEAR") {
        const bool set = name == u"CELLSET";
        // Only CELLSET points right and is green; CELLDEL and CELLALLCLEAR point left in red, the
        // latter with two heads.
        DrawSideArrow(painter, set, name == u"CELLALLCLEAR" ? 2 : 1,
                      set ? QColor(0x10, 0x80, 0x10) : QColor(0xC0, 0x10, 0x10));
        return pixmap;
    }
    // All remaining names share the list-line base, which is drawn before the name is checked.
    DrawListLine(painter);
    QPen pen(Qt::black, 2);
    if (name == u"LIST") {
        // The list line alone.
    } else if (name == u"LISTADD") {
        pen.setColor(QColor(0x10, 0x80, 0x10));
        painter.setPen(pen);
        // The plus is centred at (12, 11) and reaches the canvas edge at x 16.
        painter.drawLine(QPointF(12, 7), QPointF(12, 15));
        painter.drawLine(QPointF(8, 11), QPointF(16, 11));
    } else if (name == u"LISTUPD" || name == u"RENAMEPRINT") {
        pen.setColor(QColor(0x20, 0x40, 0x90));
        painter.setPen(pen);
        painter.drawLine(QPointF(9, 14), QPointF(15, 6));
    } else if (name == u"LISTDEL" || name == u"DELETEPRINT") {
        pen.setColor(QColor(0xC0, 0x10, 0x10));
        painter.setPen(pen);
        painter.drawLine(QPointF(9, 8), QPointF(15, 14));
        painter.drawLine(QPointF(15, 8), QPointF(9, 14));
    } else if (name == u"ALLVIEW") {
        pen.setColor(QColor(0x10, 0x80, 0x10));
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({QPointF(8, 10), QPointF(11, 14), QPointF(15, 6)}));
    } else if (name == u"REVIEW") {
        // A turning-back arrow: the checks as they were.
        pen.setColor(QColor(0x20, 0x40, 0x90));
        painter.setPen(pen);
        // Qt measures arc angles in sixteenths of a degree: the arc starts at the top (90°) and
        // sweeps 270° clockwise.
        painter.drawArc(QRectF(8, 7, 7, 7), 90 * 16, -270 * 16);
        // The two strokes form the arrowhead at the arc's start, the top of a circle centred at
        // (11.5, 10.5).
        painter.drawLine(QPointF(11.5, 7), QPointF(9, 5));
        painter.drawLine(QPointF(11.5, 7), QPointF(9, 9));
    } else if (name == u"RESORT") {
        // A down arrow beside bars growing downwards: the table's order.
        const QColor ink(0x20, 0x40, 0x90);
        for (int i = 0; i < 3; ++i)
            painter.fillRect(QRectF(9, 5 + 4 * i, 3 + 2 * i, 2), ink);
        pen.setColor(ink);
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.drawLine(QPointF(6, 4), QPointF(6, 15));
        painter.drawLine(QPointF(6, 15), QPointF(4, 12.5));
        painter.drawLine(QPointF(6, 15), QPointF(8, 12.5));
    } else {
        // An unknown name yields a null pixmap, which ButtonGlyph turns into an empty icon.
        return QPixmap();
    }
    return pixmap;
}

} // namespace

QIcon ButtonGlyph(QStringView name)
{
    const QPixmap pixmap = DrawGlyph(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
