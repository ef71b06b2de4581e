// The designers' print job and preview page without the window: the design merged record by record
// and printed cell by cell onto the application printer, and one sheet of the preview recorded at
// 96 dpi. The window hands in what differs between the designers (the record merge, the turn of a
// reverse job).
#pragma once

#include "designers/model/PrintWizard.h"
#include "designers/model/SheetPrint.h"

#include <QPoint>
#include <QString>

#include <functional>

class TDesignDocument;
class TMetafileEx;

// What the print wizard chose for a print or a preview.
struct TDesignerPrintSettings
{
    TDataList DataList;
    QPoint Offset; // 0.1 mm, positive right and down
    int Flap = 0;  // envelopes: 0.1 mm
    bool Reverse = false;
    int LabelStart = 0;
    int LabelCount = 0;
    bool LimitedPrinter = false;
    bool PreviewRequest = false;
};

struct TDesignerPrintHooks
{
    // Merges the customer record into the data frames, with the sender where the designer loads
    // one; empty when the layout takes no customer records.
    std::function<void(qint32 recordNo)> MergeRecord;
    // After the job: the frames show the designer's current records again.
    std::function<void()> RestoreRecords;
    // Turns the whole layout by 180 degrees (a second call turns it back); empty without reverse
    // printing.
    std::function<void()> TurnLayout;
};

// The job: Records of the settings' list (once without records), the whole set as many times as the
// printer's copy count asks unless the printer makes the copies itself. Afterwards, also when an
// error ends it, the print caches are released, the layout is turned back and the records restored;
// a failed job is aborted (a PDF destination keeps what it held) and the error thrown on.
void PrintDesign(TDesignDocument &document, const TDesignerPrintSettings &settings, const QString &title,
                 const TDesignerPrintHooks &hooks);

// The preview's job: the records when the layout takes them, else the design once.
TSheetJob PreviewJob(const TDesignerPrintSettings &settings, bool takesRecords);
// Page `page` of the preview into the metafile of size pixels: the labels drawn at 96 dpi with the
// settings' offset, each cell outlined in grey.
void RenderPreviewPage(TMetafileEx &metafile, QSize size, TDesignDocument &document,
                       const TDesignerPrintSettings &settings, const TSheetGeometry &sheet96, qint64 page,
                       const TDesignerPrintHooks &hooks);
