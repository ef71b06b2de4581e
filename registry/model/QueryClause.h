// The clauses of the list filters (customer search, reservation filter): each clause's SQL text,
// the binding of its own parameters, and for a LIKE clause what it tests, so that the engine's
// loose matches of characters outside JIS X 0208 can be checked again exactly.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class FbStatement;

// A LIKE clause holds when one of its alternatives (columns joined, none of them NULL) matches
// the pattern.
struct LikeTest
{
    QList<QStringList> alternatives;
    QString pattern;
};

struct QueryClause
{
    QString text;
    std::function<void(FbStatement &)> bind;
    std::optional<LikeTest> like;
};

void BindText(FbStatement &s, const char *name, const QString &value);
void BindInteger(FbStatement &s, const char *name, qint64 value);

// A pattern with a character that has no CP932 form can match no stored text.
bool Searchable(const QString &value);
// "(1 = 0)": holds for no row; in OR mode the other clauses still decide.
QueryClause NoMatch();
// "(Column LIKE :Name || '%')", the user's own '%' and '_' kept as wildcards; NoMatch for a value
// that is not searchable.
QueryClause PrefixClause(const char *column, const char *name, const QString &value);

// The clause texts joined by joiner (" AND ", " OR ").
QString JoinClauses(const std::vector<QueryClause> &clauses, const QString &joiner);

// Whether the engine's LIKE cannot tell this text's characters apart from others: a double-byte
// code outside the JIS X 0208 rows, in the form the layer stores.
bool HasLooseCharacters(const QString &text);

// The second pass over the RecNos a list statement gave: when a LIKE clause has loose characters,
// the rows of fromWhere (" FROM table ... WHERE ...", its parameters bound by bindWhere) are read
// again and only those that hold by the exact rule are kept, in the given order; the engine's
// answer stands for the other clauses. Runs on the statement in the open transaction.
QList<qint32> KeepExactMatches(FbStatement &s, QList<qint32> recNos, const QString &fromWhere,
                               const std::function<void(FbStatement &)> &bindWhere, bool andMode,
                               const std::vector<QueryClause> &clauses);
