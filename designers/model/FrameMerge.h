// The record merge of a designer: the current customer or sender row put into the data frames of
// the document's current set, through the frames' setters, by the text rules of RecordMerge. The
// same operations serve the screen (the customer list's current row) and every record of a print.
// Database errors leave the merge where it stood and reach the caller.
#pragma once

#include "designers/model/MergeSource.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class IRecordList;
class TDesignDocument;
class TUndoList;

// What a merge needs besides the document.
struct TMergeContext
{
    IMergeSource *Source = nullptr;
    // The customer list: its current row, and whether it has rows at all (none without a list).
    const IRecordList *List = nullptr;
    // The barcode library's folder (with its Dic/ subfolder) and the work folder named to it.
    QString ProgramFolder;
    QString SettingsFolder;
    // Today's date for the date item.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Emptied when the sender's contact lines come or go.
    TUndoList *UndoList = nullptr;
};

class TRecordMerger
{
public:
    explicit TRecordMerger(TDesignDocument &document) : Document(document) {}

    TMergeContext Context;
    // The sender row this designer shows; 0 none chosen, so the default sender is taken.
    qint32 SenderRecNo = 0;

    // The customer row RecNo (-1: the customer list's current row) into the recipient frames (the
    // label designer: all its frames). Sets SenderRecNo back to 0 once a row was read.
    void LoadCustomerData(qint32 RecNo);
    // The address designer's sender frames from the sender row in use.
    void LoadSenderData();
    // The sender as the addressee of the recipient frames (papers with fewer than 5 normal frames).
    void LoadSenderToMainFrames();
    // The label designer's frames from the sender row (sender source and business cards).
    void LoadLabelSenderData();

    // Whether the paper shows the sender in its main frames instead of a customer.
    bool SenderInMainFrames() const;
    // The merges that show the document's records again after a document or editing action, and
    // before and after printing: by paper and print target, or by the label's data source.
    void ReloadRecordData();
    // The customer list's current row changed: the merge it asks for; false when the designer does
    // not follow the list (the sender in the main frames, print target 2, label source 2).
    bool RefreshRecordData();

private:
    // The sender row of SenderRecNo, or of the first record when it names none (then SenderRecNo
    // follows); nothing when the table is empty.
    std::optional<TSenderRow> ChosenSenderRow(TSenderColumns Columns);

    TDesignDocument &Document;
};
