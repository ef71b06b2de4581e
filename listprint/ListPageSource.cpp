#include "listprint/ListPageSource.h"

#include "common/app/Settings.h"
#include "common/ui/PrtInfo.h"
#include "listprint/ListPrt.h"
#include "listprint/model/ItemValue.h"
#include "listprint/model/ListRecordFetch.h"

TListPageMetrics ListPageMetrics(const TListPrint &dialog)
{
    const TPrinterInfo &printer = *dialog.PrinterInfo;
    TListPageMetrics metrics;
    metrics.PageWidth = printer.PhysicalWidth - printer.OffsetX - printer.MarginRight;
    metrics.PageHeight = printer.PhysicalHeight - printer.OffsetY - printer.MarginBottom;
    const QPoint margin = printer.MMToPixel(QPoint(dialog.Layout.OffsetX, dialog.Layout.OffsetY));
    metrics.MarginX = margin.x();
    metrics.MarginY = margin.y();
    metrics.ScaleX = printer.ScaleX;
    metrics.ScaleY = printer.ScaleY;
    metrics.FontPixels = printer.PointToPixel(dialog.Layout.FontSize);
    return metrics;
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
        return {dialog.GetListFirstSelected(), dialog.GetListLastSelected()};
    case 1:
        return {dialog.RangeBegin - 1, dialog.RangeEnd - 1};
    default:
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
