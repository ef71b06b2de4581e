// What one printed column of a list shows: its header and the text of its value in a fetched
// record, for each item of the three sources.
#pragma once

#include "listprint/model/ItemTable.h"

#include <QDateTime>
#include <QString>

// The columns of one fetched record, by the names the fetch statement gives them.
class IRecordFields
{
public:
    virtual ~IRecordFields() = default;
    virtual bool isNull(const QString &column) const = 0;
    // The text as stored; a NULL is empty.
    virtual QString text(const QString &column) const = 0;
    virtual qint64 integer(const QString &column) const = 0;
    // An invalid date and time for a NULL.
    virtual QDateTime dateTime(const QString &column) const = 0;
};

// The item that stands for the running number, filled in by the page.
constexpr int SerialItemNo = 1;

// The statement that reads one record of the source by its :RecNo.
QString ListFetchStatement(int source);

// The column header of an item: "No." for the serial number, a fixed text, the memo name of a memo
// item, or the item table's name trimmed; empty for the blank item and for an item outside the table.
QString ListItemHeader(int source, int item, const TItemTable &table, const MemoNamePair &csmMemoName,
                       const MemoNamePair &rsvMemoName);

// The text an item shows for the record; empty for the blank and the serial-number items and for
// an item the source does not have. ignoreTdfkn leaves the prefecture out of the addresses.
QString FormatItemValue(int source, int item, const IRecordFields &fields, bool ignoreTdfkn);

// Whether an item prints a number (the serial number, a count, an amount, a date, a time, a
// telephone or postal number): such a value is drawn whole or not at all.
bool IsNumericItem(int source, int item);
