// The customer list's search condition, its ten sort orders, and the list statement built from them.
#pragma once

#include <QList>
#include <QString>

#include <array>

class FbStatement;

// One per customer list, edited by the search dialog. Texts are limited in CP932 bytes (see the
// limits below); an empty text is not given. Dates are day numbers (common/records/DayNumbers.h).
// A new record is the cleared condition: nothing given, AND mode, no reservation-count bounds.
struct TMeiboSchCond
{
    bool Active = false;
    QString Tel;       // digits; prefix of Tel1, Tel2 or Tel3
    QString Pos;       // digits; prefix of Pos
    QString Adrs;      // part of Tdfkn || Adrs1 || Adrs2
    int Customer = 0;  // 0 not given, 1 person, 2 company
    QString Rank;      // prefix
    QString CorpKanji; // prefix
    QString CorpKana;  // prefix
    QString NameKanji; // prefix of the customer's or a family member's name, in the wide-name form
    QString NameKana;  // prefix of the customer's or a family member's reading
    int BirthMode = 0; // 0 none, 1 birth years, 2 birth months, 3 birthday on the registration date
    int BeginBirthYear = 0;
    int EndBirthYear = 0;
    int BirthMonths = 0; // bit 0 January ... bit 11 December
    int MinUseCount = 0; // applied when both use counts are above 0
    int MaxUseCount = 0;
    int MinHisCount = -1; // applied when both reservation counts are 0 or above
    int MaxHisCount = -1;
    QString Memo1;           // prefix
    QString Memo2;           // prefix
    double BeginAddDate = 0; // applied when both are above 0; the end is the day after the last
    double EndAddDate = 0;
    double BeginRsvDate = 0; // applied when both are above 0; the end is the day after the last
    double EndRsvDate = 0;
    int BeforeCheck = 0; // 0 not given, 1 none ("0"), 2 done ("1")
    QString Menu;        // the customer's most frequent dish
    bool AndMode = true;

    // Byte limits of the texts in CP932.
    static constexpr int TelBytes = 11;
    static constexpr int PosBytes = 7;
    static constexpr int AdrsBytes = 192;
    static constexpr int RankBytes = 10;
    static constexpr int CorpKanjiBytes = 112;
    static constexpr int CorpKanaBytes = 80;
    static constexpr int NameKanjiBytes = 75;
    static constexpr int NameKanaBytes = 20;
    static constexpr int MemoBytes = 100;
    static constexpr int MenuBytes = 50;
};

// One sort order of the list: caption, the column selected beside RecNo (with its leading ", ")
// and the ORDER BY keys.
struct TMeiboSortType
{
    const char *Caption; // UTF-8
    const char *ExtraColumn;
    std::array<const char *, 2> Keys; // the second is null for a single key
};

constexpr int MeiboSortTypeCount = 10;
extern const std::array<TMeiboSortType, MeiboSortTypeCount> MeiboSortTypes;

namespace MeiboQuery {

// Empty for an inactive condition, and for an active one that gives no clause; else " WHERE (...)".
QString BuildWhere(const TMeiboSchCond &cond);
// Binds by name exactly the parameters of the clauses BuildWhere writes.
void SetWhereParams(const TMeiboSchCond &cond, FbStatement &statement);
// " ORDER BY ..."; a sort type outside 0-9 is taken as 0.
QString BuildOrderBy(int sortType, bool ascending);
// "SELECT RecNo", the sort type's extra column, " FROM CsmMeibo CSM", where and order.
QString ListStatement(const TMeiboSchCond &cond, int sortType, bool ascending);

// Runs the list statement on the statement object in the connection's transaction, rolled back
// afterwards, and gives the matching RecNos in the list's order. Throws FbError.
QList<qint32> SelectRecNos(FbStatement &statement, const TMeiboSchCond &cond, int sortType, bool ascending);

} // namespace MeiboQuery
