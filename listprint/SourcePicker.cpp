/*
 * Finds a source's list window through Peers, by the picker kind that its ListSource entry names.
 * It creates the window on demand and switches it between picker mode and its own mode as the
 * dialog shows and closes it. The PickerRows helpers let callers query a list pointer that may be
 * null.
 */
#include "listprint/SourcePicker.h"

#include "common/ui/AppSub.h"
#include "history/RecvHisLst.h"
#include "history/RsvHisLst.h"
#include "listprint/model/ListSource.h"
#include "registry/MeiboLst.h"

#include <QWidget>

IRecordList *SourcePicker(int source)
{
    return IsListSource(source) ? Peers::RecordList(ListSourceAt(source).Picker) : nullptr;
}

void CreateSourcePicker(int source, QWidget *owner)
{
    // An unknown source or an existing window returns here, so repeated calls make a single
    // window.
    if (!IsListSource(source) || SourcePicker(source))
        return;
    switch (ListSourceAt(source).Picker) {
    case RecordListKind::Customers:
        new TMeiboList(owner);
        break;
    case RecordListKind::CallHistory:
        new TRecvHisList(owner);
        break;
    case RecordListKind::Reservations:
        new TRsvHisList(owner);
        break;
    }
}

void ShowSourcePicker(int source, QWidget *owner)
{
    CreateSourcePicker(source, owner);
    // The new window is looked up again through SourcePicker; when none is found, nothing is
    // shown.
    IRecordList *list = SourcePicker(source);
    if (!list)
        return;
    QWidget *window = list->Window();
    // Restored first so that the window brought beside the dialog is not left minimised.
    if (window->isMinimized())
        window->showNormal();
    list->SetWindowMode(false);
    // Beside the dialog, where the dialog cannot hide it.
    ShowBeside(window, owner);
}

void CloseSourcePicker(int source)
{
    if (IRecordList *list = SourcePicker(source)) {
        // Set back to its own mode before closing, so the window is not left in picker mode.
        list->SetWindowMode(true);
        list->Window()->close();
    }
}

namespace PickerRows {

int Count(const IRecordList *list)
{
    return list ? list->Count() : 0;
}

int SelCount(const IRecordList *list)
{
    return list ? list->SelCount() : 0;
}

int FirstSelected(const IRecordList *list)
{
    return list ? list->SelectedIndex() : -1;
}

int LastSelected(const IRecordList *list)
{
    return list ? list->LastSelectedIndex() : -1;
}

bool IsSelected(const IRecordList *list, int row)
{
    return list && list->IsSelected(row);
}

int RecNoAt(const IRecordList *list, int row)
{
    return list ? list->RecNoAt(row) : 0;
}

} // namespace PickerRows
