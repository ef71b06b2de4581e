// The reservation list's statements, rows, cell texts and settings without the window.
#include "history/model/RsvHisListQuery.h"

#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/records/ColumnListSettings.h"
#include "common/records/DayNumbers.h"
#include "dictionary/Dlhyp.h"
#include "history/RsvHisRows.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test loads its own reservations; rows() reads through LoadRsvHisRecNos and checks that it
// leaves no transaction open.
class RsvHisListQueryTest : public RsvHisRowsFixture
{
protected:
    QList<qint32> rows(const TNarrowConditionRsvHis &cond, int sortType, bool ascending)
    {
        const QList<qint32> found = LoadRsvHisRecNos(*dm->SQLRsvHis, cond, sortType, ascending);
        EXPECT_FALSE(db().inTransaction());
        return found;
    }
    // Five reservations: persons 4, 2, 4, 2, 6 on days 1 .. 5 of June.
    void five()
    {
        // RecNos 1 .. 5 get these persons and menus at 18:00 on 1 .. 5 June, each price 1000 times
        // its RecNo.
        const int persons[] = {4, 2, 4, 2, 6};
        const char *menus[] = {"天ぷら", "寿司", "寿司", "刺身", "天丼"};
        for (int i = 0; i < 5; ++i)
            reservation({i + 1, QStringLiteral("2024-06-0%1 18:00:00").arg(i + 1), persons[i],
                         QString::fromUtf8(menus[i]), 1000 * (i + 1)});
    }
};

TEST(RsvHisListStatementTest, SortOrdersAndTheFilter)
{
    // For the date order ascending true yields DESC, while every other type sorts on its own
    // column in the asked direction with RsvDateTime DESC as the tie-break both ways.
    const struct
    {
        int sortType;
        bool ascending;
        const char *sql;
    } cases[] = {
        {0, true, "SELECT RecNo, RsvDateTime FROM RsvHis RSV ORDER BY RsvDateTime DESC"},
        {0, false, "SELECT RecNo, RsvDateTime FROM RsvHis RSV ORDER BY RsvDateTime ASC"},
        {1, true, "SELECT RecNo, RsvDateTime, Persons FROM RsvHis RSV ORDER BY Persons ASC, RsvDateTime DESC"},
        {2, false, "SELECT RecNo, RsvDateTime, Menu FROM RsvHis RSV ORDER BY Menu DESC, RsvDateTime DESC"},
        {3, true, "SELECT RecNo, RsvDateTime, RsvName FROM RsvHis RSV ORDER BY RsvName ASC, RsvDateTime DESC"},
        {4, true, "SELECT RecNo, RsvDateTime, Memo1 FROM RsvHis RSV ORDER BY Memo1 ASC, RsvDateTime DESC"},
        {5, false, "SELECT RecNo, RsvDateTime, Memo2 FROM RsvHis RSV ORDER BY Memo2 DESC, RsvDateTime DESC"},
        // A stored type outside the table is the date order.
        {6, true, "SELECT RecNo, RsvDateTime FROM RsvHis RSV ORDER BY RsvDateTime DESC"},
        {-1, false, "SELECT RecNo, RsvDateTime FROM RsvHis RSV ORDER BY RsvDateTime ASC"},
    };
    // An empty filter adds no WHERE.
    for (const auto &c : cases)
        EXPECT_EQ(RsvHisRecNosSql(QString(), c.sortType, c.ascending), QString::fromLatin1(c.sql)) << c.sortType;
    // The filter is wrapped in one more pair of parentheses, so its OR stays inside the WHERE.
    EXPECT_EQ(RsvHisRecNosSql("(Persons >= :MinPersons) OR (Menu LIKE :Menu || '%')", 1, false),
              "SELECT RecNo, RsvDateTime, Persons FROM RsvHis RSV WHERE ((Persons >= :MinPersons) OR (Menu LIKE :Menu "
              "|| '%')) ORDER BY Persons DESC, RsvDateTime DESC");
    // RsvHisSortTypeFrom keeps 0 .. 5 and turns any other stored value into the date order 0.
    for (const int stored : {6, -1, 99})
        EXPECT_EQ(RsvHisSortTypeFrom(stored), 0) << stored;
    EXPECT_EQ(RsvHisSortTypeFrom(5), 5);
}

TEST(RsvHisListStatementTest, CaptionsCarryTheMemoNames)
{
    // MemoNamePair slots 1 and 2 give the captions of sort types 4 and 5 and of column types 16
    // and 17; the other captions are fixed.
    MemoNamePair names;
    names[1] = QStringLiteral("席");
    names[2] = QStringLiteral("予算");
    EXPECT_EQ(RsvHisSortCaptions(names),
              (QStringList{"予約日時順", "人数順", "料理メニュー順", "予約名称順", "席順", "予算順"}));
    EXPECT_EQ(RsvHisColumnCaption(16, names), QStringLiteral("席"));
    EXPECT_EQ(RsvHisColumnCaption(17, names), QStringLiteral("予算"));
    EXPECT_EQ(RsvHisColumnCaption(11, names), QStringLiteral("会計金額"));
    // RsvHisRowSql wraps the field list, leading space included, into a one-row statement keyed by
    // :RecNo.
    EXPECT_EQ(RsvHisRowSql(" RecNo, Persons * Price AS Money"),
              " SELECT RecNo, Persons * Price AS Money FROM RsvHis WHERE RecNo = :RecNo");
}

TEST_F(RsvHisListQueryTest, OrdersRunAsTheSortTypeSays)
{
    five();
    const TNarrowConditionRsvHis none;
    EXPECT_EQ(rows(none, 0, true), (QList<qint32>{5, 4, 3, 2, 1})); // 昇順: the latest reservation first
    EXPECT_EQ(rows(none, 0, false), (QList<qint32>{1, 2, 3, 4, 5}));
    // Fewest persons first; among equal counts the latest reservation first.
    EXPECT_EQ(rows(none, 1, true), (QList<qint32>{4, 2, 3, 1, 5}));
    // Descending still breaks ties latest first: 6 persons gives 5, 4 gives 3 then 1, 2 gives 4
    // then 2.
    EXPECT_EQ(rows(none, 1, false), (QList<qint32>{5, 3, 1, 4, 2}));
}

TEST_F(RsvHisListQueryTest, OrFilterOfDateRangeOrMenuPrefix)
{
    five();
    TNarrowConditionRsvHis cond;
    cond.Active = true;
    cond.AndMode = false;
    cond.BeginRsvDate = DateToDayNumber(QDate(2024, 6, 1));
    cond.EndRsvDate = DateToDayNumber(QDate(2024, 6, 2)); // June 1 only
    cond.Menu = QStringLiteral("天");
    // June 1 holds only RecNo 1, and 天 also takes 天丼 (5), so OR gives 5 and 1, latest first.
    EXPECT_EQ(rows(cond, 0, true), (QList<qint32>{5, 1}));
    cond.Menu = QStringLiteral("寿");
    // 寿 adds both 寿司 rows, 2 and 3, to RecNo 1.
    EXPECT_EQ(rows(cond, 0, true), (QList<qint32>{3, 2, 1}));
    cond.AndMode = true;
    // AND needs June 1 and a 寿 menu, but RecNo 1 is 天ぷら, so nothing remains.
    EXPECT_EQ(rows(cond, 0, true), QList<qint32>{});
    // A price range from 0 takes no clause: every reservation.
    TNarrowConditionRsvHis price;
    price.Active = true;
    price.MaxPrice = 3000;
    // Prices 4000 and 5000 pass even though MaxPrice is 3000.
    EXPECT_EQ(rows(price, 0, true).size(), 5);
}

TEST_F(RsvHisListQueryTest, CellTextsOfEveryType)
{
    fullReservation(7);
    QList<int> types;
    // Types 0 .. 20 ask for one text per column of RsvHisColumnDefs.
    for (int type = 0; type < 21; ++type)
        types << type;
    QString fields;
    // Each definition's third entry is its field expression, joined as " a, b" with the last comma
    // chopped, the same form RsvHisRowSql takes.
    for (const ColumnDef &def : RsvHisColumnDefs)
        fields += u' ' + QString::fromLatin1(def[2]) + u',';
    fields.chop(1);
    FbStatement &s = *dm->SQLRsvHis;
    FbTransaction transaction(db());
    // RecNo 7 is read with 4 as the last argument, and its No. text comes out as 5.
    const std::optional<QStringList> texts = FetchRsvHisRow(s, fields, types, 7, 4);
    ASSERT_TRUE(texts.has_value());
    // The money 12,345,670 is 10 persons at 1,234,567; amounts carry thousands separators.
    EXPECT_EQ(*texts, (QStringList{"5",
                                   "2024/05/01  09:30:05",
                                   "2024/06/10  18:45:00",
                                   "○",
                                   "出前・ケータリング",
                                   "歓迎会",
                                   "10",
                                   "6",
                                   "4",
                                   "コース",
                                   "1,234,567",
                                   "12,345,670",
                                   "振込",
                                   "山田様ご一行",
                                   "山田",
                                   FormatTelNo("0311112222"),
                                   "メモ一",
                                   "メモ二",
                                   "備考あり",
                                   "佐藤",
                                   "鈴木"}));
    // The amount needs no other column; a reservation gone has no texts.
    EXPECT_EQ(FetchRsvHisRow(s, " Persons * Price AS Money", {11}, 7, 0), QStringList{"12,345,670"});
    EXPECT_FALSE(FetchRsvHisRow(s, fields, types, 99, 0).has_value());
}

TEST_F(RsvHisListQueryTest, CodesOutsideTheTablesShowNothing)
{
    exec("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, BeforeCheck, UseType, Payment) "
         "VALUES (1, 1, '0311112222', '2024-05-01 09:30:00', '2024-06-01 18:00:00', '0', '7', '9')");
    FbTransaction transaction(db());
    // Codes 0, 7 and 9 have no entry in their tables, and Menu is never set; each cell comes out
    // as empty text rather than a failure.
    EXPECT_EQ(FetchRsvHisRow(*dm->SQLRsvHis, " BeforeCheck, UseType, Payment, Menu", {3, 4, 12, 9}, 1, 0),
              (QStringList{"", "", "", ""}));
}

// read writes the keys in an inner scope, so that IniFile is gone before a second one reads the
// file; widths are doubled on the way in.
class RsvHisListSettingsTest : public ::testing::Test
{
protected:
    ColumnListSettings read(const QMap<QString, QString> &keys)
    {
        {
            IniFile ini(file);
            for (auto it = keys.begin(); it != keys.end(); ++it)
                ini.WriteString("RSVHIS LIST", it.key(), it.value());
        }
        return ReadColumnListSettings(IniFile(file), "RSVHIS LIST", RsvHisColumnDefs, RsvHisSortTypeCount,
                                      [](int w) { return w * 2; });
    }
    // list(4, "x") gives "x,1,2,3": a valid order when first is 0, otherwise a repeated, unknown
    // or unparsable entry.
    static QString list(int count, const QString &first = "0")
    {
        QStringList entries{first};
        for (int i = 1; i < count; ++i)
            entries << QString::number(i);
        return entries.join(u',');
    }
    static QString defaultIndex() { return list(21); }

    QTemporaryDir dir;
    QString file = dir.path() + "/QVDiner.ini";
};

TEST_F(RsvHisListSettingsTest, FallbacksCascadeFromIndexToWidthToView)
{
    const QString reversed = [] {
        QStringList t;
        for (int i = 20; i >= 0; --i)
            t << QString::number(i);
        return t.join(u',');
    }();
    const QString widths = QStringList(21, "50").join(u',');
    const QString views = QStringList(21, "1").join(u',');
    // A bad index also drops the widths and views, and a bad width also drops the views, while bad
    // widths or views leave a good index standing.
    const struct
    {
        const char *name;
        QString index, width, view;
        bool ownOrder, ownWidths, ownViews;
    } cases[] = {
        {"all fit", reversed, widths, views, true, true, true},
        {"index of 20", list(20), widths, views, false, false, false},
        {"a type twice", list(21, "1"), widths, views, false, false, false},
        {"an unknown type", list(21, "21"), widths, views, false, false, false},
        {"index not a number", list(21, "x"), widths, views, false, false, false},
        {"width of 20", reversed, QStringList(20, "50").join(u','), views, true, false, false},
        {"width not a number", reversed, widths.left(widths.size() - 2) + "z", views, true, false, false},
        {"view of 20", reversed, widths, QStringList(20, "1").join(u','), true, true, false},
    };
    for (const auto &c : cases) {
        const ColumnListSettings s = read({{"HeaderIndex", c.index}, {"HeaderWidth", c.width}, {"HeaderView", c.view}});
        ASSERT_EQ(s.items.size(), 21) << c.name;
        // Items stand in display order; defaults go position by position in table order, so the
        // last item (No. or 接客担当) gets the last row's width 112 and hidden state.
        const THeaderItem &last = s.items[20];
        // The reversed order puts type 0 last and the default puts type 20 last; width 50 doubles
        // to 100 and the default 112 to 224; all-1 views make it visible, while the default hides
        // it.
        EXPECT_EQ(last.Type, c.ownOrder ? 0 : 20) << c.name;
        EXPECT_EQ(last.Width, c.ownWidths ? 100 : 224) << c.name;
        EXPECT_EQ(last.Visible, c.ownViews) << c.name;
    }
}

TEST_F(RsvHisListSettingsTest, SortKeysAndTheWriteBack)
{
    // A SortType outside 0 .. 5 or not a number reads as 0.
    for (const char *stored : {"6", "-1", "x"})
        EXPECT_EQ(read({{"SortType", stored}}).sortType, 0) << stored;
    // The index "1,1,2,..,20" repeats type 1 and leaves out 0, so the default order is taken.
    ColumnListSettings s = read({{"SortType", "4"}, {"SortDir", "0"}, {"HeaderIndex", list(21, "1")}});
    EXPECT_EQ(s.sortType, 4);
    EXPECT_FALSE(s.sortDir);
    // The defaults taken for a repeated type are written back as a permutation.
    {
        IniFile ini(file);
        // Writing halves each width, undoing the read's doubling, so the table widths are stored.
        WriteColumnListSettings(ini, "RSVHIS LIST", s, [](int w) { return w / 2; });
    }
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "HeaderIndex", ""), defaultIndex());
    EXPECT_TRUE(ini.ReadString("RSVHIS LIST", "HeaderWidth", "").startsWith("56,160,160,76,"));
    EXPECT_TRUE(ini.ReadString("RSVHIS LIST", "HeaderView", "").startsWith("1,0,1,1,0,0,1,"));
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "SortType", ""), "4");
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "SortDir", ""), "0");
}

} // namespace
