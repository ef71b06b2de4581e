// The list-print dialog's print job: the printer's metrics and the dialog's layout go to the page
// engine, the rows come from the picker list and the database, one page after the other.
#include "listprint/ListPrt.h"

#include "common/app/AppError.h"
#include "common/database/DBInfo.h"
#include "listprint/ListPageSource.h"
#include "listprint/PrinterOutput.h"
#include "listprint/TaskWindows.h"
#include "listprint/model/ListRecordFetch.h"

#include <QPainter>
#include <QPrinter>

void TListPrint::PrintList()
{
    const TLayoutItems items = Layouts[Source];
    const TChoiceRows choice = ChoiceRows(*this);
    TListPrintEngine engine = ListEngine(*this);
    engine.PageTotal = (DataCount + engine.RecordsPerPage - 1) / engine.RecordsPerPage;
    const int copies = std::max(Layout.Copies, 1);

    PrinterOutput output;
    QPrinter &printer = output.printer();
    // A printer that makes copies itself gets them as a count, any other the pages again.
    const bool printerCopies = !output.toFile() && printer.supportsMultipleCopies();
    printer.setCopyCount(printerCopies ? copies : 1);
    printer.setDocName(QStringLiteral("一覧表データ"));

    const TaskWindowsDisabled disabled;
    FbConnection &database = *DMQVDiner->Database;
    database.startTransaction();
    QPainter painter;
    try {
        TListRecordFetch fetch(*DMQVDiner->SQLCsmMeibo, Source, items, Layout.IgnoreTdfkn);
        TDialogRows rows(*this, fetch);
        if (!painter.begin(&printer))
            throw EAppError(QStringLiteral("印刷を開始できません。"));
        engine.PrintPages(printer, painter, choice.First, choice.Last, rows, printerCopies ? 1 : copies);
        // Ends the document; an error of the job leaves it unfinished and aborted.
        if (!painter.end())
            throw EAppError(QStringLiteral("印刷を完了できません。"));
        database.rollback();
    } catch (...) {
        if (painter.isActive()) {
            printer.abort();
            painter.end();
        }
        if (database.inTransaction()) {
            try {
                database.rollback();
            } catch (...) {
                // The job's own error is the one to report.
            }
        }
        throw;
    }
    output.finish();
}
