// The reservation list without widgets: its six sort orders, the rows of a filter in one of them,
// the row statement of the shown columns and the cell texts of each column type.
#pragma once

#include "common/app/Settings.h"
#include "registry/model/NarrowConditionRsvHis.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FbStatement;

inline constexpr int RsvHisSortTypeCount = 6;

// The rows of the sort combo; the last two are the memo names followed by "順".
QStringList RsvHisSortCaptions(const MemoNamePair &memoNames);
// A stored sort type outside 0 to 5 is 0.
int RsvHisSortTypeFrom(int stored);
// The caption of a column type; the two memo columns carry the memo names.
QString RsvHisColumnCaption(int type, const MemoNamePair &memoNames);

// " ORDER BY ..." of a sort type and direction (true = 昇順). The date order runs against the
// direction, so that 昇順 lists the latest reservation first; the others break ties by the latest.
QString RsvHisOrderBy(int sortType, bool ascending);
// The rows statement: RecNo, RsvDateTime and the sort key, the clause list (when not empty) as
// " WHERE (...)", then the order.
QString RsvHisRecNosSql(const QString &clauseList, int sortType, bool ascending);
// The rows of the filter in display order, in a read transaction rolled back also on error (FbError
// passes on); a pattern with characters outside JIS X 0208 keeps only its exact matches.
QList<qint32> LoadRsvHisRecNos(FbStatement &statement, const TNarrowConditionRsvHis &cond, int sortType,
                               bool ascending);

// The row statement selecting fields (the shown columns' SQL expressions, as HeaderItemFields
// gives them) of the reservation :RecNo.
QString RsvHisRowSql(const QString &fields);
// The texts of the shown columns, whose types are given in their order, of one reservation (the
// caller holds the transaction); nothing when it is gone. row is the list row (the No. column).
std::optional<QStringList> FetchRsvHisRow(FbStatement &statement, const QString &fields, const QList<int> &types,
                                          qint32 recNo, int row);
