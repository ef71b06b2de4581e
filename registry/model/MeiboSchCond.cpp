/*
 * Turns a customer search condition into SQL over the CsmMeibo table and runs it. Clauses builds
 * one QueryClause per given field, each carrying its SQL text, the binder of its own named
 * parameters and, for a LIKE, the test the second pass repeats. BuildWhere and SetWhereParams each
 * rebuild that same list from the condition, so the text and the bindings agree as long as both
 * get the same condition. SelectRecNos joins the select list, where and order, reads the RecNos,
 * then passes the same where to KeepExactMatches, which drops loose LIKE matches and keeps the
 * order.
 */
#include "registry/model/MeiboSchCond.h"

#include "registry/model/QueryClause.h"

#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"

#include <functional>
#include <vector>

// Indexed by sort type. Each ExtraColumn selects the entry's keys beside RecNo; entry 0 needs none
// because its only key is RecNo itself.
const std::array<TMeiboSortType, MeiboSortTypeCount> MeiboSortTypes = {{
    {"登録順", "", {"RecNo", nullptr}},
    {"電話番号１順", ", Tel1", {"Tel1", nullptr}},
    {"電話番号２順", ", Tel2", {"Tel2", nullptr}},
    {"電話番号３順", ", Tel3", {"Tel3", nullptr}},
    {"住所順", ", JisCode, Adrs2", {"JisCode", "Adrs2"}},
    {"会社名順", ", CorpKana", {"CorpKana", nullptr}},
    {"名前順", ", NameKana", {"NameKana", nullptr}},
    {"利用回数順", ", UseCount", {"UseCount", nullptr}},
    {"名簿メモ１順", ", Memo1", {"Memo1", nullptr}},
    {"名簿メモ２順", ", Memo2", {"Memo2", nullptr}},
}};

namespace {

const QString Table = QStringLiteral("CsmMeibo");
const QString RsvTable = QStringLiteral("RsvHis");

void BindNotSetDate(FbStatement &s)
{
    // NotSetDate is a day number, so it is turned into a date before binding; the birth groups
    // compare against it.
    s.param(QStringLiteral("NotSetDate")).setDate(DayNumberToDate(NotSetDate));
}

// The customer's column and the same column of the five family members, any of them a match.
QueryClause PersonPrefixClause(const char *own, const char *familyPart, const char *name, const QString &value)
{
    // One parameter serves all six LIKEs, so a single BindText by name covers every occurrence.
    const QString param = QString::fromLatin1(name);
    // Six alternatives of one column each: the customer's own column first, then Family1_ to
    // Family5_, matching the order of the OR terms. Searchability is not checked here; the callers
    // check it before calling.
    QList<QStringList> alternatives{{QString::fromLatin1(own)}};
    QString text = QStringLiteral("((%1 LIKE :%2 || '%') OR").arg(QString::fromLatin1(own), param);
    for (int n = 1; n <= 5; ++n) {
        const QString column = QStringLiteral("Family%1_%2").arg(n).arg(QString::fromLatin1(familyPart));
        alternatives.append({column});
        text += QStringLiteral("(%1 LIKE :%2 || '%')").arg(column, param) +
                (n < 5 ? QStringLiteral(" OR") : QStringLiteral(")"));
    }
    // Example: own "NameKana", part "Kana" gives "((NameKana LIKE :NameKana || '%')
    // OR(Family1_Kana LIKE :NameKana || '%') OR ... (Family5_Kana LIKE :NameKana || '%'))". name
    // is captured as a pointer, so it must stay valid until bind runs.
    return {text, [name, value](FbStatement &s) { BindText(s, name, value); }, LikeTest{alternatives, value + u'%'}};
}

QString BirthYearGroup(const QString &column)
{
    // Both year bounds are inclusive. Birthdays equal to the record's AddDate or to NotSetDate are
    // left out, which is the opposite of mode 3.
    return QStringLiteral("(EXTRACT(YEAR FROM %1) >= :BeginBirthYear AND EXTRACT(YEAR FROM %1) <= :EndBirthYear AND "
                          "NOT %1 = AddDate AND NOT %1 = :NotSetDate)")
        .arg(column);
}

QString BirthMonthGroup(const QString &column, int month)
{
    return QStringLiteral("(EXTRACT(MONTH FROM %1) = %2 AND NOT %1 = AddDate AND NOT %1 = :NotSetDate)")
        .arg(column)
        .arg(month);
}

// The customer's birthday and the five family members' ones, each through `group`, as one
// parenthesised alternative: "(g(Birth) OR g(Family1_Birth) OR ... g(Family5_Birth))".
QString BirthAlternatives(const std::function<QString(const QString &)> &group)
{
    QString text = u'(' + group(QStringLiteral("Birth"));
    for (int n = 1; n <= 5; ++n)
        text += QStringLiteral(" OR ") + group(QStringLiteral("Family%1_Birth").arg(n));
    return text + u')';
}

std::optional<QueryClause> BirthClause(const TMeiboSchCond &cond)
{
    // Mode 1 gives a year range, mode 2 a set of months, and mode 3 a birthday equal to AddDate.
    // Any other value adds no clause.
    switch (cond.BirthMode) {
    case 1:
        return QueryClause{BirthAlternatives(BirthYearGroup),
                           [cond](FbStatement &s) {
                               BindInteger(s, "BeginBirthYear", cond.BeginBirthYear);
                               BindInteger(s, "EndBirthYear", cond.EndBirthYear);
                               BindNotSetDate(s);
                           },
                           {}};
    case 2: {
        QStringList groups;
        // Each set bit adds one group per month. Example: BirthMonths 5 (bits 0 and 2) gives the
        // January and March groups joined by OR.
        for (int month = 1; month <= 12; ++month)
            if (cond.BirthMonths & (1 << (month - 1)))
                groups << BirthAlternatives([month](const QString &c) { return BirthMonthGroup(c, month); });
        // With no month bit set, no clause is added at all, rather than NoMatch, so the birth
        // condition simply drops out.
        if (groups.isEmpty())
            return std::nullopt;
        return QueryClause{u'(' + groups.join(QStringLiteral(" OR ")) + u')', BindNotSetDate, {}};
    }
    case 3:
        // The text has no parameters, so the binder does nothing.
        return QueryClause{BirthAlternatives([](const QString &c) { return QStringLiteral("(%1 = AddDate)").arg(c); }),
                           [](FbStatement &) {},
                           {}};
    default:
        return std::nullopt;
    }
}

QString HisCountSelect()
{
    // The closing parenthesis is left to the caller, which appends the comparison after it.
    return QStringLiteral("( SELECT COUNT(RecNo) FROM ") + RsvTable + QStringLiteral("   WHERE MeiboRecNo = CSM.RecNo");
}

QString RsvDateSelect()
{
    // The subquery yields a row only when the customer has a reservation inside the range, so
    // comparing it with the same bounds again holds exactly when such a reservation exists.
    return QStringLiteral("( SELECT FIRST 1 RsvDateTime FROM ") + RsvTable +
           QStringLiteral("   WHERE (MeiboRecNo = CSM.RecNo) AND"
                          "         (RsvDateTime >= :BeginRsvDate) AND"
                          "         (RsvDateTime < :EndRsvDate)");
}

// The clauses of an active condition, in the order they are written.
std::vector<QueryClause> Clauses(const TMeiboSchCond &c)
{
    std::vector<QueryClause> out;
    if (!c.Tel.isEmpty()) {
        const QString tel = c.Tel;
        // :Tel appears three times but is bound once by name. The LikeTest holds three one-column
        // alternatives, matching the three ORed LIKEs.
        out.push_back(
            {QStringLiteral("((Tel1 LIKE :Tel || '%') OR "
                            "(Tel2 LIKE :Tel || '%') OR "
                            "(Tel3 LIKE :Tel || '%'))"),
             [tel](FbStatement &s) { BindText(s, "Tel", tel); },
             LikeTest{{{QStringLiteral("Tel1")}, {QStringLiteral("Tel2")}, {QStringLiteral("Tel3")}}, tel + u'%'}});
    }
    if (!c.Pos.isEmpty())
        out.push_back(PrefixClause("Pos", "Pos", c.Pos));
    // A text with no CP932 form can never be stored, so the clause becomes "(1 = 0)" instead of
    // being dropped. In AND mode this empties the result; in OR mode the other clauses still
    // decide.
    if (!c.Adrs.isEmpty() && !Searchable(c.Adrs)) {
        out.push_back(NoMatch());
    } else if (!c.Adrs.isEmpty()) {
        const QString adrs = c.Adrs;
        // The three columns are concatenated in one LIKE, so the LikeTest has a single
        // three-column alternative. The test fails when any of the columns is NULL, just as the
        // SQL concatenation yields NULL.
        out.push_back({QStringLiteral("(Tdfkn || Adrs1 || Adrs2 LIKE '%' || :Adrs || '%')"),
                       [adrs](FbStatement &s) { BindText(s, "Adrs", adrs); },
                       LikeTest{{{QStringLiteral("Tdfkn"), QStringLiteral("Adrs1"), QStringLiteral("Adrs2")}},
                                u'%' + adrs + u'%'}});
    }
    if (c.Customer > 0) {
        // The condition counts from 1 and the column from 0: person 1 is bound as 0, company 2 as
        // 1.
        const int customer = c.Customer - 1;
        out.push_back({QStringLiteral("(Customer = :Customer)"),
                       [customer](FbStatement &s) { BindInteger(s, "Customer", customer); },
                       {}});
    }
    if (!c.Rank.isEmpty())
        out.push_back(PrefixClause("Rank", "Rank", c.Rank));
    if (!c.CorpKanji.isEmpty())
        out.push_back(PrefixClause("CorpKanji", "CorpKanji", c.CorpKanji));
    if (!c.CorpKana.isEmpty())
        out.push_back(PrefixClause("CorpKana", "CorpKana", c.CorpKana));
    if (!c.NameKanji.isEmpty())
        out.push_back(Searchable(c.NameKanji) ? PersonPrefixClause("NameKanji", "Kanji", "NameKanji", c.NameKanji)
                                              : NoMatch());
    if (!c.NameKana.isEmpty())
        out.push_back(Searchable(c.NameKana) ? PersonPrefixClause("NameKana", "Kana", "NameKana", c.NameKana)
                                             : NoMatch());
    if (auto birth = BirthClause(c))
        out.push_back(std::move(*birth));
    // A use count of 0 on either side means the bound is not given. Both bounds are inclusive.
    if (c.MinUseCount > 0 && c.MaxUseCount > 0) {
        const int low = c.MinUseCount;
        const int high = c.MaxUseCount;
        out.push_back({QStringLiteral("(UseCount >= :MinUseCount AND UseCount <= :MaxUseCount)"),
                       [low, high](FbStatement &s) {
                           BindInteger(s, "MinUseCount", low);
                           BindInteger(s, "MaxUseCount", high);
                       },
                       {}});
    }
    // Here 0 is a real bound, so -1 marks not given. Example: min 0, max 0 keeps customers with no
    // reservation rows.
    if (c.MinHisCount >= 0 && c.MaxHisCount >= 0) {
        const int low = c.MinHisCount;
        const int high = c.MaxHisCount;
        // The count subquery is written twice, once per bound, and each half closes the
        // parenthesis that HisCountSelect left open.
        out.push_back({u'(' + HisCountSelect() + QStringLiteral(") >= :MinHisCount AND") + HisCountSelect() +
                           QStringLiteral(") <= :MaxHisCount") + u')',
                       [low, high](FbStatement &s) {
                           BindInteger(s, "MinHisCount", low);
                           BindInteger(s, "MaxHisCount", high);
                       },
                       {}});
    }
    if (!c.Memo1.isEmpty())
        out.push_back(PrefixClause("Memo1", "Memo1", c.Memo1));
    if (!c.Memo2.isEmpty())
        out.push_back(PrefixClause("Memo2", "Memo2", c.Memo2));
    // The end is exclusive: it is the day after the last day.
    if (c.BeginAddDate > 0 && c.EndAddDate > 0) {
        const double begin = c.BeginAddDate;
        const double end = c.EndAddDate;
        out.push_back({QStringLiteral("(AddDate >= :BeginAddDate AND AddDate < :EndAddDate)"),
                       [begin, end](FbStatement &s) {
                           s.param(QStringLiteral("BeginAddDate")).setDate(DayNumberToDate(begin));
                           s.param(QStringLiteral("EndAddDate")).setDate(DayNumberToDate(end));
                       },
                       {}});
    }
    if (c.BeginRsvDate > 0 && c.EndRsvDate > 0) {
        const double begin = c.BeginRsvDate;
        const double end = c.EndRsvDate;
        out.push_back({u'(' + RsvDateSelect() + QStringLiteral(") >= :BeginRsvDate AND") + RsvDateSelect() +
                           QStringLiteral(") < :EndRsvDate") + u')',
                       [begin, end](FbStatement &s) {
                           s.param(QStringLiteral("BeginRsvDate")).setDateTime(DayNumberToDateTime(begin));
                           s.param(QStringLiteral("EndRsvDate")).setDateTime(DayNumberToDateTime(end));
                       },
                       {}});
    }
    // The subquery finds a reservation row with the bound value, so the comparison holds when the
    // customer has any such row. Condition 1 is bound as 0 and 2 as 1.
    if (c.BeforeCheck > 0) {
        const int check = c.BeforeCheck - 1;
        out.push_back({QStringLiteral("( SELECT FIRST 1 BeforeCheck FROM ") + RsvTable +
                           QStringLiteral("   WHERE (MeiboRecNo = CSM.RecNo) AND"
                                          "         (BeforeCheck = :BeforeCheck)"
                                          ") = :BeforeCheck"),
                       [check](FbStatement &s) { BindInteger(s, "BeforeCheck", check); },
                       {}});
    }
    if (!c.Menu.isEmpty() && !Searchable(c.Menu)) {
        out.push_back(NoMatch());
    } else if (!c.Menu.isEmpty()) {
        const QString menu = c.Menu;
        // Compares the customer's most-reserved menu, taken as the first group when ordered by
        // count descending, with the whole text. This is an equality, not a prefix test, so it
        // carries no LikeTest.
        out.push_back({QStringLiteral("( SELECT FIRST 1 Menu FROM ") + RsvTable +
                           QStringLiteral("   WHERE MeiboRecNo = CSM.RecNo"
                                          "   GROUP BY Menu"
                                          "   ORDER BY COUNT(RecNo) DESC"
                                          ") = :Menu"),
                       [menu](FbStatement &s) { BindText(s, "Menu", menu); },
                       {}});
    }
    return out;
}

std::vector<QueryClause> ActiveClauses(const TMeiboSchCond &cond)
{
    // An inactive condition gives no clauses, so BuildWhere returns empty text and SetWhereParams
    // binds nothing.
    return cond.Active ? Clauses(cond) : std::vector<QueryClause>{};
}

int ClampedSortType(int sortType)
{
    // Example: -1 or 10 becomes 0, which is registration order.
    return sortType >= 0 && sortType < MeiboSortTypeCount ? sortType : 0;
}

} // namespace

namespace MeiboQuery {

QString BuildWhere(const TMeiboSchCond &cond)
{
    const std::vector<QueryClause> clauses = ActiveClauses(cond);
    if (clauses.empty())
        return {};
    // Example with two clauses in OR mode: " WHERE ((Tel1 ...) OR (Pos ...))".
    return QStringLiteral(" WHERE (") +
           JoinClauses(clauses, cond.AndMode ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
}

void SetWhereParams(const TMeiboSchCond &cond, FbStatement &statement)
{
    for (const QueryClause &clause : ActiveClauses(cond))
        clause.bind(statement);
}

QString BuildOrderBy(int sortType, bool ascending)
{
    // Example: sort 4 descending gives " ORDER BY JisCode DESC, Adrs2 DESC, RecNo ASC".
    const TMeiboSortType &type = MeiboSortTypes[ClampedSortType(sortType)];
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString text = QStringLiteral(" ORDER BY ") + QString::fromLatin1(type.Keys[0]) + direction;
    if (type.Keys[1])
        text += QStringLiteral(", ") + QString::fromLatin1(type.Keys[1]) + direction;
    // Every type other than 0 gets RecNo ascending as a final key, so rows with equal keys still
    // come in a fixed order. Type 0 is already ordered by RecNo.
    if (ClampedSortType(sortType) != 0)
        text += QStringLiteral(", RecNo ASC");
    return text;
}

QString ListStatement(const TMeiboSchCond &cond, int sortType, bool ascending)
{
    // The CSM alias is required because the reservation subqueries refer to CSM.RecNo.
    return QStringLiteral("SELECT RecNo") + QString::fromLatin1(MeiboSortTypes[ClampedSortType(sortType)].ExtraColumn) +
           QStringLiteral(" FROM ") + Table + QStringLiteral(" CSM") + BuildWhere(cond) +
           BuildOrderBy(sortType, ascending);
}

QList<qint32> SelectRecNos(FbStatement &statement, const TMeiboSchCond &cond, int sortType, bool ascending)
{
    // The transaction object lives until the function returns, so the second pass runs while it is
    // still open.
    FbTransaction transaction(*statement.connection());
    statement.setSql(ListStatement(cond, sortType, ascending));
    SetWhereParams(cond, statement);
    // Field 0 of each row is RecNo.
    statement.execute();
    QList<qint32> recNos;
    for (; !statement.atEnd(); statement.next())
        recNos.append(static_cast<qint32>(statement.field(0).asInteger()));
    // The statement is closed here because KeepExactMatches reuses the same statement object with
    // new SQL.
    statement.close();

    // The where is passed without ORDER BY. The exact pass returns a set, and the order comes from
    // recNos.
    return KeepExactMatches(
        statement, recNos, QStringLiteral(" FROM ") + Table + QStringLiteral(" CSM") + BuildWhere(cond),
        [&cond](FbStatement &s) { SetWhereParams(cond, s); }, cond.AndMode, ActiveClauses(cond));
}

} // namespace MeiboQuery
