// The continual address search of the text import: codes, one build per search, and Dlmtad held
// from the first request for coordinates to the end.
#include "DictionaryFixture.h"

#include "dictionary/ConAdrsDicClass.h"
#include "dictionary/Dlmtad.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ContinualSearch : public DictionaryTest
{
protected:
    // Every search in these tests gets the same answers from the fake libraries, set here before
    // each test.
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // JisCode 13101 and TownCode 000005 together form the address code 13101000005 that the
        // tests expect Dlmtad to receive.
        Put(fake->cnvAnswer.JisCode, QStringLiteral("13101"));
        Put(fake->cnvAnswer.PostCode, QStringLiteral("1000005"));
        Put(fake->cnvAnswer.Pref, QStringLiteral("東京都"));
        Put(fake->cnvAnswer.City, QStringLiteral("千代田区"));
        Put(fake->cnvAnswer.Town, QStringLiteral("丸の内"));
        Put(fake->cnvAnswer.TownCode, QStringLiteral("000005"));
        // This raw latitude becomes 128520000 milliseconds once a completed result converts it.
        fake->mtAnswer.Latitude = 32901120;
        Put(fake->mtAnswer.Town, QStringLiteral("丸の内"));
        Put(fake->mtAnswer.SubTown, QStringLiteral("１丁目"));
    }
};

} // namespace

TEST_F(ContinualSearch, CodesAndErrors)
{
    TContinualAdrsSearch search;
    for (int code : {0, 1, 4, 8}) {
        fake->cnvCode = code;
        // Surrounding spaces are passed in, and the check after the loop expects the library to
        // receive the trimmed text in CP932. Codes 0, 1, 4 and 8 come back as return values, while
        // code 2 below is expected to throw.
        EXPECT_EQ(search.Search(QStringLiteral(" 東京都千代田区 ")), code);
    }
    EXPECT_STREQ(fake->lastCnvText, Cp932::FromUnicode(QStringLiteral("東京都千代田区")).constData());
    fake->cnvCode = 2;
    try {
        search.Search(QStringLiteral("東京都"));
        ADD_FAILURE();
    } catch (const EDLZsCnvErro &e) {
        EXPECT_EQ(e.message(), QStringLiteral("DLZSCAdrs (DLZsCnv.dll) Call Error\r\nRC = 2"));
    }
    try {
        // A blank address throws EContinualAdrsSearchError rather than returning a code.
        search.Search(QStringLiteral("  "));
        ADD_FAILURE();
    } catch (const EContinualAdrsSearchError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("検索住所が未入力です"));
    }
    try {
        // A library folder lacking DLZSCAdrs makes construction itself throw.
        TContinualAdrsSearch missing(FakeDicFolderWithout("DLZSCAdrs"));
        ADD_FAILURE();
    } catch (const EDLZsCnvErro &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("DLZSCAdrs (DLZsCnv.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));
    }
}

TEST_F(ContinualSearch, EachResultIsBuiltOnce)
{
    TContinualAdrsSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("東京都千代田区丸の内")), 0);
    // Without coordinates, the result holds the converter's fields with 1000005 formatted as
    // 100-0005, a zero latitude and no Dlmtad call.
    const TConAdrsRec &first = search.GetResult(false);
    EXPECT_EQ(Text(first.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(first.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(first.Latitude, 0);
    // The library's answer is not read again for the same search.
    Put(fake->cnvAnswer.Town, QStringLiteral("変更"));
    EXPECT_EQ(Text(search.GetResult(false).Town), QStringLiteral("丸の内"));
    EXPECT_EQ(fake->mtCalls, 0);

    // Asking for coordinates calls Dlmtad once and adds the sub-town and latitude. Later calls,
    // with or without coordinates, reuse that result, and only a new Search raises the count to 2.
    const TConAdrsRec &completed = search.GetResult(true);
    EXPECT_EQ(completed.Latitude, 128520000);
    EXPECT_EQ(Text(completed.Town), QStringLiteral("丸の内１丁目"));
    EXPECT_STREQ(fake->lastMtCode, "13101000005");
    search.GetResult(true);
    search.GetResult(false);
    EXPECT_EQ(fake->mtCalls, 1);

    search.Search(QStringLiteral("東京都千代田区丸の内"));
    search.GetResult(true);
    EXPECT_EQ(fake->mtCalls, 2);
}

TEST_F(ContinualSearch, DlmtadStaysLoadedForTheObjectsLife)
{
    TMtAdrsRec answer{};
    {
        TContinualAdrsSearch search;
        search.Search(QStringLiteral("東京都千代田区丸の内"));
        search.GetResult(true);
        // While the search object lives, a direct call reaches the loaded Dlmtad. After it is
        // destroyed, the same call reports DlmtadNotReady.
        EXPECT_EQ(DlmtAdrs("13101000005", answer, QString()), 0);
    }
    EXPECT_EQ(DlmtAdrs("13101000005", answer, QString()), DlmtadNotReady);
}

TEST_F(ContinualSearch, AMissingDlmtadIsReportedOnceAndLeavesNoCoordinates)
{
    QTemporaryDir folder;
    // The folder holds only the converter, linked to the fake library, so loading Dlmtad from it
    // fails.
    ASSERT_TRUE(
        QFile::link(FakeDicFolder() + QStringLiteral("FakeDic.so"), folder.path() + QStringLiteral("/DLZsCnv.so")));
    {
        TContinualAdrsSearch search(folder.path());
        for (int i = 0; i < 3; ++i) {
            search.Search(QStringLiteral("東京都千代田区丸の内"));
            const TConAdrsRec &result = search.GetResult(true);
            EXPECT_EQ(result.Latitude, 0);
            EXPECT_EQ(Text(result.Town), QStringLiteral("丸の内"));
        }
        // Three searches show one message box, and each result keeps the converter's town and a
        // zero latitude.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlmtad.dll LoadLibrary Error"));
    }
    // Its user was given back: a new load works.
    ASSERT_EQ(LoadDlmtad(FakeDicFolder()), 0);
    UnloadDlmtad();
}
