// Rows for the record merge without a database: customer and sender rows by record number, the
// calls made on it as text, and a sender read that fails on demand.
#pragma once

#include "common/database/FbError.h"
#include "designers/model/MergeSource.h"

#include <QMap>
#include <QStringList>

class FakeMergeSource final : public IMergeSource
{
public:
    QMap<qint32, TCustomerMergeRow> customers;
    QMap<qint32, TSenderRow> senders;
    bool failSenderRead = false;
    QStringList calls;

    TCustomerMergeRow ReadCustomer(qint32 RecNo, TCustomerColumns Columns) override
    {
        calls << QStringLiteral("customer %1 %2")
                     .arg(RecNo)
                     .arg(Columns == TCustomerColumns::Label ? "label" : "address");
        return customers.value(RecNo);
    }
    QList<qint32> ReadSenderRecNos() override
    {
        calls << QStringLiteral("senders");
        return senders.keys();
    }
    TSenderRow ReadSender(qint32 RecNo, TSenderColumns Columns) override
    {
        calls << QStringLiteral("sender %1 %2").arg(RecNo).arg(int(Columns));
        if (failSenderRead)
            throw FbError("sender table unreadable");
        return senders.value(RecNo);
    }
};
