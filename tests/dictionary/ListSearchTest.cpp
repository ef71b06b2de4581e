// The three list searches over scripted libraries: inputs, codes, messages, caching of a city's
// list, chunked town lists, address records and their completion through Dlmtad.
#include "DictionaryFixture.h"

#include "dictionary/AdrsDicClass.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlmtad.h"
#include "dictionary/KykbnDicClass.h"
#include "dictionary/PosDicClass.h"

#include <QTemporaryDir>

#include <functional>

namespace {

class ListSearch : public DictionaryTest
{
protected:
    // Scripts one postal city, 東京都千代田区 with two towns and one large business, and makes
    // DLZPLSTFirst report one city under handle 42.
    void SetUp() override
    {
        DictionaryTest::SetUp();
        Put(fake->pCities[0].JisCode, QStringLiteral("13101"));
        Put(fake->pCities[0].Kana, QStringLiteral("ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸ"));
        Put(fake->pCities[0].Kanji, QStringLiteral("東京都千代田区"));
        fake->pCities[0].TownCount = 2;
        fake->pCities[0].LargeCount = 1;
        Put(fake->pTowns[0].PostCode, QStringLiteral("1000005"));
        Put(fake->pTowns[0].Kana, QStringLiteral("ﾏﾙﾉｳﾁ"));
        Put(fake->pTowns[0].Kanji, QStringLiteral("丸の内"));
        Put(fake->pTowns[0].TownCode, QStringLiteral("000005"));
        Put(fake->pTowns[1].PostCode, QStringLiteral("1000006"));
        Put(fake->pLarges[0].Name, QStringLiteral("丸の内郵便局"));
        fake->firstCityCount = 1;
        fake->firstHandle = 42;
    }
};

// A search whose library must be found in the given folder.
template <class Search>
void ExpectConstructionError(const QString &folder, const QString &text)
{
    // Constructs with the folder as the library folder; a construction that succeeds fails the
    // test, and only EDictionaryBase is caught, so any other exception fails it as well.
    try {
        Search search(folder, QStringLiteral("/dic/"));
        ADD_FAILURE() << "created";
    } catch (const EDictionaryBase &e) {
        EXPECT_EQ(e.Message(), text);
    }
}

// Runs f and expects an exception of type Error, or derived from it, carrying exactly this
// message; any other exception escapes and fails the test.
template <class Error, class F>
void ExpectError(F f, const QString &text)
{
    try {
        f();
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.Message(), text);
    }
}

} // namespace

TEST_F(ListSearch, ConstructionFailuresNameLibraryAndEntry)
{
    // The empty folder holds no library, so each search's load fails with its own library's name
    // in the message.
    QTemporaryDir empty;
    ExpectConstructionError<TPosSearch>(empty.path(),
                                        QStringLiteral("Dlzplst.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    ExpectConstructionError<TAdrsSearch>(empty.path(),
                                         QStringLiteral("Dlzs.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    ExpectConstructionError<TKykbnSearch>(empty.path(),
                                          QStringLiteral("Dltel.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    // Entries the program never calls are required all the same.
    ExpectConstructionError<TPosSearch>(
        FakeDicFolderWithout("DLZPLSTPost"),
        QStringLiteral("DLZPLSTPost (Dlzplst.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));
    ExpectConstructionError<TKykbnSearch>(
        FakeDicFolderWithout("DLTLTown2Prev"),
        QStringLiteral("DLTLTown2Prev (Dltel.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));
    ExpectConstructionError<TAdrsSearch>(
        FakeDicFolderWithout("DLZsLargeList"),
        QStringLiteral("DLZsLargeList (Dlzs.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));
    // Catching the load failure as EDlzplstError shows it is raised as the library's own error
    // class.
    try {
        TPosSearch search(empty.path());
    } catch (const EDlzplstError &) {
        SUCCEED(); // the library's own class, below EPosSearchError
    }
    // Construction errors are raised only as exceptions; none of them shows a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ListSearch, FoldersDefaultToTheProgramFolder)
{
    TPosSearch search;
    // With no folders given, both fall back to ProgramFolder, which the fixture points at the fake
    // libraries.
    EXPECT_EQ(search.LibraryFolder(), FakeDicFolder());
    EXPECT_EQ(search.DicFolder(), FakeDicFolder());
    TPosSearch given(FakeDicFolder().chopped(1), QStringLiteral("/dic"));
    // A folder given without a trailing slash gets one: "/dic" becomes "/dic/".
    EXPECT_EQ(given.DicFolder(), QStringLiteral("/dic/"));
}

TEST_F(ListSearch, PostalCodeInputAndItsFormattedForm)
{
    TPosSearch search;
    const struct
    {
        QString input;
        const char *digits;
        QString formatted;
    } cases[] = {
        {QStringLiteral("100-0005"), "1000005", QStringLiteral("100-0005")},
        {QStringLiteral("10000"), "10000", QStringLiteral("100-00")},
        {QStringLiteral("1000"), "1000", QStringLiteral("1000")},
        {QStringLiteral(" 〒100-0005 "), "1000005", QStringLiteral("100-0005")},
    };
    // Hyphens, spaces and the postal mark are dropped before the library sees the digits. The
    // formatted form gets a hyphen after the third digit only when more than four digits remain:
    // "10000" gives "100-00", while "1000" stays as it is.
    for (const auto &c : cases) {
        QString formatted;
        EXPECT_EQ(search.Search(c.input, &formatted), 0);
        EXPECT_STREQ(fake->lastFirstDigits, c.digits);
        EXPECT_EQ(formatted, c.formatted);
    }
    // Full-width letters, an empty text and hyphens alone all leave no digits and raise the same
    // message.
    for (const QString &input : {QStringLiteral("ａｂ"), QString(), QStringLiteral("--")})
        ExpectError<EPosSearchError>([&] { search.Search(input); }, QStringLiteral("検索郵便番号が未入力です"));
}

TEST_F(ListSearch, PostalCodesOfTheLibrary)
{
    TPosSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("1000005")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(Text(search.City(0).Kanji), QStringLiteral("東京都千代田区"));
    // Codes 4 and 8 are returned instead of raised; the formatted text is not written and the
    // previous lists are kept.
    for (int code : {4, 8}) {
        fake->firstCode = static_cast<std::int16_t>(code);
        QString formatted = QStringLiteral("untouched");
        EXPECT_EQ(search.Search(QStringLiteral("999"), &formatted), code);
        EXPECT_EQ(formatted, QStringLiteral("untouched"));
        EXPECT_EQ(search.CityCount(), 1); // the lists keep what they held
    }
    // Any other nonzero code raises, naming the entry and the code; a failing city list after a
    // good First is reported the same way.
    fake->firstCode = 3;
    ExpectError<EDlzplstError>([&] { search.Search(QStringLiteral("1")); },
                               QStringLiteral("DLZPLSTFirst (Dlzplst.dll) Call Error\r\nRC = 3"));
    fake->firstCode = 0;
    fake->cityListCode = 2;
    ExpectError<EDlzplstError>([&] { search.Search(QStringLiteral("1")); },
                               QStringLiteral("DLZPLSTCityList (Dlzplst.dll) Call Error\r\nRC = 2"));
}

TEST_F(ListSearch, PostalSearchHandleIsClosedBeforeTheNextSearchAndAtTheEnd)
{
    {
        // The first search closes nothing; the second closes the first handle, 42, before opening
        // another.
        TPosSearch search;
        search.Search(QStringLiteral("100"));
        EXPECT_EQ(fake->closeCalls, 0);
        fake->firstHandle = 43;
        search.Search(QStringLiteral("101"));
        EXPECT_EQ(fake->closeCalls, 1);
        EXPECT_EQ(fake->lastClosedHandle, 42);
    }
    // Leaving the scope destroys the search, which closes the last handle, 43.
    EXPECT_EQ(fake->closeCalls, 2);
    EXPECT_EQ(fake->lastClosedHandle, 43);
}

TEST_F(ListSearch, SelectingACityAsksOnceAndRetriesAfterAFailure)
{
    TPosSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("100")), 0);
    // Selecting the same city twice for the same kind asks the library once and passes the city's
    // TownCount of 2 as the count.
    EXPECT_EQ(search.SelectCity(0, false), 0);
    EXPECT_EQ(search.SelectCity(0, false), 0);
    EXPECT_EQ(fake->townListCalls, 1);
    EXPECT_EQ(fake->lastListCount, 2);
    EXPECT_EQ(search.TownCount(), 2);

    EXPECT_EQ(search.SelectCity(0, true), 0); // another kind asks again
    EXPECT_EQ(fake->lgTownListCalls, 1);
    EXPECT_EQ(search.TownCount(), 1);
    ASSERT_EQ(search.LargeCount(), 1);
    EXPECT_EQ(Text(search.Large(0).Name), QStringLiteral("丸の内郵便局"));

    // A failed list raises, empties the towns and is not cached, so the next select asks again:
    // three town-list calls in all.
    fake->townListCode = 5;
    ExpectError<EDlzplstError>([&] { search.SelectCity(0, false); },
                               QStringLiteral("DLZPLSTTownList (Dlzplst.dll) Call Error\r\nRC = 5"));
    EXPECT_EQ(search.TownCount(), 0);
    fake->townListCode = 0;
    EXPECT_EQ(search.SelectCity(0, false), 0);
    EXPECT_EQ(fake->townListCalls, 3);
    EXPECT_EQ(search.TownCount(), 2);

    fake->townListCode = 9;
    ExpectError<EDlzplstError>([&] { search.SelectCity(0, true); },
                               QStringLiteral("DLZPLSTLgTownList (Dlzplst.dll) Call Error\r\nRC = 9"));
}

TEST_F(ListSearch, ACityWithoutTownsAnswersEightWithoutAsking)
{
    // With TownCount 0 the select answers 8 itself and never calls the library; the lists stay
    // empty.
    fake->pCities[0].TownCount = 0;
    TPosSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("100")), 0);
    EXPECT_EQ(search.SelectCity(0, false), 8);
    EXPECT_EQ(search.SelectCity(0, false), 8);
    EXPECT_EQ(fake->townListCalls, 0);
    ExpectError<EPosSearchError>([&] { search.Town(0); }, QStringLiteral("町大字検索の結果がありません"));
    ExpectError<EPosSearchError>([&] { search.Large(0); }, QStringLiteral("大口事業所検索の結果がありません"));
}

TEST_F(ListSearch, EmptyListsRaiseTheirTexts)
{
    TPosSearch pos;
    ExpectError<EPosSearchError>([&] { pos.City(0); }, QStringLiteral("市区郡町村検索の結果がありません"));
    TAdrsSearch adrs;
    ExpectError<EAdrsSearchError>([&] { adrs.City(0); }, QStringLiteral("市区郡町村検索の結果がありません"));
    ExpectError<EAdrsSearchError>([&] { adrs.Town(0); }, QStringLiteral("町大字検索の結果がありません"));
    ExpectError<EAdrsSearchError>([&] { adrs.Large(0); }, QStringLiteral("大口事業所検索の結果がありません"));
    TKykbnSearch kykbn;
    ExpectError<EKykbnSearchError>([&] { kykbn.City(0); }, QStringLiteral("市区郡町村検索の結果がありません"));
    ExpectError<EKykbnSearchError>([&] { kykbn.Town(0); }, QStringLiteral("町大字検索の結果がありません"));
}

TEST_F(ListSearch, PostalAddressOfTheCityAloneAsksNothingOfDlmtad)
{
    TPosSearch search;
    search.Search(QStringLiteral("100"));
    search.SelectCity(0, false);
    // Index -1 asks for the city alone: 東京都千代田区 and its kana are split into prefecture and city,
    // and the town fields stay empty.
    const TDicAdrsRec &address = search.GetAddress(-1, true);
    EXPECT_EQ(Text(address.PrefKana), QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(Text(address.CityKana), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_EQ(Text(address.Pref), QStringLiteral("東京都"));
    EXPECT_EQ(Text(address.City), QStringLiteral("千代田区"));
    EXPECT_EQ(Text(address.JisCode), QStringLiteral("13101"));
    EXPECT_EQ(Text(address.PostCode), QString());
    EXPECT_EQ(Text(address.Town), QString());
    EXPECT_EQ(Text(address.TownCode), QString());
    EXPECT_EQ(fake->mtCalls, 0);
}

TEST_F(ListSearch, PostalAddressCompletedThroughDlmtad)
{
    fake->mtAnswer.Latitude = 32901120;
    fake->mtAnswer.Longitude = 128742912; // 139.7 degrees
    Put(fake->mtAnswer.PostCode, QStringLiteral("1000005"));
    Put(fake->mtAnswer.Pref, QStringLiteral("東京都"));
    Put(fake->mtAnswer.City, QStringLiteral("千代田区"));
    Put(fake->mtAnswer.Town, QStringLiteral(" 丸の内 "));
    Put(fake->mtAnswer.SubTown, QStringLiteral("１丁目"));
    Put(fake->mtAnswer.TownKana, QStringLiteral("ﾏﾙﾉｳﾁ"));
    Put(fake->mtAnswer.SubTownKana, QStringLiteral("1ﾁﾖｳﾒ"));
    TPosSearch search;
    search.Search(QStringLiteral("100"));
    search.SelectCity(0, false);

    // Without completion the post code is hyphenated and the town copied from the list, with no
    // coordinates and no Dlmtad call.
    const TDicAdrsRec &plain = search.GetAddress(0, false);
    EXPECT_EQ(Text(plain.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(plain.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(plain.TownCode), QStringLiteral("000005"));
    EXPECT_EQ(plain.Latitude, 0);
    EXPECT_EQ(fake->mtCalls, 0);

    const TDicAdrsRec &address = search.GetAddress(0, true);
    // The code passed to Dlmtad is the city's JIS code 13101 followed by the town code 000005.
    EXPECT_STREQ(fake->lastMtCode, "13101000005");
    // The expected coordinates equal the answer divided by 256 and then multiplied by 1000:
    // 32901120 / 256 = 128520, giving 128520000; 128742912 / 256 = 502902, giving 502902000.
    EXPECT_EQ(address.Latitude, 128520000);
    EXPECT_EQ(address.Longitude, 502902000);
    // The answer's town is trimmed of its spaces and joined with the sub-town, in both the kanji
    // and the kana fields.
    EXPECT_EQ(Text(address.Town), QStringLiteral("丸の内１丁目"));
    EXPECT_EQ(Text(address.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(Text(address.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(address.PrefKana), QString()); // replaced by the answer's, which is empty
    // Loaded for the completion only.
    TMtAdrsRec answer{};
    // Outside the completion Dlmtad answers DlmtadNotReady, so the library was loaded only for
    // that call.
    EXPECT_EQ(DlmtAdrs("13101000005", answer, QString()), DlmtadNotReady);

    // Another code than 0 leaves the dictionary's own texts without coordinates.
    fake->mtCode = 8;
    const TDicAdrsRec &unknown = search.GetAddress(0, true);
    EXPECT_EQ(Text(unknown.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(unknown.Latitude, 0);
}

// For a large business the town text and the name come from the dictionary lists and only the
// coordinates come from Dlmtad; 256 / 256 × 1000 gives 1000.
TEST_F(ListSearch, LargeBusinessKeepsItsAddressAndGetsCoordinates)
{
    fake->mtAnswer.Latitude = 256;
    Put(fake->mtAnswer.Town, QStringLiteral("別の町"));
    Put(fake->pTowns[0].Kanji, QStringLiteral("丸の内２丁目７－２"));
    TPosSearch search;
    search.Search(QStringLiteral("100"));
    ASSERT_EQ(search.SelectCity(0, true), 0);
    const TDicAdrsRec &address = search.GetAddress(0, true);
    EXPECT_EQ(Text(address.Town), QStringLiteral("丸の内２丁目７－２"));
    EXPECT_EQ(Text(address.LargeName), QStringLiteral("丸の内郵便局"));
    EXPECT_EQ(address.Latitude, 1000);
}

TEST_F(ListSearch, LongLibraryTextsAreCutAtACharacterBoundary)
{
    // 1 + 2 x 51 = 103 bytes for a 101-byte field: 99 bytes fit without splitting.
    Put(fake->pTowns[0].Kanji, QStringLiteral("a") + QString(50, u'あ'));
    TPosSearch search;
    search.Search(QStringLiteral("100"));
    search.SelectCity(0, false);
    const TDicAdrsRec &address = search.GetAddress(0, false);
    // "a" plus 49 two-byte characters is 99 bytes; the bytes after them are zero.
    EXPECT_EQ(Text(address.Town), QStringLiteral("a") + QString(49, u'あ'));
    EXPECT_EQ(address.Town[99], '\0');
    EXPECT_EQ(address.Town[100], '\0');
}

TEST_F(ListSearch, AddressTextIsFullWidthAndCut)
{
    fake->jisCount = 1;
    TAdrsSearch search;
    // Leading and trailing spaces are dropped and the rest is turned into full-width characters
    // before DLZsJisCount sees it.
    EXPECT_EQ(search.Search(QStringLiteral("  chiyoda 1-1 ")), 0);
    EXPECT_EQ(Text(fake->lastZsText), QStringLiteral("ｃｈｉｙｏｄａ　１－１"));
    search.Search(QString(300, u'a'));
    // Each half-width 'a' becomes a two-byte full-width letter, so 254 bytes is 127 characters,
    // the same limit the 東 case shows.
    EXPECT_EQ(strlen(fake->lastZsText), 254u);
    search.Search(QString(300, u'東'));
    EXPECT_EQ(Text(fake->lastZsText), QString(127, u'東'));
    ExpectError<EAdrsSearchError>([&] { search.Search(QStringLiteral("   ")); },
                                  QStringLiteral("検索住所が未入力です"));
}

TEST_F(ListSearch, AddressSearchCodes)
{
    TAdrsSearch search;
    // As with the postal search, codes 4 and 8 are returned, while codes 2 and 6 raise with the
    // entry's name.
    for (int code : {4, 8}) {
        fake->jisCountCode = code;
        EXPECT_EQ(search.Search(QStringLiteral("東京都")), code);
    }
    fake->jisCountCode = 2;
    ExpectError<EDLZsError>([&] { search.Search(QStringLiteral("東京都")); },
                            QStringLiteral("DLZsJisCount (Dlzs.dll) Call Error\r\nRC = 2"));
    fake->jisCountCode = 0;
    fake->jisCount = 1;
    fake->jisListCode = 6;
    ExpectError<EDLZsError>([&] { search.Search(QStringLiteral("東京都")); },
                            QStringLiteral("DLZsJisList (Dlzs.dll) Call Error\r\nRC = 6"));
}

TEST_F(ListSearch, AddressCityTownsAndTheirCodes)
{
    fake->jisCount = 1;
    Put(fake->aCities[0].JisCode, QStringLiteral("13101"));
    Put(fake->aCities[0].PrefKana, QStringLiteral("ﾄｳｷﾖｳﾄ"));
    Put(fake->aCities[0].Pref, QStringLiteral("東京都"));
    Put(fake->aCities[0].CityKana, QStringLiteral("ﾁﾖﾀﾞｸ"));
    Put(fake->aCities[0].City, QStringLiteral("千代田区"));
    fake->zsTownCount = 1;
    Put(fake->aTowns[0].PostCode, QStringLiteral("1000005"));
    Put(fake->aTowns[0].Kanji, QStringLiteral("丸の内"));
    Put(fake->aTowns[0].TownCode, QStringLiteral("000005"));
    TAdrsSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("東京都千代田区")), 0);
    ASSERT_EQ(search.SelectCity(0, false), 0);
    // The repeated select for the same kind is served from the cached list, so the town count is
    // asked only once.
    EXPECT_EQ(search.SelectCity(0, false), 0);
    EXPECT_EQ(fake->zsTownCountCalls, 1);
    const TDicAdrsRec &address = search.GetAddress(0, false);
    EXPECT_EQ(Text(address.Pref), QStringLiteral("東京都"));
    EXPECT_EQ(Text(address.CityKana), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_EQ(Text(address.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(address.TownCode), QStringLiteral("000005"));

    for (int code : {4, 8}) {
        fake->zsTownCountCode = code;
        EXPECT_EQ(search.SelectCity(0, true), code);
    }
    fake->zsTownCountCode = 3;
    // A failing count raises the same message for both kinds.
    for (bool large : {false, true})
        ExpectError<EDLZsError>([&] { search.SelectCity(0, large); },
                                QStringLiteral("DLZsTownCount (Dlzs.dll) Call Error\r\nRC = 3"));
    fake->zsTownCountCode = 0;
    fake->zsListCode = 7;
    ExpectError<EDLZsError>([&] { search.SelectCity(0, true); },
                            QStringLiteral("DLZsLargeList (Dlzs.dll) Call Error\r\nRC = 7"));
    ExpectError<EDLZsError>([&] { search.SelectCity(0, false); },
                            QStringLiteral("DLZsTownList (Dlzs.dll) Call Error\r\nRC = 7"));
    fake->zsListCode = 0;
    EXPECT_EQ(search.SelectCity(0, false), 0); // retried after the failures
    // The list calls are the first select, the failing one and the retry; the cached select and
    // the failed counts add none.
    EXPECT_EQ(fake->zsTownListCalls, 3);
}

namespace {

class ExchangeSearch : public DictionaryTest
{
protected:
    // Runs Script once before each test; tests that need a clean block between cases call Script
    // again.
    void SetUp() override
    {
        DictionaryTest::SetUp();
        Script();
    }

    void Script()
    {
        *fake = FakeDicControl{};
        fake->prefixCount = 1;
        fake->city2Written = 1;
        Put(fake->kCities[0].JisCode, QStringLiteral("13101"));
        Put(fake->kCities[0].Name, QStringLiteral("東京都千代田区"));
        fake->kCities[0].TownCount = 45;
        for (int i = 0; i < 80; ++i) {
            Put(fake->kTowns[i].PostCode, QStringLiteral("10000%1").arg(i, 2, 10, QLatin1Char('0')));
            Put(fake->kTowns[i].Code, QStringLiteral("13101%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            Put(fake->kTowns[i].Address, QStringLiteral("町%1").arg(i));
        }
        fake->townsDelivered = 45;
        Put(fake->hyphenOut, QStringLiteral("03-1234-5678"));
    }
};

} // namespace

TEST_F(ExchangeSearch, SearchHyphenatesWithDlhypLoadedForTheCall)
{
    TKykbnSearch search;
    QString hyphenated;
    EXPECT_EQ(search.Search(QStringLiteral("03-1234-5678"), &hyphenated), 0);
    EXPECT_EQ(hyphenated, QStringLiteral("03-1234-5678"));
    // The hyphens are stripped before GetHyphen, and the hyphenated text comes back from
    // hyphenOut.
    EXPECT_STREQ(fake->lastHyphenNumber, "0312345678");
    EXPECT_EQ(search.CityCount(), 1);
    // Unloaded again afterwards.
    EXPECT_EQ(FormatTelNo(QStringLiteral("0312345678")), QStringLiteral("0312345678"));
    ExpectError<EKykbnSearchError>([&] { search.Search(QStringLiteral("--")); },
                                   QStringLiteral("検索電話番号が未入力です"));
}

TEST_F(ExchangeSearch, CityListHasRoomForTwentyAndKeepsTheAnnouncedCount)
{
    fake->prefixCount = 2;
    // Twenty records are written but only two announced, and the count follows the announcement.
    fake->city2Written = 20; // more than announced, within the room of 20
    TKykbnSearch search;
    EXPECT_EQ(search.Search(QStringLiteral("03")), 0);
    EXPECT_EQ(search.CityCount(), 2);
    fake->prefixCount = 25;
    fake->city2Written = 25;
    EXPECT_EQ(search.Search(QStringLiteral("03")), 0);
    EXPECT_EQ(search.CityCount(), 25);
}

TEST_F(ExchangeSearch, SearchCodes)
{
    TKykbnSearch search;
    for (int code : {4, 8}) {
        fake->prefixCode = code;
        EXPECT_EQ(search.Search(QStringLiteral("03")), code);
    }
    fake->prefixCode = 3;
    ExpectError<EDLTelError>([&] { search.Search(QStringLiteral("03")); },
                             QStringLiteral("DLTLPrefix (Dltel.dll) Call Error\r\nRC = 3"));
    fake->prefixCode = 0;
    fake->city2Code = 2;
    ExpectError<EDLTelError>([&] { search.Search(QStringLiteral("03")); },
                             QStringLiteral("DLTLCity2 (Dltel.dll) Call Error\r\nRC = 2"));
}

TEST_F(ExchangeSearch, TownsComeInChunksWholeAndInOrder)
{
    TKykbnSearch search;
    ASSERT_EQ(search.Search(QStringLiteral("03")), 0);
    ASSERT_EQ(search.SelectCity(0), 0);
    ASSERT_EQ(search.TownCount(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(Text(search.Town(i).Address), QStringLiteral("町%1").arg(i));
    // The 45 towns arrive as one First chunk and two Next chunks, in order; the handle 77 is
    // closed once. Selecting the city again uses the cached list without a second First.
    EXPECT_EQ(fake->town2NextCalls, 2);
    EXPECT_EQ(fake->town2CloseCalls, 1);
    EXPECT_EQ(fake->lastClosedTownHandle, 77);
    EXPECT_EQ(search.SelectCity(0), 0);
    EXPECT_EQ(fake->town2FirstCalls, 1);
}

TEST_F(ExchangeSearch, NoMoreTownsThanTheCityCounts)
{
    // Eighty towns are on offer, but the list stops at the city's TownCount of 45 and the handle
    // is still closed once.
    fake->townsDelivered = 80;
    TKykbnSearch search;
    search.Search(QStringLiteral("03"));
    ASSERT_EQ(search.SelectCity(0), 0);
    EXPECT_EQ(search.TownCount(), 45);
    EXPECT_EQ(Text(search.Town(44).Address), QStringLiteral("町44"));
    EXPECT_EQ(fake->town2CloseCalls, 1);
}

TEST_F(ExchangeSearch, TownHandleIsClosedOnEveryWayOut)
{
    const struct
    {
        int firstCode;
        int nextCode;
        int result; // -1: raises
        QString message;
    } cases[] = {
        {8, -1, 8, QString()},
        {3, -1, -1, QStringLiteral("DLTLTown2First (Dltel.dll) Call Error\r\nRC = 3")},
        {1, 5, -1, QStringLiteral("DLTLTown2Next (Dltel.dll) Call Error\r\nRC = 5")},
    };
    // Code 8 from First is returned; code 3 from First, or a good First followed by code 5 from
    // Next, raises. Every way closes the handle exactly once, and a later select asks the library
    // again.
    for (const auto &c : cases) {
        // Resets the block, so the close and call counters start at zero for each case.
        Script();
        fake->town2FirstCode = c.firstCode;
        fake->town2NextCode = c.nextCode;
        TKykbnSearch search;
        search.Search(QStringLiteral("03"));
        if (c.result >= 0)
            EXPECT_EQ(search.SelectCity(0), c.result);
        else
            ExpectError<EDLTelError>([&] { search.SelectCity(0); }, c.message);
        EXPECT_EQ(fake->town2CloseCalls, 1) << c.firstCode;
        // Retried, the library is asked again.
        const int before = fake->town2FirstCalls;
        fake->town2FirstCode = -1;
        fake->town2NextCode = -1;
        EXPECT_EQ(search.SelectCity(0), 0);
        EXPECT_EQ(fake->town2FirstCalls, before + 1);
        EXPECT_EQ(search.TownCount(), 45);
    }
}

TEST_F(ExchangeSearch, AddressWithNumberAndTownCode)
{
    fake->mtAnswer.Latitude = 32901120;
    TKykbnSearch search;
    search.Search(QStringLiteral("0312345678"));
    search.SelectCity(0);
    // The city alone carries the number hyphenated by GetHyphen, with the prefecture and city
    // split from the name.
    const TKykbnAdrsRec &city = search.GetAddress(-1, true);
    EXPECT_EQ(Text(city.Tel), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(Text(city.Pref), QStringLiteral("東京都"));
    EXPECT_EQ(Text(city.City), QStringLiteral("千代田区"));
    EXPECT_EQ(Text(city.PrefKana), QString());
    EXPECT_EQ(fake->mtCalls, 0);

    // Town 3 has postal code 1000003, shown as 100-0003, and code 13101000004, split into JIS code
    // 13101 and town code 000004.
    const TKykbnAdrsRec &town = search.GetAddress(3, false);
    EXPECT_EQ(Text(town.PostCode), QStringLiteral("100-0003"));
    EXPECT_EQ(Text(town.Town), QStringLiteral("町3"));
    EXPECT_EQ(Text(town.TownCode), QStringLiteral("000004"));
    EXPECT_EQ(Text(town.JisCode), QStringLiteral("13101"));
    EXPECT_EQ(fake->mtCalls, 0);

    Put(fake->mtAnswer.PostCode, QStringLiteral("1000003"));
    Put(fake->mtAnswer.Town, QStringLiteral("町3"));
    const TKykbnAdrsRec &completed = search.GetAddress(3, true);
    // Completion passes the town's whole code to Dlmtad and converts the latitude as in the postal
    // search: 32901120 gives 128520000.
    EXPECT_STREQ(fake->lastMtCode, "13101000004");
    EXPECT_EQ(completed.Latitude, 128520000);
    EXPECT_EQ(Text(completed.PostCode), QStringLiteral("100-0003"));
    EXPECT_EQ(Text(completed.TownCode), QStringLiteral("000004"));
}
