// The dictionary stand-ins of the program folder through the wrappers, on a small fixture of Japan
// Post's data converted as the build converts the real one, with sample exchange codes and a sample
// telephone book.
#include "DictionaryFixture.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "dictionary/AdrsDicClass.h"
#include "dictionary/ConAdrsDicClass.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlmtad.h"
#include "dictionary/Dlt06.h"
#include "dictionary/KykbnDicClass.h"
#include "dictionary/PosDicClass.h"
#include "outside/DicData/PostalDic.h"
#include "outside/DicData/PostalDicWriter.h"
#include "platform/Cp932.h"
#include "support/MessageBoxRecorder.h"
#include "support/StandInDictionaries.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

#include <dlfcn.h>

namespace {

// Creates the parent folders, then writes the bytes. A failed open ends only this helper through
// ASSERT_TRUE, not the calling test.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets a fresh Dic folder under its own TestFolders root, with the dictionaries written
// into it. ProgramFolder points at the built libraries with a trailing separator and is cleared
// afterwards so no other test sees it. Message boxes are recorded instead of shown.
class StandIns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramFolder = WithTrailingSeparator(TestProgramFolder());
        dicFolder = folders.rootPath() + QStringLiteral("/Dic/");
        WriteStandInDictionaries(dicFolder);
    }
    void TearDown() override { ProgramFolder.clear(); }

    TestFolders folders;
    QString dicFolder;
    MessageBoxRecorder boxes;
};

} // namespace

TEST(DlhypStandIn, HyphenatesValidJapaneseNumbersOnly)
{
    // Opens the hyphenation library directly, bypassing LoadDlhyp and its user count, so
    // GetHyphen's own contract is tested.
    void *library = dlopen(QFile::encodeName(TestProgramFolder() + QStringLiteral("/Dlhyp.so")).constData(), RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto GetHyphen = reinterpret_cast<TGetHyphen>(dlsym(library, "GetHyphen"));
    ASSERT_NE(GetHyphen, nullptr);
    const struct
    {
        const char *number;
        int code;
        const char *hyphenated;
    } cases[] = {
        {"0312345678", 0, "03-1234-5678"},
        {"0471234567", 0, "04-7123-4567"},
        {"0120123456", 0, "0120-123-456"},
        {"09012345678", 0, "090-1234-5678"},
        {"03-1234-5678", 8, ""},
        {"0312345678x", 8, ""},
        {"117", 8, ""},
        {"", 8, ""},
        {"031234567890123", 8, ""},
    };
    const SYSTEMTIME now{};
    for (const auto &c : cases) {
        char out[16];
        std::memset(out, 'G', sizeof out);
        std::memset(out, 0, 14);
        // Valid numbers come back hyphenated with code 0. A number with a hyphen, a letter, too
        // few or too many digits, or none at all gives 8 and leaves the buffer empty.
        EXPECT_EQ(GetHyphen(c.number, out, "/dic/", &now), c.code) << c.number;
        EXPECT_STREQ(out, c.hyphenated) << c.number;
        EXPECT_EQ(out[14], 'G'); // nothing past the 14 bytes
    }
    dlclose(library);
}

TEST_F(StandIns, FormatTelNoThroughTheStandIn)
{
    // The libraries are loaded from the program folder, and the dictionaries are read from the
    // test's own Dic folder.
    ASSERT_EQ(LoadDlhyp(ProgramFolder, dicFolder), 0);
    EXPECT_EQ(FormatTelNo(QStringLiteral(" 0312345678 ")), QStringLiteral("03-1234-5678"));
    // "117" is refused by GetHyphen, so the number is shown unchanged.
    EXPECT_EQ(FormatTelNo(QStringLiteral("117")), QStringLiteral("117"));
    UnloadDlhyp();
}

TEST_F(StandIns, PostalCodeGivesItsCityAndTownsWithReadings)
{
    TPosSearch search(ProgramFolder, dicFolder);
    QString formatted;
    // The optional second argument receives the code as formatted, with its hyphen.
    ASSERT_EQ(search.Search(QStringLiteral("100-0005"), &formatted), 0);
    EXPECT_EQ(formatted, QStringLiteral("100-0005"));
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(Text(search.City(0).Kanji), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(Text(search.City(0).Kana), QStringLiteral("ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸ"));
    ASSERT_EQ(search.SelectCity(0, false), 0);
    ASSERT_EQ(search.TownCount(), 1);
    EXPECT_EQ(Text(search.Town(0).Kanji), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(search.Town(0).Kana), QStringLiteral("ﾏﾙﾉｳﾁ"));

    const TDicAdrsRec &address = search.GetAddress(0, true);
    EXPECT_EQ(Text(address.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(address.PrefKana), QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(Text(address.CityKana), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_EQ(Text(address.Pref), QStringLiteral("東京都"));
    EXPECT_EQ(Text(address.City), QStringLiteral("千代田区"));
    EXPECT_EQ(Text(address.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(address.JisCode), QStringLiteral("13001"));
    EXPECT_EQ(Text(address.TownCode), QStringLiteral("000006"));
    EXPECT_EQ(address.Latitude, 128452320); // the fixture's 35.6812 degrees
    EXPECT_EQ(address.Longitude, 503161559);

    EXPECT_EQ(search.SelectCity(0, true), 8); // no large business under this code
    // An index of -1 still fills the city fields of the address.
    EXPECT_EQ(Text(search.GetAddress(-1, false).City), QStringLiteral("千代田区"));
}

TEST_F(StandIns, PostalCodePrefixListsTownsAndLargeBusinesses)
{
    TPosSearch search(ProgramFolder, dicFolder);
    // A three-digit prefix matches every code beginning with 100, which here collects 27 towns and
    // 3 large businesses under one city.
    ASSERT_EQ(search.Search(QStringLiteral("100")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(search.City(0).TownCount, 27);
    EXPECT_EQ(search.City(0).LargeCount, 3);
    ASSERT_EQ(search.SelectCity(0, true), 0);
    ASSERT_EQ(search.LargeCount(), 3);
    EXPECT_EQ(Text(search.Large(0).Name), QStringLiteral("株式会社　ＪＴＢ法人東京　霞が関営業部"));
    EXPECT_EQ(Text(search.Large(0).Kana), QString());
    // In large-business mode the town list holds each business's street address.
    EXPECT_EQ(Text(search.Town(0).Kanji), QStringLiteral("霞が関３－２－５霞が関ビル２３階"));
    const TDicAdrsRec &address = search.GetAddress(0, true);
    EXPECT_EQ(Text(address.LargeName), QStringLiteral("株式会社　ＪＴＢ法人東京　霞が関営業部"));
    EXPECT_EQ(Text(address.Town), QStringLiteral("霞が関３－２－５霞が関ビル２３階"));

    // "999" matches no code and gives 8, while the eight-digit "12345678" gives 4.
    EXPECT_EQ(search.Search(QStringLiteral("999")), 8);
    EXPECT_EQ(search.Search(QStringLiteral("12345678")), 4);
}

TEST_F(StandIns, AddressTextListsItsCities)
{
    // TAdrsSearch finds cities from the start of an address text; the rest of the text narrows the
    // towns once a city is selected.
    TAdrsSearch search(ProgramFolder, dicFolder);
    ASSERT_EQ(search.Search(QStringLiteral("東京都千代田区")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(Text(search.City(0).Pref), QStringLiteral("東京都"));
    EXPECT_EQ(Text(search.City(0).City), QStringLiteral("千代田区"));
    EXPECT_EQ(Text(search.City(0).CityKana), QStringLiteral("ﾁﾖﾀﾞｸ"));
    ASSERT_EQ(search.SelectCity(0, false), 0);
    EXPECT_EQ(search.TownCount(), 27);

    // The rest of the text narrows the towns; half-width input is compared full-width.
    ASSERT_EQ(search.Search(QStringLiteral("千代田区丸の内1-1")), 0);
    ASSERT_EQ(search.SelectCity(0, false), 0);
    ASSERT_EQ(search.TownCount(), 1);
    EXPECT_EQ(Text(search.Town(0).Kanji), QStringLiteral("丸の内"));
    // The town's postal code here has no hyphen, unlike the formatted code from TPosSearch.
    EXPECT_EQ(Text(search.Town(0).PostCode), QStringLiteral("1000005"));

    // Blanks between the parts, half- or full-width, are no part of the names.
    for (const QString &text :
         {QStringLiteral("東京都 千代田区 丸の内1-1"), QStringLiteral("東京都　千代田区　丸の内１－１")}) {
        ASSERT_EQ(search.Search(text), 0) << text.toStdString();
        ASSERT_EQ(search.SelectCity(0, false), 0);
        ASSERT_EQ(search.TownCount(), 1) << text.toStdString();
        EXPECT_EQ(Text(search.Town(0).Kanji), QStringLiteral("丸の内"));
    }

    // A name two prefectures share lists both cities.
    ASSERT_EQ(search.Search(QStringLiteral("府中市")), 0);
    EXPECT_EQ(search.CityCount(), 2);
    ASSERT_EQ(search.Search(QStringLiteral("東京都 府中市")), 0);
    EXPECT_EQ(search.CityCount(), 1);
    // A prefecture missing from the fixture gives 8.
    EXPECT_EQ(search.Search(QStringLiteral("大阪府")), 8);
}

TEST_F(StandIns, ContinualSearchConvertsWholeAddresses)
{
    // TContinualAdrsSearch turns one whole address text into a single result, read through
    // GetResult.
    TContinualAdrsSearch search(ProgramFolder, dicFolder);
    ASSERT_EQ(search.Search(QStringLiteral("東京都千代田区丸の内１－１")), 0);
    const TConAdrsRec &result = search.GetResult(true);
    EXPECT_EQ(Text(result.PostCode), QStringLiteral("100-0005"));
    EXPECT_EQ(Text(result.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(result.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ"));
    EXPECT_EQ(Text(result.JisCode), QStringLiteral("13001"));
    EXPECT_EQ(Text(result.TownCode), QStringLiteral("000006"));
    EXPECT_EQ(result.Latitude, 128452320);

    const struct
    {
        QString text;
        int code;
        QString postCode;
    } cases[] = {
        {QStringLiteral("東京都千代田区"), 1, QStringLiteral("100-0000")},
        {QStringLiteral("千代田区丸の内1-1"), 0, QStringLiteral("100-0005")},
        // The longest town that begins the rest.
        {QStringLiteral("東京都千代田区丸の内パシフィックセンチュリープレイス丸の内１階"), 0,
         QStringLiteral("100-6201")},
        {QStringLiteral("東京都府中市浅間町１"), 0, QStringLiteral("183-0001")},
        {QStringLiteral("府中市浅間町１"), 8, QString()}, // two prefectures have a 府中市
        {QStringLiteral("東京都 府中市 浅間町１"), 0, QStringLiteral("183-0001")},
        {QStringLiteral("　東京都　千代田区　丸の内１－１"), 0, QStringLiteral("100-0005")},
        {QStringLiteral("大阪府大阪市北区梅田"), 8, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(search.Search(c.text), c.code) << c.text.toStdString();
        // A failed search leaves an empty postal code in the result, as the cases with code 8
        // expect.
        EXPECT_EQ(Text(search.GetResult(false).PostCode), c.postCode) << c.text.toStdString();
    }

    void *library = dlopen(QFile::encodeName(ProgramFolder + QStringLiteral("DLZsCnv.so")).constData(), RTLD_NOW);
    ASSERT_NE(library, nullptr);
    TZsCnvRec answer{};
    // An empty address text gives 4.
    EXPECT_EQ(reinterpret_cast<TDLZSCAdrs>(dlsym(library, "DLZSCAdrs"))("", &answer, "/dic/"), 4);
    dlclose(library);
}

// Round trip for every fixture entry: find its postal code, pick its city and town, then look up
// JisCode plus TownCode in Dlmtad and expect the same entry back.
TEST_F(StandIns, EveryEntrysCodeGivesItsAddressBack)
{
    ASSERT_EQ(LoadDlmtad(ProgramFolder), 0);
    TPosSearch search(ProgramFolder, dicFolder);
    int checked = 0;
    for (const PostalSourceEntry &entry : PostalFixtureEntries()) {
        ASSERT_EQ(search.Search(entry.code), 0) << entry.code.toStdString();
        // Entries with a name are large businesses, so their city is selected in large-business
        // mode.
        const bool large = !entry.name.isEmpty();
        QString cityName = entry.pref + entry.city;
        int cityIndex = 0;
        // Finds the city whose kanji is the prefecture followed by the city.
        while (Text(search.City(cityIndex).Kanji) != cityName)
            ++cityIndex;
        if (search.SelectCity(cityIndex, large) != 0)
            continue; // the city's own entry without a town
        // The town and street are joined, converted to CP932 and cut at 101 bytes, the length
        // compared against the town list's kanji field.
        const QByteArray town = Cp932::Cut(Cp932::FromUnicode(entry.town + entry.street), 101);
        int index = 0;
        while (index < search.TownCount() && DicFieldBytes(search.Town(index).Kanji) != Cp932::Cut(town, 101))
            ++index;
        ASSERT_LT(index, search.TownCount()) << entry.code.toStdString();
        const TDicAdrsRec &address = search.GetAddress(index, false);
        TMtAdrsRec answer{};
        // Five JIS digits and six town digits make the eleven-character code, for example "13001"
        // + "000006" = "13001000006".
        const QByteArray code = QByteArray(address.JisCode) + QByteArray(address.TownCode);
        ASSERT_EQ(DlmtAdrs(code, answer, dicFolder), 0) << code.constData();
        EXPECT_EQ(Text(answer.PostCode), entry.code);
        EXPECT_EQ(Text(answer.Pref), entry.pref);
        EXPECT_EQ(Text(answer.City), entry.city);
        // A town longer than its field goes on in the sub-town field.
        EXPECT_EQ(DicFieldBytes(answer.Town) + DicFieldBytes(answer.SubTown),
                  Cp932::Cut(Cp932::FromUnicode(entry.town + entry.street), 74))
            << entry.code.toStdString();
        // Likewise, the two reading fields hold at most 70 bytes.
        EXPECT_EQ(DicFieldBytes(answer.TownKana) + DicFieldBytes(answer.SubTownKana),
                  Cp932::FromUnicode(entry.townKana).left(70));
        ++checked;
    }
    EXPECT_GT(checked, 30);
    TMtAdrsRec answer{};
    EXPECT_EQ(DlmtAdrs("13001999999", answer, dicFolder), 8);
    EXPECT_EQ(DlmtAdrs("47999000001", answer, dicFolder), 8);
    EXPECT_EQ(DlmtAdrs("1300100000", answer, dicFolder), 4);
    UnloadDlmtad();
}

TEST_F(StandIns, ExchangeListsACityOfMoreThanTwentyTownsWholeAndInOrder)
{
    // TKykbnSearch finds the cities of a telephone number's exchange and hyphenates the number on
    // the way.
    TKykbnSearch search(ProgramFolder, dicFolder);
    QString hyphenated;
    ASSERT_EQ(search.Search(QStringLiteral("0312345678"), &hyphenated), 0);
    EXPECT_EQ(hyphenated, QStringLiteral("03-1234-5678"));
    // The exchange of 03-1234 covers two cities.
    ASSERT_EQ(search.CityCount(), 2);
    EXPECT_EQ(Text(search.City(0).Name), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(Text(search.City(1).Name), QStringLiteral("東京都中央区"));
    ASSERT_EQ(search.SelectCity(0), 0);

    // The expected towns are Chiyoda's plain town entries, with no business name and no street, in
    // fixture order. More than twenty are required so a list cut at twenty would fail.
    QStringList expected;
    for (const PostalSourceEntry &entry : PostalFixtureEntries())
        if (entry.city == QStringLiteral("千代田区") && entry.name.isEmpty() && entry.street.isEmpty() &&
            !entry.town.isEmpty())
            expected.append(entry.town);
    ASSERT_GT(expected.size(), 20);
    QStringList towns;
    for (int i = 0; i < search.TownCount(); ++i)
        towns.append(Text(search.Town(i).Address));
    EXPECT_EQ(towns, expected);
    EXPECT_EQ(Text(search.Town(0).Kana), QStringLiteral("ﾁ"));

    // Index 4 in that order is 丸の内.
    const TKykbnAdrsRec &address = search.GetAddress(4, true);
    EXPECT_EQ(Text(address.Tel), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(Text(address.Town), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(address.PrefKana), QStringLiteral("ﾄｳｷﾖｳﾄ")); // filled in by Dlmtad
    EXPECT_EQ(address.Latitude, 128452320);

    EXPECT_EQ(search.Search(QStringLiteral("0423456789")), 0); // the longest prefix wins over "03"
    EXPECT_EQ(Text(search.City(0).Name), QStringLiteral("東京都府中市"));
    EXPECT_EQ(search.Search(QStringLiteral("0991234567")), 8); // its city is not in the dictionary
    EXPECT_EQ(search.Search(QStringLiteral("0551234567")), 8);
    // A number without its leading zero gives 4.
    EXPECT_EQ(search.Search(QStringLiteral("312345678")), 4);
}

TEST_F(StandIns, TelephoneBookCodes)
{
    ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
    // Each case gives a number and a data folder. Only code 3 shows a box, and code 5 comes from a
    // data folder that does not exist.
    const QString data = dicFolder + QStringLiteral("TelData/");
    const struct
    {
        QString number;
        QString folder;
        int code;
        bool box;
    } cases[] = {
        {QStringLiteral("0312345678"), data, 0, false},
        {QStringLiteral("0399999999"), data, 1, false},
        {QStringLiteral("0312340002"), data, 2, false},
        {QStringLiteral("0312340003"), data, 3, true},
        {QStringLiteral("0312345678"), folders.rootPath() + QStringLiteral("/NoCD/"), 5, false},
        {QStringLiteral("0312340006"), data, 6, false},
    };
    for (const auto &c : cases) {
        const int before = boxes.count();
        TTelBookRec entry{};
        EXPECT_EQ(CallSearchFromTelK(c.number, entry, c.folder, dicFolder), c.code) << c.number.toStdString();
        EXPECT_EQ(boxes.count() - before, c.box ? 1 : 0) << c.code;
        if (c.code == 0) {
            EXPECT_EQ(Text(entry.Tel), QStringLiteral("03-1234-5678"));
            EXPECT_EQ(Text(entry.Name), QStringLiteral("丸の内食堂"));
            EXPECT_EQ(Text(entry.Address1), QStringLiteral("東京都千代田区"));
            // CorpKind is read as exactly four bytes, trailing blanks included, not through Text.
            EXPECT_EQ(QByteArray(entry.CorpKind, 4), QByteArray("01  "));
            EXPECT_EQ(Text(entry.Code), QStringLiteral("13001000006"));
        }
    }
    // The last box is the one from code 3.
    EXPECT_EQ(boxes.last().text, QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error\r\nRC = 3"));
    UnloadDlt06();
}

TEST_F(StandIns, DamagedDictionaryStillAnswersWithoutUndefinedReads)
{
    // Two kinds of damage the format allows: a postal index at an odd offset (one stray byte in
    // front of it) and a town reading whose text offset lies outside the pool.
    QByteArray bytes = BuildPostalDic(PostalFixtureEntries());
    PostalDicHeader header{};
    std::memcpy(&header, bytes.constData(), sizeof header);
    // One byte inserted before the postal index shifts that index and the strings after it, so
    // both header offsets move by one.
    bytes.insert(header.postalIndexOffset, '\0');
    ++header.postalIndexOffset;
    ++header.stringsOffset;
    std::uint32_t damaged = header.entryCount;
    for (std::uint32_t e = 0; e < header.entryCount; ++e) {
        PostalDicEntry entry{};
        const qsizetype at = header.entryOffset + e * sizeof entry;
        std::memcpy(&entry, bytes.constData() + at, sizeof entry);
        if (FieldView(entry.postCode) != "1000005")
            continue;
        // The town reading of the entry for 1000005 is pointed far outside the string pool.
        entry.townKana = 0xFFFFFFF0u;
        std::memcpy(bytes.data() + at, &entry, sizeof entry);
        damaged = e;
    }
    ASSERT_LT(damaged, header.entryCount);
    ASSERT_NE(header.postalIndexOffset % alignof(std::uint32_t), 0u);
    // The header is written back with the shifted offsets before the file is saved as Zip.dic.
    std::memcpy(bytes.data(), &header, sizeof header);
    WriteFile(dicFolder + QStringLiteral("Zip.dic"), bytes);

    TPosSearch search(ProgramFolder, dicFolder);
    ASSERT_EQ(search.Search(QStringLiteral("100")), 0);
    // The misaligned index still yields all 27 towns, and the out-of-pool reading comes back empty
    // instead of failing.
    EXPECT_EQ(search.City(0).TownCount, 27);
    ASSERT_EQ(search.Search(QStringLiteral("100-0005")), 0);
    ASSERT_EQ(search.SelectCity(0, false), 0);
    ASSERT_EQ(search.TownCount(), 1);
    EXPECT_EQ(Text(search.Town(0).Kanji), QStringLiteral("丸の内"));
    EXPECT_EQ(Text(search.Town(0).Kana), QString());
}

TEST(PostalDicFile, MalformedFilesAreRefused)
{
    const QByteArray valid = BuildPostalDic(PostalFixtureEntries());
    TestFolders folders;
    const QString path = folders.file(QStringLiteral("Zip.dic"));
    // Writes the bytes to Zip.dic and opens it with PostalDic, which returns null for a file it
    // refuses.
    const auto open = [&](const QByteArray &bytes) {
        WriteFile(path, bytes);
        return PostalDic::openFile(QFile::encodeName(path).toStdString());
    };
    ASSERT_NE(open(valid), nullptr);
    EXPECT_EQ(open(QByteArray()), nullptr);
    // An empty file, a 20-byte head, half the file and a wrong first byte are all refused.
    EXPECT_EQ(open(valid.left(20)), nullptr);
    EXPECT_EQ(open(valid.left(valid.size() / 2)), nullptr);
    QByteArray wrongMagic = valid;
    wrongMagic[0] = 'X';
    EXPECT_EQ(open(wrongMagic), nullptr);
    QByteArray hugeCount = valid;
    hugeCount[8] = '\xFF';
    hugeCount[11] = '\x7F';
    EXPECT_EQ(open(hugeCount), nullptr);
    // Random damage: refused, or readable without reading outside the file.
    quint32 seed = 7;
    for (int round = 0; round < 100; ++round) {
        QByteArray bytes = valid;
        for (int i = 0; i < 8; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes[static_cast<int>((seed >> 8) % static_cast<quint32>(bytes.size()))] = static_cast<char>(seed >> 24);
        }
        const auto dic = open(bytes);
        if (!dic)
            continue;
        // For each file that opens, every entry's town text and number and one postal range are
        // read. The results are discarded; only reading within the file matters.
        for (std::uint32_t e = 0; e < dic->entryCount(); ++e) {
            (void)dic->text(dic->entry(e).town);
            (void)dic->townNumber(e);
        }
        (void)dic->postalRange("100");
    }
}

// The dictionaries the build makes from Japan Post's data, and the samples shipped beside them.
class ShippedDictionaries : public ::testing::Test
{
protected:
    // These tests use the Dic folder under the program folder, and they are skipped when the build
    // wrote no Zip.dic there.
    void SetUp() override
    {
        ProgramFolder = WithTrailingSeparator(TestProgramFolder());
        dicFolder = ProgramFolder + QStringLiteral("Dic/");
        if (!QFile::exists(dicFolder + QStringLiteral("Zip.dic")))
            GTEST_SKIP() << "the build made no postal dictionary (no postal data)";
    }
    void TearDown() override { ProgramFolder.clear(); }

    QString dicFolder;
    MessageBoxRecorder boxes;
};

TEST_F(ShippedDictionaries, TheConverterTellsTheFloorsOfABuildingApart)
{
    TContinualAdrsSearch search(ProgramFolder, dicFolder);
    const struct
    {
        QString text;
        int code;
        QString postCode;
    } cases[] = {
        {QStringLiteral("愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）５階"), 0, QStringLiteral("450-6205")},
        {QStringLiteral("愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）１０階"), 0, QStringLiteral("450-6210")},
        {QStringLiteral("愛知県名古屋市中村区名駅ミッドランドスクエア高層棟４７階"), 0, QStringLiteral("450-6247")},
        {QStringLiteral("愛知県名古屋市中村区名駅ＪＰタワー名古屋５階"), 0, QStringLiteral("450-6305")},
        {QStringLiteral("東京都 府中市"), 1, QStringLiteral("183-0000")},
        {QStringLiteral("東京都 千代田区 丸の内1-1"), 0, QStringLiteral("100-0005")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(search.Search(c.text), c.code) << c.text.toStdString();
        EXPECT_EQ(Text(search.GetResult(false).PostCode), c.postCode) << c.text.toStdString();
    }
}

TEST_F(ShippedDictionaries, TheTelephoneBooksCodesAreThoseOfItsAddresses)
{
    ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
    TContinualAdrsSearch converter(ProgramFolder, dicFolder);
    int found = 0;
    // For two numbers in the telephone book, the entry's address parts are trimmed and joined,
    // then converted. The entry's code and postal code must match the converter's, with the hyphen
    // removed from the latter.
    for (const QString &number : {QStringLiteral("0312345678"), QStringLiteral("0335670000")}) {
        TTelBookRec entry{};
        ASSERT_EQ(CallSearchFromTelK(number, entry, dicFolder + QStringLiteral("TelData/"), dicFolder), 0);
        const QString address =
            Text(entry.Address1).trimmed() + Text(entry.Address2).trimmed() + Text(entry.Address3).trimmed();
        ASSERT_EQ(converter.Search(address), 0) << address.toStdString();
        const TConAdrsRec &converted = converter.GetResult(false);
        EXPECT_EQ(Text(entry.Code).trimmed(), Text(converted.JisCode) + Text(converted.TownCode))
            << number.toStdString();
        EXPECT_EQ(Text(entry.PostCode).trimmed(), Text(converted.PostCode).remove(u'-')) << number.toStdString();
        ++found;
    }
    EXPECT_EQ(found, 2);
    UnloadDlt06();
}

// Every prefix of the exchange sample lies within one area code as the program's hyphenation
// (libphonenumber) gives it, so the cities answered and the number shown agree.
TEST_F(ShippedDictionaries, EachExchangePrefixLiesWithinOneAreaCode)
{
    QFile file(dicFolder + QStringLiteral("Dltel.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList prefixes;
    // Lines starting with '#' are skipped, and the text before the first tab is the prefix.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.startsWith(u'#') && line.contains(u'\t'))
            prefixes << line.section(u'\t', 0, 0);
    ASSERT_GT(prefixes.size(), 5);
    const auto longestPrefix = [&prefixes](const QString &number) {
        QString best;
        for (const QString &prefix : prefixes)
            if (number.startsWith(prefix) && prefix.size() > best.size())
                best = prefix;
        return best;
    };
    ASSERT_EQ(LoadDlhyp(ProgramFolder, dicFolder), 0);
    for (const QString &prefix : prefixes) {
        QSet<QString> areas;
        for (int digit = 0; digit <= 9; ++digit) {
            // Ten digits from the prefix, each digit in turn and padding, for example "03" + "5" +
            // "2345678" = "0352345678", or "0422" + "0" + "2345678" cut to "0422023456".
            const QString number = (prefix + QString::number(digit) + QStringLiteral("2345678")).left(10);
            const QString hyphenated = FormatTelNo(number, dicFolder);
            if (longestPrefix(number) != prefix || !hyphenated.contains(u'-'))
                continue; // another prefix's number, or no number at all
            // The area code is the part before the first hyphen.
            areas.insert(hyphenated.section(u'-', 0, 0));
        }
        // Every number kept for a prefix must share one area code.
        ASSERT_EQ(areas.size(), 1) << prefix.toStdString() << ": "
                                   << QStringList(areas.values()).join(u' ').toStdString();
        // The prefix begins with that area code, so no prefix straddles two area codes.
        EXPECT_TRUE(prefix.startsWith(*areas.begin())) << prefix.toStdString();
    }
    UnloadDlhyp();
    TKykbnSearch search(ProgramFolder, dicFolder);
    QString hyphenated;
    // A number under a four-digit area code comes back as "0422-21-3456" with its city, showing
    // the hyphenation and the exchange agree.
    ASSERT_EQ(search.Search(QStringLiteral("0422213456"), &hyphenated), 0);
    EXPECT_EQ(hyphenated, QStringLiteral("0422-21-3456"));
    EXPECT_EQ(Text(search.City(0).Name), QStringLiteral("東京都武蔵野市"));
}
