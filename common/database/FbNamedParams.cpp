/*
 * Scans the SQL text once. Quoted literals, quoted identifiers and comments are copied through
 * unchanged, each ':name' outside them becomes '?', and the upper-cased names are collected in
 * marker order. The rewritten text is then encoded as CP932.
 */
#include "common/database/FbNamedParams.h"

#include "platform/Cp932.h"

namespace {

bool IsNameStart(QChar c)
{
    // A name starts with an ASCII letter or underscore; after any other character the colon is
    // kept as text.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Index just past the quoted run or comment starting at i, or i when none starts there.
qsizetype SkipQuotedOrComment(const QString &sql, qsizetype i)
{
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c == u'\'' || c == u'"') {
        qsizetype end = i + 1;
        while (end < sql.size()) {
            if (sql[end] == c) {
                // Two quotes in a row escape one, so 'it''s' is a single run that ends after its
                // last quote.
                if (end + 1 < sql.size() && sql[end + 1] == c) { // doubled quote inside
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        // An unclosed quote, like an unclosed block comment, takes in the rest of the text.
        return sql.size();
    }
    if (c == u'-' && next == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        // A line comment includes its newline; on the last line it runs to the end of the text.
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

} // namespace

FbNamedParams RewriteNamedParams(const QString &sql)
{
    FbNamedParams result;
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            out += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        if (sql[i] == u':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
            qsizetype end = i + 2;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            result.names.append(sql.mid(i + 1, end - i - 1).toUpper());
            out += u'?';
            i = end;
            continue;
        }
        out += sql[i];
        ++i;
    }
    result.sql = Cp932::FromUnicode(out);
    return result;
}
