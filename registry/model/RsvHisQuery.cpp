/*
 * Builds the RsvHis list SQL text, formats list-row texts and code names, and reads or deletes a
 * single reservation by RecNo on the data module's reservation statement. The reads and the delete
 * each open their own transaction and run through RunOnRecNo, which sets the SQL, binds :RecNo and
 * executes. A read returns nothing when the statement is already at its end, that is, when no row
 * matched. Only DeleteRsvHis commits; the reads leave their transaction uncommitted.
 */
#include "registry/model/RsvHisQuery.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "registry/model/MeiboRecord.h"

namespace {

// Runs the statement on one reservation in the open transaction; false when no row came back.
bool RunOnRecNo(FbStatement &q, const QString &sql, qint32 recNo)
{
    q.setSql(sql);
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.execute();
    return !q.atEnd();
}

} // namespace

QString RsvHisListFrom(bool byMeibo, const QString &clauseList)
{
    QString sql = QStringLiteral(" FROM RsvHis");
    sql += byMeibo ? QStringLiteral(" WHERE (MeiboRecNo = :MeiboRecNo)") : QStringLiteral(" WHERE (Tel = :Tel)");
    if (!clauseList.isEmpty())
        sql += QStringLiteral("AND (") + clauseList + QStringLiteral(")");
    return sql;
}

QString RsvHisListStatement(bool byMeibo, const QString &clauseList)
{
    // Only RecNo and RsvDateTime are selected; a row's other texts can be fetched by RecNo through
    // RsvHisRowTexts.
    return QStringLiteral("SELECT RecNo, RsvDateTime") + RsvHisListFrom(byMeibo, clauseList) +
           QStringLiteral(" ORDER BY RsvDateTime DESC");
}

qint64 RsvHisAmount(qint32 persons, qint32 price)
{
    // Widened before multiplying, e.g. 999 × 99,999,999 = 99,899,999,001.
    return static_cast<qint64>(persons) * price;
}

QString UseTypeText(qint32 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("来店");
    case 1:
        return QStringLiteral("出前・ケータリング");
    default:
        // An unknown code gives empty text rather than a number.
        return {};
    }
}

QString PaymentText(qint32 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("現金");
    case 1:
        return QStringLiteral("カード");
    case 2:
        return QStringLiteral("振込");
    default:
        return {};
    }
}

std::optional<QStringList> RsvHisRowTexts(TDMQVDiner &dm, qint32 recNo)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLRsvHis;
    if (!RunOnRecNo(
            q, QStringLiteral(" SELECT   RsvDateTime, Persons, Price, Manager, Note  FROM RsvHis WHERE RecNo = :RecNo"),
            recNo))
        return std::nullopt;
    const auto persons = static_cast<qint32>(q.field("Persons").asInteger());
    const auto price = static_cast<qint32>(q.field("Price").asInteger());
    QStringList texts{
        TrimText(q.field("Note").asString()).isEmpty() ? QString() : QStringLiteral("○"),
        q.field("RsvDateTime").asDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss")),
        TrimText(DecodeWideNameText(q.field("Manager").asString())),
        QString::number(persons),
        FormatThousands(price),
        FormatThousands(RsvHisAmount(persons, price)),
    };
    // Closed only after every field has been copied into texts.
    q.close();
    return texts;
}

std::optional<TRsvHisData> ReadRsvHis(TDMQVDiner &dm, qint32 recNo)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLRsvHis;
    if (!RunOnRecNo(q, QStringLiteral("SELECT * FROM RsvHis WHERE RecNo = :RecNo"), recNo))
        return std::nullopt;
    const auto number = [&q](const char *column) { return static_cast<qint32>(q.field(column).asInteger()); };
    TRsvHisData r;
    r.RecNo = number("RecNo");
    r.MeiboRecNo = number("MeiboRecNo");
    r.Tel = StoredText(q, "Tel");
    // Date-times are held in the record as day numbers.
    r.AcptDateTime = DateTimeToDayNumber(q.field("AcptDateTime").asDateTime());
    r.RsvDateTime = DateTimeToDayNumber(q.field("RsvDateTime").asDateTime());
    // Only a stored value of exactly 1 counts as checked.
    r.BeforeCheck = number("BeforeCheck") == 1;
    r.UseType = number("UseType");
    r.Purpose = StoredText(q, "Purpose");
    r.Persons = number("Persons");
    r.BetterSeat = number("BetterSeat");
    r.WorseSeat = number("WorseSeat");
    r.Menu = StoredText(q, "Menu");
    r.Price = number("Price");
    r.Payment = number("Payment");
    r.RsvName = StoredText(q, "RsvName");
    r.Manager = StoredText(q, "Manager");
    r.Contact = StoredText(q, "Contact");
    r.Memo1 = StoredText(q, "Memo1");
    r.Memo2 = StoredText(q, "Memo2");
    r.Note = MemoLines(StoredText(q, "Note"));
    r.RsvPIC = StoredText(q, "RsvPIC");
    r.SvcPIC = StoredText(q, "SvcPIC");
    q.close();
    return r;
}

void DeleteRsvHis(TDMQVDiner &dm, qint32 recNo)
{
    FbTransaction transaction(*dm.Database);
    // Deleting a RecNo that no longer exists is not an error: no row count is checked and the
    // commit still runs.
    RunOnRecNo(*dm.SQLRsvHis, QStringLiteral("DELETE FROM RsvHis WHERE RecNo = :RecNo"), recNo);
    transaction.commit();
}
