/*
 * Finds the customer-registry rows whose Tel1, Tel2 or Tel3 equals the digits and turns each row
 * into a display entry with its RecNo. The query runs inside a transaction object scoped to this
 * function.
 */
#include "dictionary/MeiboSchInfo.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/database/MeiboByTel.h"
#include "common/text/StrFunc.h"

TMeiboHits FindMeiboHits(TDMQVDiner &dm, const QString &digits)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLCsmMeibo;
    PrepareMeiboByTel(q, QStringLiteral("RecNo, Tel1, Tel2, Tel3, Customer, CorpKanji, NameKanji"), digits);
    q.execute();
    TMeiboHits hits;
    for (; !q.atEnd(); q.next()) {
        TMeiboSchInfo info;
        // Any Customer value other than 0 counts as a company.
        info.Personal = TrimText(q.field(QStringLiteral("Customer")).asString()) == u'0';
        // Tel1 is the default index 0. Tel2 is checked before Tel3, so a row matching both reports
        // Tel2.
        if (TrimText(q.field(QStringLiteral("Tel2")).asString()) == digits)
            info.TelIndex = 1;
        else if (TrimText(q.field(QStringLiteral("Tel3")).asString()) == digits)
            info.TelIndex = 2;
        const QString nameKanji = TrimText(q.field(QStringLiteral("NameKanji")).asString());
        if (info.Personal) {
            info.Name = nameKanji;
        } else {
            info.Name = TrimText(q.field(QStringLiteral("CorpKanji")).asString());
            info.PersonName = nameKanji;
        }
        hits.Infos.append(info);
        hits.RecNos.append(static_cast<qint32>(q.field(QStringLiteral("RecNo")).asInteger()));
    }
    q.close();
    return hits;
}
