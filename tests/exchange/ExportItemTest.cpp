/*
 * Tests the export item tables and the list of chosen items. In that list, an entry with a column
 * number starts a column: columns are numbered 1, 2, 3 in order, and column 0 joins an entry to
 * the column before it. Shape and ListOf turn such a list into "column:item" text and back, so
 * each case can state its list as one string. The edits, the layout lines that store a list, and
 * the loading and saving of the export settings file are each checked against that rule.
 */
#include "exchange/model/ExportItem.h"
#include "exchange/model/ExportSettings.h"

#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

MemoNamePair Pair(const QString &first, const QString &second)
{
    MemoNamePair pair;
    // Only indexes 1 and 2 are filled, the two memo captions each table puts in place.
    pair[1] = first;
    pair[2] = second;
    return pair;
}

const MemoNamePair CsmMemo = Pair(QStringLiteral("好み"), QStringLiteral("名簿メモ２"));
const MemoNamePair RsvMemo = Pair(QStringLiteral("予約メモ１"), QStringLiteral("席"));

// The list as text: "1:18 0:19 2:0" (column number, item).
QString Shape(const TExportItemList &list)
{
    QStringList parts;
    // Entries are listed in row order, so joined entries show as 0 right after the column they
    // belong to.
    for (const TExportItem &entry : list.items())
        parts << QStringLiteral("%1:%2").arg(entry.ColNo).arg(entry.ItemNo);
    return parts.join(u' ');
}

// The inverse of Shape: "1:18 0:19" becomes a column 1 holding item 18, then item 19 joined to it.
TExportItemList ListOf(const QString &shape)
{
    TExportItems entries;
    for (const QString &part : shape.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(u':');
        entries.append({pair[0].toInt(), pair[1].toInt()});
    }
    return TExportItemList(entries);
}

TEST(ExportItemNames, EachSourceHasItsTableWithTheMemoCaptionsInPlace)
{
    // Source 0 has 51 names, with the two customer memo captions at 47 and 48.
    const QStringList customer = ExportItemNames(0, CsmMemo, RsvMemo);
    ASSERT_EQ(customer.size(), 51);
    EXPECT_EQ(customer[5], QStringLiteral("都道府県"));
    EXPECT_EQ(customer[18], QStringLiteral("名前"));
    EXPECT_EQ(customer[35], QStringLiteral("家族生年月日５"));
    EXPECT_EQ(customer[42], QStringLiteral("連名印刷対象５"));
    EXPECT_EQ(customer[47], QStringLiteral("好み"));
    EXPECT_EQ(customer[48], QStringLiteral("名簿メモ２"));
    EXPECT_EQ(customer[50], QStringLiteral("登録日"));

    // Source 1 has 45 names, with the reservation memo captions at 17 and 18; the fields taken
    // from the customer list carry the suffix （名簿）.
    const QStringList reservation = ExportItemNames(1, CsmMemo, RsvMemo);
    ASSERT_EQ(reservation.size(), 45);
    EXPECT_EQ(reservation[17], QStringLiteral("予約メモ１"));
    EXPECT_EQ(reservation[18], QStringLiteral("席"));
    EXPECT_EQ(reservation[22], QStringLiteral("電話番号１（名簿）"));
    EXPECT_EQ(reservation[25], QStringLiteral("郵便番号（名簿）"));
    EXPECT_EQ(reservation[31], QStringLiteral("顧客区分（名簿）"));
    EXPECT_EQ(reservation[39], QStringLiteral("生年月日（名簿）"));
    EXPECT_EQ(reservation[40], QStringLiteral("利用回数（名簿）"));
    EXPECT_EQ(reservation[42], QStringLiteral("好み（名簿）"));
    EXPECT_EQ(reservation[44], QStringLiteral("備考（名簿）"));

    EXPECT_EQ(ExportItemNames(2, CsmMemo, RsvMemo),
              (QStringList{QStringLiteral("着信日付"), QStringLiteral("着信時刻"), QStringLiteral("電話番号"),
                           QStringLiteral("新規既存区分")}));
    // ExportItemCount must agree with the table size, because it bounds the item numbers accepted
    // elsewhere.
    for (int source = 0; source < 3; ++source)
        EXPECT_EQ(ExportItemCount(source), ExportItemNames(source, CsmMemo, RsvMemo).size());
    // A source number past the three known ones gives no names instead of failing.
    EXPECT_TRUE(ExportItemNames(3, CsmMemo, RsvMemo).isEmpty());
}

TEST(ExportItemList, EditsKeepTheColumnsNumberedFromOne)
{
    enum Op { Set, Add, Remove, Up, Down };
    const struct
    {
        const char *before;
        Op op;
        int row;
        int item;
        bool done;
        const char *after;
    } cases[] = {
        // セット on the selected third column: the new column takes its place.
        {"1:0 2:1 3:2", Set, 2, 9, true, "1:0 2:1 3:9 4:2"},
        {"1:0 2:1", Set, 2, 9, true, "1:0 2:1 3:9"},
        {"", Set, 0, 9, true, "1:9"},
        // セット on a concatenated entry starts a new column there, which takes the rest.
        {"1:0 0:1 0:2", Set, 1, 9, true, "1:0 2:9 0:1 0:2"},
        // 連結 on the empty last row joins the last column.
        {"1:0 2:1", Add, 2, 9, true, "1:0 2:1 0:9"},
        {"1:0 2:1", Add, 0, 9, true, "1:0 0:9 2:1"},
        {"", Add, 0, 9, true, "1:9"},
        // Removing a column's start hands the column to its concatenated follower.
        {"1:18 0:19 2:0", Remove, 0, 0, true, "1:19 2:0"},
        {"1:18 2:19 3:0", Remove, 0, 0, true, "1:19 2:0"},
        {"1:18 0:19 2:0", Remove, 1, 0, true, "1:18 2:0"},
        {"1:18 0:19 2:0", Remove, 3, 0, true, "1:18 0:19"},
        {"1:18 2:0 0:4", Remove, 1, 0, true, "1:18 2:4"},
        {"", Remove, 0, 0, false, ""},
        // Up: refused at row 0, at the end and for a concatenated entry at row 1.
        {"1:18 0:19 2:0", Up, 1, 0, false, "1:18 0:19 2:0"},
        {"1:18 0:19 2:0", Up, 0, 0, false, "1:18 0:19 2:0"},
        {"1:18 0:19 2:0", Up, 3, 0, false, "1:18 0:19 2:0"},
        {"1:18 0:19 2:0", Up, 2, 0, true, "1:18 2:0 0:19"},
        {"1:18 2:0 0:4", Up, 2, 0, true, "1:18 0:4 2:0"},
        {"1:18 2:0", Up, 1, 0, true, "1:0 2:18"},
        // Down: the entry that reaches the top starts a column.
        {"1:18 0:19 2:0", Down, 0, 0, true, "1:19 2:18 3:0"},
        {"1:18 2:0", Down, 0, 0, true, "1:0 2:18"},
        {"1:18 0:19 2:0", Down, 1, 0, true, "1:18 2:0 0:19"},
        {"1:18 0:19 2:0", Down, 2, 0, false, "1:18 0:19 2:0"},
        {"1:18 0:19 2:0", Down, 3, 0, false, "1:18 0:19 2:0"},
    };
    // After every edit the list must still keep the column rule. For example, Down on row 0 of
    // "1:18 0:19 2:0" brings 19 to the top, where it has to start column 1; 18 then starts its own
    // column 2 and the former column 2 becomes 3.
    for (const auto &c : cases) {
        TExportItemList list = ListOf(QString::fromLatin1(c.before));
        bool done = false;
        switch (c.op) {
        case Set:
            done = list.set(c.row, c.item);
            break;
        case Add:
            done = list.add(c.row, c.item);
            break;
        case Remove:
            // A row equal to the size, the empty row after the last entry, removes the last entry,
            // as the case giving "1:18 0:19" shows.
            done = list.remove(c.row);
            break;
        case Up:
            done = list.up(c.row);
            break;
        case Down:
            done = list.down(c.row);
            break;
        }
        // The message names the case, because all the cases run inside one test.
        EXPECT_EQ(done, c.done) << c.before << " op " << c.op << " row " << c.row;
        EXPECT_EQ(Shape(list), QString::fromLatin1(c.after)) << c.before << " op " << c.op << " row " << c.row;
    }
}

TEST(ExportItemList, MoveButtonsFollowTheRow)
{
    // Row 1 is joined, so moving it up would put a joined entry on top. Row 3 is last, and the
    // empty row 4 has nothing to move.
    const TExportItemList list = ListOf(QStringLiteral("1:18 0:19 2:0 3:4"));
    // Rows 0 … 3 and the empty row 4.
    const bool up[] = {false, false, true, true, false};
    const bool down[] = {true, true, true, false, false};
    for (int row = 0; row <= 4; ++row) {
        EXPECT_EQ(list.canUp(row), up[row]) << row;
        EXPECT_EQ(list.canDown(row), down[row]) << row;
    }
}

TEST(ExportItemList, AHundredEntriesRefuseMoreAndStayAsTheyWere)
{
    TExportItemList list;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(i % 2 ? list.add(i, 1) : list.set(i, 0));
    const TExportItems full = list.items();
    EXPECT_TRUE(list.isFull());
    // Once there are 100 entries both set and add refuse, and the list stays unchanged.
    EXPECT_FALSE(list.set(0, 3));
    EXPECT_FALSE(list.add(100, 3));
    EXPECT_EQ(list.items(), full);
    EXPECT_EQ(list.items().last(), (TExportItem{0, 1}));
    // The 99th entry starts the 50th column; the last is its joined follower.
    EXPECT_EQ(list.items()[98], (TExportItem{50, 0}));
}

TEST(ExportItemList, AllSetMakesOneColumnPerItem)
{
    TExportItemList list = ListOf(QStringLiteral("1:3 0:2"));
    // setAll replaces the whole list, dropping the joined entry, with one column per item from 0
    // to n − 1.
    list.setAll(4);
    EXPECT_EQ(Shape(list), QStringLiteral("1:0 2:1 3:2 4:3"));
    // Passing the table size gives one column for every item of source 0, the last being column 51
    // with item 50.
    list.setAll(ExportItemCount(0));
    EXPECT_EQ(list.size(), 51);
    EXPECT_EQ(list.items().last(), (TExportItem{51, 50}));
}

TEST(ExportItemList, LayoutLinesLoadSkippingWhatNamesNoItem)
{
    const struct
    {
        QStringList lines;
        const char *shape;
    } cases[] = {
        {{QStringLiteral("18,19"), QStringLiteral("0")}, "1:18 0:19 2:0"},
        {{QStringLiteral("18,x,999")}, "1:18"},
        {{QStringLiteral("x,19,18"), QStringLiteral("4")}, "1:19 0:18 2:4"},
        {{QStringLiteral(" 18 , 50")}, "1:18 0:50"},
        {{QStringLiteral("51,-1,1.5,+3,99999999999,１")}, ""},
        {{QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("3")}, "1:0"},
        {{QStringLiteral("0"), QStringLiteral(",,"), QStringLiteral("3")}, "1:0"},
        {{QStringLiteral("7,7,7")}, "1:7 0:7 0:7"},
    };
    // Each line is one column: its first accepted item starts the column and the rest join it. An
    // item is accepted only if it is plain ASCII digits, blanks around it allowed, and below the
    // item count; "+3", "１", "-1", "1.5", 51 and the long number are all refused. A line with no
    // accepted item ends the load, so any lines after it are lost, as the cases with "x" and ",,"
    // show.
    for (const auto &c : cases)
        EXPECT_EQ(Shape(TExportItemList::fromLayoutLines(c.lines, 51)), QString::fromLatin1(c.shape))
            << c.lines.join(u'|').toStdString();
}

TEST(ExportItemList, LayoutLinesJoinEachColumnsItems)
{
    // Each column becomes one comma-joined line, so writing and loading keep the same list.
    EXPECT_EQ(ListOf(QStringLiteral("1:18 0:19 2:0 3:4 0:5 0:6")).layoutLines(),
              (QStringList{QStringLiteral("18,19"), QStringLiteral("0"), QStringLiteral("4,5,6")}));
    EXPECT_TRUE(TExportItemList().layoutLines().isEmpty());
}

TEST(ExportItemList, RandomLinesAlwaysLoadIntoAValidList)
{
    // Seeded so a failing round can be repeated. Lines mix digits, commas, blanks, letters and
    // minus signs; item counts run from 1 to 51.
    QRandomGenerator random(51);
    const QString alphabet = QStringLiteral("0123456789,, x-");
    for (int round = 0; round < 500; ++round) {
        QStringList lines;
        const int count = random.bounded(1, 6);
        for (int n = 0; n < count; ++n) {
            QString line;
            const int length = random.bounded(0, 12);
            for (int i = 0; i < length; ++i)
                line += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
            lines << line;
        }
        const int itemCount = random.bounded(1, 52);
        const TExportItemList list = TExportItemList::fromLayoutLines(lines, itemCount);
        int next = 1;
        // Checks the column rule on every loaded list: items in range, a first entry that starts a
        // column, and column numbers counting up from 1 without gaps.
        for (int i = 0; i < list.size(); ++i) {
            const TExportItem &entry = list.items()[i];
            ASSERT_GE(entry.ItemNo, 0);
            ASSERT_LT(entry.ItemNo, itemCount);
            if (i == 0) {
                ASSERT_NE(entry.ColNo, 0) << lines.join(u'|').toStdString();
            }
            if (entry.ColNo != 0) {
                ASSERT_EQ(entry.ColNo, next++);
            }
        }
        // What loaded writes back as lines that load into the same list.
        EXPECT_EQ(TExportItemList::fromLayoutLines(list.layoutLines(), itemCount).items(), list.items());
    }
}

// Each test gets its own settings folder from TestFolders, so the ini file starts absent unless
// the test writes it.
class ExportSettingsTest : public ::testing::Test
{
protected:
    TestFolders folders;
    QString iniFile() const { return folders.settingsFolder() + QStringLiteral("QVDiner.ini"); }
};

TEST_F(ExportSettingsTest, AMissingFileGivesTheDefaults)
{
    // Reading a file that does not exist must give the defaults, not fail.
    const TFileExportSettings settings = LoadFileExportSettings(IniFile(iniFile()));
    EXPECT_EQ(settings.OutSource, 0);
    EXPECT_EQ(settings.DataSelect, dsList);
    EXPECT_EQ(settings.Type, etEncrypt);
    EXPECT_TRUE(settings.OutHeader);
    // Money editing is on by default, so quoting comes with it.
    EXPECT_TRUE(settings.BindDblQuote);
    EXPECT_TRUE(settings.EditMoney);
    for (const TExportSourceSettings &source : settings.Sources) {
        EXPECT_TRUE(source.Items.isEmpty());
        EXPECT_TRUE(source.FileNormal.isEmpty());
    }
}

TEST_F(ExportSettingsTest, ReadsTheFileAndFallsBackOnOutOfRangeChoices)
{
    // The customer section has no Layout2, so Layout3 is never read. In the incoming call section
    // (Sources[2]) the empty Layout2 ends the layout, and item 4 of Layout1 is refused because
    // that source has only items 0 to 3, which leaves {1, 3}.
    ASSERT_TRUE(WriteFileBytes(iniFile(), "[FILE EXPORT]\r\nOutSource=3\r\nDataSelect=-1\r\nType=2\r\n"
                                          "OutHeader=0\r\nBindDblQuote=0\r\nEditMoney=0\r\nEditTel=0\r\n"
                                          "[FILE EXPORT CSMMEIBO]\r\nLayout1=18,19\r\nLayout3=4\r\n"
                                          "FileNormal=/home/a/\x96\xBC\x95\xEB.txt\r\n"
                                          "[FILE EXPORT RECVHIS]\r\nLayout1=3,4\r\nLayout2=\r\nLayout3=1\r\n"
                                          "FileEncrypt=/tmp/c.exe\r\n"));
    const TFileExportSettings settings = LoadFileExportSettings(IniFile(iniFile()));
    // OutSource 3, DataSelect −1 and Type 2 are outside their choices and are all read as 0.
    EXPECT_EQ(settings.OutSource, 0);
    EXPECT_EQ(settings.DataSelect, 0);
    EXPECT_EQ(settings.Type, 0);
    EXPECT_FALSE(settings.OutHeader);
    EXPECT_FALSE(settings.BindDblQuote);
    EXPECT_FALSE(settings.EditMoney);
    EXPECT_FALSE(settings.EditTel);
    // EditPos is absent from the file, so it keeps its default of true.
    EXPECT_TRUE(settings.EditPos);
    EXPECT_EQ(settings.Sources[0].Items.items(), (TExportItems{{1, 18}, {0, 19}}));
    EXPECT_EQ(settings.Sources[0].FileNormal, QStringLiteral("/home/a/名簿.txt"));
    EXPECT_EQ(settings.Sources[2].Items.items(), (TExportItems{{1, 3}}));
    EXPECT_EQ(settings.Sources[2].FileEncrypt, QStringLiteral("/tmp/c.exe"));
    // With no section for the reservation source its layout stays empty.
    EXPECT_TRUE(settings.Sources[1].Items.isEmpty());
}

TEST_F(ExportSettingsTest, MoneyEditingBringsQuotingWhenLoaded)
{
    ASSERT_TRUE(WriteFileBytes(iniFile(), "[FILE EXPORT]\r\nBindDblQuote=0\r\nEditMoney=1\r\n"));
    // A stored BindDblQuote=0 is overridden because EditMoney=1.
    EXPECT_TRUE(LoadFileExportSettings(IniFile(iniFile())).BindDblQuote);
}

TEST_F(ExportSettingsTest, SavingReplacesTheLayoutKeysAndKeepsOtherSections)
{
    ASSERT_TRUE(WriteFileBytes(iniFile(), "[FILE EXPORT CSMMEIBO]\r\nLayout1=1\r\nLayout2=2\r\nLayout3=3\r\n"
                                          "Layout7=9\r\nOther=x\r\n[FILE EXPORT PASSWORD]\r\nKeep=1\r\n"));
    TFileExportSettings settings;
    settings.OutSource = 2;
    settings.DataSelect = dsAll;
    settings.Type = etNormal;
    settings.EditDate = false;
    settings.Sources[0].Items = TExportItemList({{1, 18}, {0, 19}});
    settings.Sources[1].Items.setAll(2);
    settings.Sources[2].FileNormal = QStringLiteral("/tmp/着信.txt");
    // In deferred mode the writes are kept in memory until UpdateFile writes the file, so both
    // calls must succeed.
    IniFile ini(iniFile(), IniFile::WriteMode::Deferred);
    ASSERT_TRUE(SaveFileExportSettings(ini, settings));
    ASSERT_TRUE(ini.UpdateFile());

    const IniFile check(iniFile());
    // The old Layout keys, Layout7 included, are removed and the new keys are appended after the
    // untouched Other. Since the list has a single column, only Layout1 is written.
    EXPECT_EQ(check.ReadSection(QStringLiteral("FILE EXPORT CSMMEIBO")),
              (QStringList{QStringLiteral("Other"), QStringLiteral("Layout1"), QStringLiteral("FileEncrypt"),
                           QStringLiteral("FileNormal")}));
    EXPECT_EQ(check.ReadString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout1"), {}),
              QStringLiteral("18,19"));
    // Sections the settings do not own stay as they were.
    EXPECT_EQ(check.ReadString(QStringLiteral("FILE EXPORT PASSWORD"), QStringLiteral("Keep"), {}),
              QStringLiteral("1"));
    EXPECT_EQ(check.ReadString(QStringLiteral("FILE EXPORT"), QStringLiteral("EditDate"), {}), QStringLiteral("0"));
    EXPECT_FALSE(check.ValueExists(QStringLiteral("FILE EXPORT"), QStringLiteral("Left")));

    // Loading what was saved must give back the same choices, layouts and file names for every
    // source.
    const TFileExportSettings back = LoadFileExportSettings(check);
    EXPECT_EQ(back.OutSource, 2);
    EXPECT_EQ(back.DataSelect, dsAll);
    EXPECT_EQ(back.Type, etNormal);
    EXPECT_FALSE(back.EditDate);
    for (int source = 0; source < 3; ++source) {
        EXPECT_EQ(back.Sources[source].Items.items(), settings.Sources[source].Items.items()) << source;
        EXPECT_EQ(back.Sources[source].FileNormal, settings.Sources[source].FileNormal) << source;
    }
}

} // namespace
