// What the print job and the preview both take from the list-print dialog: the printer's page
// metrics for the layout, the column headers, the rows of the record choice and their records.
#pragma once

#include "listprint/model/ListPrintEngine.h"

class TListPrint;
class TListRecordFetch;

class TPrinterInfo;

TListPageMetrics ListPageMetrics(const TPrinterInfo &printer, const TLayoutInfo &layout);
QStringList ListHeaders(const TListPrint &dialog);
// The page engine for the dialog's layout, printer, headers and records per page.
TListPrintEngine ListEngine(const TListPrint &dialog);

// The picker rows the record choice spans, first and last (the list's selection, the range or all).
struct TChoiceRows
{
    int First = 0;
    int Last = -1;
};
TChoiceRows ChoiceRows(const TListPrint &dialog);

// The picker's rows with their records from the database.
class TDialogRows : public IListPrintRows
{
public:
    TDialogRows(const TListPrint &dialog, TListRecordFetch &fetch) : dialog(dialog), fetch(fetch) {}
    bool IsRowSelected(int row) const override;
    bool FetchRecord(int row, QStringList &values) override;

private:
    const TListPrint &dialog;
    TListRecordFetch &fetch;
};
