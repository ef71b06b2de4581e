// The registry step of the dictionary search: which customers a number finds, and how they are listed.
#include "dictionary/MeiboSchInfo.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

class MeiboHits : public DatabaseFixture
{
protected:
    void customer(int recNo, const char *tel1, const char *tel2, const char *tel3, const char *kind, const char *corp,
                  const char *name)
    {
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3, Customer, CorpKanji, NameKanji) "
                            "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                 .arg(recNo)
                 .arg(QString::fromUtf8(tel1), QString::fromUtf8(tel2), QString::fromUtf8(tel3),
                      QString::fromUtf8(kind), QString::fromUtf8(corp), QString::fromUtf8(name)));
    }
};

// Row 4 holds the searched number with one more digit and is expected not to match, so a hit needs
// the whole column to equal the number. A hit in Tel1, Tel2 or Tel3 gives TelIndex 0, 1 or 2. Kind
// "0" marks a person: Name is NameKanji with its outer spaces trimmed, as row 1 shows. Kind "1"
// takes Name from CorpKanji and keeps NameKanji unchanged in PersonName.
TEST_F(MeiboHits, EveryTelephoneColumnFindsAndNamesFollowTheCustomerKind)
{
    customer(1, "0312345678", "", "", "0", "", " 山田太郎 ");
    customer(2, "0399999999", "0312345678", "", "1", "丸の内商事", "@5C71@7530");
    customer(3, "0311111111", "0322222222", "0312345678", "0", "", "佐藤花子");
    customer(4, "03123456789", "", "", "0", "", "別人");

    // The order of hits is not fixed, so each hit is checked by its RecNo instead of its position.
    const TMeiboHits hits = FindMeiboHits(*dm, QStringLiteral("0312345678"));
    ASSERT_EQ(hits.RecNos.size(), 3);
    ASSERT_EQ(hits.Infos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TMeiboSchInfo &info = hits.Infos[i];
        switch (hits.RecNos[i]) {
        case 1:
            EXPECT_TRUE(info.Personal);
            EXPECT_EQ(info.TelIndex, 0);
            EXPECT_EQ(info.Name, QStringLiteral("山田太郎"));
            EXPECT_TRUE(info.PersonName.isEmpty());
            break;
        case 2:
            EXPECT_FALSE(info.Personal);
            EXPECT_EQ(info.TelIndex, 1);
            EXPECT_EQ(info.Name, QStringLiteral("丸の内商事"));
            EXPECT_EQ(info.PersonName, QStringLiteral("@5C71@7530")); // as stored; the list decodes it
            break;
        case 3:
            EXPECT_EQ(info.TelIndex, 2);
            EXPECT_EQ(info.Name, QStringLiteral("佐藤花子"));
            break;
        default:
            ADD_FAILURE() << "unexpected customer " << hits.RecNos[i];
        }
    }
    // The lookup must leave no transaction open behind it, and a number held by no row gives an
    // empty list.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(FindMeiboHits(*dm, QStringLiteral("0300000000")).RecNos.isEmpty());
}

// Spliced into the statement text, this input would match every row. The empty result shows the
// number is compared only as a value.
TEST_F(MeiboHits, ANumberWithQuotesIsOnlyAValue)
{
    customer(1, "0312345678", "", "", "0", "", "山田");
    EXPECT_TRUE(FindMeiboHits(*dm, QStringLiteral("' OR ''='")).RecNos.isEmpty());
}

} // namespace
