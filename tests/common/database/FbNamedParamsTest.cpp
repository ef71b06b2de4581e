// Named parameters become positional markers; quoted text and comments are left alone.
#include "common/database/FbNamedParams.h"

#include <gtest/gtest.h>

namespace {

// Checks RewriteNamedParams case by case: each text must come back as bytes with every :name
// outside quotes and comments turned into ?, and names must list each marker's name folded to
// upper case, in order, once per use. A colon followed by a digit or by nothing is left as
// written, as is anything after an unclosed quote.
TEST(FbNamedParams, RewritesMarkersOutsideQuotesAndComments)
{
    const struct
    {
        const char *sql;
        const char *rewritten;
        QStringList names;
    } cases[] = {
        {"WHERE Tel1 = :Tel OR Tel2 = :tel", "WHERE Tel1 = ? OR Tel2 = ?", {"TEL", "TEL"}},
        {"VALUES (:RecNo,:Recv_Date2)", "VALUES (?,?)", {"RECNO", "RECV_DATE2"}},
        {"LIKE '%' || :Adrs || '%'", "LIKE '%' || ? || '%'", {"ADRS"}},
        {"WHERE A = ':No' AND B = 'it''s :No' AND C = :Yes", "WHERE A = ':No' AND B = 'it''s :No' AND C = ?", {"YES"}},
        {"SELECT \"a:b\" FROM T", "SELECT \"a:b\" FROM T", {}},
        {"SELECT 1 -- :Skip\nFROM T WHERE X = :X", "SELECT 1 -- :Skip\nFROM T WHERE X = ?", {"X"}},
        {"SELECT /* :Skip */ 1 FROM T", "SELECT /* :Skip */ 1 FROM T", {}},
        {"WHERE X = :1 OR Y = :", "WHERE X = :1 OR Y = :", {}},
        {"WHERE X = 'open :quote", "WHERE X = 'open :quote", {}},
    };
    for (const auto &c : cases) {
        const FbNamedParams result = RewriteNamedParams(QString::fromLatin1(c.sql));
        EXPECT_EQ(result.sql, QByteArray(c.rewritten)) << c.sql;
        EXPECT_EQ(result.names, c.names) << c.sql;
    }
}

} // namespace
