// The older versions' data module: the tables of each layout group read back through it, and the
// boxes when a table cannot be opened.
#include "utility/model/DMQVTesh.h"

#include "common/app/Folders.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ParadoxFixture.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"
#include "utility/model/VersionPasswords.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One version of each layout group: 18 (A), 15 (B), 10 (C), 6 (D), 5 (E), 3 (F), 2 (G), 1 (H).
constexpr int GroupIndexes[] = {0, 3, 8, 12, 13, 15, 16, 17};

// Both expected failure texts end in two spaces, and the boxes are compared exactly, so those
// spaces are part of what must match.
const QString MeiboFailure = QStringLiteral("登録名簿ファイルがオープンできませんでした  ");
const QString RecvHisFailure = QStringLiteral("着信対応履歴ファイルがオープンできませんでした  ");

// A value for every field of the row: texts with a circled digit, an IBM-extension kanji and
// half-width kana, cut to the field's size.
ParadoxValue SampleValue(const ParadoxField &field, int row)
{
    // Each case returns the variant alternative that ExpectRows later reads back with the matching
    // typed accessor; any field type not listed gets the row number as an integer.
    switch (field.type) {
    case ParadoxType::Alpha:
        // The long kana tail makes the text longer than the field, so the value kept is the cut
        // one, and ExpectRows compares the stored bytes against this same cut text encoded as
        // CP932.
        return Cp932::Cut(QStringLiteral("①髙ｱｲ%1%2あいうえおかきくけこさしすせそたちつてと").arg(field.name).arg(row),
                          field.size);
    case ParadoxType::Long:
        // MeiboNo keeps the row number, 1 or 2; every other long field gets a large negative
        // value, for example -35000001 on row 1, so the sign and the full width must survive the
        // round trip.
        return qint64(field.name == QStringLiteral("MeiboNo") ? row : -35000000 - row);
    case ParadoxType::Timestamp:
        // The 789 milliseconds make the equality check fail unless the timestamp keeps its
        // sub-second part.
        return QDateTime(QDate(2003, 1, 2 + row), QTime(12, 34, 56, 789));
    case ParadoxType::Date:
        return QDate(2003, 1, 2 + row);
    case ParadoxType::Time:
        return QTime(12, 34, row);
    case ParadoxType::Memo:
        // Row 1 repeats the text 10 times and row 2 repeats it 20 times, so the two memos differ
        // in length and a memo read from the wrong row is caught.
        return QStringLiteral("①髙ｱｲ%1%2 のメモ、行より長い").arg(field.name).arg(row).repeated(row * 10);
    default:
        return qint64(row);
    }
}

QList<ParadoxRow> SampleRows(const std::vector<ParadoxField> &fields)
{
    QList<ParadoxRow> rows;
    // Exactly two rows with different row-dependent values, so a swapped or repeated record shows
    // up as a mismatch.
    for (int row = 1; row <= 2; ++row) {
        ParadoxRow values;
        for (const ParadoxField &field : fields)
            values.insert(field.name, SampleValue(field, row));
        rows << values;
    }
    return rows;
}

// Every value of every row comes back as written, in order.
void ExpectRows(ParadoxTable *table, const std::vector<ParadoxField> &fields, const QList<ParadoxRow> &rows)
{
    // A fatal assertion inside this helper only returns from the helper, so the calling test goes
    // on to its next statements.
    ASSERT_NE(table, nullptr);
    // Checking the count first stops the loop from reading past the end when fewer records came
    // back.
    ASSERT_EQ(table->recordCount(), rows.size());
    table->first();
    for (const ParadoxRow &row : rows) {
        ASSERT_FALSE(table->eof());
        for (const ParadoxField &field : fields) {
            const ParadoxValue &value = row.value(field.name);
            SCOPED_TRACE(field.name.toStdString());
            // The check is chosen by which alternative was written; text is compared as raw bytes
            // after CP932 encoding rather than as decoded strings, and alternatives not handled
            // here are not checked.
            if (std::holds_alternative<QString>(value)) {
                EXPECT_EQ(table->asBytes(field.name), Cp932::FromUnicode(std::get<QString>(value)));
            } else if (std::holds_alternative<qint64>(value)) {
                EXPECT_EQ(table->asInteger(field.name), std::get<qint64>(value));
            } else if (std::holds_alternative<QDateTime>(value)) {
                EXPECT_EQ(table->asDateTime(field.name), std::get<QDateTime>(value));
            } else if (std::holds_alternative<QDate>(value)) {
                EXPECT_EQ(table->asDate(field.name), std::get<QDate>(value));
            } else if (std::holds_alternative<QTime>(value)) {
                EXPECT_EQ(table->asTime(field.name), std::get<QTime>(value));
            }
        }
        table->next();
    }
    // After next() has passed the last written row, eof() must hold, so an extra record left in
    // the table fails here.
    EXPECT_TRUE(table->eof());
}

class DMQVTeshTest : public ::testing::Test
{
protected:
    // Each name gets its own folder under the test root, created on demand; the trailing slash
    // lets callers append a file name such as Meibo.DB directly.
    QString source(const QString &name = QStringLiteral("src")) const
    {
        const QString folder = folders.rootPath() + u'/' + name + u'/';
        QDir().mkpath(folder);
        return folder;
    }

    TestFolders folders;
    // Members are built in declaration order, so folders already exists when the guard is
    // constructed from it.
    ProgramStateGuard state{folders};
    // Boxes stay recorded for the whole test, so the tests compare counts taken before and after
    // each step.
    MessageBoxRecorder boxes;
};

TEST_F(DMQVTeshTest, ReadsTheTablesOfEveryGroup)
{
    for (const int index : GroupIndexes) {
        SCOPED_TRACE(VersionNames[index].toStdString());
        // Naming the folder after the version's base name gives every group its own folder, so no
        // table is reused from an earlier group.
        const QString folder = source(OlderVersions[index].BaseName);
        const auto meiboFields = MeiboFields(index);
        const auto meiboRows = SampleRows(meiboFields);
        ASSERT_TRUE(WriteMeiboTable(folder, index, meiboRows));
        const auto callFields = RecvHisFields(index);
        const auto callRows = SampleRows(callFields);
        ASSERT_TRUE(WriteRecvHisTable(folder, index, callRows));

        TDMQVTesh module(index);
        ASSERT_TRUE(module.OpenMeibo(folder));
        ASSERT_TRUE(module.OpenRecvHis(folder));
        ExpectRows(module.Meibo(), meiboFields, meiboRows);
        ExpectRows(module.RecvHis(), callFields, callRows);
        // Closing must reset both table pointers to null, which the next two checks require.
        module.CloseMeibo();
        module.CloseRecvHis();
        EXPECT_EQ(module.Meibo(), nullptr);
        EXPECT_EQ(module.RecvHis(), nullptr);
    }
    // No group may raise a failure box while its tables are opened and read.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DMQVTeshTest, ReadsDateAndTimeFieldsOfTheOldestLayoutsAsText)
{
    const int index = 15; // version 3
    const QString folder = source();
    // The date and time go in as QDate and QTime; the checks below expect them back as text in the
    // yyyy/MM/dd and HH:mm:ss form, because this layout keeps them as text.
    ASSERT_TRUE(WriteRecvHisTable(folder, index,
                                  {{{QStringLiteral("DATE"), QDate(2003, 1, 2)},
                                    {QStringLiteral("TIME"), QTime(12, 34, 56)},
                                    {QStringLiteral("TEL"), QStringLiteral("P")}}},
                                  true));
    TDMQVTesh module(index);
    ASSERT_TRUE(module.OpenRecvHis(folder));
    EXPECT_EQ(module.RecvHis()->asString(QStringLiteral("DATE")), QStringLiteral("2003/01/02"));
    EXPECT_EQ(module.RecvHis()->asString(QStringLiteral("TIME")), QStringLiteral("12:34:56"));
    EXPECT_EQ(module.RecvHis()->asString(QStringLiteral("TEL")), QStringLiteral("P"));
}

TEST_F(DMQVTeshTest, TablesThatCannotBeOpenedAreReportedWithTheVersionName)
{
    const QList<ParadoxRow> oneRow = {{{QStringLiteral("Tel1"), QStringLiteral("0312345678")}}};
    // Returns a preparer that captures the index and the password by value and writes a one-row
    // Meibo.DB protected by that password.
    const auto writeWith = [&](int index, const QString &password) {
        return [=](const QString &folder) {
            ASSERT_TRUE(
                WriteParadoxTable(folder + QStringLiteral("Meibo.DB"), MeiboFields(index), oneRow, password, true));
        };
    };
    // Returns a preparer that puts raw bytes in place of the table file.
    const auto damage = [](const QByteArray &bytes) {
        return [=](const QString &folder) { ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("Meibo.DB"), bytes)); };
    };
    // Sixty rows make the file large enough that the truncated case still has a sizeable first
    // half to keep.
    QList<ParadoxRow> many;
    for (int i = 0; i < 60; ++i)
        many << ParadoxRow{{QStringLiteral("Tel1"), QStringLiteral("0312345678")}};

    const struct
    {
        const char *what;
        int index;
        std::function<void(const QString &)> prepare;
        bool opens;
        // box is false both when the open succeeds and in the no-table case, where a missing file
        // makes the open fail without any box.
        bool box;
    } cases[] = {
        {"own password", 0, writeWith(0, QStringLiteral("trivex18")), true, false},
        {"another version's password", 0, writeWith(0, QStringLiteral("trivex17")), false, true},
        {"encrypted table of version 2", 16, writeWith(16, QStringLiteral("trivex2")), false, true},
        {"plain table of version 1", 17, writeWith(17, QString()), true, false},
        {"random bytes", 0, damage(QByteArray(3000, '\x5A')), false, true},
        {"no table", 0, [](const QString &) {}, false, false},
        {"truncated", 0,
         [&](const QString &folder) {
             ASSERT_TRUE(WriteMeiboTable(folder, 0, many));
             const QByteArray bytes = ReadFileBytes(folder + QStringLiteral("Meibo.DB"));
             ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("Meibo.DB"), bytes.left(bytes.size() / 2)));
         },
         false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Spaces become underscores, giving each case a folder of its own so no case finds the
        // file left by another.
        const QString folder = source(QString::fromLatin1(c.what).replace(u' ', u'_'));
        c.prepare(folder);
        // Boxes from earlier cases stay recorded, so each case checks only the increase from this
        // count.
        const int before = boxes.count();
        TDMQVTesh module(c.index);
        EXPECT_EQ(module.OpenMeibo(folder), c.opens);
        // Meibo() must be non-null exactly when the open succeeded, and null after a failure.
        EXPECT_EQ(module.Meibo() != nullptr, c.opens);
        ASSERT_EQ(boxes.count(), before + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(boxes.last().caption, VersionNames[c.index]);
            EXPECT_EQ(boxes.last().text, MeiboFailure);
            EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
            EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK));
        }
    }
}

TEST_F(DMQVTeshTest, ACallTableHeldByAnotherOpenIsReported)
{
    const int index = 15; // version 3
    const QString folder = source();
    ASSERT_TRUE(WriteRecvHisTable(folder, index, {{{QStringLiteral("TEL"), QStringLiteral("P")}}}));
    // The holder keeps the call table open, which makes the second module's open of the same file
    // fail with a box.
    TDMQVTesh holder(index);
    ASSERT_TRUE(holder.OpenRecvHis(folder));
    TDMQVTesh other(index);
    EXPECT_FALSE(other.OpenRecvHis(folder));
    ASSERT_EQ(boxes.count(), 1);
    // For version 3 the caption is this literal version name.
    EXPECT_EQ(boxes.last().caption, QStringLiteral("テブロ３"));
    EXPECT_EQ(boxes.last().text, RecvHisFailure);
    holder.CloseRecvHis();
    // When the holder closes, the same module that failed now opens the table, so the failed
    // attempt left nothing behind that blocks a retry.
    EXPECT_TRUE(other.OpenRecvHis(folder));
}

TEST_F(DMQVTeshTest, ThePasswordIsASettingAndTableNamesIgnoreCase)
{
    const QString folder = source();
    // The file name is written in capitals, and the table is protected by a password other than
    // the version's default.
    ASSERT_TRUE(
        WriteParadoxTable(folder + QStringLiteral("MEIBO.DB"), MeiboFields(0), {{}}, QStringLiteral("changed"), true));
    {
        TDMQVTesh module(0);
        EXPECT_FALSE(module.OpenMeibo(folder));
    }
    // The password is stored in the settings file under OLDVERSION, with the version's base name
    // as the key, and the next module uses it when it opens the table.
    ASSERT_TRUE(IniFile(SettingsFolder + QStringLiteral("QVDiner.ini"))
                    .WriteString(QStringLiteral("OLDVERSION"), QStringLiteral("QVTesh18"), QStringLiteral("changed")));
    TDMQVTesh module(0);
    EXPECT_TRUE(module.OpenMeibo(folder));
    // The password value must not appear in any box text shown during the test.
    for (const auto &box : boxes.shown())
        EXPECT_FALSE(box.text.contains(QStringLiteral("changed")));
}

TEST(OlderVersions, GroupsAndPasswordsFollowTheVersionList)
{
    const struct
    {
        int index;
        VersionGroup group;
        bool password;
    } rows[] = {
        {0, VersionGroup::A, true},   {2, VersionGroup::A, true},  {3, VersionGroup::B, true},
        {7, VersionGroup::C, true},   {11, VersionGroup::C, true}, {12, VersionGroup::D, true},
        {14, VersionGroup::E, true},  {15, VersionGroup::F, true}, {16, VersionGroup::G, false},
        {17, VersionGroup::H, false},
    };
    // The streamed index names the failing row, because all rows are checked in a single loop.
    for (const auto &row : rows) {
        EXPECT_EQ(VersionGroupOf(row.index), row.group) << row.index;
        EXPECT_EQ(VersionHasPassword(row.index), row.password) << row.index;
    }
}

} // namespace
