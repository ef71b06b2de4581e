// The record picker of list printing and text export: the list window of the chosen source, opened
// beside the dialog in picker mode and set back to its own mode when the dialog leaves it.
#pragma once

#include "common/app/Peers.h"

class QWidget;

// The open list window of the source, nullptr when it is closed or its window does not exist yet.
IRecordList *SourcePicker(int source);
// Creates the source's list window when it is missing (the dialog as its creator), hidden.
void CreateSourcePicker(int source, QWidget *owner);
// Creates it when missing, restores it when minimised, switches it to picker mode and shows it
// beside the owner, in front.
void ShowSourcePicker(int source, QWidget *owner);
// Sets the open list back to its own mode and closes it.
void CloseSourcePicker(int source);

// The picker's answers, those of no rows for a closed list.
namespace PickerRows {
int Count(const IRecordList *list);
int SelCount(const IRecordList *list);
int FirstSelected(const IRecordList *list);
int LastSelected(const IRecordList *list);
bool IsSelected(const IRecordList *list, int row);
int RecNoAt(const IRecordList *list, int row);
} // namespace PickerRows
