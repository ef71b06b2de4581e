// The customer-barcode library: the address number, the symbols and their check symbol, the bars
// against libzint's Japan Post barcode, and CreateAdrsBar of the built library on a postal fixture.
#include "outside/Dlbarckj/CustomerBarcode.h"
#include "outside/DicData/PostalDicWriter.h"
#include "platform/Cp932.h"
#include "support/StandInDictionaries.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <zint.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using TCreateAdrsBar = std::int32_t (*)(const char *, const char *, std::int32_t, char *, const char *, const char *,
                                        const char *);

// Bars as letters: L long, U from the top, D from the bottom, T timing.
std::string BarLetters(const std::vector<BarKind> &bars)
{
    // Each bar's enum value indexes the string "LUDT", so the letters follow the order of
    // BarKind's values; a horizontal and a vertical encoding of the same bars give the same
    // string.
    std::string letters;
    for (const BarKind bar : bars)
        letters += "LUDT"[static_cast<int>(bar)];
    return letters;
}

// Reads one bar column as three rows. Every bar covers the middle row, so a column without it
// gives "?", which can never equal an expected letter. Top and bottom together give L, top alone
// U, bottom alone D, middle alone T.
std::string Letter(bool top, bool middle, bool bottom)
{
    if (!middle)
        return "?";
    return top && bottom ? "L" : top ? "U" : bottom ? "D" : "T";
}

// libzint's bars for data of up to 20 characters; empty when it refuses the data.
std::string ZintBars(const std::string &data)
{
    // The symbol is created bare and only its symbology is set, so libzint's own defaults decide
    // everything else about the encoding.
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_JAPANPOST;
    const int error =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(data.data()), static_cast<int>(data.size()));
    std::string letters;
    // Any result below ZINT_ERROR is a success, possibly with a warning. A symbol that is not
    // three rows tall is not read at all, and the caller then gets an empty string that matches no
    // bar sequence.
    if (error < ZINT_ERROR && symbol->rows == 3) {
        const auto set = [symbol](int row, int column) {
            // Each row of encoded_data is a bit array: column >> 3 picks the byte and column & 7
            // the bit inside it, lowest bit first. For example, column 10 is bit 2 of byte 1.
            return ((symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
        };
        // Bars stand on even columns with a blank column between them, so only every second column
        // is read.
        for (int column = 0; column < symbol->width; column += 2)
            letters += Letter(set(0, column), set(1, column), set(2, column));
    }
    // The symbol is freed on the success path and on the refused path alike.
    ZBarcode_Delete(symbol);
    return letters;
}

// The bars a horizontal bitmap shows (one pixel per unit, six rows).
std::string ImageBars(const QImage &image)
{
    std::string letters;
    // Rows 0, 2 and 5 stand for top, middle and bottom; the other rows of the six are not read.
    // Reading x = 0, 2, …, 132 of a 133-pixel image gives 67 letters.
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    for (int x = 0; x < image.width(); x += 2)
        letters += Letter(dark(x, 0), dark(x, 2), dark(x, 5));
    return letters;
}

// rest is the address text after the town, and number is the address number expected from it.
struct NumberCase
{
    const char16_t *rest;
    const char16_t *number;
};

} // namespace

TEST(CustomerBarcode, AddressNumberKeepsDigitsHyphensAndSingleLetters)
{
    // Per these cases, a run of text between digits becomes one hyphen, and hyphens at the ends
    // are dropped ("--5--6--" gives "5-6"). A single letter is upper-cased and joins the digits
    // with no hyphen beside it.
    const NumberCase cases[] = {
        {u"1丁目3番2号 郵便プラザ503室", u"1-3-2-503"},
        {u"東3丁目-20-5 郵便・A&bコーポB604号", u"3-20-5B604"},
        {u"6丁目7-14 ABCビル2F", u"6-7-14-2"},
        {u"29丁目1524-23 第2郵便ハウス501", u"29-1524-23-2-501"},
        {u"3丁目80-25 J1ビル2-B", u"3-80-25J1-2B"},
        {u"１丁目１１－３２", u"1-11-32"}, // full-width forms
        {u"2-3 a棟 101", u"2-3A101"},      // lower case, hyphens beside a letter
        {u"四丁目五番 12.3/4", u"1234"},   // kanji numerals are text; "." and "/" go
        {u"", u""},
        {u"番地なし", u""},
        {u"--5--6--", u"5-6"},
    };
    // The failure message shows the input, since the expected number alone rarely identifies the
    // case.
    for (const NumberCase &c : cases)
        EXPECT_EQ(AddressNumber(QString::fromUtf16(c.rest)), QString::fromUtf16(c.number))
            << QString::fromUtf16(c.rest).toStdString();
}

TEST(CustomerBarcode, SymbolsCutTheNumberAndPadWithCC4)
{
    // The postal code comes first and the number follows; the whole is then cut or padded to 20
    // symbols. For "1000013" with "1-3-2-503", 7 + 9 = 16 symbols are filled to 20 with four "d".
    // A letter takes two symbols, as "J" gives "a9", so a letter's digit can fall beyond the 20
    // and is lost. A code of six characters, or one containing a letter, gives an empty string.
    const struct
    {
        const char *code;
        const char16_t *number;
        const char *symbols; // a-h: CC1-CC8
    } cases[] = {
        {"1000013", u"1-3-2-503", "10000131-3-2-503dddd"},
        {"0640804", u"29-1524-23-2-501", "064080429-1524-23-2-"},
        {"9100067", u"3-80-25J1-2B", "91000673-80-25a91-2a"}, // B's digit would be the 14th
        {"1000013", u"Z", "1000013c5ddddddddddd"},
        {"1006051", u"", "1006051ddddddddddddd"},
        {"100001", u"1", ""},
        {"10000a3", u"1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BarcodeSymbols(c.code, QString::fromUtf16(c.number)), c.symbols) << c.symbols;
    // A large business's code alone fills seven places, and thirteen "d" complete the 20.
    EXPECT_EQ(LargeBusinessSymbols("1006051"), "1006051ddddddddddddd");
}

TEST(CustomerBarcode, CheckSymbolMakesTheSumAMultipleOf19)
{
    EXPECT_EQ(CheckSymbol("10000131-3-2-503dddd"), '9');
    EXPECT_EQ(CheckSymbol("10000141-11-32dddddd"), 'e'); // CC5
    EXPECT_EQ(CheckSymbol("0000000ddddddddddddd"), '8'); // 13 × 14 = 182 = 9 × 19 + 11
    // A sum that is already a multiple of 19 needs no addition, so the check symbol is '0'.
    EXPECT_EQ(CheckSymbol("0000000"), '0');
    // A character outside the symbol set gives '?' rather than a value.
    EXPECT_EQ(CheckSymbol("12x"), '?');
}

TEST(CustomerBarcode, BarsEqualLibzintUpTo20Characters)
{
    const struct
    {
        const char *code;
        // libzint does its own letter encoding, so the number is given as plain text, while
        // BarcodeSymbols makes the control symbols itself.
        const char *number; // as libzint takes it: letters plain
    } cases[] = {
        {"1000013", "1-3-2-503"},     {"1000014", "1-11-32"},    {"3170055", "6-7-14-2"},      {"0000000", ""},
        {"9999999", "9-9-9-9-9-9-9"}, {"1230001", "A1B2C3"},     {"4560002", "K-T-L"},         {"7890003", "U5Z"},
        {"1000016", "J9-1"},          {"1000015", "3-20-5B604"}, {"0640804", "29-1524-23-2-"},
    };
    for (const auto &c : cases) {
        // libzint receives the code and number joined as one string.
        const std::string symbols = BarcodeSymbols(c.code, QString::fromLatin1(c.number));
        const std::string ours = BarLetters(BarcodeBars(symbols));
        // The length is checked apart from the content, so a length mismatch is reported even when
        // ZintBars returned an empty string.
        EXPECT_EQ(ours.size(), std::size_t(BarcodeBarCount)) << c.number;
        EXPECT_EQ(ours, ZintBars(std::string(c.code) + c.number)) << c.code << c.number;
    }
}

TEST(CustomerBarcode, BitmapTurnsClockwiseWhenVertical)
{
    const std::vector<BarKind> bars = BarcodeBars(BarcodeSymbols("1000013", QStringLiteral("1-3-2-503")));
    const std::string horizontalFile = BarcodeBitmapFile(bars, false);
    const std::string verticalFile = BarcodeBitmapFile(bars, true);
    QImage horizontal, vertical;
    // BarcodeBitmapFile returns the bytes of a whole BMP file, which is why they load straight
    // from memory.
    ASSERT_TRUE(horizontal.loadFromData(reinterpret_cast<const uchar *>(horizontalFile.data()),
                                        int(horizontalFile.size()), "BMP"));
    ASSERT_TRUE(
        vertical.loadFromData(reinterpret_cast<const uchar *>(verticalFile.data()), int(verticalFile.size()), "BMP"));
    EXPECT_EQ(horizontal.size(), QSize(133, 6));
    EXPECT_EQ(ImageBars(horizontal), BarLetters(bars));
    EXPECT_EQ(vertical.size(), QSize(6, 133));
    // Qt's y axis points down, so rotate(90) turns the image clockwise. Vertical pixel (x, y) is
    // then horizontal pixel (y, 5 - x).
    EXPECT_EQ(vertical.convertToFormat(QImage::Format_RGB32),
              horizontal.convertToFormat(QImage::Format_RGB32).transformed(QTransform().rotate(90)));
    // The start bar (long) is at the top; its semi-long partner reaches from the symbol's bottom,
    // which is the left after the turn.
    EXPECT_LT(qGray(vertical.pixel(0, 0)), 128);
    // Vertical (0, 2) is horizontal (2, 5): the second bar's bottom row is dark.
    EXPECT_LT(qGray(vertical.pixel(0, 2)), 128);
    // Vertical (5, 2) is horizontal (2, 0): the second bar's top row is light.
    EXPECT_GT(qGray(vertical.pixel(5, 2)), 128);
}

// Each test loads the built library afresh, writes a postal dictionary for it, and gives it an
// output path whose file does not exist yet.
class DlbarckjLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every symbol at load time, so a library with an unresolved reference
        // fails here rather than mid-test.
        library = dlopen(QFile::encodeName(TestProgramFolder() + QStringLiteral("/Dlbarckj.so")).constData(), RTLD_NOW);
        // A fatal failure in SetUp skips the test body, but TearDown still runs; that is why
        // TearDown checks library for null.
        ASSERT_NE(library, nullptr) << dlerror();
        CreateAdrsBar = reinterpret_cast<TCreateAdrsBar>(dlsym(library, "CreateAdrsBar"));
        ASSERT_NE(CreateAdrsBar, nullptr);
        // The folder path ends in a slash, like the one passed in the missing-dictionary case.
        dicFolder = QFile::encodeName(folders.rootPath() + QStringLiteral("/Dic/"));
        // The postal fixture with the towns of the examples below.
        QList<PostalSourceEntry> entries = PostalFixtureEntries();
        const auto town = [&entries](const char *code, const char16_t *pref, const char16_t *city,
                                     const char16_t *name) {
            PostalSourceEntry entry;
            entry.code = QString::fromLatin1(code);
            entry.pref = QString::fromUtf16(pref);
            entry.city = QString::fromUtf16(city);
            entry.town = QString::fromUtf16(name);
            entries.append(entry);
        };
        // These three towns are the ones the split test's addresses need beyond the fixture's own
        // entries.
        town("3170055", u"茨城県", u"日立市", u"宮田町");
        town("0640804", u"北海道", u"札幌市中央区", u"南四条西");
        town("9100067", u"福井県", u"福井市", u"新田塚（１～３丁目）");
        QDir().mkpath(QString::fromLocal8Bit(dicFolder));
        // The QFile is destroyed at the end of SetUp, which closes the file and flushes its bytes
        // before any test calls the library.
        QFile dic(QString::fromLocal8Bit(dicFolder) + QStringLiteral("Zip.dic"));
        ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
        dic.write(BuildPostalDic(entries));
        output = QFile::encodeName(folders.rootPath() + QStringLiteral("/out/Barcode.bmp"));
        // Only the folder is made; the bitmap file itself is left absent, so the absence checks
        // below have meaning.
        QDir().mkpath(folders.rootPath() + QStringLiteral("/out"));
    }
    void TearDown() override
    {
        if (library)
            dlclose(library);
    }

    // Code and address go to the library as CP932 bytes. A null dic, which is the default, selects
    // the fixture's dictionary folder, while any non-null path replaces it. The return value is
    // the library's result code.
    int Create(const char *code, const QString &address, int direction = 0, const QByteArray &dic = {})
    {
        char work[42] = {};
        const QByteArray program = QFile::encodeName(TestProgramFolder() + u'/');
        return CreateAdrsBar(Cp932::FromUnicode(QString::fromUtf8(code)).constData(),
                             Cp932::FromUnicode(address).constData(), direction, work, program.constData(),
                             (dic.isNull() ? dicFolder : dic).constData(), output.constData());
    }
    // A missing or unreadable output yields a null image, whose size fails the 133 × 6 check.
    QImage Written() const { return QImage(QString::fromLocal8Bit(output), "BMP"); }

    TestFolders folders;
    void *library = nullptr;
    TCreateAdrsBar CreateAdrsBar = nullptr;
    QByteArray dicFolder;
    QByteArray output;
};

TEST_F(DlbarckjLibrary, SplitsTheAddressAtItsTownAndWritesTheBars)
{
    const struct
    {
        const char *code;
        const char16_t *address;
        const char *symbols;
    } cases[] = {
        {"1000013", u"東京都千代田区霞が関1丁目3番2号 郵便プラザ503室", "10000131-3-2-503dddd"},
        {"100-0014", u"東京都千代田区永田町1丁目11-32", "10000141-11-32dddddd"},
        {"3170055", u"茨城県日立市宮田町6丁目7-14 ABCビル2F", "31700556-7-14-2ddddd"},
        {"0640804", u"北海道札幌市中央区南四条西29丁目1524-23 第2郵便ハウス501", "064080429-1524-23-2-"},
        {"9100067", u"福井県福井市新田塚3丁目80-25 J1ビル2-B", "91000673-80-25a91-2a"},
        {"1000013", u"東京都 千代田区　霞が関１－３－２", "10000131-3-2dddddddd"}, // blanks, full width
        {"１０００００５", u"東京都千代田区丸の内", "1000005ddddddddddddd"},
        {"1006051", u"どこでも", "1006051ddddddddddddd"}, // a large business's own code
    };
    for (const auto &c : cases) {
        const QString address = QString::fromUtf16(c.address);
        // The address number comes from the text after the matched town. A hyphenated code and a
        // full-width code both give the same seven digits.
        ASSERT_EQ(Create(c.code, address), 0) << c.symbols;
        const QImage image = Written();
        ASSERT_EQ(image.size(), QSize(133, 6)) << c.symbols;
        EXPECT_EQ(ImageBars(image), BarLetters(BarcodeBars(c.symbols))) << c.symbols;
    }
    // The check symbols of the first two, as libzint gives them.
    EXPECT_EQ(CheckSymbol("10000131-3-2-503dddd"), '9');
    EXPECT_EQ(CheckSymbol("10000141-11-32dddddd"), 'e');
}

TEST_F(DlbarckjLibrary, WritesNothingWithoutATownOfTheCode)
{
    const struct
    {
        const char *code;
        const char16_t *address;
        int result;
    } cases[] = {
        {"1000000", u"東京都千代田区どこか1-2", 8}, // representative code ("以下に掲載がない場合")
        {"1000013", u"東京都千代田区永田町1-2", 8}, // another town of the city
        {"1000013", u"霞が関1-2", 8},               // no prefecture and city
        {"9999999", u"東京都千代田区霞が関1-2", 8}, // unknown code
        {"100001", u"東京都千代田区霞が関1-2", 4},
        {"100001a", u"東京都千代田区霞が関1-2", 4},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Create(c.code, QString::fromUtf16(c.address)), c.result) << c.code;
        EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(output))) << c.code;
    }
    // A dictionary folder that does not exist gives 5, and direction 2 gives 4; neither writes a
    // file.
    EXPECT_EQ(Create("1000013", QStringLiteral("東京都千代田区霞が関1-2"), 0, QByteArray("/nonexistent/")), 5);
    EXPECT_EQ(Create("1000013", QStringLiteral("東京都千代田区霞が関1-2"), 2), 4);
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(output)));
}

TEST_F(DlbarckjLibrary, VerticalIsTheSymbolTurnedClockwise)
{
    const QString address = QStringLiteral("東京都千代田区霞が関1丁目3番2号");
    ASSERT_EQ(Create("1000013", address, 0), 0);
    const QImage horizontal = Written().convertToFormat(QImage::Format_RGB32);
    // The second call overwrites the same output path, so horizontal must be copied out before it.
    ASSERT_EQ(Create("1000013", address, 1), 0);
    const QImage vertical = Written().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(vertical, horizontal.transformed(QTransform().rotate(90)));
}

TEST_F(DlbarckjLibrary, NeverWritesThroughAPlantedLink)
{
    const QString victim = folders.rootPath() + QStringLiteral("/victim");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // With a symbolic link already at the output path, the call must fail, and the file the link
    // points to must keep its bytes.
    ASSERT_TRUE(QFile::link(victim, QString::fromLocal8Bit(output)));
    EXPECT_NE(Create("1000013", QStringLiteral("東京都千代田区霞が関1-2")), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

TEST_F(DlbarckjLibrary, HostileTextsFailOrWriteCleanly)
{
    // Random bytes as address and code, stray lead bytes, a very long address: no crash.
    std::srand(63);
    for (int round = 0; round < 200; ++round) {
        QByteArray address(std::rand() % 600, '\0');
        for (char &b : address)
            b = static_cast<char>(1 + std::rand() % 255);
        // Odd rounds pair the random address with a valid code; even rounds use the first nine
        // random bytes as the code.
        QByteArray code = round % 2 ? QByteArray("1000013") : address.left(9);
        char work[42] = {};
        const int result = CreateAdrsBar(
            code.constData(), (Cp932::FromUnicode(QStringLiteral("東京都千代田区霞が関")) + address).constData(), 0,
            work, "", dicFolder.constData(), output.constData());
        if (result == 0) {
            EXPECT_EQ(Written().size(), QSize(133, 6));
            // Removing the bitmap keeps a later round's result from being read as this one's.
            QFile::remove(QString::fromLocal8Bit(output));
        }
    }
    char work[42] = {};
    // A null code and an empty output path are both refused with 4.
    EXPECT_EQ(CreateAdrsBar(nullptr, "x", 0, work, "", dicFolder.constData(), output.constData()), 4);
    EXPECT_EQ(CreateAdrsBar("1000013", "x", 0, work, "", dicFolder.constData(), ""), 4);
}
