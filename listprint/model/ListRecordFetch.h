// Reads the records of a list printout one by one, each by its RecNo, and formats the layout's
// items of it.
#pragma once

#include "listprint/model/LayoutItems.h"

#include <QStringList>

class FbStatement;

class TListRecordFetch
{
public:
    // The statement runs in the connection's transaction, which the print job holds open.
    TListRecordFetch(FbStatement &statement, int source, const TLayoutItems &items, bool ignoreTdfkn);

    // One text per layout entry. False when no record has that number or it cannot be read; the
    // row is then skipped without a message.
    bool FetchRecord(qint32 recNo, QStringList &values);

private:
    FbStatement &statement;
    int source;
    TLayoutItems items;
    bool ignoreTdfkn;
    bool prepared = false;
};
