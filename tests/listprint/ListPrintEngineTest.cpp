// List pages printed into a 600-dpi PDF file and read back: the words with their positions, and the
// rules and colours rasterised without anti-aliasing.
#include "listprint/model/ListPrintEngine.h"
#include "common/units/Rounding.h"
#include "listprint/model/ItemValue.h"
#include "support/PdfPages.h"
#include "support/PdfRaster.h"
#include "support/QtPrinters.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives TListPrintEngine into a 600-dpi A4 PDF, then reads the words back with their boxes
// through PdfWords and rasterises pages through PdfPageImage to check rules and colours pixel by
// pixel. The fixture's print builds the page metrics from the writer and runs PrintPages over a
// row range of FakeRows. It then records a column unit W, the line height Lh and the gap G from
// the engine's print font, which the tests use to predict positions. ListPreviewPages reuses that
// fixture but draws each page alone after FirstRowOfPage finds its first row. The rules test draws
// single rules through RasterThroughPdf, with no page at all.
constexpr int Dpi = 600;
constexpr int Margin = 236; // 10 mm

// Rows of fixed values; a row in missing cannot be fetched.
class FakeRows : public IListPrintRows
{
public:
    // A row is selected only when it is listed in selected; selected and missing are independent,
    // so a row can be selected and still fail to fetch.
    bool IsRowSelected(int row) const override { return selected.contains(row); }
    bool FetchRecord(int row, QStringList &values) override
    {
        // A missing row fails just like one past the end, and the caller's list is left untouched.
        if (missing.contains(row) || row < 0 || row >= records.size())
            return false;
        values = records[row];
        return true;
    }
    QList<QStringList> records;
    QSet<int> missing;
    QSet<int> selected;
};

TLayoutInfo PlainLayout()
{
    TLayoutInfo layout;
    layout.FontName = QStringLiteral("IPAGothic");
    layout.FontSize = 9;
    layout.FontCharset = 128;
    layout.RowCount = 1;
    layout.HorzInterval = 1;
    layout.DataSelect = 2;
    layout.DateValue = QDateTime(QDate(2026, 12, 24), QTime(10, 0));
    return layout;
}

QList<QStringList> Records(int count, const std::function<QStringList(int)> &make)
{
    // Builds count records by calling make with 0 to count − 1.
    QList<QStringList> records;
    for (int n = 0; n < count; ++n)
        records.append(make(n));
    return records;
}

bool Dark(QRgb pixel)
{
    // A pixel counts as ink when its gray level is under 96; the pale row colours used here, with
    // channels of 200 and up, stay light.
    return qGray(pixel) < 96;
}

// The runs of dark pixels down the column x: first and last row of each.
QList<std::pair<int, int>> DarkRuns(const QImage &image, int x, int fromY = 0)
{
    QList<std::pair<int, int>> runs;
    // Each run is inclusive at both ends: dark rows 5 to 7 and row 10 give {5, 7} and {10, 10}.
    // The inner loop leaves y on the run's last row, so the loop step moves past it.
    for (int y = fromY; y < image.height(); ++y) {
        if (!Dark(image.pixel(x, y)))
            continue;
        const int first = y;
        while (y + 1 < image.height() && Dark(image.pixel(x, y + 1)))
            ++y;
        runs.append({first, y});
    }
    return runs;
}

class ListPrintEngine : public testing::Test
{
protected:
    // Prints pageTotal pages of rows first to last on A4 without printer margins.
    void print(const TLayoutInfo &layout, const TLayoutItems &items, const QStringList &headers, int recordsPerPage,
               int pageTotal, FakeRows &rows, int first, int last)
    {
        // Each call rewrites list.pdf, so page() always reads the latest print.
        QPdfWriter writer(pdf);
        writer.setResolution(Dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The metrics use the full A4 sheet, a 236-pixel margin on both sides, 6.25 device pixels
        // per screen pixel on both axes, and the body line in pixels; 9 points give exactly 75.
        metrics = {writer.width(),
                   writer.height(),
                   Margin,
                   Margin,
                   Dpi / 96.0,
                   Dpi / 96.0,
                   static_cast<int>(RoundOff(layout.FontSize * Dpi / 72.0))};
        TListPrintEngine engine(layout, items, headers, metrics, recordsPerPage);
        engine.PageTotal = pageTotal;
        // The painter is declared after the writer, so it is destroyed first and finishes the PDF
        // before any test reads it.
        QPainter painter(&writer);
        ASSERT_TRUE(painter.isActive());
        engine.PrintPages(writer, painter, first, last, rows);
        // Font metrics are taken against the writer so that they match the PDF's resolution. W is
        // the advance of one half-width character, the unit of column widths, and G is half a
        // line, rounded.
        const QFontMetrics fm(engine.PrintFont, &writer);
        W = fm.horizontalAdvance(QStringLiteral("ｳ"));
        Lh = fm.height();
        G = static_cast<int>(RoundOff(Lh / 2.0));
    }

    QList<PdfWord> page(int n)
    {
        const QList<QList<PdfWord>> pages = PdfWords(pdf, Dpi);
        // Pages are numbered from 1; a page past the end gives an empty list.
        return n <= pages.size() ? pages[n - 1] : QList<PdfWord>();
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    TListPageMetrics metrics;
    int W = 0;
    int Lh = 0;
    int G = 0;
};

TEST_F(ListPrintEngine, PagesCarryConsecutiveSerialsAndSkipMissingRecords)
{
    FakeRows rows;
    rows.records = Records(100, [](int n) { return QStringList{QString(), QStringLiteral("R%1").arg(n)}; });
    // Row 10 cannot be fetched, so page 1 reads rows 0 to 57 to fill its 57 places. The names skip
    // R10 while the serials run 1 to 57 unbroken, and page 2 then holds R58 to R99 with serials 58
    // to 99.
    rows.missing = {10};
    TLayoutInfo layout = PlainLayout();
    layout.FontSize = 7; // 57 records fit on A4
    print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 57, 2, rows, 0, 99);

    const QStringList first = WordTexts(page(1));
    const QStringList second = WordTexts(page(2));
    // The header row repeats at the top of every page.
    EXPECT_EQ(first.first(), QStringLiteral("No."));
    EXPECT_EQ(second.first(), QStringLiteral("No."));
    // Sequence includes both ends, so this is R0 to R57 before R10 is removed.
    QStringList names = Sequence(0, 57, QStringLiteral("R"));
    names.removeOne(QStringLiteral("R10"));
    EXPECT_EQ(Starting(first, QStringLiteral("R")).join(u' '), names.join(u' '));
    EXPECT_EQ(Numbers(first).join(u' '), Sequence(1, 57).join(u' '));
    EXPECT_EQ(Starting(second, QStringLiteral("R")).join(u' '), Sequence(58, 99, QStringLiteral("R")).join(u' '));
    EXPECT_EQ(Numbers(second).join(u' '), Sequence(58, 99).join(u' '));
}

TEST_F(ListPrintEngine, InnerRulesFollowEveryIntervalButNotThePagesLastRecordAndColoursCycle)
{
    TLayoutInfo layout = PlainLayout();
    layout.Line[1] = true;
    layout.HorzInterval = 3;
    const QList<QColor> colours{QColor(255, 200, 200), QColor(200, 255, 200), QColor(200, 200, 255)};
    layout.Colors = colours;
    FakeRows rows;
    rows.records = Records(13, [](int) { return QStringList{QString(), QStringLiteral("x")}; });
    // 13 records at 10 per page: records 1 to 10 go on page 1 and 11 to 13 on page 2.
    print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 10, 2, rows, 0, 12);

    // Half a unit past the four-unit serial column, this column shows only rules and row colours,
    // never text.
    const int gapX = Margin + W * 4 + W / 2; // the free space before the second column
    const QList<PdfWord> words = page(1);
    const QImage image = PdfPageImage(pdf, 1, Dpi);
    ASSERT_FALSE(image.isNull());
    const QList<std::pair<int, int>> runs = DarkRuns(image, gapX);
    // Rules follow records 3, 6 and 9 but not 10, the page's last, which makes exactly three runs.
    ASSERT_EQ(runs.size(), 3);
    // The expected rule thickness in pixels: 600 / 96 = 6.25, rounded to 6.
    const int c = static_cast<int>(RoundOff(Dpi / 96.0));
    for (int n = 0; n < 3; ++n) {
        // Run n must lie between serials 3n+3 and 3n+4; the first falls between 3 and 4.
        const PdfWord *above = FindWord(words, QString::number(3 * n + 3));
        const PdfWord *below = FindWord(words, QString::number(3 * n + 4));
        ASSERT_TRUE(above && below) << n;
        EXPECT_GT(runs[n].first, above->box.bottom()) << n;
        EXPECT_LT(runs[n].second, below->box.top()) << n;
        EXPECT_EQ(runs[n].second - runs[n].first + 1, c) << n;
    }
    for (int record = 1; record <= 10; ++record) {
        const PdfWord *serial = FindWord(words, QString::number(record));
        ASSERT_TRUE(serial) << record;
        const QColor seen = image.pixel(gapX, qRound(serial->box.center().y()));
        // Colours cycle by serial, so record 4 takes colours[0] again; each channel may be up to 2
        // off after rasterising.
        const QColor expected = colours[(record - 1) % 3];
        EXPECT_NEAR(seen.red(), expected.red(), 2) << record;
        EXPECT_NEAR(seen.green(), expected.green(), 2) << record;
        EXPECT_NEAR(seen.blue(), expected.blue(), 2) << record;
    }
    // Page 2 ends with the last row after three records: no rule follows it.
    const QImage second = PdfPageImage(pdf, 2, Dpi);
    EXPECT_EQ(Numbers(WordTexts(page(2))), Sequence(11, 13));
    // Records 11 to 13 complete an interval but end the page, so no rule is drawn under them.
    EXPECT_TRUE(DarkRuns(second, gapX).isEmpty());
}

TEST_F(ListPrintEngine, WithNothingAboveTheTableTheHeaderStartsHalfAGapBelowTheMargin)
{
    struct Case
    {
        bool topRule;
        int extra; // the top rule's half thickness at 600 dpi
    } cases[] = {{false, 0}, {true, (19 - 1) / 2}};
    for (const Case &c : cases) {
        TLayoutInfo layout = PlainLayout();
        layout.Line[0] = c.topRule;
        layout.LineType[0] = 2;
        FakeRows rows;
        rows.records = {{QString(), QStringLiteral("x")}};
        print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 10, 1, rows, 0, 0);
        const QList<PdfWord> words = page(1);
        const PdfWord *header = FindWord(words, QStringLiteral("No."));
        ASSERT_TRUE(header);
        // With no title, date or page number on top, the header starts half of G below the margin,
        // plus half the top rule when there is one.
        EXPECT_NEAR(header->box.top(), Margin + G / 2 + c.extra, 3) << c.topRule;
        EXPECT_NEAR(header->box.left(), Margin, 3) << c.topRule;
    }
}

TEST_F(ListPrintEngine, DateAndPageNumberAtTheBottom)
{
    struct Case
    {
        const char *what;
        int datePosX;
        int pagePosX;
        int dateLinesUp; // lines above the page's last line
    } cases[] = {{"left and right share the line", 0, 2, 0}, {"both centred stack", 1, 1, 1}};
    // In the first case the date stands left and the page number right on one line; in the second
    // both are centred, so the date moves up a line.
    for (const Case &c : cases) {
        TLayoutInfo layout = PlainLayout();
        layout.ViewDate = true;
        layout.DatePosY = 1;
        layout.DatePosX = c.datePosX;
        layout.ViewPage = true;
        layout.PagePosY = 1;
        layout.PagePosX = c.pagePosX;
        layout.PageType = 3;
        FakeRows rows;
        rows.records = {{QString(), QStringLiteral("x")}};
        print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 10, 1, rows, 0, 0);
        const QList<PdfWord> words = page(1);
        const PdfWord *date = FindWord(words, QStringLiteral("2026/12/24"));
        const PdfWord *pageWord = FindWord(words, QStringLiteral("Page."));
        ASSERT_TRUE(date && pageWord) << c.what << WordTexts(words).join(u' ').toStdString();
        // PageHeight is the whole sheet, so the last line ends at the sheet's edge, not at a
        // margin.
        const int PH = metrics.PageHeight;
        EXPECT_NEAR(pageWord->box.top(), PH - Lh, 3) << c.what;
        EXPECT_NEAR(date->box.top(), PH - Lh - c.dateLinesUp * Lh, 3) << c.what;
        // The header still starts at the top: nothing was printed there.
        EXPECT_NEAR(FindWord(words, QStringLiteral("No."))->box.top(), Margin + G / 2, 3) << c.what;
        if (c.datePosX == 0) {
            EXPECT_NEAR(date->box.left(), Margin, 3) << c.what;
        }
        if (c.pagePosX == 2) {
            // The page number is the last word, and when right-aligned it reaches the sheet's
            // right edge.
            EXPECT_NEAR(words.last().box.right(), metrics.PageWidth, 3) << c.what;
        }
    }
}

TEST_F(ListPrintEngine, TitleDateAndPageNumberAtTheTopPushTheTableDown)
{
    TLayoutInfo layout = PlainLayout();
    layout.Title = QStringLiteral("顧客一覧");
    layout.ViewDate = true;
    layout.ViewPage = true;
    // Page type 4 with a total of 3 is expected to yield the words -, 1, /, 3, - in that order.
    layout.PageType = 4;
    layout.PagePosX = 2;
    FakeRows rows;
    rows.records = {{QString(), QStringLiteral("x")}};
    print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 10, 3, rows, 0, 0);
    const QList<PdfWord> words = page(1);
    const PdfWord *title = FindWord(words, QStringLiteral("顧客一覧"));
    const PdfWord *date = FindWord(words, QStringLiteral("2026/12/24"));
    // The only word 3 on this one-record page is the page total.
    const PdfWord *total = FindWord(words, QStringLiteral("3"));
    const PdfWord *header = FindWord(words, QStringLiteral("No."));
    ASSERT_TRUE(title && date && total && header) << WordTexts(words).join(u' ').toStdString();
    // The title is larger than the body and stands above the shared date and page line.
    EXPECT_GT(title->box.height(), date->box.height());
    EXPECT_LT(title->box.bottom(), date->box.top());
    EXPECT_NEAR(date->box.top(), total->box.top(), 2);
    // The table starts one line and one gap below the top of the date line.
    EXPECT_NEAR(header->box.top(), date->box.top() + Lh + G, 3);
    EXPECT_EQ(WordTexts(words).mid(WordTexts(words).indexOf(QStringLiteral("-"))).mid(0, 5),
              (QStringList{"-", "1", "/", "3", "-"}));
}

TEST_F(ListPrintEngine, LongValuesWrapWithinTheirRowsAndColumnsStopAtTheRightEdge)
{
    TLayoutInfo layout = PlainLayout();
    // Two rows per record, so a value may wrap onto one more line within its column but no
    // further.
    layout.RowCount = 2;
    QString wide;
    for (int n = 0; n < 300; ++n)
        wide += QStringLiteral("p%1 ").arg(n);
    FakeRows rows;
    rows.records = {{QStringLiteral("aaa bbb ccc ddd eee fff"), wide, QStringLiteral("LATER")}};
    // Widths of 10 units for the name and 400 for the address, which runs past the page, so the
    // telephone column starts beyond the right edge.
    print(layout, {{18, 10}, {7, 400}, {2, 13}},
          {QStringLiteral("名前"), QStringLiteral("住所"), QStringLiteral("TEL1")}, 10, 1, rows, 0, 0);
    const QList<PdfWord> words = page(1);
    const QStringList texts = WordTexts(words);
    // Width 10 holds aaa bbb (7 units) but not a third word, so the two rows show aaa to ddd, and
    // eee and fff are dropped.
    EXPECT_EQ(Starting(texts, QStringLiteral("a")) + Starting(texts, QStringLiteral("b")) +
                  Starting(texts, QStringLiteral("c")) + Starting(texts, QStringLiteral("d")) +
                  Starting(texts, QStringLiteral("e")) + Starting(texts, QStringLiteral("f")),
              (QStringList{"aaa", "bbb", "ccc", "ddd"}));
    const PdfWord *aaa = FindWord(words, QStringLiteral("aaa"));
    const PdfWord *ccc = FindWord(words, QStringLiteral("ccc"));
    ASSERT_TRUE(aaa && ccc);
    // ccc opens the second row, one line below aaa.
    EXPECT_NEAR(ccc->box.top() - aaa->box.top(), Lh, 2);
    // Neither the third header nor its value prints, since that column starts off the page.
    EXPECT_FALSE(texts.contains(QStringLiteral("TEL1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("LATER")));
    const QStringList cut = Starting(texts, QStringLiteral("p"));
    ASSERT_GT(cut.size(), 10);
    // The address words are cut at the right edge well before p299.
    EXPECT_FALSE(cut.contains(QStringLiteral("p299")));
    for (const PdfWord &w : words)
        EXPECT_LE(w.box.right(), metrics.PageWidth + 1) << w.text.toStdString();
}

TEST_F(ListPrintEngine, OnlySelectedRowsPrintWhenTheListSelectionIsChosen)
{
    TLayoutInfo layout = PlainLayout();
    // DataSelect 0 prints only the selected rows between first and last.
    layout.DataSelect = 0;
    FakeRows rows;
    rows.records = Records(6, [](int n) { return QStringList{QString(), QStringLiteral("R%1").arg(n)}; });
    rows.selected = {1, 3};
    // Rows 1 to 3 are in range but row 2 is not selected, so R1 and R3 print with serials 1 and 2
    // and leave no gap for row 2.
    print(layout, {{1, 4}, {18, 14}}, {QStringLiteral("No."), QStringLiteral("名前")}, 10, 1, rows, 1, 3);
    const QStringList texts = WordTexts(page(1));
    EXPECT_EQ(Starting(texts, QStringLiteral("R")), (QStringList{"R1", "R3"}));
    EXPECT_EQ(Numbers(texts), (QStringList{"1", "2"}));
}

// A rule drawn alone within a band: its strokes in pixel rows (or columns), its returned band, and
// whether its strokes are broken (dotted and dash-dot pens).
TEST_F(ListPrintEngine, RulesHaveTheThicknessAndPlaceOfTheirType)
{
    struct Case
    {
        int index;
        int type;
        int first; // first and last dark row (horizontal) or column (vertical)
        int last;
        bool broken;
    } cases[] = {
        {2, 0, 118, 123, false}, {2, 1, 114, 126, false}, {2, 2, 111, 129, false}, {2, 3, 118, 123, true},
        {2, 4, 114, 126, true},  {2, 5, 118, 123, true},  {2, 9, 118, 123, false}, {0, 2, 111, 129, false},
        {3, 0, 100, 106, false}, {3, 2, 100, 119, false}, {4, 0, 118, 123, false}, {4, 1, 114, 126, false},
        {5, 0, 134, 140, false}, {5, 3, 134, 140, true},
    };
    // Horizontal rules (indices 0 to 2) are centred in the band's rows 100 to 139, covering 6 rows
    // for type 0, 13 for type 1 and 19 for type 2. Index 3 starts at the band's start, index 4 is
    // centred, and index 5 runs from 134 to 140, one past the band's end.
    for (const Case &c : cases) {
        TLayoutInfo layout = PlainLayout();
        layout.Line[c.index] = true;
        layout.LineType[c.index] = c.type;
        // A 2000-pixel page with no margins and 6.25 pixels per screen pixel; only the rule is
        // drawn, so there are no items or headers.
        const TListPageMetrics m{2000, 2000, 0, 0, Dpi / 96.0, Dpi / 96.0, 75};
        const TListPrintEngine engine(layout, {}, {}, m, 1);
        const bool horizontal = c.index <= 2;
        // Across the rule the band is 40 pixels, along it 1000.
        QRect band = horizontal ? QRect(100, 100, 1000, 40) : QRect(100, 100, 40, 1000);
        // The band lies well inside the 1300-pixel image, so every stroke and both of its ends can
        // be seen.
        const QImage image = RasterThroughPdf(QSize(1300, 1300), Dpi, [&](QPainter &p) {
            p.fillRect(QRect(0, 0, 1300, 1300), Qt::white);
            engine.DrawRule(p, c.index, band);
        });
        ASSERT_FALSE(image.isNull());
        int first = -1, last = -1;
        bool broken = false;
        // Each line across the rule counts its dark pixels over the band's 1000-pixel length; any
        // line with fewer than 1000 marks the rule as broken.
        for (int across = 0; across < 1300; ++across) {
            int dark = 0;
            for (int along = 100; along < 1100; ++along)
                dark += Dark(horizontal ? image.pixel(along, across) : image.pixel(across, along));
            if (dark == 0)
                continue;
            if (first < 0)
                first = across;
            last = across;
            broken = broken || dark < 1000;
        }
        const std::string what = std::to_string(c.index) + "/" + std::to_string(c.type);
        EXPECT_EQ(first, c.first) << what;
        EXPECT_EQ(last, c.last) << what;
        EXPECT_EQ(broken, c.broken) << what;
        // Nothing beyond the band's ends along the rule.
        for (int across = first; across <= last && first >= 0; ++across)
            EXPECT_FALSE(Dark(horizontal ? image.pixel(1100, across) : image.pixel(across, 1100))) << what;
        // For a horizontal rule, DrawRule rewrites band to the rule's extent: at index 2 with type
        // 2 it leaves top 111 and height 18, so top plus height gives the last dark row, 129.
        if (horizontal) {
            EXPECT_EQ(band.top(), c.first) << what;
            EXPECT_EQ(band.top() + band.height(), c.last) << what;
        }
    }
}

} // namespace

// Preview pages: every row of the choice takes its place before it is read, each page found by
// counting the rows before it.
class ListPreviewPages : public ListPrintEngine
{
protected:
    // Pages 1 to pageTotal, each drawn alone from the row FirstRowOfPage gives, at origin.
    void preview(const TLayoutInfo &layout, const TLayoutItems &items, int recordsPerPage, int pageTotal,
                 FakeRows &rows, int first, int last, QPoint origin = {})
    {
        QPdfWriter writer(pdf);
        writer.setResolution(Dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page shrinks by twice the origin on each axis, so a page drawn at origin leaves the
        // same border on the far side of the sheet.
        metrics = {writer.width() - 2 * origin.x(),
                   writer.height() - 2 * origin.y(),
                   Margin,
                   Margin,
                   Dpi / 96.0,
                   Dpi / 96.0,
                   static_cast<int>(RoundOff(layout.FontSize * Dpi / 72.0))};
        QStringList headers;
        for (const TLayoutItem &item : items)
            headers << QStringLiteral("H%1").arg(item.ItemNo);
        TListPrintEngine engine(layout, items, headers, metrics, recordsPerPage);
        engine.Mode = {origin, true, true};
        engine.PageTotal = pageTotal;
        QPainter painter(&writer);
        ASSERT_TRUE(painter.isActive());
        // PageNo decides both the first row FirstRowOfPage finds and the serials, so it is set
        // before each page; newPage is called only between pages.
        for (engine.PageNo = 1; engine.PageNo <= pageTotal; ++engine.PageNo) {
            if (engine.PageNo > 1)
                writer.newPage();
            // Each page finds its first row by counting the rows before it, not by carrying on
            // from the previous page's row.
            int row = engine.FirstRowOfPage(first, last, rows);
            engine.PrintPage(painter, row, last, rows);
        }
    }
};

TEST_F(ListPreviewPages, RowsKeepTheirPlaceAndSerialWhenTheirRecordIsGone)
{
    struct Case
    {
        const char *what;
        int dataSelect;
        QSet<int> selected;
        QList<QStringList> names;   // per page
        QList<QStringList> serials; // per page
    } cases[] = {
        {"all rows, R3 gone", 2, {}, {{"R0", "R1", "R2"}, {"R4", "R5", "R6", "R7"}}, {Sequence(1, 4), Sequence(5, 8)}},
        {"rows 2, 5, 9 selected", 0, {2, 5, 9}, {{"R2", "R5"}, {"R9"}}, {Sequence(1, 2), {"3"}}},
    };
    for (const Case &c : cases) {
        TLayoutInfo layout = PlainLayout();
        layout.DataSelect = c.dataSelect;
        FakeRows rows;
        rows.records = Records(20, [](int n) { return QStringList{QString(), QStringLiteral("R%1").arg(n)}; });
        // Row 3 cannot be fetched. With all rows at 4 per page, page 1 covers rows 0 to 3 and
        // prints R0 to R2 with serials 1 to 4, so the lost row keeps its place and serial; page 2
        // then starts at R4 with serial 5.
        rows.missing = {3};
        rows.selected = c.selected;
        // The selection case uses 2 per page, so its three rows from 2 to 9 split two and one over
        // the two pages.
        const int recordsPerPage = c.dataSelect == 0 ? 2 : 4;
        preview(layout, {{1, 4}, {18, 14}}, recordsPerPage, 2, rows, c.dataSelect == 0 ? 2 : 0,
                c.dataSelect == 0 ? 9 : 19);
        for (int n = 1; n <= 2; ++n) {
            const QStringList texts = WordTexts(page(n));
            EXPECT_EQ(Starting(texts, QStringLiteral("R")), c.names[n - 1]) << c.what << " page " << n;
            EXPECT_EQ(Numbers(texts), c.serials[n - 1]) << c.what << " page " << n;
        }
    }
}

TEST_F(ListPreviewPages, ThePageLiesInsideItsFramedPrintableAreaAndAnEmptyLayoutHasNoTable)
{
    const QPoint origin(300, 200);
    TLayoutInfo layout = PlainLayout();
    layout.Title = QStringLiteral("顧客一覧");
    layout.ViewDate = true;
    layout.ViewPage = true;
    layout.PageType = 3;
    // Rules and a black header colour are switched on, yet with no items nothing of the table may
    // appear.
    layout.Line[0] = layout.Line[2] = layout.Line[3] = layout.Line[5] = true;
    layout.HeaderColorExists = true;
    layout.HeaderColor = Qt::black;
    FakeRows rows;
    rows.records = Records(3, [](int n) { return QStringList{QStringLiteral("R%1").arg(n)}; });
    preview(layout, {}, 10, 1, rows, 0, 2, origin);

    const QList<PdfWord> words = page(1);
    // Only the title, the date and the page texts print; page type 3 with a total of 1 gives Page.
    // 1 / 1.
    EXPECT_EQ(WordTexts(words), (QStringList{"顧客一覧", "2026/12/24", "Page.", "1", "/", "1"}));
    const PdfWord *date = FindWord(words, QStringLiteral("2026/12/24"));
    ASSERT_TRUE(date);
    // Texts are shifted by the origin as well as by the margin.
    EXPECT_NEAR(date->box.left(), origin.x() + Margin, 2);
    // The title stands in its line of twice its height below the top margin.
    EXPECT_GT(words.first().box.top(), origin.y() + Margin);
    EXPECT_LT(words.first().box.bottom(), origin.y() + Margin + 2 * words.first().box.height());

    // Only the frame's silver dots and the texts: no rules, no header band. The raster may put a
    // line a pixel or two off its place.
    const QImage sheet = PdfPageImage(pdf, 1, Dpi);
    ASSERT_FALSE(sheet.isNull());
    // Counts the frame's silver, gray levels from 151 to 229, within an inclusive rectangle.
    auto silverIn = [&](int x0, int y0, int x1, int y1) {
        int silver = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                silver += qGray(sheet.pixel(x, y)) > 150 && qGray(sheet.pixel(x, y)) < 230;
        return silver;
    };
    const int right = origin.x() + metrics.PageWidth - 1;
    const int bottom = origin.y() + metrics.PageHeight - 1;
    // Each edge of the printable area, checked in a strip a few pixels to either side and 100
    // pixels in from the corners, must hold more than 1000 silver pixels.
    EXPECT_GT(silverIn(origin.x() - 2, origin.y() + 100, origin.x() + 2, bottom - 100), 1000);
    EXPECT_GT(silverIn(right - 3, origin.y() + 100, right + 2, bottom - 100), 1000);
    EXPECT_GT(silverIn(origin.x() + 100, origin.y() - 2, right - 100, origin.y() + 2), 1000);
    EXPECT_GT(silverIn(origin.x() + 100, bottom - 3, right - 100, bottom + 2), 1000);
    // From 3 to 30 pixels left of the frame there must be no silver at all.
    EXPECT_EQ(silverIn(origin.x() - 30, origin.y() + 100, origin.x() - 3, bottom - 100), 0);
    int dark = 0;
    // From 5 pixels below the last word down to 5 pixels short of the frame, no pixel may be dark:
    // no rules and no black header band.
    for (int y = int(words.last().box.bottom()) + 5; y < bottom - 5; ++y)
        for (int x = origin.x() + 5; x < right - 5; ++x)
            dark += Dark(sheet.pixel(x, y));
    EXPECT_EQ(dark, 0);
}
