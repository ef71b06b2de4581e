// The headers and values of the printed items, each source's rules on small records.
#include "listprint/model/ItemValue.h"
#include "dictionary/Dlhyp.h"
#include "listprint/model/ItemTable.h"
#include "listprint/model/ListSource.h"
#include "support/QtPrinters.h"
#include "support/StandInDictionaries.h"

#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A record as named columns; a column that is absent is NULL.
class FakeRecord : public IRecordFields
{
public:
    // Only the listed columns are stored; any other column name finds nothing in the hash.
    FakeRecord(std::initializer_list<std::pair<const char *, QVariant>> columns)
    {
        for (const auto &[name, value] : columns)
            values.insert(QString::fromLatin1(name), value);
    }
    // QHash::value returns a default, invalid QVariant for an absent column, so an absent column
    // is NULL, its text is empty and its integer is 0.
    bool isNull(const QString &column) const override { return !values.value(column).isValid(); }
    QString text(const QString &column) const override { return values.value(column).toString(); }
    qint64 integer(const QString &column) const override { return values.value(column).toLongLong(); }
    // A QDate value is widened to the start of that day, so date-only columns can be written as
    // QDate in the cases.
    QDateTime dateTime(const QString &column) const override
    {
        const QVariant value = values.value(column);
        return value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
    }

private:
    QHash<QString, QVariant> values;
};

// The arguments of one FormatItemValue call and its expected text in UTF-8; what names the case in
// a failure message.
struct ValueCase
{
    const char *what;
    int source;
    int item;
    FakeRecord record;
    bool ignoreTdfkn;
    const char *expected;
};

QDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

class ItemValue : public testing::Test
{
protected:
    // The hyphenation library of the build on its small telephone data.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        const QString program = MakeStandInProgramFolder(folder->path());
        ASSERT_EQ(LoadDlhyp(program, program + QStringLiteral("Dic/")), 0);
    }
    static void TearDownTestSuite()
    {
        UnloadDlhyp();
        delete folder;
    }
    static QTemporaryDir *folder;
};
QTemporaryDir *ItemValue::folder = nullptr;

TEST_F(ItemValue, FormatsEachKindOfItem)
{
    // The formatter prints this date as empty, just like a NULL date; see the "never entered"
    // cases.
    const QDate notSet(1872, 8, 14);
    // The address parts are trimmed and joined without spaces: " 東京都" + "千代田区 " + "丸の内1-1" gives
    // "東京都千代田区丸の内1-1". With ignoreTdfkn the Tdfkn part is left out.
    const FakeRecord address{{"Tdfkn", " 東京都"}, {"Adrs1", "千代田区 "}, {"Adrs2", "丸の内1-1"}};
    // In a free address, CR LF becomes one space. With ignoreTdfkn a leading prefecture is
    // removed: "大阪府大阪市北区 梅田1" becomes "大阪市北区 梅田1". "北区大阪府前" shows that only a prefecture at the
    // start is removed.
    const FakeRecord freeAddress{{"FreeAdrs1", "大阪府大阪市北区\r\n梅田1"}};
    // Postal codes are trimmed first, then 7 digits become 3-4 and 5 digits become 3-2; 6 digits
    // stay as they are. The amount is persons times price with separators: 3 × 12345 = 37,035.
    // Notes and trouble text turn line breaks into spaces without trimming, while kana and memo
    // text is trimmed. An encoded wide name is decoded only when it is the whole value. The
    // reservation's customer name and count are empty when Tel1 is absent, yet a present but empty
    // Tel1 still gives the note. Items 0, 1 and any item past the source's range print empty.
    const ValueCase cases[] = {
        {"postal code of 7", lsCsmMeibo, 6, {{"Pos", "1234567"}}, false, "123-4567"},
        {"postal code of 5", lsCsmMeibo, 6, {{"Pos", "12345"}}, false, "123-45"},
        {"postal code of 6 stays", lsCsmMeibo, 6, {{"Pos", "123456"}}, false, "123456"},
        {"postal code trimmed first", lsCsmMeibo, 6, {{"Pos", " 1234567"}}, false, "123-4567"},
        {"address", lsCsmMeibo, 7, address, false, "東京都千代田区丸の内1-1"},
        {"address without prefecture", lsCsmMeibo, 7, address, true, "千代田区丸の内1-1"},
        {"free address keeps its prefecture", lsCsmMeibo, 10, freeAddress, false, "大阪府大阪市北区 梅田1"},
        {"free address without prefecture", lsCsmMeibo, 10, freeAddress, true, "大阪市北区 梅田1"},
        {"free address not starting with one", lsCsmMeibo, 11, {{"FreeAdrs2", "北区大阪府前"}}, true, "北区大阪府前"},
        {"birth date", lsCsmMeibo, 20, {{"Birth", QDate(1980, 5, 6)}}, false, "1980/05/06"},
        {"birth date never entered", lsCsmMeibo, 20, {{"Birth", notSet}}, false, ""},
        {"family birth never entered", lsCsmMeibo, 35, {{"Family5_Birth", notSet}}, false, ""},
        {"birth date NULL", lsCsmMeibo, 20, {}, false, ""},
        {"registered date", lsCsmMeibo, 43, {{"AddDate", QDate(2026, 1, 2)}}, false, "2026/01/02"},
        {"note lines", lsCsmMeibo, 42, {{"Note", " 一行目\r\n二行目 "}}, false, " 一行目 二行目 "},
        {"trouble lines", lsCsmMeibo, 39, {{"Trouble", "a\r\nb\r\nc"}}, false, "a b c"},
        {"text trimmed", lsCsmMeibo, 19, {{"NameKana", "\tﾀﾅｶ \r"}}, false, "ﾀﾅｶ"},
        {"wide name", lsCsmMeibo, 18, {{"NameKanji", "@D842@DFB7田"}}, false, "@D842@DFB7田"},
        {"wide name whole", lsCsmMeibo, 18, {{"NameKanji", "@D842@DFB7"}}, false, "\U00020BB7"},
        {"private customer", lsCsmMeibo, 12, {{"Customer", "0"}}, false, "個人"},
        {"company customer", lsCsmMeibo, 12, {{"Customer", "1"}}, false, "会社"},
        {"other customer kind", lsCsmMeibo, 12, {{"Customer", "2"}}, false, ""},
        {"use count", lsCsmMeibo, 38, {{"UseCount", 12}}, false, "12"},
        {"memo", lsCsmMeibo, 40, {{"Memo1", " メモ "}}, false, "メモ"},
        {"reservation date",
         lsRsvHis,
         2,
         {{"AcptDateTime", At(2026, 3, 4, 9, 5, 7)}, {"Tel1", "1"}},
         false,
         "2026/03/04"},
        {"reservation time", lsRsvHis, 5, {{"RsvDateTime", At(2026, 3, 4, 21, 5, 7)}}, false, "21:05:07"},
        {"checked", lsRsvHis, 6, {{"BeforeCheck", "1"}}, false, "○"},
        {"not checked", lsRsvHis, 6, {{"BeforeCheck", "0"}}, false, ""},
        {"delivery", lsRsvHis, 7, {{"UseType", "1"}}, false, "出前･ｹｰﾀﾘﾝｸﾞ"},
        {"price", lsRsvHis, 13, {{"Price", 1234567}}, false, "1,234,567"},
        {"amount", lsRsvHis, 14, {{"Persons", 3}, {"Price", 12345}}, false, "37,035"},
        {"card payment", lsRsvHis, 15, {{"Payment", "1"}}, false, "ｶｰﾄﾞ"},
        {"unknown payment", lsRsvHis, 15, {{"Payment", "7"}}, false, ""},
        {"customer name of a reservation",
         lsRsvHis,
         39,
         {{"NameKanji", "山田"}, {"Tel1", "0312345678"}},
         false,
         "山田"},
        {"no customer: its name empty", lsRsvHis, 39, {{"NameKanji", "山田"}}, false, ""},
        {"no customer: its count empty", lsRsvHis, 42, {{"UseCount", 0}}, false, ""},
        {"customer note of a reservation", lsRsvHis, 46, {{"CSMNote", "x\r\ny"}, {"Tel1", ""}}, false, "x y"},
        {"call date", lsRecvHis, 2, {{"RecvDateTime", At(2026, 12, 31, 23, 59, 58)}}, false, "2026/12/31"},
        {"call time", lsRecvHis, 3, {{"RecvDateTime", At(2026, 12, 31, 23, 59, 58)}}, false, "23:59:58"},
        {"anonymous call", lsRecvHis, 4, {{"Tel", "P"}}, false, "匿名着信"},
        {"pay phone", lsRecvHis, 4, {{"Tel", "C"}}, false, "公衆電話"},
        {"new caller", lsRecvHis, 5, {{"NewRecv", "0"}}, false, "新規"},
        {"known caller", lsRecvHis, 5, {{"NewRecv", "1"}}, false, "既存"},
        {"blank item", lsCsmMeibo, 0, {{"Pos", "1234567"}}, false, ""},
        {"serial number", lsCsmMeibo, 1, {}, false, ""},
        {"item beyond the source", lsRecvHis, 6, {{"Tel", "P"}}, false, ""},
    };
    // Each case brings its own record and ignoreTdfkn flag; c.what tells which one failed.
    for (const ValueCase &c : cases)
        EXPECT_EQ(FormatItemValue(c.source, c.item, c.record, c.ignoreTdfkn), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(ItemValue, TelephoneNumbersAreHyphenatedByTheLibrary)
{
    const QString hyphenated = FormatTelNo(QStringLiteral("0312345678"));
    ASSERT_NE(hyphenated, QStringLiteral("0312345678")) << "the stand-in does not know the number";
    EXPECT_EQ(FormatItemValue(lsCsmMeibo, 2, FakeRecord{{"Tel1", " 0312345678 "}}, false), hyphenated);
    EXPECT_EQ(FormatItemValue(lsRecvHis, 4, FakeRecord{{"Tel", "0312345678"}}, false), hyphenated);
    EXPECT_EQ(FormatItemValue(lsRsvHis, 18, FakeRecord{{"Contact", "0312345678"}}, false), hyphenated);
}

TEST_F(ItemValue, HeadersAreFixedTextsOrTheItemNames)
{
    // MemoNamePair is keyed 1 and 2, like the memo names read from the settings.
    MemoNamePair csm, rsv;
    csm[1] = QStringLiteral("名簿メモA");
    csm[2] = QStringLiteral("名簿メモB");
    rsv[1] = QStringLiteral("予約メモA");
    rsv[2] = QStringLiteral("予約メモB");
    struct HeaderCase
    {
        int source;
        int item;
        const char *expected;
    } cases[] = {
        {lsCsmMeibo, 0, ""},         {lsCsmMeibo, 1, "No."},        {lsCsmMeibo, 2, "TEL1"},
        {lsCsmMeibo, 6, "〒"},       {lsCsmMeibo, 7, "住所"},       {lsCsmMeibo, 18, "名前"},
        {lsCsmMeibo, 22, "家族ｶﾅ1"}, {lsCsmMeibo, 40, "名簿メモA"}, {lsCsmMeibo, 43, "登録日"},
        {lsRsvHis, 1, "No."},        {lsRsvHis, 14, "金額"},        {lsRsvHis, 20, "予約メモB"},
        {lsRsvHis, 29, "住所"},      {lsRsvHis, 45, "名簿メモB"},   {lsRsvHis, 46, "備考(名簿)"},
        {lsRecvHis, 2, "着信日付"},  {lsRecvHis, 4, "TEL"},         {lsRecvHis, 5, "新既"},
        {lsRecvHis, 6, ""},
    };
    // Each header is looked up in the table built from the same memo names that are passed along
    // with it.
    for (const HeaderCase &c : cases) {
        const TItemTable table = BuildItemTable(c.source, csm, rsv);
        EXPECT_EQ(ListItemHeader(c.source, c.item, table, csm, rsv), QString::fromUtf8(c.expected))
            << c.source << " " << c.item;
    }
}

} // namespace
