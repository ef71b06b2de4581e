// The list printout of 10,000 customers (default settings, the layout ＜通番＞, 名前, 電話番号１,
// 郵便番号, 住所) printed by the list-print dialog's job into a PDF-file printer at 600 dpi, against a
// minimal baseline that draws the same strings, read and formatted beforehand, at the same places with
// plain QPainter calls on a QPdfWriter of the same resolution and page size; alternating rounds.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/ui/PrtInfo.h"
#include "listprint/ListPrt.h"
#include "listprint/model/ListRecordFetch.h"
#include "platform/FontSubstitutes.h"
#include "platform/PrintSystem.h"
#include "registry/MeiboLst.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Customers = 10000;
constexpr int Dpi = 600;
constexpr int RecordsPerPage = 50;

void AddCustomers()
{
    // The server-side loop inserts record numbers 1 to Customers in one statement, so the list
    // holds exactly Customers rows on a fresh database.
    RunBlock(
        QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN i = i + 1; "
                       "INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, Adrs2, NameKanji, NameKana) VALUES (:i, "
                       "'03' || LPAD(:i, 8, '0'), LPAD(MOD(:i, 9999999), 7, '0'), '東京都', '世田谷区', '桜丘' || "
                       "MOD(:i, 50) || '－' || MOD(:i, 20), '山田 太郎' || :i, 'ﾔﾏﾀﾞ ﾀﾛｳ'); END END")
            .arg(Customers));
    SettleTable(QStringLiteral("CsmMeibo"));
}

// One string drawn by the baseline: its text and its baseline point.
struct Placed
{
    QString text;
    // drawText(QPoint, QString) treats this point as the left end of the text's baseline, so its y
    // already includes the font's ascent.
    QPoint at;
};

// The strings of every page at the places of the table's cells, from the values read once.
std::vector<std::vector<Placed>> BaselinePages(const TListPrint &dialog, const QStringList &headers,
                                               const std::vector<QStringList> &records)
{
    // The metrics are taken against the current printer, so widths and heights are in the
    // printer's pixels at Dpi, the same units the baseline's QPdfWriter draws in.
    QPrinter &printer = PrintSystem::CurrentPrinter();
    QFont font(dialog.Layout.FontName);
    font.setPixelSize(dialog.PrinterInfo->PointToPixel(dialog.Layout.FontSize));
    const QFontMetrics fm(font, &printer);
    // W, the advance of one half-width character, is the column unit; G is half the line height,
    // rounded up: a line height of 101 gives G = 51.
    const int W = fm.horizontalAdvance(QStringLiteral("ｳ")), Lh = fm.height(), G = (Lh + 1) / 2;
    const QPoint margin = dialog.PrinterInfo->MMToPixel(QPoint(dialog.Layout.OffsetX, dialog.Layout.OffsetY));
    std::vector<int> left;
    int x = margin.x();
    // Each column is ItemSize units wide plus one unit of space; with W = 50 and an ItemSize of 4,
    // the next column starts 250 pixels to the right.
    for (const TLayoutItem &item : dialog.Layouts[lsCsmMeibo]) {
        left.push_back(x);
        x += W * item.ItemSize + W;
    }
    std::vector<std::vector<Placed>> pages;
    // The last page takes whatever is left, so a count that is not a multiple of RecordsPerPage
    // still prints every record.
    for (size_t first = 0; first < records.size(); first += RecordsPerPage) {
        std::vector<Placed> page;
        // The header row starts half a gap below the top margin; each record row then moves down
        // one line plus one gap.
        int y = margin.y() + G / 2;
        for (size_t c = 0; c < left.size(); ++c)
            page.push_back({headers[int(c)], QPoint(left[c], y + fm.ascent())});
        for (size_t r = first; r < std::min(records.size(), first + RecordsPerPage); ++r) {
            y += Lh + G;
            for (size_t c = 0; c < left.size(); ++c)
                page.push_back(
                    {c == 0 ? QString::number(r + 1) : records[r][int(c)], QPoint(left[c], y + fm.ascent())});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a platform set, the offscreen one is used, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    AddCustomers();
    const QString pdf = root.filePath(QStringLiteral("list.pdf"));
    // Printing goes to a PDF file in the temporary folder, whose size is read after the first
    // print.
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
    PrintSystem::CurrentPrinter().setPageSize(QPageSize(QPageSize::A4));
    PrintSystem::CurrentPrinter().setResolution(Dpi);

    auto *list = new TMeiboList;
    list->show();
    QApplication::processEvents();
    auto *dialog = new TListPrint;
    dialog->show();
    QApplication::processEvents();
    dialog->PrinterInfo->SelectCurrentPrinter();
    dialog->Layouts[lsCsmMeibo] = {{1, 4}, {18, 14}, {2, 13}, {6, 8}, {7, 50}};
    dialog->Layout.DataSelect = 2;
    dialog->RecordsPerPage = RecordsPerPage;
    dialog->DataCount = dialog->GetListCount();
    if (dialog->DataCount != Customers) {
        std::fprintf(stderr, "the customer list shows %d rows\n", dialog->DataCount);
        return 1;
    }

    // The baseline's strings: the same values, read and formatted once before the timing.
    const QStringList headers{QStringLiteral("No."), QStringLiteral("名前"), QStringLiteral("TEL1"),
                              QStringLiteral("〒"), QStringLiteral("住所")};
    std::vector<QStringList> records;
    {
        FbTransaction transaction(*DMQVDiner->Database);
        // Every value is read once here, outside the timing, so the baseline's rounds measure only
        // drawing and writing.
        TListRecordFetch fetch(*DMQVDiner->SQLCsmMeibo, lsCsmMeibo, dialog->Layouts[lsCsmMeibo], false);
        for (int row = 0; row < Customers; ++row) {
            QStringList values;
            if (fetch.FetchRecord(dialog->GetListRowRecNo(row), values))
                records.push_back(values);
        }
    }
    // An untimed first print, whose file size is the one reported.
    dialog->PrintList();
    const qint64 oursBytes = QFileInfo(pdf).size();
    const std::vector<std::vector<Placed>> pages = BaselinePages(*dialog, headers, records);
    const QPageLayout pageLayout = PrintSystem::CurrentPrinter().pageLayout();
    QFont font(dialog->Layout.FontName);
    font.setPixelSize(dialog->PrinterInfo->PointToPixel(dialog->Layout.FontSize));
    const QString baselinePdf = root.filePath(QStringLiteral("baseline.pdf"));
    // Each round builds a fresh writer and file; the painter, declared after the writer, is
    // destroyed first, so painting ends before the writer closes the file.
    const auto baseline = [&] {
        QPdfWriter writer(baselinePdf);
        writer.setResolution(Dpi);
        writer.setPageLayout(pageLayout);
        QPainter painter(&writer);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (size_t p = 0; p < pages.size(); ++p) {
            // A new page only between pages, never before the first, so the page count matches
            // pages.size().
            if (p > 0)
                writer.newPage();
            for (const Placed &placed : pages[p])
                painter.drawText(placed.at, placed.text);
        }
    };

    PrintComparisonHeader();
    const BenchFigures figures =
        Compare({QStringLiteral("list print 10k customers"), [&] { dialog->PrintList(); }, baseline, 7, 1});
    PrintComparison(figures, 1.5);
    std::printf("pages %zu, PDF bytes ours %lld, baseline %lld; load %s\n", pages.size(),
                static_cast<long long>(oursBytes), static_cast<long long>(QFileInfo(baselinePdf).size()),
                qPrintable(MachineLoad()));

    delete dialog;
    list->SetWindowMode(true);
    delete list;
    // The global is cleared before dm and the other locals of main are destroyed on return.
    DMQVDiner = nullptr;
    return 0;
}
