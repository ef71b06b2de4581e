#include "designers/model/RecordMerge.h"

#include "common/text/WideNameText.h"
#include "common/text/WidthConversion.h"
#include "dictionary/Dlhyp.h"
#include "drawing/model/LayoutDetail.h"
#include "support/StandInDictionaries.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The merge's name result in one line: "name/honorific | joint/honorific ... [company|department|post]".
QString NameLine(const TNameMerge &merge)
{
    QStringList parts{merge.Name + u'/' + merge.Honorific};
    for (const TJointName &joint : merge.Joints)
        parts << joint.Name + u'/' + joint.Honorific;
    QString text = parts.join(QStringLiteral(" | "));
    // The bracket appears only when any of the six company fields is set, so a plain person result
    // ends at its names.
    if (!merge.Company.isEmpty() || !merge.Department.isEmpty() || !merge.Post.isEmpty() ||
        !merge.CompanyHonorific.isEmpty() || !merge.DepartmentHonorific.isEmpty() || !merge.PostHonorific.isEmpty())
        text += QStringLiteral(" [%1/%2|%3/%4|%5/%6]")
                    .arg(merge.Company, merge.CompanyHonorific, merge.Department, merge.DepartmentHonorific, merge.Post,
                         merge.PostHonorific);
    // A trailing * marks a result flagged NameIsCompany.
    if (merge.NameIsCompany)
        text += QStringLiteral(" *");
    return text;
}

THonorifics ShopHonorifics()
{
    // The tests show 様 on persons, 御中 on a company or department, and 殿 on a post.
    return {QStringLiteral("様"), QStringLiteral("御中"), QStringLiteral("殿"), QStringLiteral("行")};
}

// owner picks the main addressee, 0 for the customer and 1 to 5 for a family member; printed says
// whether the customer is printed as well. Null member names become empty strings, and
// membersPrinted marks members printed as joint names.
TCustomerMergeRow Person(const char *name, int owner, int printed, std::array<const char *, 5> members = {},
                         std::array<qint32, 5> membersPrinted = {})
{
    TCustomerMergeRow row;
    row.NameKanji = QString::fromUtf8(name);
    row.JointOwner = owner;
    row.JointPrint = printed;
    for (std::size_t i = 0; i < 5; ++i)
        row.FamilyKanji[i] = members[i] ? QString::fromUtf8(members[i]) : QString();
    row.JointPrintMember = membersPrinted;
    return row;
}

TCustomerMergeRow Company(const char *name, const char *corp, const char *department, const char *post)
{
    TCustomerMergeRow row;
    row.Customer = 1;
    row.NameKanji = QString::fromUtf8(name);
    row.CorpKanji = QString::fromUtf8(corp);
    row.Dptmnt = QString::fromUtf8(department);
    row.Post = QString::fromUtf8(post);
    return row;
}

// The hyphenation library of the build on its small telephone data, for the telephone rules.
class RecordMergeNumbers : public testing::Test
{
protected:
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
    // The library's form of a number, made full width; it must hyphenate.
    static QString Hyphenated(const char *digits)
    {
        const QString formatted = FormatTelNo(QString::fromLatin1(digits));
        EXPECT_TRUE(formatted.contains(u'-')) << digits << ": the stand-in does not know the number";
        return ToFullWidth(formatted);
    }
    static QTemporaryDir *folder;
};
QTemporaryDir *RecordMergeNumbers::folder = nullptr;

TEST(RecordMerge, PostalCodeTakesItsMark)
{
    // Mark 1 adds 〒 and a hyphen, 2 only the hyphen, 0 or the unknown 3 neither, and digits always
    // go full width; the hyphen follows the third digit only when more digits come, so 123 stays
    // whole and 12345 splits as 123-45, while an empty code stays empty even with the mark.
    const struct
    {
        const char *stored;
        int mark;
        const char *expected;
    } cases[] = {
        {"1234567", 1, "〒１２３-４５６７"},
        {"1234567", 2, "１２３-４５６７"},
        {"1234567", 0, "１２３４５６７"},
        {"123", 1, "〒１２３"},
        {"123", 2, "１２３"},
        {"12345", 2, "１２３-４５"},
        {"", 1, ""},
        {"1234", 3, "１２３４"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MergedPostalCode(QString::fromLatin1(c.stored), c.mark), QString::fromUtf8(c.expected))
            << c.stored << " mark " << c.mark;
}

TEST(RecordMerge, AddressLinesTakeEachOptionInOrder)
{
    const struct
    {
        const char *name;
        // Filled by position: prefectures hidden, kanji numerals, dashes to の, company notation (0
        // kept, 1 long forms shortened, 2 short forms spelt out), vertical dashes.
        TMergeStyle style;
        const char *line1;
        const char *line2;
    } cases[] = {
        {"as stored", {}, "東京都千代田区１－２", "丸の内３‐４大阪府ビル"},
        {"prefectures hidden", {true}, "千代田区１－２", "丸の内３‐４ビル"},
        {"kanji numerals", {false, true}, "東京都千代田区一－二", "丸の内三‐四大阪府ビル"},
        {"dashes to の", {false, false, true}, "東京都千代田区１の２", "丸の内３の４大阪府ビル"},
        {"vertical", {false, false, false, 0, true}, "東京都千代田区１ー２", "丸の内３ー４大阪府ビル"},
        // "の" comes before the vertical dash: no dash is left for it.
        {"all together", {true, true, true, 1, true}, "千代田区一の二", "丸の内三の四ビル"},
    };
    for (const auto &c : cases) {
        const auto lines = MergedAddressLines(QStringLiteral("東京都"), QStringLiteral("千代田区1-2"),
                                              QStringLiteral("丸の内3‐4大阪府ビル"), c.style);
        EXPECT_EQ(lines[0], QString::fromUtf8(c.line1)) << c.name;
        EXPECT_EQ(lines[1], QString::fromUtf8(c.line2)) << c.name;
        EXPECT_TRUE(lines[2].isEmpty()) << c.name;
    }
}

TEST(RecordMerge, PersonsTakeTheirMainAddresseeAndJointNames)
{
    // Names come out with a half-width blank even when stored with a full-width one. Joint members
    // of the addressee's family lose the family part but keep the blank, so such a name reads '
    // 次郎' after the separator, while the customer as a joint name is shown by the bare given name;
    // the family compared against is the addressee's.
    const struct
    {
        const char *name;
        TCustomerMergeRow row;
        const char *expected;
    } cases[] = {
        {"the customer alone", Person("山田　太郎", 0, 1), "山田 太郎/様"},
        {"the customer not printed, nobody marked", Person("山田 太郎", 0, 0), "/"},
        {"member 2 of another family as addressee, the customer jointly",
         Person("山田 太郎", 2, 1, {nullptr, "佐藤 花子"}), "佐藤 花子/様 | 山田 太郎/様"},
        {"member 1 without a family name: the customer's family, the customer by his given name",
         Person("山田 太郎", 1, 1, {"花子"}), "山田 花子/様 | 太郎/様"},
        {"member 1 of the same family, the customer not printed", Person("山田 太郎", 1, 0, {"山田 花子"}),
         "山田 花子/様"},
        {"an empty member as addressee falls back to the customer", Person("山田 太郎", 3, 1), "山田 太郎/様"},
        {"an empty member as addressee, the customer not printed", Person("山田 太郎", 3, 0), "/"},
        {"two marked members of the customer's family, the customer not printed",
         Person("山田 太郎", 0, 0, {"花子", "山田 次郎"}, {1, 1}), "山田 花子/様 |  次郎/様"},
        {"marked members after the customer: another family in full, the own by given name",
         Person("山田 太郎", 0, 1, {"鈴木 一郎", nullptr, "山田 三郎"}, {1, 0, 1}),
         "山田 太郎/様 | 鈴木 一郎/様 |  三郎/様"},
        {"the addressee's own flag does not add him twice", Person("山田 太郎", 2, 0, {nullptr, "花子"}, {0, 1}),
         "山田 花子/様"},
        {"a member of another family becomes the family the others are compared with",
         Person("山田 太郎", 1, 0, {"佐藤 花子", "佐藤 次郎"}, {0, 1}), "佐藤 花子/様 |  次郎/様"},
        {"a stored wide name is decoded and made full width",
         Person(EncodeWideNameText(QStringLiteral("髙橋 ｲﾁﾛｳ")).toUtf8().constData(), 0, 1), "髙橋 イチロウ/様"},
        {"a customer without a name adds no joint line", Person("", 1, 1, {"山田 花子"}), "山田 花子/様"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameLine(PersonName(c.row, ShopHonorifics())), QString::fromUtf8(c.expected)) << c.name;
}

TEST(RecordMerge, CompaniesMoveTheAddresseeUpOrCarryTheLineHonorific)
{
    // TCompanyFrames by position: separate line frames, name frame shown, then shown flags for the
    // company, department and post lines.
    const TCompanyFrames normal;
    const TCompanyFrames split{true};
    const TCompanyFrames nameHidden{true, false};
    const TCompanyFrames postHidden{true, false, {true, true, false}};
    // With one frame the lowest filled of post, department and company moves into the name with
    // its honorific and sets *, leaving its own line empty: 部長 gives 部長/殿 with company and
    // department still bracketed. Split frames keep the lines in place and put the honorific on a
    // shown name, else on the lowest shown line with text. A person's name here gets a full-width
    // blank.
    const struct
    {
        const char *name;
        TCustomerMergeRow row;
        TCompanyFrames frames;
        const char *expected;
    } cases[] = {
        {"normal: a named person of a company", Company("山田 太郎", "山田商事", "営業部", ""), normal,
         "山田　太郎/様 [山田商事/|営業部/|/]"},
        {"normal: only a department becomes the name", Company("", "", "営業部", ""), normal, "営業部/御中 *"},
        {"normal: the post becomes the name with its honorific", Company("", "山田商事", "営業部", "部長"), normal,
         "部長/殿 [山田商事/|営業部/|/] *"},
        {"normal: the company becomes the name", Company("", "山田商事", "", ""), normal, "山田商事/御中 *"},
        {"normal: nothing at all", Company("", "", "", ""), normal, "/ *"},
        {"split: a shown name keeps the lines bare", Company("山田 太郎", "山田商事", "営業部", ""), split,
         "山田　太郎/様 [山田商事/|営業部/|/]"},
        {"split: only a department carries the honorific", Company("", "", "営業部", ""), split, "/ [/|営業部/御中|/]"},
        {"split: a hidden name passes its honorific to the lowest line",
         Company("山田 太郎", "山田商事", "営業部", "部長"), nameHidden, "山田　太郎/ [山田商事/|営業部/|部長/殿]"},
        {"split: a hidden post line is passed over", Company("", "山田商事", "営業部", "部長"), postHidden,
         "/ [山田商事/|営業部/御中|部長/]"},
        {"split: no line with text, no honorific", Company("", "", "", ""), split, "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameLine(CompanyName(c.row, ShopHonorifics(), c.frames)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(RecordMerge, BusinessCardsCarryNoHonorific)
{
    // Label defaults with the true flag empty every honorific, while the same detail without it
    // still gives 様; the moving and split rules act as before, only bare.
    TLayoutDetail detail = TLayoutDetail::Defaults(TLayoutDetail::Paper::Label);
    const THonorifics card = THonorifics::From(detail, true);
    // Member 3 is marked printed but has no name, so it adds no joint name.
    EXPECT_EQ(NameLine(PersonName(Person("山田 太郎", 2, 1, {nullptr, "佐藤 花子"}, {0, 0, 1}), card)),
              QStringLiteral("佐藤 花子/ | 山田 太郎/"));
    EXPECT_EQ(NameLine(CompanyName(Company("", "山田商事", "営業部", "部長"), card, {})),
              QStringLiteral("部長/ [山田商事/|営業部/|/] *"));
    EXPECT_EQ(NameLine(CompanyName(Company("", "山田商事", "営業部", ""), card, {true})),
              QStringLiteral("/ [山田商事/|営業部/|/]"));
    EXPECT_EQ(THonorifics::From(detail, false).Person, QStringLiteral("様"));
}

TEST(RecordMerge, SendersAreCompaniesWithoutHonorificUnlessAddressed)
{
    TSenderRow row;
    row.Corp = QStringLiteral("山田商事");
    row.Dptmnt = QStringLiteral("営業部");
    // The second argument chooses separate frames as in CompanyName's split case, the third is the
    // honorific; left empty, the department moved into the name stays bare.
    EXPECT_EQ(NameLine(SenderName(row, false, QString())), QStringLiteral("営業部/ [山田商事/|/|/] *"));
    EXPECT_EQ(NameLine(SenderName(row, true, QString())), QStringLiteral("/ [山田商事/|営業部/|/]"));
    EXPECT_EQ(NameLine(SenderName(row, false, QStringLiteral("行"))), QStringLiteral("営業部/行 [山田商事/|/|/] *"));
    // The addressee of the main frames without any name loses the honorific too.
    EXPECT_EQ(NameLine(SenderName(TSenderRow(), false, QStringLiteral("行"))), QStringLiteral("/ *"));
    // Names are made full width, blanks too; the name object's setter puts the separator back.
    row.Name = QStringLiteral("山田 太郎");
    EXPECT_EQ(NameLine(SenderName(row, false, QStringLiteral("行"))),
              QStringLiteral("山田　太郎/行 [山田商事/|営業部/|/]"));
}

TEST(RecordMerge, NameLinesTakeCompanyNotationNumeralsAndVerticalDashes)
{
    // Notation, numerals and vertical dashes reach every name field, but widths differ: a
    // shortened form is （株） in name and joint names and (株) in the company, department and post
    // lines. Prefecture hiding and の are address options and leave names alone.
    const struct
    {
        const char *name;
        TMergeStyle style;
        const char *text;
        const char *asName;
        const char *asCompanyLine;
    } cases[] = {
        {"long forms shortened", {false, false, false, 1}, "株式会社山田", "（株）山田", "(株)山田"},
        {"short forms spelt out",
         {false, false, false, 2},
         "(株)山田 （有）川",
         "株式会社山田 有限会社川",
         "株式会社山田 有限会社川"},
        {"kanji numerals", {false, true}, "第２営業部", "第二営業部", "第二営業部"},
        {"vertical dashes", {false, false, false, 0, true}, "ＡＢ－１", "ＡＢー１", "ＡＢー１"},
        {"prefectures and の do not apply", {true, false, true}, "東京都－店", "東京都－店", "東京都－店"},
    };
    for (const auto &c : cases) {
        TNameMerge merge;
        merge.Name = QString::fromUtf8(c.text);
        merge.Joints.append({QString::fromUtf8(c.text), QString()});
        // One text in all five places lets a single case check every field.
        merge.Company = merge.Department = merge.Post = QString::fromUtf8(c.text);
        ConvertNameLines(merge, c.style);
        EXPECT_EQ(merge.Name, QString::fromUtf8(c.asName)) << c.name;
        EXPECT_EQ(merge.Joints[0].Name, QString::fromUtf8(c.asName)) << c.name;
        for (const QString &line : {merge.Company, merge.Department, merge.Post})
            EXPECT_EQ(line, QString::fromUtf8(c.asCompanyLine)) << c.name;
    }
}

TEST_F(RecordMergeNumbers, ContactLinesByTheirHead)
{
    const QString mobile = Hyphenated("09012345678");
    const QString tel = Hyphenated("0312345678");
    const TMergeStyle plain;
    const TMergeStyle vertical{false, false, false, 0, true};
    const TMergeStyle kanji{false, true};
    // Telephone heads match on their ASCII spelling in any case and come back full width, tel as
    // ｔｅｌ; a full-width ＴＥＬ is no match, so its number is only widened. Other values widen and
    // take dashes and numerals by style, digit by digit, so 10-22 in kanji is 一〇－二二; mail and web
    // heads keep head and value untouched under any style, and an empty value empties the head.
    const struct
    {
        const char *name;
        const char *head;
        const char *value;
        TMergeStyle style;
        QString expectedHead;
        QString expectedValue;
    } cases[] = {
        {"mobile hyphenated", "携帯", "09012345678", plain, QStringLiteral("携帯"), mobile},
        {"lower-case tel hyphenated", "tel", "0312345678", plain, QStringLiteral("ｔｅｌ"), tel},
        {"full-width head is no telephone head", "ＴＥＬ", "0312345678", plain, QStringLiteral("ＴＥＬ"),
         QStringLiteral("０３１２３４５６７８")},
        {"hours full width", "営業時間", "10-22", plain, QStringLiteral("営業時間"), QStringLiteral("１０－２２")},
        {"hours vertical", "営業時間", "10-22", vertical, QStringLiteral("営業時間"), QStringLiteral("１０ー２２")},
        {"hours in kanji numerals", "営業時間", "10-22", kanji, QStringLiteral("営業時間"),
         QStringLiteral("一〇－二二")},
        {"mail kept", "E-Mail", "shop-1@example.jp", vertical, QStringLiteral("E-Mail"),
         QStringLiteral("shop-1@example.jp")},
        {"mail in katakana kept", "メール", "a-b@example.jp", plain, QStringLiteral("メール"),
         QStringLiteral("a-b@example.jp")},
        {"home page kept", "hp", "http://example.jp/1-2", kanji, QStringLiteral("hp"),
         QStringLiteral("http://example.jp/1-2")},
        {"url kept", "Url", "http://example.jp/", plain, QStringLiteral("Url"), QStringLiteral("http://example.jp/")},
        {"no value, no head", "TEL", "", plain, QString(), QString()},
    };
    for (const auto &c : cases) {
        const TLineText line = MergedContact(QString::fromUtf8(c.head), QString::fromUtf8(c.value), c.style);
        EXPECT_EQ(line.Head, c.expectedHead) << c.name;
        EXPECT_EQ(line.Value, c.expectedValue) << c.name;
    }
}

TEST_F(RecordMergeNumbers, LabelItemsOfCustomerAndSenderRows)
{
    TCustomerMergeRow customer;
    customer.Tel = {QStringLiteral("0312345678"), QString(), QStringLiteral("09012345678")};
    customer.Fax = QStringLiteral("03-1234-5678");
    customer.EMail = {QStringLiteral("Yamada-1@example.jp"), QString()};
    customer.Memo = {QStringLiteral("辛口-1"), QStringLiteral("二階")};
    // A fixed day gives code 4 a known text; the vertical style throughout means hyphenated
    // numbers are expected with ー in place of －.
    const QDate today(2026, 3, 4);
    const TMergeStyle vertical{false, false, false, 0, true};
    const QString tel = Hyphenated("0312345678");
    QString verticalTel = tel;
    verticalTel.replace(u'－', u'ー');

    // Code 0 gives no item at all, while codes 9, 17, 22 and 23 and empty sources give an empty
    // item. Codes 1 and 3 expect the first and third telephone as stored, read backwards; code 4
    // the day as year, month and day digits; 5 and 8 a ＴＥＬ or ＦＡＸ head with the hyphenated number,
    // the stored fax dashes formatted afresh; mails and the memos at 15 and 16 stay as stored, not
    // even widened.
    const struct
    {
        int code;
        std::optional<TLineText> expected;
    } customerCases[] = {
        {0, std::nullopt},
        {1, TLineText{QString(), QStringLiteral("8765432130")}},
        {2, TLineText{}},
        {3, TLineText{QString(), QStringLiteral("87654321090")}},
        {4, TLineText{QString(), QStringLiteral("20260304")}},
        {5, TLineText{QStringLiteral("ＴＥＬ"), verticalTel}},
        {6, TLineText{QStringLiteral("ＴＥＬ"), QString()}},
        {8, TLineText{QStringLiteral("ＦＡＸ"), verticalTel}},
        {13, TLineText{QStringLiteral("E-Mail"), QStringLiteral("Yamada-1@example.jp")}},
        {14, TLineText{QStringLiteral("E-Mail"), QString()}},
        {15, TLineText{QString(), QStringLiteral("辛口-1")}},
        {16, TLineText{QString(), QStringLiteral("二階")}},
        {9, TLineText{}},
        {17, TLineText{}},
        {22, TLineText{}},
        {23, TLineText{}},
    };
    for (const auto &c : customerCases)
        EXPECT_EQ(CustomerItem(quint8(c.code), customer, vertical, today), c.expected) << "customer code " << c.code;

    TSenderRow sender;
    sender.Tel = QStringLiteral("0312345678");
    sender.Head = {QStringLiteral("TEL"), QStringLiteral("営業時間"), QString(), QStringLiteral("URL")};
    sender.Addition = {QStringLiteral("0312345678"), QStringLiteral("11-21"), QStringLiteral("x"),
                       QStringLiteral("http://example.jp/")};
    // For senders codes 1 and 4 match the customer's, 5 and 13 are empty, and 23 to 26 take the
    // four Head and Addition pairs in order: TEL widened with its hyphenated number, hours widened
    // with ー, an empty head with x only widened, and the URL pair as given.
    const struct
    {
        int code;
        std::optional<TLineText> expected;
    } senderCases[] = {
        {0, std::nullopt},
        {1, TLineText{QString(), QStringLiteral("8765432130")}},
        {4, TLineText{QString(), QStringLiteral("20260304")}},
        {5, TLineText{}},
        {13, TLineText{}},
        {23, TLineText{QStringLiteral("ＴＥＬ"), verticalTel}},
        {24, TLineText{QStringLiteral("営業時間"), QStringLiteral("１１ー２１")}},
        {25, TLineText{QString(), QStringLiteral("ｘ")}},
        {26, TLineText{QStringLiteral("URL"), QStringLiteral("http://example.jp/")}},
    };
    for (const auto &c : senderCases)
        EXPECT_EQ(SenderItem(quint8(c.code), sender, vertical, today), c.expected) << "sender code " << c.code;
}

} // namespace
