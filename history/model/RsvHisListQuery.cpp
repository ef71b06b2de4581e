/*
 * Builds the reservation list's SQL and cell texts from RsvHis. A sort type indexes SortKeys; it
 * supplies the sort combo's captions, the ORDER BY column and, when the type is above 0, an extra
 * selected column. LoadRsvHisRecNos runs the filter's clause list in that order, then narrows to
 * exact matches when there is a clause. FetchRsvHisRow runs the row statement for one RecNo and
 * turns each selected field into text by its column type through CellText. The caller holds the
 * transaction for the row fetch.
 */
#include "history/model/RsvHisListQuery.h"

#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "dictionary/Dlhyp.h"
#include "registry/model/RsvHisQuery.h"

#include <array>

namespace {

// One sort order. The SortKeys index is the stored sort type, so entries must stay in the order 0
// to 5.
struct SortKey
{
    // A null caption makes RsvHisSortCaptions use the next memo name instead.
    const char16_t *caption; // empty: a memo name
    const char *column;
};

const std::array<SortKey, RsvHisSortTypeCount> SortKeys{{
    {u"予約日時順", "RsvDateTime"},
    {u"人数順", "Persons"},
    {u"料理メニュー順", "Menu"},
    {u"予約名称順", "RsvName"},
    {nullptr, "Memo1"},
    {nullptr, "Memo2"},
}};

// The RSV alias is part of both the rows statement and the exact-match pass, so the clause list
// may name it either way.
const QString FromRsvHis = QStringLiteral(" FROM RsvHis RSV");

// A null or invalid value gives an empty cell rather than a default date.
QString DateTimeText(const FbField &field)
{
    // Fixed separators: the list reads the same whatever the host's locale.
    const QDateTime at = field.asDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")) : QString();
}

// Text that does not parse as a number gives 0, as QString::toInt does on failure.
qint32 CodeOf(const FbField &field)
{
    return TrimText(field.asString()).toInt();
}

// row is the 0-based list row, so the type 0 column shows row + 1; for example, row 0 shows "1".
// Any type not listed falls back to the trimmed text.
QString CellText(int type, const FbField &field, int row)
{
    switch (type) {
    case 0:
        return QString::number(row + 1);
    case 1:
    case 2:
        return DateTimeText(field);
    case 3:
        // Only a trimmed value of exactly "1" shows the mark; anything else, including empty, is
        // blank.
        return TrimText(field.asString()) == u'1' ? QStringLiteral("○") : QString();
    case 4:
        return UseTypeText(CodeOf(field));
    case 6:
    case 7:
    case 8:
        return QString::number(field.asInteger());
    case 10:
    case 11:
        return FormatThousands(field.asInteger());
    case 12:
        return PaymentText(CodeOf(field));
    case 14:
    case 19:
    case 20:
        return TrimText(DecodeWideNameText(field.asString()));
    case 15:
        return FormatTelNo(TrimText(field.asString()));
    default:
        return TrimText(field.asString());
    }
}

} // namespace

QStringList RsvHisSortCaptions(const MemoNamePair &memoNames)
{
    QStringList captions;
    // The memo names are read at indices 1 and 2, the same indices RsvHisColumnCaption reaches
    // with type 16 → 1 and 17 → 2.
    int memo = 1;
    for (const SortKey &key : SortKeys)
        captions << (key.caption ? QString::fromUtf16(key.caption) : memoNames[memo++] + QStringLiteral("順"));
    return captions;
}

int RsvHisSortTypeFrom(int stored)
{
    // For example, 6 or -1 becomes 0, the date order.
    return stored >= 0 && stored < RsvHisSortTypeCount ? stored : 0;
}

QString RsvHisColumnCaption(int type, const MemoNamePair &memoNames)
{
    // type - 15 maps 16 to memo name 1 and 17 to memo name 2.
    if (type == 16 || type == 17)
        return memoNames[type - 15];
    if (type < 0 || type >= static_cast<int>(RsvHisColumnDefs.size()))
        return {};
    return QString::fromUtf8(RsvHisColumnDefs[static_cast<size_t>(type)][1]);
}

QString RsvHisOrderBy(int sortType, bool ascending)
{
    const SortKey &key = SortKeys[static_cast<size_t>(RsvHisSortTypeFrom(sortType))];
    // For example, type 0 ascending gives " ORDER BY RsvDateTime DESC", while type 1 descending
    // gives " ORDER BY Persons DESC, RsvDateTime DESC".
    if (sortType == 0)
        return QStringLiteral(" ORDER BY RsvDateTime") + (ascending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return QStringLiteral(" ORDER BY ") + QString::fromLatin1(key.column) +
           (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral(", RsvDateTime DESC");
}

QString RsvHisRecNosSql(const QString &clauseList, int sortType, bool ascending)
{
    // Normalised first, so the selected column and RsvHisOrderBy both get a type from 0 to 5.
    sortType = RsvHisSortTypeFrom(sortType);
    QString sql = QStringLiteral("SELECT RecNo, RsvDateTime");
    if (sortType > 0)
        sql += QStringLiteral(", ") + QString::fromLatin1(SortKeys[static_cast<size_t>(sortType)].column);
    sql += FromRsvHis;
    if (!clauseList.isEmpty())
        sql += QStringLiteral(" WHERE (") + clauseList + u')';
    return sql + RsvHisOrderBy(sortType, ascending);
}

QList<qint32> LoadRsvHisRecNos(FbStatement &statement, const TNarrowConditionRsvHis &cond, int sortType, bool ascending)
{
    const TRsvHisClauseList clauses(cond);
    QList<qint32> recNos;
    {
        FbTransaction transaction(*statement.connection());
        statement.setSql(RsvHisRecNosSql(clauses.text(), sortType, ascending));
        clauses.bind(statement);
        for (statement.execute(); !statement.atEnd(); statement.next())
            recNos.append(static_cast<qint32>(statement.field(0).asInteger()));
        statement.close();
    }
    if (clauses.isEmpty())
        return recNos;
    // The pass gets the same FROM and WHERE text, plus a binder that binds the clause parameters
    // on whichever statement it runs.
    return clauses.keepExactMatches(statement, recNos, FromRsvHis + QStringLiteral(" WHERE (") + clauses.text() + u')',
                                    [&clauses](FbStatement &s) { clauses.bind(s); });
}

QString RsvHisRowSql(const QString &fields)
{
    // No space is added after SELECT, so fields must begin with its own separator.
    return QStringLiteral(" SELECT") + fields + QStringLiteral(" FROM RsvHis WHERE RecNo = :RecNo");
}

std::optional<QStringList> FetchRsvHisRow(FbStatement &statement, const QString &fields, const QList<int> &types,
                                          qint32 recNo, int row)
{
    statement.setSql(RsvHisRowSql(fields));
    statement.param(QStringLiteral("RecNo")).setInteger(recNo);
    statement.execute();
    if (statement.atEnd()) {
        statement.close();
        return std::nullopt;
    }
    QStringList texts;
    // types gives one entry per selected field, in order, so types[column] describes
    // field(column).
    for (int column = 0; column < types.size(); ++column)
        texts << CellText(types[column], statement.field(column), row);
    // Both paths close the statement, so it can take the next setSql.
    statement.close();
    return texts;
}
