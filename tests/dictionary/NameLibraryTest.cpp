// The name-reading library as the popup loads it: its four entry points over small dictionary
// files in the real format, and over the installed person-name dictionary when it is there.
#include "dictionary/DlName99aInterface.h"
#include "platform/Cp932.h"
#include "platform/DynLib.h"
#include "platform/IniFile.h"
#include "platform/LibraryFolders.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using Candidates = std::vector<std::pair<QString, QString>>; // reading, name

class NameLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(library.load(TestProgramFolder(), QStringLiteral("DlName99a"),
                               {"DLNMSeiCount", "DLNMMeiCount", "DLNMSeiList", "DLNMMeiList"}),
                  DynLib::Status::Loaded);
        SetLibrarySettingsFolder(folders.settingsFolder());
        useDictionaryFolder(QStringLiteral(NAME_DIC_FIXTURES "/names"));
    }
    void TearDown() override { SetLibrarySettingsFolder({}); }

    void useDictionaryFolder(const QString &folder)
    {
        IniFile(folders.settingsFolder() + QStringLiteral("DlName99a.ini"))
            .WriteString(QStringLiteral("DlName99a"), QStringLiteral("Folder"), folder);
    }

    std::int32_t count(const QString &reading, int kind, std::int32_t &result)
    {
        const QByteArray bytes = Cp932::FromUnicode(reading);
        result = -99;
        return library.entry<TDLNMCount>(kind)(bytes.constData(), 0, &result, "/nowhere/Dic/");
    }

    // The candidates of a reading for kind 0 (surnames) or 1 (given names), by count and list.
    Candidates list(const QString &reading, int kind)
    {
        std::int32_t n = 0;
        if (count(reading, kind, n) != NameDicFound)
            return {};
        std::vector<TNameCandidate> records(static_cast<std::size_t>(n));
        const QByteArray bytes = Cp932::FromUnicode(reading);
        EXPECT_EQ(library.entry<TDLNMList>(2 + kind)(bytes.constData(), 0, records.data(), n, "/nowhere/Dic/"), 0);
        Candidates out;
        for (const TNameCandidate &r : records)
            out.emplace_back(Cp932::ToUnicode(r.Reading, qsizetype(strnlen(r.Reading, 12))),
                             Cp932::ToUnicode(r.Name, qsizetype(strnlen(r.Name, 12))));
        return out;
    }

    TestFolders folders;
    DynLib library;
};

Candidates operator+(Candidates first, const Candidates &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(NameLibrary, FindsNamesByKindAndReadingPrefix)
{
    const Candidates saitouSurnames = {{"ｻｲﾄｳ", "斉藤"}, {"ｻｲﾄｳ", "斎藤"}, {"ｻｲﾄｳ", "齋藤"}, {"ｻｲﾄｳ", "齊藤"},
                                       {"ｻｲﾄｳ", "西東"}, {"ｻｲﾄｳ", "斎籘"}, {"ｻｲﾄｳ", "才藤"}};
    const struct
    {
        const char16_t *reading;
        int kind;
        Candidates expected;
    } cases[] = {
        // 人名 is both kinds, 姓 surnames only, 名 given names only.
        {u"ｻｲﾄｳ", 0, saitouSurnames},
        {u"ｻｲﾄｳ", 1, {{"ｻｲﾄｳ", "斉藤"}, {"ｻｲﾄｳ", "齋藤"}}},
        {u"ﾋｶﾙ", 0, {{"ﾋｶﾙ", "光"}}},
        {u"ﾋｶﾙ", 1, {{"ﾋｶﾙ", "光"}, {"ﾋｶﾙ", "晃"}}},
        // A prefix shared by readings gives each reading's names together, in dictionary order.
        {u"ｻｲ", 0, Candidates{{"ｻｲｵﾝｼﾞ", "西園寺"}} + saitouSurnames},
        {u"ｻ", 1, {{"ｻｲﾄｳ", "斉藤"}, {"ｻｲﾄｳ", "齋藤"}}},
        // Voiced kana: a half-width mark joins its kana, and the plain kana is no prefix of it.
        {u"ｺﾞ", 0, {{"ｺﾞﾄｳ", "後藤"}, {"ｺﾞﾄｳ", "五島"}}},
        {u"ｺ", 0, {}},
        // Full-width katakana and hiragana readings are found as well.
        {u"ゴトウ", 1, {{"ｺﾞﾄｳ", "五島"}}},
        // The first word of the annotation decides; place names, full names and names too long
        // for the record are left out.
        {u"ﾐﾅﾐ", 1, {{"ﾐﾅﾐ", "南"}}},
        {u"ﾖｼﾀﾞ", 0, {{"ﾖｼﾀﾞ", "吉田"}, {"ﾖｼﾀﾞ", "芳田"}}},
        {u"ﾖｼﾀﾞ", 1, {{"ﾖｼﾀﾞ", "吉田"}}},
        {u"ｵｵｻｶ", 0, {}},
        {u"ｵｵｻｶ", 1, {}},
        {u"ﾔﾏﾀﾞ", 0, {}},
        {u"ﾅｶﾞｲ", 0, {{"ﾅｶﾞｲﾅﾏｴ", "長井"}}},
        {u"ｱｲｳｴｵ", 0, {{"ｱｲｳｴｵｶｷｸｹｺｻｼ", "十二"}}},
        // Readings that are not kana stay out; so does the empty reading.
        {u"sophie", 1, {}},
        {u"ｳ", 1, {}},
        {u"", 0, {}},
    };
    for (const auto &c : cases) {
        const QString reading = QString::fromUtf16(c.reading);
        EXPECT_EQ(list(reading, c.kind), c.expected) << reading.toStdString() << " kind " << c.kind;
    }
}

// A name tagged only as a person's name is a full name when a surname of the dictionary begins it
// and a given name or more than one character follows, however long its reading.
TEST_F(NameLibrary, FullNamesAreNeitherSurnameNorGivenName)
{
    const auto offers = [this](const QString &reading, int kind, const QString &name) {
        const Candidates found = list(reading, kind);
        return std::find(found.begin(), found.end(), std::pair(reading, name)) != found.end();
    };
    const struct
    {
        const char16_t *reading, *name;
        bool offered;
    } cases[] = {
        {u"ｵﾉｱｲ", u"小野愛", false},        // 4 kana: 小野 and the given name 愛
        {u"ｳﾉﾁﾖ", u"宇野千代", false},      // 4 kana
        {u"ｻﾄｳﾖｼ", u"佐藤義", false},       // 5 kana
        {u"ｻﾄｳﾊﾙｵ", u"佐藤春夫", false},    // 6 kana: 春夫 is not in the dictionary
        {u"ｻﾄｳｴｲｻｸ", u"佐藤栄作", false},   // 7 kana
        {u"ｻｲﾄｳﾄﾞｳｻﾝ", u"斎藤道三", false}, // 8 kana
        {u"ﾔｷﾞﾇﾏ", u"八木沼", true},        // a surname of two: 沼 is no given name
        {u"ｱﾘｽｶﾞﾜﾉﾐﾔ", u"有栖川宮", true},  // long, but no surname of the dictionary begins it
    };
    for (const auto &c : cases) {
        const QString reading = QString::fromUtf16(c.reading), name = QString::fromUtf16(c.name);
        EXPECT_EQ(offers(reading, 0, name), c.offered) << name.toStdString();
        EXPECT_EQ(offers(reading, 1, name), c.offered) << name.toStdString();
    }
    // Typing a surname's reading offers the surnames, none of the full names that begin with it.
    EXPECT_EQ(list(QStringLiteral("ｻﾄｳ"), 0), (Candidates{{"ｻﾄｳ", "佐藤"}, {"ｻﾄｳ", "左藤"}, {"ｻﾄｳ", "佐東"}}));
}

TEST_F(NameLibrary, CountCodesZeroForFoundAndEightForNone)
{
    std::int32_t n = 0;
    EXPECT_EQ(count(QStringLiteral("ｻｲﾄｳ"), 0, n), NameDicFound);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(count(QStringLiteral("ｻﾄｳ"), 1, n), NameDicNone);
    EXPECT_EQ(n, 0);
}

TEST_F(NameLibrary, ListFillsOnlyTheRecordsAskedFor)
{
    std::vector<TNameCandidate> records(3);
    std::memset(records.data(), 0x7F, records.size() * sizeof(TNameCandidate));
    const QByteArray reading = Cp932::FromUnicode(QStringLiteral("ｻｲﾄｳ"));
    EXPECT_EQ(library.entry<TDLNMList>(2)(reading.constData(), 0, records.data(), 2, ""), 0);
    EXPECT_EQ(QByteArray(records[1].Name), Cp932::FromUnicode(QStringLiteral("斎藤")));
    EXPECT_EQ(records[2].Reading[0], 0x7F);
    EXPECT_NE(library.entry<TDLNMList>(2)(reading.constData(), 0, records.data(), 0, ""), 0);
    EXPECT_NE(library.entry<TDLNMList>(2)(reading.constData(), 0, nullptr, 2, ""), 0);
}

TEST_F(NameLibrary, MissingDictionaryGivesNoCandidatesAndAFailure)
{
    useDictionaryFolder(folders.rootPath() + QStringLiteral("/none"));
    std::int32_t n = 0;
    const std::int32_t result = count(QStringLiteral("ｻｲﾄｳ"), 0, n);
    EXPECT_NE(result, NameDicFound);
    EXPECT_NE(result, NameDicNone);
    EXPECT_EQ(n, 0);
}

TEST_F(NameLibrary, ReadsAChangedDictionaryAgain)
{
    const QString folder = folders.rootPath() + QStringLiteral("/dic");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/SKK-JISYO.jinmei"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xA4\xAB\xA4\xBA\xA4\xAA /\xCF\xC2\xC9\xD7;\xCC\xBE/\n"); // かずお /和夫;名/
    file.close();
    useDictionaryFolder(folder);
    EXPECT_EQ(list(QStringLiteral("ｶｽﾞｵ"), 1), (Candidates{{"ｶｽﾞｵ", "和夫"}}));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\xA4\xAB\xA4\xBA\xA4\xE8 /\xB0\xEC\xC3\xCB;\xCC\xBE/\n"); // かずよ /一男;名/ (any name will do)
    file.close();
    EXPECT_EQ(list(QStringLiteral("ｶｽﾞ"), 1), (Candidates{{"ｶｽﾞｵ", "和夫"}, {"ｶｽﾞﾖ", "一男"}}));
}

TEST_F(NameLibrary, MalformedDictionaryNeverCrashes)
{
    const QString folder = folders.rootPath() + QStringLiteral("/junk");
    QDir().mkpath(folder);
    useDictionaryFolder(folder);
    QFile source(QStringLiteral(NAME_DIC_FIXTURES "/names/SKK-JISYO.jinmei"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    QRandomGenerator random(29);
    for (int round = 0; round < 40; ++round) {
        QByteArray bytes = good.left(random.bounded(good.size() + 1)); // truncated anywhere
        for (int i = 0; i < 20 && !bytes.isEmpty(); ++i)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        if (round % 4 == 0)
            bytes = QByteArray(random.bounded(4000), '/') + QByteArray(300, '\xA4');
        QFile file(folder + QStringLiteral("/SKK-JISYO.jinmei"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        for (const char16_t *reading : {u"ｻ", u"ｶｽﾞｵ", u"ﾋ"})
            for (int kind : {0, 1})
                for (const auto &[r, n] : list(QString::fromUtf16(reading), kind)) {
                    EXPECT_LE(Cp932::ByteLength(r), 12);
                    EXPECT_FALSE(n.isEmpty());
                }
    }
}

TEST_F(NameLibrary, InstalledPersonNameDictionary)
{
    if (!QFile::exists(QStringLiteral("/usr/share/skk/SKK-JISYO.jinmei")))
        GTEST_SKIP() << "the person-name dictionary package is not installed";
    useDictionaryFolder({});
    const Candidates surnames = list(QStringLiteral("ｻｲﾄｳ"), 0);
    for (const char *name : {"斎藤", "齋藤", "斉藤"})
        EXPECT_NE(
            std::find(surnames.begin(), surnames.end(), std::pair(QStringLiteral("ｻｲﾄｳ"), QString::fromUtf8(name))),
            surnames.end())
            << name;
    EXPECT_FALSE(list(QStringLiteral("ﾀﾛｳ"), 1).empty());
}

TEST_F(NameLibrary, InstalledDictionaryOffersNoFullNameAsASurnameOrGivenName)
{
    if (!QFile::exists(QStringLiteral("/usr/share/skk/SKK-JISYO.jinmei")))
        GTEST_SKIP() << "the person-name dictionary package is not installed";
    useDictionaryFolder({});
    const auto offers = [this](const QString &reading, int kind, const QString &name) {
        const Candidates found = list(reading, kind);
        return std::any_of(found.begin(), found.end(), [&](const auto &c) { return c.second == name; });
    };
    // Tagged only as a person's name: full names stay out, short names of either kind stay in.
    const struct
    {
        QString reading, name;
        bool surname, givenName;
    } cases[] = {
        {"ｳﾉﾁﾖ", "宇野千代", false, false},
        {"ｲﾄｳﾀｶ", "伊藤隆", false, false},
        {"ｶｺﾞｱｲ", "加護亜依", false, false},
        {"ｻﾄｳﾊﾙｵ", "佐藤春夫", false, false},
        {"ｻﾄｳｴｲｻｸ", "佐藤栄作", false, false},
        {"ｻｲﾄｳﾄﾞｳｻﾝ", "斎藤道三", false, false},
        {"ｶﾅｵｶ", "金岡", true, true},
        {"ｵﾉｻﾄ", "小野里", true, true},
        {"ｼﾝｲﾁﾛｳ", "真一郎", true, true},
        // Tagged names keep their kind whatever their length.
        {"ｻｲﾄｳ", "斎藤", true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(offers(c.reading, 0, c.name), c.surname) << c.name.toStdString();
        EXPECT_EQ(offers(c.reading, 1, c.name), c.givenName) << c.name.toStdString();
    }
}

} // namespace
