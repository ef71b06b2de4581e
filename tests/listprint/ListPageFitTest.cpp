// Pages of a list printout hold exactly the records that fit above the texts at the bottom: every
// record prints once, with its serial, whatever the items, font, rows, title, date and page number
// and paper; and numbers that do not fit their column are drawn narrower or as "###", never cut.
#include "common/units/Rounding.h"
#include "listprint/model/ListPrintEngine.h"
#include "listprint/model/NumberFit.h"
#include "listprint/model/RecordsPerPage.h"
#include "listprint/model/RuleStyle.h"
#include "support/PdfPages.h"
#include "support/QtPrinters.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints generated records into a 300-dpi PDF through TListPrintEngine and reads the words back
// with their boxes, to check how records fit on a page and how numbers fit their columns.
// DialogEstimate turns a layout into the TPageSpace that RecordsPerPage takes. The fixture's print
// hands that estimate to the engine, sets the page total from the records per page the engine
// settles on, and writes the file that PdfWords then reads. FitLayout gives every case the same
// base layout with a fixed date, so the date text can be matched by value. NarrowedWidthRatio is
// also tested on its own, and PrintPage is driven alone for a serial longer than its column.
constexpr int FitDpi = 300;
constexpr int FitMargin = 118; // 10 mm

class ValueRows : public IListPrintRows
{
public:
    bool IsRowSelected(int) const override { return true; }
    // Any row outside records fails the fetch, so the engine cannot read past the end; every row
    // counts as selected.
    bool FetchRecord(int row, QStringList &values) override
    {
        if (row < 0 || row >= records.size())
            return false;
        values = records[row];
        return true;
    }
    QList<QStringList> records;
};

// Converts points to device pixels at FitDpi through RoundOff; for example 12 points give 12 × 300
// / 72 = 50 pixels.
int FitPixels(double points)
{
    return static_cast<int>(RoundOff(points * FitDpi / 72.0));
}

// The dialog's estimate for the layout on a page of that printable height.
int DialogEstimate(const TLayoutInfo &layout, int pageHeight)
{
    TPageSpace space;
    space.Height = pageHeight - FitMargin;
    space.Line = FitPixels(layout.FontSize);
    // The title line is one and a half body lines: at 12 points that is 18 points, or 75 pixels.
    space.TitleLine = FitPixels(layout.FontSize / 2 * 3);
    space.Title = !layout.Title.isEmpty();
    space.ViewDate = layout.ViewDate;
    space.DatePosX = layout.DatePosX;
    space.DatePosY = layout.DatePosY;
    space.ViewPage = layout.ViewPage;
    space.PagePosX = layout.PagePosX;
    space.PagePosY = layout.PagePosY;
    // A rule takes room only when it is switched on, at a thickness scaled by 300 / 96 = 3.125
    // device pixels per screen pixel; only rules 0 and 2 enter the estimate.
    space.TopRule = layout.Line[0] ? RuleThickness(layout.LineType[0], FitDpi / 96.0) : 0;
    space.BottomRule = layout.Line[2] ? RuleThickness(layout.LineType[2], FitDpi / 96.0) : 0;
    space.RowCount = layout.RowCount;
    return RecordsPerPage(space);
}

class ListPageFit : public testing::Test
{
protected:
    // Prints the records on the paper with the engine given the estimate; returns the engine's
    // records per page.
    int print(const TLayoutInfo &layout, const TLayoutItems &items, const QList<bool> &numeric, QPageSize paper,
              ValueRows &rows)
    {
        // Each call rewrites the same file, so the pages read afterwards belong to the last print
        // only.
        QPdfWriter writer(pdf);
        writer.setResolution(FitDpi);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The metrics use the full sheet with zero printer margins, FitMargin on both sides, the
        // same 3.125 scale on both axes and the body line in pixels.
        metrics = {writer.width(), writer.height(),           FitMargin, FitMargin, FitDpi / 96.0,
                   FitDpi / 96.0,  FitPixels(layout.FontSize)};
        QStringList headers;
        for (int n = 0; n < items.size(); ++n)
            headers << QStringLiteral("H%1").arg(n);
        // The engine starts from the dialog's estimate but may settle on its own records per page;
        // that figure is what this method returns and what the page count is checked against.
        TListPrintEngine engine(layout, items, headers, metrics, DialogEstimate(layout, metrics.PageHeight));
        engine.Numeric = numeric;
        const int records = static_cast<int>(rows.records.size());
        // PageTotal is set before printing so that the page-number text carries the right total.
        engine.PageTotal = PageCountOf(records, engine.RecordsPerPage);
        QPainter painter(&writer);
        engine.PrintPages(writer, painter, 0, records - 1, rows);
        // Ending the painter finishes the PDF so that PdfWords can read it.
        painter.end();
        lineHeight = QFontMetrics(engine.PrintFont).height();
        return engine.RecordsPerPage;
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("fit.pdf"));
    TListPageMetrics metrics;
    int lineHeight = 0;
};

// A base layout shared by every case: one font, size and number of rows per record, no title, and
// a fixed date so that the date text can be found by value.
TLayoutInfo FitLayout(const QString &font, int size, int rows)
{
    TLayoutInfo layout;
    layout.FontName = font;
    layout.FontSize = size;
    layout.FontCharset = 128;
    layout.RowCount = rows;
    layout.HorzInterval = 1;
    layout.DataSelect = 2;
    layout.PageType = 5; // "n / m ページ"
    layout.DateValue = QDateTime(QDate(2026, 12, 24), QTime(10, 0));
    return layout;
}

TEST_F(ListPageFit, EveryRecordPrintsOnceWithItsSerialAboveTheBottomTexts)
{
    const TLayoutItems serialTelAddress{{1, 4}, {2, 13}, {7, 50}};
    const TLayoutItems nameOnly{{18, 14}};
    struct Case
    {
        const char *what;
        TLayoutItems items;
        const char *font;
        int size;
        int rows;
        bool title;
        bool date;
        int dateX, dateY;
        bool page;
        int pageX, pageY;
        bool rules;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {"serial, telephone, address; date and page below", serialTelAddress, "IPAGothic", 10, 1, false, true, 0, 1,
         true, 2, 1, false, QPageSize::A4},
        {"stacked bottom texts, mincho, ruled", serialTelAddress, "IPAPMincho", 9, 1, true, true, 1, 1, true, 1, 1,
         true, QPageSize::A4},
        {"two rows per record, title, date above", nameOnly, "IPAPGothic", 12, 2, true, true, 2, 0, true, 1, 1, false,
         QPageSize::B5},
        {"three rows, wide Latin face, all above", serialTelAddress, "DejaVu Sans", 8, 3, true, true, 0, 0, true, 0, 0,
         true, QPageSize::A5},
        {"large font, page number only, below", nameOnly, "IPAMincho", 20, 1, false, false, 0, 0, true, 1, 1, true,
         QPageSize::A4},
        {"small font on letter, nothing around", serialTelAddress, "IPAGothic", 7, 1, false, false, 0, 0, false, 0, 0,
         false, QPageSize::Letter},
    };
    for (const Case &c : cases) {
        TLayoutInfo layout = FitLayout(QString::fromLatin1(c.font), c.size, c.rows);
        if (c.title)
            layout.Title = QStringLiteral("顧客一覧");
        layout.ViewDate = c.date;
        layout.DatePosX = c.dateX;
        layout.DatePosY = c.dateY;
        layout.ViewPage = c.page;
        layout.PagePosX = c.pageX;
        layout.PagePosY = c.pageY;
        // All six rules share one on/off switch per case, each with type 2.
        for (const int rule : {0, 1, 2, 3, 4, 5}) {
            layout.Line[rule] = c.rules;
            layout.LineType[rule] = 2;
        }
        layout.Colors = {QColor(230, 230, 255)};
        // Two and a half pages of records by the estimate.
        const int estimate = [&] {
            QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
            probe.setResolution(FitDpi);
            probe.setPageSize(QPageSize(c.paper));
            probe.setPageMargins(QMarginsF(0, 0, 0, 0));
            return DialogEstimate(layout, probe.height());
        }();
        const int count = estimate * 5 / 2;
        ValueRows rows;
        for (int n = 0; n < count; ++n) {
            // The first column after the serial names the record; the others hold a filler.
            QStringList values;
            // Item 1 gets an empty value, since the engine puts the serial in that column. The
            // first other item names the record, found when values already holds one entry after a
            // leading serial or none without one; for serial, telephone, address, the telephone
            // column gets R1, R2 and so on, and the address gets x.
            for (const TLayoutItem &item : c.items)
                values << (item.ItemNo == 1                                         ? QString()
                           : values.size() == (c.items.first().ItemNo == 1 ? 1 : 0) ? QStringLiteral("R%1").arg(n + 1)
                                                                                    : QStringLiteral("x"));
            rows.records << values;
        }
        const int perPage = print(layout, c.items, {}, QPageSize(c.paper), rows);
        const QList<QList<PdfWord>> pages = PdfWords(pdf, FitDpi);
        // The page count follows the engine's own records per page: 100 records at 40 per page
        // make 3 pages.
        ASSERT_EQ(pages.size(), PageCountOf(count, perPage)) << c.what;

        QStringList records;
        QStringList serials;
        for (const QList<PdfWord> &page : pages) {
            // The texts below the table: the date and the page number when they stand at the bottom.
            double bottomTexts = metrics.PageHeight;
            for (const PdfWord &word : page)
                if ((word.text == QStringLiteral("2026/12/24") && c.dateY == 1) ||
                    (word.text == QStringLiteral("ページ") && c.pageY == 1))
                    bottomTexts = std::min(bottomTexts, word.box.top());
            for (const PdfWord &word : page) {
                // Only record names start with R: headers are H0, H1 and so on, and the filler is
                // x.
                if (!word.text.startsWith(u'R'))
                    continue;
                // A record's first row: its name, and its serial on the same line.
                records << word.text;
                // Each name must end above the topmost bottom text on its page.
                EXPECT_LT(word.box.bottom(), bottomTexts) << c.what << " " << word.text.toStdString();
                if (c.items.first().ItemNo != 1)
                    continue;
                // The serial is a word to the left of the name whose top lies within 3 pixels of
                // the name's top.
                for (const PdfWord &serial : page)
                    if (serial.box.right() < word.box.left() && std::abs(serial.box.top() - word.box.top()) < 3)
                        serials << serial.text;
            }
        }
        // Across all pages the names must read R1 to Rcount in order, none repeated or dropped;
        // Sequence counts both of its ends.
        EXPECT_EQ(records, Sequence(1, count, QStringLiteral("R"))) << c.what;
        if (c.items.first().ItemNo == 1) {
            EXPECT_EQ(serials, Sequence(1, count)) << c.what;
        }
    }
}

TEST(NumberFit, ANumberIsNarrowedDownToHalfItsWidthThenGivesWay)
{
    struct Case
    {
        int text, cell;
        double ratio;
    } cases[] = {{100, 100, 1}, {40, 100, 1}, {100, 80, 0.8}, {100, 50, 0.5}, {100, 49, 0}, {10, 0, 0}};
    // The ratio is 1 when the text fits, the cell-to-text ratio down to one half, and 0 below that
    // or for an empty cell: 100 in 80 gives 0.8, and 100 in 49 gives 0.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(NarrowedWidthRatio(c.text, c.cell), c.ratio) << c.text << " in " << c.cell;
}

TEST_F(ListPageFit, NumbersPrintWholeNarrowedOrAsHashesAndTextIsCut)
{
    struct Case
    {
        const char *what;
        int width; // half-width characters
        bool numeric;
        const char *value;
        const char *printed;
    } cases[] = {
        {"an amount that fits", 10, true, "12,345,678", "12,345,678"},
        {"料金 at its default width", 6, true, "12,345,678", "12,345,678"},
        {"会計金額 at its default width", 7, true, "49,382,712", "49,382,712"},
        {"a telephone number narrowed", 8, true, "090-1234-5678", "090-1234-5678"},
        {"a time narrowed", 5, true, "18:30:00", "18:30:00"},
        {"too long to be read", 4, true, "123,456,789,012", "###"},
        {"a date in a spacer", 2, true, "2026/12/24", "###"},
        {"text is cut", 4, false, "ABCDEFGHIJ", "ABCD"},
    };
    for (const Case &c : cases) {
        ValueRows rows;
        // Three items: the serial, the value under test, and a 6-wide END column that shows the
        // value did not spill into its neighbour.
        rows.records = {{QString(), QString::fromLatin1(c.value), QStringLiteral("END")}};
        // The numeric flags mark the serial as numeric, the tested column as the case says, and
        // END as text.
        print(FitLayout(QStringLiteral("IPAGothic"), 10, 1), {{1, 4}, {18, c.width}, {18, 6}}, {true, c.numeric, false},
              QPageSize(QPageSize::A4), rows);
        const QStringList words = WordTexts(PdfWords(pdf, FitDpi).value(0));
        // Six words are expected: headers H0 to H2, serial 1, the value, then END, so index 4 is
        // the value as printed.
        ASSERT_EQ(words.size(), 6) << c.what << " " << words.join(u' ').toStdString();
        EXPECT_EQ(words[4], QString::fromLatin1(c.printed)) << c.what;
        EXPECT_EQ(words[5], QStringLiteral("END")) << c.what;
    }
    // The serial number of the ten-thousandth record in its four-character column.
    QPdfWriter writer(pdf);
    writer.setResolution(FitDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // With one record per page, the test expects page 10000 to print serial 10000, a five-digit
    // serial that must appear whole in its four-character column rather than as ###.
    TListPrintEngine engine(
        FitLayout(QStringLiteral("IPAGothic"), 10, 1), {{1, 4}}, {QStringLiteral("No.")},
        {writer.width(), writer.height(), FitMargin, FitMargin, FitDpi / 96.0, FitDpi / 96.0, FitPixels(10)}, 1);
    engine.PageNo = 10000;
    ValueRows one;
    one.records = {{QString()}};
    QPainter painter(&writer);
    int row = 0;
    // PrintPage takes row by reference; here 0 is both the first and the last row.
    engine.PrintPage(painter, row, 0, one);
    painter.end();
    EXPECT_EQ(WordTexts(PdfWords(pdf, FitDpi).value(0)), (QStringList{"No.", "10000"}));
}

} // namespace
