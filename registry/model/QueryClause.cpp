/*
 * Holds the building blocks the filters share: binding by name, empty and prefix clauses, and the
 * second pass that re-checks LIKE clauses whose CP932 form the engine matches loosely.
 * KeepExactMatches finds those clauses. ExactMatches re-reads the filtered rows with the columns
 * involved and tests each row in Unicode with LikeMatches. The surviving RecNos then prune the
 * first pass's list in place.
 */
#include "registry/model/QueryClause.h"

#include "common/database/FbStatement.h"
#include "common/database/FbText.h"
#include "common/text/StorableText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

bool IsJisX0208Lead(unsigned char lead)
{
    // A double-byte lead outside these ranges makes HasLooseCharacters report the text as loose.
    return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
}

// The text as a column holding it reads back: the code page takes some characters for others
// (〜 U+301C is stored as ～ U+FF5E, − U+2212 as － U+FF0D).
QString StoredForm(const QString &text)
{
    // Only the pattern goes through this; the column values are already read back from the
    // database in the stored form.
    const QByteArray bytes = FbText::Encode(text);
    return FbText::Decode(bytes.constData(), bytes.size());
}

// LIKE without an escape character, on code points: '%' any run, '_' one character.
bool LikeMatches(const QList<uint> &value, const QList<uint> &pattern)
{
    // Matches greedily and, on a mismatch, retries from just after the last '%', letting it take
    // one more character. Example: value "abc", pattern "a%c": 'a' matches, '%' is recorded, 'c'
    // fails against 'b', the retry moves v to 2, and 'c' matches.
    qsizetype v = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starV = 0;
    while (v < value.size()) {
        if (p < pattern.size() && (pattern[p] == '_' || (pattern[p] != '%' && pattern[p] == value[v]))) {
            ++v;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starV = v;
        } else if (starP >= 0) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    // Trailing '%'s match the empty rest. So an empty value matches "%", but not "_".
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

bool AnyAlternativeMatches(const FbStatement &s, const QHash<QString, int> &fieldOf, const LikeTest &test)
{
    const QList<uint> pattern = StoredForm(test.pattern).toUcs4();
    for (const QStringList &columns : test.alternatives) {
        QString value;
        bool isNull = false;
        for (const QString &column : columns) {
            // fieldOf holds every column of every loose clause, so the lookup always finds an
            // index.
            const FbField field = s.field(fieldOf.value(column));
            isNull = isNull || field.isNull();
            value += field.asString();
        }
        // A NULL anywhere in the alternative fails it, as SQL concatenation and LIKE do with NULL.
        if (!isNull && LikeMatches(value.toUcs4(), pattern))
            return true;
    }
    return false;
}

// The RecNos among the matches that hold by the exact rule: the LIKE clauses with loose
// characters are tested here in Unicode; the engine's answer stands for the other clauses.
QSet<qint32> ExactMatches(FbStatement &s, const QString &fromWhere, const std::function<void(FbStatement &)> &bindWhere,
                          bool andMode, const std::vector<QueryClause> &clauses,
                          const std::vector<const QueryClause *> &loose)
{
    QStringList columns;
    for (const QueryClause *clause : loose)
        for (const QStringList &alternative : clause->like->alternatives)
            for (const QString &column : alternative)
                if (!columns.contains(column))
                    columns << column;
    QHash<QString, int> fieldOf;
    QString sql = QStringLiteral("SELECT RecNo");
    for (const QString &column : columns) {
        // Field 0 is RecNo, so the columns start at field 1 in their first-seen order. Each column
        // is selected once, even when several clauses use it.
        fieldOf.insert(column, fieldOf.size() + 1);
        sql += QStringLiteral(", ") + column;
    }
    // In OR mode a row also stays when one of the engine's exact clauses holds.
    std::vector<QueryClause> exact;
    for (const QueryClause &clause : clauses)
        if (std::find(loose.begin(), loose.end(), &clause) == loose.end())
            exact.push_back(clause);
    const bool orWithExact = !andMode && !exact.empty();
    // The CASE reuses the exact clauses' parameter names, which also appear in fromWhere's where,
    // so bindWhere binds both.
    if (orWithExact)
        sql += QStringLiteral(", CASE WHEN (") + JoinClauses(exact, QStringLiteral(" OR ")) +
               QStringLiteral(") THEN 1 ELSE 0 END");
    sql += fromWhere;

    s.setSql(sql);
    bindWhere(s);
    s.execute();
    QSet<qint32> kept;
    // The CASE column comes right after the loose columns.
    const int exactField = static_cast<int>(columns.size()) + 1;
    for (; !s.atEnd(); s.next()) {
        bool keep;
        // In AND mode the where has already applied the exact clauses, so only the loose ones
        // remain to test.
        if (andMode) {
            keep = std::all_of(loose.begin(), loose.end(), [&](const QueryClause *clause) {
                return AnyAlternativeMatches(s, fieldOf, *clause->like);
            });
        } else {
            // In OR mode a row may have passed the where only through a loose match, so it is kept
            // when an exact clause held or a loose clause holds in Unicode.
            keep = (orWithExact && s.field(exactField).asInteger() == 1) ||
                   std::any_of(loose.begin(), loose.end(), [&](const QueryClause *clause) {
                       return AnyAlternativeMatches(s, fieldOf, *clause->like);
                   });
        }
        if (keep)
            kept.insert(static_cast<qint32>(s.field(0).asInteger()));
    }
    s.close();
    return kept;
}

} // namespace

void BindText(FbStatement &s, const char *name, const QString &value)
{
    s.param(QString::fromLatin1(name)).setString(value);
}

void BindInteger(FbStatement &s, const char *name, qint64 value)
{
    s.param(QString::fromLatin1(name)).setInteger(value);
}

bool Searchable(const QString &value)
{
    return FirstUnstorableCharacter(value).isEmpty();
}

QueryClause NoMatch()
{
    // The text has no parameters, so the binder does nothing.
    return {QStringLiteral("(1 = 0)"), [](FbStatement &) {}, {}};
}

QueryClause PrefixClause(const char *column, const char *name, const QString &value)
{
    if (!Searchable(value))
        return NoMatch();
    const QString col = QString::fromLatin1(column);
    // value is copied into the binder; name is captured as a pointer and must stay valid until
    // bind runs.
    return {QStringLiteral("(%1 LIKE :%2 || '%')").arg(col, QString::fromLatin1(name)),
            [name, value](FbStatement &s) { BindText(s, name, value); }, LikeTest{{{col}}, value + u'%'}};
}

QString JoinClauses(const std::vector<QueryClause> &clauses, const QString &joiner)
{
    QStringList texts;
    for (const QueryClause &clause : clauses)
        texts << clause.text;
    // An empty list gives an empty string.
    return texts.join(joiner);
}

bool HasLooseCharacters(const QString &text)
{
    const QByteArray bytes = FbText::Encode(text);
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes in these ranges start a double-byte code. For a JIS X 0208 lead, the trail byte is
        // skipped so it is not read as a lead.
        if ((b >= 0x81 && b <= 0x9F) || b >= 0xE0) {
            if (!IsJisX0208Lead(b))
                return true;
            ++i;
        }
    }
    return false;
}

QList<qint32> KeepExactMatches(FbStatement &s, QList<qint32> recNos, const QString &fromWhere,
                               const std::function<void(FbStatement &)> &bindWhere, bool andMode,
                               const std::vector<QueryClause> &clauses)
{
    std::vector<const QueryClause *> loose;
    for (const QueryClause &clause : clauses)
        if (clause.like && HasLooseCharacters(clause.like->pattern))
            loose.push_back(&clause);
    // With no loose clause, or no rows, the engine's answer stands and no second query runs.
    if (loose.empty() || recNos.isEmpty())
        return recNos;
    const QSet<qint32> kept = ExactMatches(s, fromWhere, bindWhere, andMode, clauses, loose);
    // Removes in place, so the surviving RecNos keep the list's order.
    recNos.removeIf([&kept](qint32 recNo) { return !kept.contains(recNo); });
    return recNos;
}
