// The designer's record merge: the model's merges with the designer's customer list, the data
// module's rows, the program's folders and the undo history.
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/controls/PaintPanel.h"
#include "common/database/DBInfo.h"
#include "designers/model/MergeSource.h"

// Returns null while no data module is set. Otherwise it rebuilds the row source only when there
// is none yet or the module has changed since it was built. On every call it points the merger's
// context at that source, the customer list, both folders and the undo history, so each merge
// below sees the current peers.
TRecordMerger *TDesignerWindow::PreparedMerger()
{
    if (!DMQVDiner)
        return nullptr;
    if (!MergeRows || MergeRowsModule != DMQVDiner) {
        MergeRows = std::make_unique<TDataModuleMergeSource>(*DMQVDiner);
        MergeRowsModule = DMQVDiner;
    }
    TMergeContext &context = Merger.Context;
    context.Source = MergeRows.get();
    context.List = Peers::CustomerList();
    context.ProgramFolder = ProgramFolder;
    context.SettingsFolder = SettingsFolder;
    context.UndoList = &UndoList;
    return &Merger;
}

void TDesignerWindow::RefreshRecordData()
{
    TRecordMerger *merger = PreparedMerger();
    // The surface repaints only when the merger reports a change; with no data module nothing
    // happens.
    if (merger && merger->RefreshRecordData())
        RepaintSurface();
}

void TDesignerWindow::LoadCustomerData(qint32 RecNo)
{
    if (TRecordMerger *merger = PreparedMerger())
        merger->LoadCustomerData(RecNo);
}

void TDesignerWindow::LoadSenderData()
{
    if (TRecordMerger *merger = PreparedMerger())
        merger->LoadSenderData();
}

void TDesignerWindow::ReloadRecordData()
{
    if (TRecordMerger *merger = PreparedMerger())
        merger->ReloadRecordData();
}
