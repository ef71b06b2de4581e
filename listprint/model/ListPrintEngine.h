// Draws the pages of a list printout onto a painter: title, date, page number, the header row, the
// records with their colours and serial numbers, and the six rules. The printer, a PDF file and the
// preview are only different paint devices.
#pragma once

#include "listprint/model/LayoutInfo.h"

#include <QFont>
#include <QPoint>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

// The printer a page is laid out for, in its pixels.
struct TListPageMetrics
{
    int PageWidth = 0;  // the printable width
    int PageHeight = 0; // the printable height
    int MarginX = 0;
    int MarginY = 0;
    double ScaleX = 1; // dots per inch ÷ 96
    double ScaleY = 1;
    int FontPixels = 0; // the layout's font size on this printer
};

// Where the rows of a printout come from.
class IListPrintRows
{
public:
    virtual ~IListPrintRows() = default;
    virtual bool IsRowSelected(int row) const = 0;
    // One text per layout entry; false when the record is gone or cannot be read.
    virtual bool FetchRecord(int row, QStringList &values) = 0;
};

// What sets a preview page apart from a printed one; a printout keeps the defaults.
struct TListPageMode
{
    // The printable area's top left corner on the drawing surface: (0, 0) on a printer, the
    // printer's offsets on a picture of the whole sheet.
    QPoint Origin;
    // A dotted silver frame around the printable area.
    bool FramePrintable = false;
    // Each row of the choice takes its place on the page as it is met, before its record is read,
    // so that the pages follow a count made beforehand: a record that cannot be read keeps its
    // empty row and its serial number.
    bool CountBeforeFetch = false;
};

// The strokes of a rule across its direction: the first and last row (or column), both drawn.
struct TRuleSpan
{
    int First = 0;
    int Last = 0;
};

class TListPrintEngine
{
public:
    // headers: one per layout entry. recordsPerPage is taken down to the records that fit (and
    // up to 1).
    TListPrintEngine(const TLayoutInfo &layout, const TLayoutItems &items, const QStringList &headers,
                     const TListPageMetrics &metrics, int recordsPerPage);

    // The most records whose rows (their cells, colour band and bottom rule) stay above the texts
    // at the bottom of the page and inside the printable area; at least 1. Measured with the same
    // font metrics that place the rows.
    static int RecordsThatFit(const TLayoutInfo &layout, const TListPageMetrics &metrics);

    // Draws one page from list row Row; Row becomes the row after the last one examined. An empty
    // layout draws only the title, the date and the page number.
    void PrintPage(QPainter &painter, int &Row, int LastRow, IListPrintRows &rows);
    // The first row of page PageNo when every row of the choice First to Last takes one place.
    int FirstRowOfPage(int First, int Last, const IListPrintRows &rows) const;

    // Every page of the rows First to Last, copies times over; the device gets a new page between
    // pages. PageNo counts from 1 in each copy.
    void PrintPages(QPagedPaintDevice &device, QPainter &painter, int First, int Last, IListPrintRows &rows,
                    int copies = 1);

    // Stroke thickness of a rule by its stored type (another type draws as type 0).
    int RuleThickness(int Index) const;
    TRuleSpan GetRuleRect(int Pos, int Index) const;
    // Draws rule Index within band when it is on; the horizontal rules return their first and last
    // row as the band's top and bottom.
    void DrawRule(QPainter &painter, int Index, QRect &band) const;
    QString GetHeaderText(int entry) const;

    // The body font (the layout's face, style and size on the printer).
    QFont PrintFont;
    int PageNo = 1;
    int PageTotal = 0;
    int RecordsPerPage = 1;
    TListPageMode Mode;
    // Per layout entry: a number (amount, count, date, time, telephone number) that is drawn
    // narrower rather than cut when it does not fit its column. The serial number always is.
    QList<bool> Numeric;

private:
    // Where the texts above and below the table stand on the page.
    struct Bands
    {
        int TitleTop = 0;
        int DateTop = 0;
        int PageTop = 0;
        int HeaderTop = 0;   // the header row's text
        int BottomLimit = 0; // the first pixel row the records must leave free
    };
    Bands bands() const;
    int recordsThatFit() const;
    QFont titleFont() const;
    void drawTitle(QPainter &painter, int y) const;
    void drawCell(QPainter &painter, const QRect &cell, const QString &text) const;
    void drawNumber(QPainter &painter, const QRect &cell, const QString &text) const;
    QString dateText() const;
    QString pageText() const;

    TLayoutInfo layout;
    TLayoutItems items;
    QStringList headers;
    TListPageMetrics metrics;
    // Measured once with the body and title fonts: every position on the page follows from them.
    int W = 0;
    int Lh = 0;
    int G = 0;
    int TitleHeight = 0; // the title's band
};
