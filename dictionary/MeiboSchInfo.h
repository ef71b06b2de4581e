// The customer-registry step of the dictionary search: the customers registered under a telephone
// number, as the search dialog lists them.
#pragma once

#include <QList>
#include <QString>

class TDMQVDiner;

// One registered customer found under the number.
struct TMeiboSchInfo
{
    bool Personal = true; // the customer is a person (Customer "0")
    int TelIndex = 0;     // the matching column: 0 Tel1, 1 Tel2, 2 Tel3
    QString Name;         // person: NameKanji; company: CorpKanji; trimmed, as stored
    QString PersonName;   // person: empty; company: NameKanji, trimmed, as stored
};

struct TMeiboHits
{
    QList<TMeiboSchInfo> Infos;
    QList<qint32> RecNos; // parallel to Infos
};

// The customers with the digits in Tel1, Tel2 or Tel3, in the order the database returns them. Runs
// in the data module's transaction and rolls it back.
TMeiboHits FindMeiboHits(TDMQVDiner &dm, const QString &digits);
