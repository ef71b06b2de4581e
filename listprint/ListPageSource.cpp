/*
 * Connects the list-print dialog to the page engine. It derives the printable page from the
 * printer info and the layout, headers and numeric flags from the current source's layout items,
 * and the span of picker rows from the layout's data choice. TDialogRows answers selection and
 * record fetches by going from picker row to RecNo and then to the record fetcher.
 */
#include "listprint/ListPageSource.h"

#include "common/app/Settings.h"
#include "common/ui/PrtInfo.h"
#include "listprint/ListPrt.h"
#include "listprint/model/ItemValue.h"
#include "listprint/model/ListRecordFetch.h"

TListPageMetrics ListPageMetrics(const TPrinterInfo &printer, const TLayoutInfo &layout)
{
    TListPageMetrics metrics;
    // The printable width is the physical width less the left offset and the right margin; for
    // example, 4960 - 100 - 100 = 4760.
    metrics.PageWidth = printer.PhysicalWidth - printer.OffsetX - printer.MarginRight;
    metrics.PageHeight = printer.PhysicalHeight - printer.OffsetY - printer.MarginBottom;
    // The layout's offsets are in millimetres and become printer pixels here.
    const QPoint margin = printer.MMToPixel(QPoint(layout.OffsetX, layout.OffsetY));
    metrics.MarginX = margin.x();
    metrics.MarginY = margin.y();
    metrics.ScaleX = printer.ScaleX;
    metrics.ScaleY = printer.ScaleY;
    metrics.FontPixels = printer.PointToPixel(layout.FontSize);
    return metrics;
}

TListPrintEngine ListEngine(const TListPrint &dialog)
{
    const TLayoutItems &items = dialog.Layouts[dialog.Source];
    TListPrintEngine engine(dialog.Layout, items, ListHeaders(dialog),
                            ListPageMetrics(*dialog.PrinterInfo, dialog.Layout), dialog.RecordsPerPage);
    // One flag per layout item, in the same order as the headers.
    for (const TLayoutItem &item : items)
        engine.Numeric.append(IsNumericItem(dialog.Source, item.ItemNo));
    return engine;
}

QStringList ListHeaders(const TListPrint &dialog)
{
    QStringList headers;
    for (const TLayoutItem &item : dialog.Layouts[dialog.Source])
        headers << ListItemHeader(dialog.Source, item.ItemNo, dialog.ItemTable, CsmMemoName, RsvMemoName);
    return headers;
}

TChoiceRows ChoiceRows(const TListPrint &dialog)
{
    switch (dialog.Layout.DataSelect) {
    case 0:
        // DataSelect 0 spans from the first to the last selected row; unselected rows inside that
        // span are left to IsRowSelected.
        return {dialog.GetListFirstSelected(), dialog.GetListLastSelected()};
    case 1:
        // The range is 1-based in the dialog; for example, 3 to 10 becomes rows 2 to 9.
        return {dialog.RangeBegin - 1, dialog.RangeEnd - 1};
    default:
        // An empty list gives 0 to -1, a span with no rows.
        return {0, dialog.GetListCount() - 1};
    }
}

bool TDialogRows::IsRowSelected(int row) const
{
    return dialog.IsListRowSelected(row);
}

bool TDialogRows::FetchRecord(int row, QStringList &values)
{
    return fetch.FetchRecord(dialog.GetListRowRecNo(row), values);
}
