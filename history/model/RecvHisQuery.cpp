/*
 * Reads and deletes call-history records for the list. LoadRecNos gets the matching record numbers
 * newest first, FetchRecvHisRow reads one call with its matching customer, and RecvHisRowTexts
 * turns that into the eight cell texts. PlaceNewCall tells whether a new call belongs at the top
 * of the filtered list. ReadRecvHis reads one call and checks the registry for its number, and
 * DeleteRecvHis removes a set of calls in one transaction. The reading functions set the caller's
 * statement's SQL and close it before they return.
 */
#include "history/model/RecvHisQuery.h"

#include "common/database/FbError.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/records/NoNumberReason.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "dictionary/Dlhyp.h"

namespace {

// Sunday first; RecvHisRowTexts maps Qt's Sunday (7) to index 0 with % 7.
const char16_t *const WeekdayNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

QString TelText(const QString &stored)
{
    const QString tel = stored.trimmed();
    const QString reason = NoNumberReasonText(tel);
    // When NoNumberReasonText gives a text for the trimmed number, that text is shown instead of
    // the formatted number.
    return reason.isEmpty() ? FormatTelNo(tel) : reason;
}

} // namespace

QString NewRecvText(qint32 newRecv)
{
    // Stored 0 is 新規 and 1 is 既存, one below the filter's NewRecv, which SetParams offsets by one.
    switch (newRecv) {
    case 0:
        return QStringLiteral("新規");
    case 1:
        return QStringLiteral("既存");
    default:
        return {};
    }
}

// An empty call number names nobody: a customer's unused numbers are stored empty too.
const QString RecvHisRowSql = QStringLiteral(
    " SELECT   RECV.RecvDateTime, RECV.Tel, RECV.NewRecv,    CSM.CorpKanji, CSM.NameKanji FROM RecvHis RECV "
    "LEFT JOIN CsmMeibo CSM    ON (RECV.Tel <> '') AND "
    "((RECV.Tel = CSM.Tel1) OR (RECV.Tel = CSM.Tel2) OR (RECV.Tel = CSM.Tel3)) "
    "WHERE RECV.RecNo = :RecNo");

QString RecNosSql(const TNarrowConditionRecvHis &cond)
{
    // Newest first, the order LoadRecNos keeps.
    return QStringLiteral("SELECT RecNo, RecvDateTime FROM RecvHis") + BuildWhere(cond) +
           QStringLiteral(" ORDER BY RecvDateTime DESC");
}

RecvHisRows LoadRecNos(FbStatement &statement, const TNarrowConditionRecvHis &cond, qint32 markRecNo)
{
    RecvHisRows rows;
    FbTransaction transaction(*statement.connection());
    statement.setSql(RecNosSql(cond));
    SetParams(statement, cond);
    statement.execute();
    while (!statement.atEnd()) {
        const auto recNo = static_cast<qint32>(statement.field(0).asInteger());
        // Only the first occurrence of markRecNo sets markRow, to its index in recNos.
        if (recNo == markRecNo && rows.markRow < 0)
            rows.markRow = static_cast<int>(rows.recNos.size());
        rows.recNos.append(recNo);
        statement.next();
    }
    statement.close();
    return rows;
}

NewCallPlace PlaceNewCall(FbStatement &statement, const TNarrowConditionRecvHis &cond, qint32 recNo,
                          std::optional<qint32> firstRecNo)
{
    // The engine compares the two times as it orders the rows; an equal time has no decided place.
    const QString filter = BuildWhere(cond);
    FbTransaction transaction(*statement.connection());
    statement.setSql(QStringLiteral("SELECT CASE WHEN RecvDateTime > (SELECT FIRSTROW.RecvDateTime FROM RecvHis "
                                    "FIRSTROW WHERE FIRSTROW.RecNo = :FirstRecNo) THEN 1 ELSE 0 END FROM RecvHis") +
                     (filter.isEmpty() ? QStringLiteral(" WHERE") : filter + QStringLiteral(" AND")) +
                     QStringLiteral(" RecNo = :RecNo"));
    SetParams(statement, cond);
    statement.param(QStringLiteral("FirstRecNo")).setInteger(firstRecNo.value_or(0));
    statement.param(QStringLiteral("RecNo")).setInteger(recNo);
    statement.execute();
    // No row means the call fails the filter, so it has no place in the list.
    if (statement.atEnd()) {
        statement.close();
        return NewCallPlace::Outside;
    }
    const bool newer = statement.field(0).asInteger() == 1;
    statement.close();
    // A call later than the first listed one, or a list with no first call, goes first; otherwise
    // its place is left undecided.
    return newer || !firstRecNo ? NewCallPlace::First : NewCallPlace::Unsure;
}

QStringList RecvHisRowTexts(int row, const RecvHisRowData &data)
{
    // Fixed separators: the list reads the same whatever the host's locale.
    const QDateTime &at = data.RecvDateTime;
    // Row indices start at 0, so row 0 shows "1".
    return {QString::number(row + 1),
            at.isValid() ? at.toString(QStringLiteral("yyyy/MM/dd")) : QString(),
            at.isValid() ? at.toString(QStringLiteral("HH:mm:ss")) : QString(),
            at.isValid() ? QString::fromUtf16(WeekdayNames[at.date().dayOfWeek() % 7]) : QString(),
            TelText(data.Tel),
            NewRecvText(data.NewRecv),
            data.CorpKanji.trimmed(),
            DecodeWideNameText(data.NameKanji.trimmed())};
}

std::optional<RecvHisRowData> FetchRecvHisRow(FbStatement &statement, qint32 recNo)
{
    // This function opens no transaction of its own.
    statement.setSql(RecvHisRowSql);
    statement.param(QStringLiteral("RecNo")).setInteger(recNo);
    statement.execute();
    if (statement.atEnd()) {
        statement.close();
        return std::nullopt;
    }
    // Only the first row: with several customers on one number, the engine's first one names it.
    RecvHisRowData data{statement.field(0).asDateTime(), statement.field(1).asString(),
                        static_cast<qint32>(statement.field(2).asInteger()), statement.field(3).asString(),
                        statement.field(4).asString()};
    statement.close();
    return data;
}

std::optional<TRecvInfo> ReadRecvHis(FbStatement &statement, qint32 recNo)
{
    TRecvInfo info;
    {
        FbTransaction transaction(*statement.connection());
        statement.setSql(QStringLiteral("SELECT RecvDateTime, Tel, NewRecv FROM RecvHis WHERE RecNo = :RecNo"));
        statement.param(QStringLiteral("RecNo")).setInteger(recNo);
        statement.execute();
        if (statement.atEnd()) {
            statement.close();
            return std::nullopt;
        }
        // Registered starts at 0 and becomes 1 only after the registry lookup below.
        info.Kind = 0;
        info.RecNo = recNo;
        info.RecvDateTime = statement.field(0).asDateTime();
        // The number is kept to at most 11 characters.
        info.Tel = statement.field(1).asString().trimmed().left(11);
        info.Registered = 0;
        statement.close();
    }
    // The registry now decides, not the flag stored with the call. A call without a number (imported
    // empty, or withheld) would match every customer whose second or third number is empty.
    if (FilterChars(info.Tel, FILTER_DIGITS).isEmpty())
        return info;
    FbTransaction transaction(*statement.connection());
    statement.setSql(QStringLiteral(" SELECT COUNT(RecNo) AS SearchCount FROM CsmMeibo   "
                                    "WHERE Tel1 = :Tel OR Tel2 = :Tel OR Tel3 = :Tel"));
    statement.param(QStringLiteral("Tel")).setString(info.Tel);
    statement.execute();
    // Any customer holding the number in any of the three fields marks the call registered.
    if (!statement.atEnd() && statement.field(0).asInteger() > 0)
        info.Registered = 1;
    statement.close();
    return info;
}

RecvHisDeletion DeleteRecvHis(FbStatement &statement, const QList<qint32> &recNos)
{
    RecvHisDeletion result;
    FbTransaction transaction(*statement.connection());
    // Every delete runs in the same transaction; a failing one is counted neither in deleted nor
    // in deletedRecNos.
    for (const qint32 recNo : recNos) {
        try {
            statement.setSql(QStringLiteral("DELETE FROM RecvHis WHERE RecNo = :RecNo"));
            statement.param(QStringLiteral("RecNo")).setInteger(recNo);
            statement.execute();
            ++result.deleted;
            result.deletedRecNos.append(recNo);
        } catch (const FbError &) {
            // A call that cannot be deleted stays; the others go together.
        }
    }
    // One commit after the loop applies every delete that succeeded.
    transaction.commit();
    return result;
}
