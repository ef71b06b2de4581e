/*
 * Gives each line type a stroke count and a pen, and draws those strokes alike for the line-type
 * list and the rule sample. StrokePlaces decides where a rule's extra strokes lie, and
 * HorizontalStrokes and VerticalStrokes draw one-pixel lines through those places. PressRuleButton
 * edits the switches and types that DrawRuleSample then shows.
 */
#include "listprint/model/RuleStyle.h"

#include <QPainter>

#include <initializer_list>

namespace {

int ValidType(int lineType)
{
    // Any type out of range falls back to 0, so the fixed tables below are never indexed past
    // their ends.
    return lineType >= 0 && lineType < LineTypeCount ? lineType : 0;
}

// The rows (or columns) of a rule's strokes around its place: `step` is the direction of the second
// stroke, the third lies on the other side for an inner rule and beyond the second for a frame rule.
QList<int> StrokePlaces(int place, int strokes, int step, bool inner)
{
    // For example, at place 10 with three strokes and step 1, an inner rule gives 10, 11, 9 and a
    // frame rule gives 10, 11, 12.
    QList<int> places{place};
    if (strokes >= 2)
        places << place + step;
    if (strokes >= 3)
        places << (inner ? place - step : place + 2 * step);
    return places;
}

void HorizontalStrokes(QPainter &painter, const QList<int> &rows, int left, int right)
{
    for (int row : rows)
        painter.drawLine(QLineF(left, row + 0.5, right + 1, row + 0.5));
}

void VerticalStrokes(QPainter &painter, const QList<int> &columns, int top, int bottom)
{
    for (int column : columns)
        painter.drawLine(QLineF(column + 0.5, top, column + 0.5, bottom + 1));
}

} // namespace

void PressRuleButton(RuleSwitches &on, RuleTypes &types, int tag, int lineType)
{
    // For example, if three frame rules are on in type 2 and one is off, pressing with type 2
    // switches all four on.
    const auto together = [&](std::initializer_list<int> rules) {
        bool allOn = true;
        for (int rule : rules)
            allOn = allOn && on[rule] && types[rule] == lineType;
        for (int rule : rules) {
            on[rule] = !allOn;
            types[rule] = lineType;
        }
    };
    if (tag >= 0 && tag < 6) {
        // For example, a rule on with type 1 goes off when pressed with type 1, and stays on but
        // becomes type 3 when pressed with type 3. Tags outside 0 to 8 change nothing.
        on[tag] = !(on[tag] && types[tag] == lineType);
        types[tag] = lineType;
    } else if (tag == 6) {
        on.fill(false);
    } else if (tag == 7) {
        together({0, 2, 3, 5}); // top, bottom, left, right
    } else if (tag == 8) {
        together({1, 4});
    }
}

int RuleStrokes(int lineType)
{
    static constexpr int Strokes[LineTypeCount] = {1, 2, 3, 1, 2, 1};
    return Strokes[ValidType(lineType)];
}

QPen RulePen(int lineType)
{
    static constexpr Qt::PenStyle Styles[LineTypeCount] = {Qt::SolidLine, Qt::SolidLine, Qt::SolidLine,
                                                           Qt::DotLine,   Qt::DotLine,   Qt::DashDotLine};
    // A cosmetic pen stays one device pixel wide under any transform, and the flat cap keeps dots
    // and dashes from running past a line's ends.
    QPen pen(Qt::black, 1, Styles[ValidType(lineType)], Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

void DrawLineTypeSample(QPainter &painter, const QRect &cell, int lineType)
{
    painter.save();
    // Antialiasing is off so each one-pixel stroke stays on a single row and does not blur into
    // its neighbours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(RulePen(lineType));
    const int middle = cell.top() + cell.height() / 2;
    // The 4-pixel inset keeps the line clear of the cell's edges, and step 1 puts a second stroke
    // below the middle row and a third above it.
    HorizontalStrokes(painter, StrokePlaces(middle, RuleStrokes(lineType), 1, true), cell.left() + 4, cell.right() - 4);
    painter.restore();
}

void DrawRuleSample(QPainter &painter, QSize size, const RuleSwitches &on, const RuleTypes &types)
{
    constexpr int Inset = 6;
    // Right and bottom are the last pixel less the inset, so the frame has the same margin on all
    // four sides.
    const int left = Inset, top = Inset, right = size.width() - 1 - Inset, bottom = size.height() - 1 - Inset;
    const int middleX = size.width() / 2, middleY = size.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The background is painted white first, so switched-off rules leave nothing from an earlier
    // paint.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);

    // Marks outside the frame where the rules would meet the edges.
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    const int far = size.width() - 1, low = size.height() - 1;
    for (int y : {top, middleY, bottom}) {
        painter.drawLine(1, y, Inset - 2, y);
        painter.drawLine(far - Inset + 2, y, far - 1, y);
    }
    for (int x : {left, middleX, right}) {
        painter.drawLine(x, 1, x, Inset - 2);
        painter.drawLine(x, low - Inset + 2, x, low - 1);
    }

    // Top, horizontal inner, bottom, left, vertical inner, right.
    const int places[6] = {top, middleY, bottom, left, middleX, right};
    // Step -1 for the bottom and right rules turns their extra strokes inward, toward the frame's
    // inside.
    const int steps[6] = {1, 1, -1, 1, 1, -1};
    for (int rule = 0; rule < 6; ++rule) {
        if (!on[rule])
            continue;
        painter.setPen(RulePen(types[rule]));
        // An inner rule puts its third stroke on the other side of its place, so the rule stays
        // centred on the middle.
        const bool inner = rule == 1 || rule == 4;
        const QList<int> strokes = StrokePlaces(places[rule], RuleStrokes(types[rule]), steps[rule], inner);
        if (rule < 3)
            HorizontalStrokes(painter, strokes, left, right);
        else
            VerticalStrokes(painter, strokes, top, bottom);
    }
    painter.restore();
}
