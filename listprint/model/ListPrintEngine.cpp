/*
 * Draws list pages. Each page has a title, a date and a page number in bands worked out from the
 * layout, followed by a table with a header row and record rows, ruled and optionally coloured.
 * The constructor fixes the font and the unit lengths that all geometry derives from: W is one
 * half-width character, Lh is one line and G is half a line. bands and recordsThatFit share the
 * vertical layout that caps records per page. PrintPages repeats copies and pages and sets PageNo,
 * which the page text and serial numbers read. PrintPage consumes rows through the rows interface
 * and leaves its row argument at the next page's start.
 */
#include "listprint/model/ListPrintEngine.h"

#include "common/text/FontHelpers.h"
#include "common/units/Rounding.h"
#include "listprint/model/ItemValue.h"
#include "listprint/model/NumberFit.h"
#include "listprint/model/RecordsPerPage.h"
#include "listprint/model/RuleStyle.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Indices into Line and LineType: the first three are horizontal rules, the last three vertical.
enum RuleIndex { RuleTop = 0, RuleInner = 1, RuleBottom = 2, RuleLeft = 3, RuleVertical = 4, RuleRight = 5 };

// Alignment of the title, date and page number by their stored position (0 left, 1 centre, 2 right).
Qt::Alignment Horizontal(int position)
{
    switch (position) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The rectangle from (left, top) up to, not including, (right, bottom).
QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// A stored type outside 0 to 5 is drawn as type 0.
int RuleType(const TLayoutInfo &layout, int index)
{
    const int type = layout.LineType[index];
    return type >= 0 && type <= 5 ? type : 0;
}

// One column of the table on this page: its layout entry and its left and right edge.
struct Column
{
    int entry;
    int left;
    int right;
};

} // namespace

// W, the advance of one half-width character, is the unit of ItemSize and of the gap between
// columns. G, half a line rounded, is the gap between rows. A request of 0 records per page is
// raised to 1, and a request beyond the fit is lowered to what fits.
TListPrintEngine::TListPrintEngine(const TLayoutInfo &layout, const TLayoutItems &items, const QStringList &headers,
                                   const TListPageMetrics &metrics, int recordsPerPage)
    : layout(layout), items(items), headers(headers), metrics(metrics)
{
    DrawFont font;
    SetFontAttr(&font, layout.FontCharset, layout.FontName.trimmed(), layout.FontSize, layout.FontStyle);
    PrintFont = font.font;
    // Sets a pixel size taken from the metrics, at least 1, so every measurement below is in
    // device pixels.
    PrintFont.setPixelSize(std::max(metrics.FontPixels, 1));
    const QFontMetrics fm(PrintFont);
    W = fm.horizontalAdvance(QStringLiteral("ｳ"));
    Lh = fm.height();
    G = static_cast<int>(RoundOff(Lh / 2.0));
    TitleHeight = layout.Title.isEmpty() ? 0 : 2 * QFontMetrics(titleFont()).height();
    RecordsPerPage = std::clamp(recordsPerPage, 1, recordsThatFit());
}

// Builds a temporary engine with no columns, since only the layout and the metrics affect the fit.
int TListPrintEngine::RecordsThatFit(const TLayoutInfo &layout, const TListPageMetrics &metrics)
{
    return TListPrintEngine(layout, {}, {}, metrics, 1).recordsThatFit();
}

// Works out the top of each band from the top of the page down: title, date, page number, then the
// header. BottomLimit is the lowest row that records may reach, and it moves up when a date or
// page number sits at the bottom.
TListPrintEngine::Bands TListPrintEngine::bands() const
{
    const int PH = metrics.PageHeight;
    Bands b;
    int y = metrics.MarginY;
    b.TitleTop = y;
    y += TitleHeight;
    b.BottomLimit = PH;
    const bool pageAtTop = layout.ViewPage && layout.PagePosY == 0;
    const bool pageAtBottom = layout.ViewPage && layout.PagePosY != 0;
    if (layout.ViewDate) {
        if (layout.DatePosY == 0) {
            b.DateTop = y;
            // With date and page number both at the top on the same side, the page number goes one
            // line under the date. On different sides they share a line, and the page number's own
            // step adds the gap. For example, with MarginY 30, Lh 20, G 10, no title, date left
            // and page right, both bands start at 30 and the header at 60.
            if (pageAtTop)
                y += layout.DatePosX == layout.PagePosX ? Lh : 0;
            else
                y += Lh + G;
        } else {
            // At the bottom the date takes the last line, or the line above it when the page
            // number is on the same side.
            b.DateTop = PH - Lh - (pageAtBottom && layout.PagePosX == layout.DatePosX ? Lh : 0);
            b.BottomLimit = b.DateTop;
        }
    }
    if (pageAtTop) {
        b.PageTop = y;
        y += Lh + G;
    } else if (pageAtBottom) {
        b.PageTop = PH - Lh;
        b.BottomLimit = std::min(b.BottomLimit, b.PageTop);
    }
    // When nothing sits above the table, the header moves down by half a gap plus half the top
    // rule, so the header's colour band and the rule stay on the page.
    if (y == metrics.MarginY) {
        y += G / 2;
        if (layout.Line[RuleTop])
            y += (RuleThickness(RuleTop) - 1) / 2;
    }
    b.HeaderTop = y;
    return b;
}

// Counts the records that fit between the first record's top and BottomLimit, never fewer than
// one. For example, with HeaderTop 60, Lh 20, G 10, one line per record, no bottom rule and
// BottomLimit 1000: cells is 20, pitch 30, below 6, the first top 90 and room 884, giving 29 + 1 =
// 30 records, the last of which ends at 986.
int TListPrintEngine::recordsThatFit() const
{
    const Bands b = bands();
    const qint64 cells = qint64(Lh) * std::max(layout.RowCount, 1);
    const qint64 pitch = cells + G;
    // Below a record's cells: the colour band's half gap, the side rules' ends and the bottom
    // rule's lower strokes, whichever reaches lowest, and the row they end on.
    qint64 below = G - G / 2;
    if (layout.Line[RuleBottom])
        below = std::max<qint64>(below, G / 2 + RuleThickness(RuleBottom) / 2);
    ++below;
    const qint64 firstTop = qint64(b.HeaderTop) + Lh + G;
    const qint64 room = b.BottomLimit - firstTop - cells - below;
    if (room < 0 || pitch <= 0)
        return 1;
    // The cap keeps the result inside an int.
    return static_cast<int>(std::min<qint64>(room / pitch + 1, 1 << 30));
}

int TListPrintEngine::RuleThickness(int Index) const
{
    // Horizontal rules scale with the vertical resolution and vertical rules with the horizontal
    // one.
    return ::RuleThickness(RuleType(layout, Index), Index <= RuleBottom ? metrics.ScaleY : metrics.ScaleX);
}

// Returns the pixel rows or columns a rule covers around Pos. The left rule grows rightwards and
// the right rule leftwards, so both stay on the table's side of their edge. The other rules are
// centred, with the extra row of an even thickness below: thickness 2 at 50 covers 50 to 51, and
// thickness 3 covers 49 to 51.
TRuleSpan TListPrintEngine::GetRuleRect(int Pos, int Index) const
{
    const int c = RuleThickness(Index);
    switch (Index) {
    case RuleLeft:
        return {Pos, Pos + c};
    case RuleRight:
        return {Pos - c, Pos};
    default:
        return {Pos - (c - 1) / 2, Pos + c / 2};
    }
}

// Draws a rule only when its switch is on. For a horizontal rule, band is replaced by the rule's
// rows: its top is the first row and top plus height the last. Callers use this to place the next
// colour band or the ends of the side rules. Vertical rules leave band unchanged.
void TListPrintEngine::DrawRule(QPainter &painter, int Index, QRect &band) const
{
    if (!layout.Line[Index])
        return;
    painter.setPen(RulePen(RuleType(layout, Index)));
    // band: left and top included, right and bottom as the Windows rectangle gives them.
    const int left = band.left(), top = band.top(), right = band.left() + band.width(),
              bottom = band.top() + band.height();
    // Each stroke covers one whole pixel row or column.
    if (Index <= RuleBottom) {
        const TRuleSpan span = GetRuleRect(top + Div(bottom - top, 2), Index);
        for (int row = span.First; row <= span.Last; ++row)
            painter.drawLine(QLineF(left, row + 0.5, right, row + 0.5));
        band = Corners(left, span.First, right, span.Last);
        return;
    }
    const int x = Index == RuleLeft ? left : Index == RuleRight ? right : left + Div(right - left, 2);
    const TRuleSpan span = GetRuleRect(x, Index);
    for (int column = span.First; column <= span.Last; ++column)
        painter.drawLine(QLineF(column + 0.5, top, column + 0.5, bottom));
}

QString TListPrintEngine::GetHeaderText(int entry) const
{
    return entry >= 0 && entry < headers.size() ? headers[entry] : QString();
}

QFont TListPrintEngine::titleFont() const
{
    QFont font = PrintFont;
    // The title's height is a third more than the body's, in whole thirds.
    font.setPixelSize(std::max(static_cast<int>(Div(metrics.FontPixels, 3) * 4), 1));
    // If the body font is not bold, the title is bold and keeps italic only when italic is the
    // sole style. A bold body font passes its underline and strike-out on to the title unchanged.
    if (!(layout.FontStyle & FONT_BOLD)) {
        const bool italicOnly = layout.FontStyle == FONT_ITALIC;
        font.setBold(true);
        font.setItalic(italicOnly);
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    return font;
}

void TListPrintEngine::drawTitle(QPainter &painter, int y) const
{
    painter.setFont(titleFont());
    // The title box is two title lines high with the text centred vertically, leaving about half a
    // line free above and below it.
    painter.drawText(Corners(metrics.MarginX, y, metrics.PageWidth, y + TitleHeight),
                     Qt::TextSingleLine | Qt::AlignVCenter | Horizontal(layout.TitlePosX), layout.Title);
}

QString TListPrintEngine::dateText() const
{
    const QDate date = layout.DateValue.date();
    // Month and day are padded with spaces, not zeros.
    return QString::asprintf("%4d/%2d/%2d", date.year(), date.month(), date.day());
}

QString TListPrintEngine::pageText() const
{
    // Types 3 to 5 also show PageTotal; any other type uses the form of type 0.
    switch (layout.PageType) {
    case 1:
        return QStringLiteral("- %1 -").arg(PageNo);
    case 2:
        return QStringLiteral("%1 ページ").arg(PageNo);
    case 3:
        return QStringLiteral("Page. %1 / %2").arg(PageNo).arg(PageTotal);
    case 4:
        return QStringLiteral("- %1 / %2 -").arg(PageNo).arg(PageTotal);
    case 5:
        return QStringLiteral("%1 / %2 ページ").arg(PageNo).arg(PageTotal);
    default:
        return QStringLiteral("Page. %1").arg(PageNo);
    }
}

// Text wider than the cell wraps at word boundaries, or anywhere when a single word is too long,
// over at most RowCount lines spaced Lh apart. Text left over after the last line is not drawn,
// and the clip cuts glyphs that cross the cell's edges while keeping the page clip set by
// PrintPage.
void TListPrintEngine::drawCell(QPainter &painter, const QRect &cell, const QString &text) const
{
    if (text.isEmpty() || cell.width() <= 0)
        return;
    const QFontMetrics metricsOfFont = painter.fontMetrics();
    // Most values fit on their line: drawn directly, without a layout.
    if (metricsOfFont.horizontalAdvance(text) <= cell.width()) {
        painter.drawText(QPoint(cell.left(), cell.top() + metricsOfFont.ascent()), text);
        return;
    }
    QTextLayout textLayout(text, painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    textLayout.beginLayout();
    const int rowCount = std::max(layout.RowCount, 1);
    for (int n = 0; n < rowCount; ++n) {
        QTextLine line = textLayout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(cell.width());
        line.setPosition(QPointF(0, n * Lh));
    }
    textLayout.endLayout();
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    textLayout.draw(&painter, cell.topLeft());
    painter.restore();
}

// A number is never wrapped. When it is too wide it is squeezed horizontally by
// NarrowedWidthRatio; when that gives no ratio, TooNarrowText is drawn instead. Only if
// TooNarrowText cannot be squeezed either does it fall through to drawCell, so the recursion goes
// at most one level deep.
void TListPrintEngine::drawNumber(QPainter &painter, const QRect &cell, const QString &text) const
{
    if (text.isEmpty() || cell.width() <= 0)
        return;
    const QFontMetrics fm = painter.fontMetrics();
    const int width = fm.horizontalAdvance(text);
    if (width <= cell.width()) {
        painter.drawText(QPoint(cell.left(), cell.top() + fm.ascent()), text);
        return;
    }
    const double ratio = NarrowedWidthRatio(width, cell.width());
    if (ratio > 0) {
        painter.save();
        painter.translate(cell.left(), cell.top() + fm.ascent());
        painter.scale(ratio, 1);
        painter.drawText(QPoint(0, 0), text);
        painter.restore();
    } else if (text != TooNarrowText) {
        drawNumber(painter, cell, TooNarrowText);
    } else {
        drawCell(painter, cell, text);
    }
}

// Prints one page starting at Row, then leaves Row at the first row not examined. With no layout
// entries, only the title, date and page number are drawn and Row is left unchanged.
void TListPrintEngine::PrintPage(QPainter &painter, int &Row, int LastRow, IListPrintRows &rows)
{
    const int x0 = metrics.MarginX;
    const int PW = metrics.PageWidth;
    const int PH = metrics.PageHeight;
    painter.save();
    painter.translate(Mode.Origin);
    if (Mode.FramePrintable) {
        QPen frame(QColor(192, 192, 192), 1, Qt::DotLine);
        frame.setCosmetic(true);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0.5, 0.5, PW - 1, PH - 1));
    }
    // Rows that pass the printable bottom end there.
    painter.setClipRect(QRect(0, 0, PW, PH));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);

    const Bands b = bands();
    if (!layout.Title.isEmpty())
        drawTitle(painter, b.TitleTop);
    painter.setFont(PrintFont);
    if (layout.ViewDate)
        painter.drawText(Corners(x0, b.DateTop, PW, b.DateTop + Lh),
                         Qt::TextSingleLine | Qt::AlignTop | Horizontal(layout.DatePosX), dateText());
    if (layout.ViewPage)
        painter.drawText(Corners(x0, b.PageTop, PW, b.PageTop + Lh),
                         Qt::TextSingleLine | Qt::AlignTop | Horizontal(layout.PagePosX), pageText());

    if (items.isEmpty()) {
        painter.restore();
        return;
    }

    // Leaves two-thirds of a character of padding between a side rule and the outer columns.
    const int LP = layout.Line[RuleLeft] ? W * 2 / 3 : 0;
    const int RP = layout.Line[RuleRight] ? W * 2 / 3 : 0;
    int y = b.HeaderTop;

    qint64 widths = 0;
    for (const TLayoutItem &item : items)
        widths += item.ItemSize;
    // TR is the right edge of the table: all widths, one W gap between neighbouring columns and
    // both paddings, capped at the page width. For example, with x0 20, W 10, widths 5 and 8 and
    // paddings of 6: 20 + 6 + 130 + 10 + 6 = 172.
    const int TR =
        static_cast<int>(std::min<qint64>(x0 + LP + W * widths + W * std::max<qint64>(items.size() - 1, 0) + RP, PW));

    // The columns of this page, the same for the header and every record.
    QList<Column> columns;
    const int rightLimit = PW - RP;
    int start = x0 + LP;
    // Columns that start past the right limit are dropped, and the last one shown is cut at the
    // limit; in the example above the columns run 26 to 76 and 86 to 166.
    for (int entry = 0; entry < items.size(); ++entry) {
        if (entry > 0)
            start += W;
        if (start > rightLimit)
            break;
        const int end = start + W * items[entry].ItemSize;
        columns.append({entry, start, std::min(end, rightLimit)});
        start = end;
    }
    // The right rule follows the last column shown, which can lie left of TR.
    const int lastColumnRight = columns.isEmpty() ? x0 + LP : columns.last().right;

    if (layout.HeaderColorExists)
        painter.fillRect(Corners(x0, y - G / 2, TR, y + Lh + G / 2), layout.HeaderColor);
    for (const Column &column : columns)
        if (items[column.entry].ItemNo != BlankItemNo)
            painter.drawText(Corners(column.left, y, column.right, y + Lh),
                             Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft, GetHeaderText(column.entry));

    const int headerBottom = y + Lh;
    // TT is where the side rules start: the top rule's first row if it is drawn, otherwise half a
    // gap above the header.
    int TT = y - G / 2;
    if (layout.Line[RuleTop]) {
        QRect band = Corners(x0, y - G, TR, y);
        DrawRule(painter, RuleTop, band);
        TT = band.top();
    }
    y = headerBottom + G;
    int bandTop = y - G / 2;
    // The rule under the header also follows the top rule's switch and style.
    if (layout.Line[RuleTop]) {
        QRect band = Corners(x0, headerBottom, TR, y);
        DrawRule(painter, RuleTop, band);
        // The next colour band starts on the row just under this rule.
        bandTop = band.top() + band.height() + 1;
    }

    const int rowCount = std::max(layout.RowCount, 1);
    const int interval = std::max(layout.HorzInterval, 1);
    int lastCellBottom = headerBottom;
    int j = 0;
    int row = Row;
    QStringList values;
    while (row <= LastRow && j < RecordsPerPage) {
        const int current = row++;
        // A DataSelect of 0 prints only selected rows; any other value prints every row.
        if (layout.DataSelect == 0 && !rows.IsRowSelected(current))
            continue;
        values.clear();
        if (!rows.FetchRecord(current, values)) {
            // A failed fetch skips the row, unless CountBeforeFetch is set, in which case the row
            // still takes a place and a serial number but prints empty.
            if (!Mode.CountBeforeFetch)
                continue;
            values.clear();
        }
        const int cellBottom = y + Lh * rowCount;
        if (!layout.Colors.isEmpty())
            painter.fillRect(Corners(x0, bandTop, TR, cellBottom + G / 2), layout.Colors[j % layout.Colors.size()]);
        painter.setPen(Qt::black);
        for (const Column &column : columns) {
            const QRect cell = Corners(column.left, y, column.right, cellBottom);
            // For example, on page 3 with 30 records per page, the third record is numbered 63.
            if (items[column.entry].ItemNo == SerialItemNo)
                drawNumber(painter, cell, QString::number(qint64(PageNo - 1) * RecordsPerPage + j + 1));
            else if (column.entry < values.size() && Numeric.value(column.entry))
                drawNumber(painter, cell, values[column.entry]);
            else if (column.entry < values.size())
                drawCell(painter, cell, values[column.entry]);
        }
        ++j;
        lastCellBottom = cellBottom;
        y = cellBottom + G;
        // An inner rule follows every interval-th record, but not after the page's last slot or
        // after LastRow, where the bottom rule goes; with an interval of 5, rules fall after
        // records 5, 10 and so on.
        if (layout.Line[RuleInner] && j % interval == 0 && j < RecordsPerPage && current != LastRow) {
            QRect band = Corners(x0, cellBottom, TR, y);
            DrawRule(painter, RuleInner, band);
            bandTop = band.top() + band.height() + 1;
        } else {
            bandTop = y - G / 2;
        }
    }
    Row = row;

    // When no record was printed, the bottom rule takes the band just under the header.
    int TB = y - G / 2;
    if (layout.Line[RuleBottom]) {
        QRect band = Corners(x0, lastCellBottom, TR, y);
        DrawRule(painter, RuleBottom, band);
        TB = band.top() + band.height();
    }
    QRect left = Corners(x0, TT, x0 + LP, TB);
    DrawRule(painter, RuleLeft, left);
    QRect right = Corners(lastColumnRight, TT, lastColumnRight + RP, TB);
    DrawRule(painter, RuleRight, right);
    if (layout.Line[RuleVertical] && !items.isEmpty()) {
        // Inner vertical rules sit centred in the W gap after each column and stop at the right
        // limit.
        int pos = std::min(x0 + LP + W * items[0].ItemSize, rightLimit);
        for (int entry = 1; entry < items.size() && pos < rightLimit; ++entry) {
            QRect band = Corners(pos, TT, pos + W, TB);
            DrawRule(painter, RuleVertical, band);
            pos = std::min(pos + W + W * items[entry].ItemSize, rightLimit);
        }
    }
    painter.restore();
}

// Returns the row where page PageNo begins by counting, from First, the rows earlier pages take:
// every row, or only selected rows when DataSelect is 0. For example, page 2 at 30 records per
// page with every row counted returns First + 30.
int TListPrintEngine::FirstRowOfPage(int First, int Last, const IListPrintRows &rows) const
{
    const qint64 before = qint64(std::max(PageNo - 1, 0)) * RecordsPerPage;
    int row = First;
    for (qint64 counted = 0; row <= Last && counted < before; ++row)
        if (layout.DataSelect != 0 || rows.IsRowSelected(row))
            ++counted;
    return row;
}

void TListPrintEngine::PrintPages(QPagedPaintDevice &device, QPainter &painter, int First, int Last,
                                  IListPrintRows &rows, int copies)
{
    // Each copy prints all PageTotal pages again from First, and every page except the job's first
    // begins with newPage. PageNo is a member because pageText and the serial numbers read it.
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        if (copy > 0)
            device.newPage();
        int row = First;
        for (PageNo = 1; PageNo <= PageTotal; ++PageNo) {
            if (PageNo > 1)
                device.newPage();
            PrintPage(painter, row, Last, rows);
        }
    }
}
