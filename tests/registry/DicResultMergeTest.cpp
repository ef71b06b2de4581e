// How a decided dictionary result changes the card's fields, as a table of results.
#include "registry/model/DicResultMerge.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One dictionary result as plain fields, so a case table can list it in a single brace list;
// record() builds the TDicSchResult that MergeDicResult takes. In these tables personal 1 marks a
// person or town entry and personal 0 a company entry.
struct Result
{
    int personal;
    QString tel, pos, tdfkn, adrs1, adrs2, jis, name, kana;
    qint32 latitude = 0, longitude = 0;

    TDicSchResult record() const
    {
        TDicSchResult r;
        // Personal is narrowed to eight bits; the tables only use 0 and 1.
        r.Personal = static_cast<std::uint8_t>(personal);
        r.Tel.Set(tel);
        r.Pos.Set(pos);
        r.Tdfkn.Set(tdfkn);
        r.Adrs1.Set(adrs1);
        r.Adrs2.Set(adrs2);
        r.JisCode.Set(jis);
        r.Name.Set(name);
        r.Kana.Set(kana);
        r.Latitude = latitude;
        r.Longitude = longitude;
        return r;
    }
};

// A company card with three numbers, an address and a person's name.
TMeiboInput Filled()
{
    // Every field is set and differs from every dictionary result below, so each expectation shows
    // whether the merge overwrote a field or kept the card's value.
    TMeiboInput f;
    f.Tel1 = QStringLiteral("03-1111-1111");
    f.Tel2 = QStringLiteral("03-2222-2222");
    f.Tel3 = QStringLiteral("03-3333-3333");
    f.Pos = QStringLiteral("100-0001");
    f.Tdfkn = QStringLiteral("東京都");
    f.Adrs1 = QStringLiteral("千代田区");
    f.Adrs2 = QStringLiteral("千代田1-1");
    f.JisCode = QStringLiteral("13101");
    f.Latitude = 1;
    f.Longitude = 2;
    f.Customer = 1;
    f.CorpKanji = QStringLiteral("既存商事");
    f.CorpKana = QStringLiteral("ｷｿﾞﾝｼｮｳｼﾞ");
    f.NameKanji = QStringLiteral("既存");
    f.NameKana = QStringLiteral("ｷｿﾞﾝ");
    return f;
}

// A personal telephone-book entry with a full address and coordinates; the first two tests merge
// it into the card.
const Result TelBookPerson{1,
                           QStringLiteral("045-123-4567"),
                           QStringLiteral("231-0001"),
                           QStringLiteral("神奈川県"),
                           QStringLiteral("横浜市中区"),
                           QStringLiteral("新港1-2-3"),
                           QStringLiteral("14104"),
                           QStringLiteral("山田太郎"),
                           QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"),
                           126000000,
                           503000000};

TEST(DicResultMerge, ATelephoneBookPersonFillsNameReadingPostalCodeAndAddressButNotTheCompany)
{
    TMeiboInput f = Filled();
    // Field 1 names the second telephone slot: only Tel2 takes the dictionary's number, while Tel1
    // and Tel3 keep theirs.
    MergeDicResult(f, 1, dsmTelBook, TelBookPerson.record());
    EXPECT_EQ(f.Tel1, "03-1111-1111");
    EXPECT_EQ(f.Tel2, "045-123-4567");
    EXPECT_EQ(f.Tel3, "03-3333-3333");
    EXPECT_EQ(f.Pos, "231-0001");
    EXPECT_EQ(f.Tdfkn + "|" + f.Adrs1 + "|" + f.Adrs2, "神奈川県|横浜市中区|新港1-2-3");
    EXPECT_EQ(f.JisCode, "14104");
    EXPECT_EQ(f.Latitude, 126000000);
    EXPECT_EQ(f.Longitude, 503000000);
    // A personal result turns the company card (Customer 1) into a personal one and replaces the
    // person's name and reading, yet the company names are left as they were.
    EXPECT_EQ(f.Customer, 0);
    EXPECT_EQ(f.NameKanji, "山田太郎");
    EXPECT_EQ(f.NameKana, "ﾔﾏﾀﾞﾀﾛｳ");
    EXPECT_EQ(f.CorpKanji, "既存商事");
    EXPECT_EQ(f.CorpKana, "ｷｿﾞﾝｼｮｳｼﾞ");
}

// Each case starts from an otherwise empty card and merges with field 0. A kept address stays
// exactly as typed; any other address becomes the dictionary's three parts.
TEST(DicResultMerge, TheCardKeepsAnAddressThatAlreadyBeginsWithTheDictionarys)
{
    const struct
    {
        QString tdfkn, adrs1, adrs2;
        bool kept;
    } cases[] = {
        // A longer address with the building: kept, even when split differently over the edits.
        {"神奈川県", "横浜市中区", "新港1-2-3 港ビル5階", true},
        {"神奈川県横浜市中区", "", "新港1-2-3", true},
        // Shorter than the dictionary's, or another one: replaced.
        {"神奈川県", "横浜市中区", "新港1", false},
        {"神奈川県", "横浜市西区", "新港1-2-3", false},
        // Blanks only count as no address.
        {" ", "", "", false},
        {"", "", "", false},
        // Compared as stored, case and width included.
        {"神奈川県", "横浜市中区", "新港１-2-3", false},
    };
    // The failure message prints the joined card address, which tells the cases apart.
    for (const auto &c : cases) {
        TMeiboInput f;
        f.Tdfkn = c.tdfkn;
        f.Adrs1 = c.adrs1;
        f.Adrs2 = c.adrs2;
        MergeDicResult(f, 0, dsmTelBook, TelBookPerson.record());
        const QString shown = f.Tdfkn + "|" + f.Adrs1 + "|" + f.Adrs2;
        EXPECT_EQ(shown, c.kept ? c.tdfkn + "|" + c.adrs1 + "|" + c.adrs2 : QString("神奈川県|横浜市中区|新港1-2-3"))
            << (c.tdfkn + c.adrs1 + c.adrs2).toStdString();
    }
}

// Each case names the card field the search started from, the search mode and the result, then
// expects the three numbers, Customer, the company name, the person's name and the postal code
// after the merge.
TEST(DicResultMerge, WhichSearchChangesWhichFields)
{
    // A town entry has no number and no name, so nothing but the address block can come from it.
    const Result town{1, "", "231-0001", "神奈川県", "横浜市中区", "新港", "14104", "", ""};
    const Result largeBusiness{0,         "",      "231-8501",     "神奈川県",    "横浜市中区",
                               "新港1-1", "14104", "横浜港湾会社", "ﾖｺﾊﾏｺｳﾜﾝｶｲｼｬ"};
    const Result exchangeTown{1, "045-211-0000", "231-0001", "神奈川県", "横浜市中区", "新港", "14104", "", ""};
    const Result telBookCompany{0,        "045-999-0000", "231-0002",     "神奈川県", "横浜市中区",
                                "海岸通", "14104",        "（株）港物産", "ﾐﾅﾄﾌﾞｯｻﾝ"};
    // The last case expects the card's postal code emptied, so an empty dictionary postal code
    // replaces a filled one rather than being skipped.
    const Result noPostCode{1, "", "", "神奈川県", "横浜市中区", "新港", "14104", "", ""};
    const struct
    {
        const char *what;
        int field;
        int mode;
        Result result;
        std::array<QString, 3> tel;
        int customer;
        QString corp, name, pos;
    } cases[] = {
        {"postal code, town",
         3,
         dsmPostCode,
         town,
         {"03-1111-1111", "03-2222-2222", "03-3333-3333"},
         0,
         "既存商事",
         "既存",
         "231-0001"},
        {"postal code, large business",
         3,
         dsmPostCode,
         largeBusiness,
         {"03-1111-1111", "03-2222-2222", "03-3333-3333"},
         1,
         "横浜港湾会社",
         "既存",
         "231-8501"},
        {"address, town",
         4,
         dsmAddress,
         town,
         {"03-1111-1111", "03-2222-2222", "03-3333-3333"},
         0,
         "既存商事",
         "既存",
         "231-0001"},
        {"exchange code, third number",
         2,
         dsmExchange,
         exchangeTown,
         {"03-1111-1111", "03-2222-2222", "045-211-0000"},
         0,
         "既存商事",
         "既存",
         "231-0001"},
        {"telephone book, company",
         0,
         dsmTelBook,
         telBookCompany,
         {"045-999-0000", "03-2222-2222", "03-3333-3333"},
         1,
         "（株）港物産",
         "既存",
         "231-0002"},
        {"postal code emptied",
         3,
         dsmPostCode,
         noPostCode,
         {"03-1111-1111", "03-2222-2222", "03-3333-3333"},
         0,
         "既存商事",
         "既存",
         ""},
    };
    for (const auto &c : cases) {
        TMeiboInput f = Filled();
        MergeDicResult(f, c.field, c.mode, c.result.record());
        // Only the exchange and telephone-book cases change a number, and only in the slot named
        // by field (2 → Tel3, 0 → Tel1).
        EXPECT_EQ((std::array<QString, 3>{f.Tel1, f.Tel2, f.Tel3}), c.tel) << c.what;
        EXPECT_EQ(f.Customer, c.customer) << c.what;
        EXPECT_EQ(f.CorpKanji, c.corp) << c.what;
        // Company results (personal 0) bring their reading into CorpKana; person and town results
        // leave the filled reading.
        EXPECT_EQ(f.CorpKana, c.result.personal == 0 ? c.result.kana : QString("ｷｿﾞﾝｼｮｳｼﾞ")) << c.what;
        EXPECT_EQ(f.NameKanji, c.name) << c.what;
        EXPECT_EQ(f.NameKana, "ｷｿﾞﾝ") << c.what;
        EXPECT_EQ(f.Pos, c.pos) << c.what;
        // Every result here carries 14104, and each case expects it on the card whatever the mode.
        EXPECT_EQ(f.JisCode, "14104") << c.what;
    }
}

} // namespace
