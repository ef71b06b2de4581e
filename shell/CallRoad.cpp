/*
 * Handles the database side of an incoming call, plus small conversions used at start-up: the
 * caller number from the library's byte text, the port digit, the weekday code and the history
 * cut-off. IsRegisteredCaller counts matching customers. InsertRecvHis writes one RecvHis row
 * under a number from GetMaxRecNo_RecvHis. DeleteRecvHisUpTo removes old rows. The last two catch
 * every std::exception, so a database failure never reaches their caller.
 */
#include "shell/CallRoad.h"

#include "common/database/DBInfo.h"
#include "common/database/FbConnection.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/database/MeiboByTel.h"
#include "platform/Cp932.h"

#include <exception>

namespace {

constexpr int FieldBytes = 11;
constexpr int ThreeFieldBytes = 3 * FieldBytes;

} // namespace

QString CallerTel(const QByteArray &text)
{
    QByteArray number = text;
    if (text.size() == ThreeFieldBytes)
        number = text.first(FieldBytes).trimmed();
    return Cp932::ToUnicode(Cp932::Cut(number, FieldBytes));
}

int LinePortNumber(const QString &port)
{
    // Only the single character after "COM" counts: "COM12" gives 1, while "COM" or "USB1" gives
    // 0.
    if (port.size() >= 4 && port.first(3) == QStringLiteral("COM") && port[3] >= u'0' && port[3] <= u'9')
        return port[3].unicode() - u'0';
    return 0;
}

int RecvWeek(const QDate &date)
{
    // Sunday's 7 becomes 0 under % 7, so after +1: Sunday 7→1, Monday 1→2, Saturday 6→7.
    return date.dayOfWeek() % 7 + 1; // Qt: Monday 1 ... Sunday 7
}

QDateTime RecvHisCutOff(const QDate &today, int months)
{
    // QDate::addMonths clamps the day, so March 31 minus one month gives the last day of February.
    return today.addMonths(-months).startOfDay();
}

bool IsRegisteredCaller(TDMQVDiner &dm, const QString &tel)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &query = *dm.SQLRecvHis;
    PrepareMeiboByTel(query, QStringLiteral("COUNT(RecNo) AS SearchCount"), tel);
    query.execute();
    // Any count above zero means the caller is registered; the transaction is not committed.
    return query.field(QStringLiteral("SearchCount")).asInteger() > 0;
}

void InsertRecvHis(TDMQVDiner &dm, TRecvInfo &info)
{
    // Set first, so every early return and every caught error leaves -1.
    info.RecNo = -1;
    // A database file deleted or replaced under the program takes rows that nobody sees again.
    if (!dm.Database || !dm.Database->fileStillInPlace())
        return;
    try {
        FbStatement &query = *dm.SQLRecvHis;
        std::int32_t recNo = 0;
        {
            // The record number comes from a transaction of its own, which ends at the closing
            // brace before the insert's transaction opens.
            FbTransaction transaction(*dm.Database);
            query.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_RecvHis"));
            query.execute();
            recNo = static_cast<std::int32_t>(query.field(QStringLiteral("MaxRecNo")).asInteger());
        }
        FbTransaction transaction(*dm.Database);
        query.setSql(QStringLiteral(" INSERT INTO RecvHis ( "
                                    "  RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES ( "
                                    "  :RecNo, :RecvDateTime, :RecvWeek, :Tel, :NewRecv)"));
        query.param(QStringLiteral("RecNo")).setInteger(recNo);
        query.param(QStringLiteral("RecvDateTime")).setDateTime(info.RecvDateTime);
        query.param(QStringLiteral("RecvWeek")).setInteger(RecvWeek(info.RecvDateTime.date()));
        // Only the trimmed number is stored.
        query.param(QStringLiteral("Tel")).setString(info.Tel.trimmed());
        query.param(QStringLiteral("NewRecv")).setString(info.Registered ? QStringLiteral("1") : QStringLiteral("0"));
        query.execute();
        transaction.commit();
        // Checked again after the commit: if the file was replaced meanwhile, the call counts as
        // not stored and RecNo stays -1.
        if (dm.Database->fileStillInPlace())
            info.RecNo = recNo;
    } catch (const std::exception &) {
        // Rolled back by the guard; the call is still shown without a row.
    }
}

void DeleteRecvHisUpTo(TDMQVDiner &dm, const QDateTime &cutOff)
{
    try {
        FbStatement &query = *dm.SQLRecvHis;
        {
            FbTransaction transaction(*dm.Database);
            query.setSql(QStringLiteral(" SELECT RecvDateTime FROM RecvHis "
                                        "  WHERE RecvDateTime < :RecvDateTime"));
            query.param(QStringLiteral("RecvDateTime")).setDateTime(cutOff);
            query.execute();
            // When nothing is older than the cut-off, this returns without opening the delete
            // transaction.
            if (query.atEnd())
                return;
        }
        FbTransaction transaction(*dm.Database);
        query.setSql(QStringLiteral(" DELETE FROM RecvHis "
                                    "  WHERE RecvDateTime <= :RecvDateTime"));
        query.param(QStringLiteral("RecvDateTime")).setDateTime(cutOff);
        query.execute();
        transaction.commit();
    } catch (const std::exception &) {
        // Rolled back by the guard; old calls stay until the next start.
    }
}
