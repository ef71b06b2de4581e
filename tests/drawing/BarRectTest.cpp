// The customer-barcode object: its sizes, geometry and record, the library it loads and shares, what
// it hands the library and where the library may write, and the bars it draws.
#include "drawing/model/BarRect.h"

#include "FakeBarcodeLib.h"
#include "drawing/model/Dlbarckj.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrivateFolder.h"
#include "outside/DicData/PostalDicWriter.h"
#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/StandInDictionaries.h"
#include "support/TestFolders.h"

#include "tests/drawing/SavedBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Folder of one fake-library variant under FAKE_BARCODE_ROOT, ending in '/', as the objects take
// their program folder.
QString FakeFolder(const char *variant)
{
    return QStringLiteral(FAKE_BARCODE_ROOT "/") + QString::fromLatin1(variant) + u'/';
}

// Every file below a folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> Contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A path QFile cannot open, such as a folder, is stored as "<folder>", so a folder added
        // or removed also changes the map.
        files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return files;
}

// Columns (horizontal) or rows (vertical) of an image that hold a dark pixel, counted as runs.
int DarkRuns(const QImage &image, bool alongX)
{
    // A line counts as dark when any pixel across it has a gray below 128. A run is counted where
    // dark follows light, so touching bars count as one.
    int runs = 0;
    bool previous = false;
    const int length = alongX ? image.width() : image.height();
    const int across = alongX ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        bool dark = false;
        for (int j = 0; j < across && !dark; ++j)
            dark = qGray(alongX ? image.pixel(i, j) : image.pixel(j, i)) < 128;
        runs += dark && !previous;
        previous = dark;
    }
    return runs;
}

// The system's temporary folder pointed at a test folder until the end of the scope, also when an
// assertion leaves early.
class TempFolderScope
{
public:
    // The folder is made first so temporary files have somewhere to go. On exit TMPDIR is unset,
    // not restored, and copying is deleted so no copy can unset it early.
    explicit TempFolderScope(const QString &folder)
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderScope() { qunsetenv("TMPDIR"); }
    TempFolderScope(const TempFolderScope &) = delete;
    TempFolderScope &operator=(const TempFolderScope &) = delete;
};

// The fake library loaded by the objects, and its record of the last call.
class FakeLibraryTest : public ::testing::Test
{
protected:
    // dlopen of the file the objects load yields that same loaded library, so fake points at the
    // block their calls write, reset to defaults before each test. If the assertion fails, SetUp
    // returns early with fake still null.
    void SetUp() override
    {
        handle = dlopen(QFile::encodeName(FakeFolder("fakebar") + QStringLiteral("Dlbarckj.so")).constData(), RTLD_NOW);
        ASSERT_NE(handle, nullptr) << dlerror();
        fake = reinterpret_cast<FakeBarcodeControl *(*)()>(dlsym(handle, "FakeBarcode"))();
        *fake = FakeBarcodeControl{};
    }
    // Drops only the fixture's own reference to the library.
    void TearDown() override
    {
        if (handle)
            dlclose(handle);
    }
    // The postal code, fake folder and dictionary folder "/dic/" stay fixed; tests vary the
    // address.
    void Make(TBarcodeRect &barcode, const QString &address = QStringLiteral("霞が関1-2"))
    {
        barcode.Make(QStringLiteral("1000013"), address, FakeFolder("fakebar"), QStringLiteral("/dic/"),
                     folders.settingsFolder());
    }

    // folders is declared before temp, so it already exists when temp takes its root path; members
    // are built in this order.
    TestFolders folders;
    TempFolderScope temp{folders.rootPath() + QStringLiteral("/tmp")};
    MessageBoxRecorder boxes;
    void *handle = nullptr;
    FakeBarcodeControl *fake = nullptr;
};

} // namespace

TEST(BarRect, SizesFollowTheTableAndChooseTheLargestThatFits)
{
    const std::pair<qint32, qint32> sides[] = {{11, 258}, {12, 281}, {13, 304}, {15, 351}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(BarcodeShortSide(i), sides[i].first) << i;
        EXPECT_EQ(BarcodeLongSide(i), sides[i].second) << i;
    }
    // An index past the four sizes takes the largest long side.
    EXPECT_EQ(BarcodeLongSide(200), 351); // a stored index beyond the table

    const struct
    {
        qint32 limit;
        bool fits;
        quint8 index; // expected, from 7 before the call
    } cases[] = {
        {0, false, 7},  {682, false, 7}, {683, true, 0}, {744, true, 0}, {745, true, 1},
        {806, true, 1}, {807, true, 2},  {930, true, 2}, {931, true, 3}, {5000, true, 3},
    };
    // A limit below 683 returns false and leaves the index at 7. Otherwise the index becomes the
    // largest one whose limit is reached: 683 → 0, 745 → 1, 807 → 2, 931 → 3.
    for (const auto &c : cases) {
        quint8 index = 7;
        EXPECT_EQ(ChooseBarcodeSize(c.limit, index), c.fits) << c.limit;
        EXPECT_EQ(index, c.index) << c.limit;
    }
}

TEST(BarRect, KeepsItsSizeAndCentreWhateverRectangleItIsGiven)
{
    TBarcodeRect barcode;
    EXPECT_EQ(barcode.GetKind(), TDrawKind::Barcode);
    // Size 0 is 258 by 11, so the rectangle becomes {100, 100, 358, 111}.
    barcode.SetDesignRect({100, 100, 900, 900}); // only the top-left counts
    EXPECT_EQ(barcode.GetDesignRect(), (DesignRectangle{100, 100, 358, 111}));
    // A new size keeps the centre at (229, 105.5). With 351 by 15 the left is 229 − 175.5 = 53.5,
    // stored as 54, giving right 405, top 98 and bottom 113. Repeating the index changes nothing,
    // so rounding does not drift.
    barcode.SetSizeIndex(3);
    EXPECT_EQ(barcode.GetDesignRect(), (DesignRectangle{54, 98, 405, 113}));
    barcode.SetSizeIndex(3);
    EXPECT_EQ(barcode.GetDesignRect(), (DesignRectangle{54, 98, 405, 113}));

    TBarcodeRect vertical;
    vertical.SetHorizontal(false);
    vertical.SetSizeIndex(2);
    // Vertical swaps the sides: index 2 gives 13 wide by 304 high from (10, 20).
    vertical.SetDesignRect({10, 20, 500, 500});
    EXPECT_EQ(vertical.GetDesignRect(), (DesignRectangle{10, 20, 23, 324}));

    // A view of another size moves the object only, by the view's move at the ratio.
    vertical.SetRatio(2);
    // At ratio 2 the view doubles every coordinate. Moving the view's top-left by (10, 20) moves
    // the design by (5, 10) at the same size, and at ratio 0 a view rectangle moves nothing.
    EXPECT_EQ(vertical.GetViewRect(), (ViewRectangle{20, 40, 46, 648}));
    vertical.SetViewRect({30, 60, 900, 900});
    EXPECT_EQ(vertical.GetDesignRect(), (DesignRectangle{15, 30, 28, 334}));
    vertical.SetRatio(0);
    vertical.SetViewRect({0, 0, 10, 10});
    EXPECT_EQ(vertical.GetDesignRect(), (DesignRectangle{15, 30, 28, 334}));
    EXPECT_EQ(vertical.GetCursor(20, 100), crDefault);
}

TEST(BarRect, RecordHasTheExtraVisibleByteOnlyBeforeVersion200)
{
    TBarcodeRect barcode;
    barcode.SetDesignRect({100, 100, 0, 0});
    EXPECT_EQ(SavedBytes(barcode), QByteArray::fromHex("64000000 64000000 66010000 6F000000 01 00 01"));

    const QByteArray rect = QByteArray::fromHex("0A000000 14000000 25000000 1F010000");
    // Only the version-200 record has no visible byte after the rectangle, and it loads as
    // visible; the others take the flag from their byte.
    const struct
    {
        qint32 version;
        QByteArray bytes;
        bool visible;
    } cases[] = {
        {199, rect + QByteArray::fromHex("00 02 00"), false},
        {200, rect + QByteArray::fromHex("02 00"), true},
        {201, rect + QByteArray::fromHex("00 02 00"), false},
        {501, rect + QByteArray::fromHex("01 02 00"), true},
    };
    for (const auto &c : cases) {
        std::unique_ptr<TDrawRect> object = CreateDrawObject(*FindDrawClass(QStringLiteral("TBarcodeRect")));
        auto &read = dynamic_cast<TBarcodeRect &>(*object);
        ObjectReader reader(c.bytes, c.version);
        read.LoadFromStream(reader);
        // atEnd shows that each form is read to its last byte.
        EXPECT_TRUE(reader.atEnd()) << c.version;
        EXPECT_EQ(read.visible(), c.visible) << c.version;
        EXPECT_EQ(read.sizeIndex(), 2) << c.version;
        EXPECT_FALSE(read.horizontal()) << c.version;
        // The rectangle is kept as read, 27 by 267, a size the table never gives.
        EXPECT_EQ(read.GetDesignRect(), (DesignRectangle{10, 20, 37, 287})) << c.version;
        // Written back in the current form.
        EXPECT_EQ(SavedBytes(read),
                  rect + (c.visible ? QByteArray::fromHex("01 02 00") : QByteArray::fromHex("00 02 00")))
            << c.version;
    }
}

TEST(BarRect, BrokenRecordsFailWithoutChangingTheObject)
{
    TBarcodeRect source;
    source.SetSizeIndex(1);
    const QByteArray valid = SavedBytes(source);
    // Every cut of a valid record, the empty one included, throws and leaves the size index at its
    // default 0.
    for (qsizetype length = 0; length < valid.size(); ++length) {
        TBarcodeRect target;
        ObjectReader reader(valid.left(length), 501);
        EXPECT_THROW(target.LoadFromStream(reader), EObjectStreamError) << length;
        EXPECT_EQ(target.sizeIndex(), 0) << length;
    }
    // Seed 63 gives the same 300 records on each run. Whatever loads, resetting its rectangle and
    // any index keeps the width within 351, the largest long side. Exceptions other than
    // EObjectStreamError escape and fail the test.
    QRandomGenerator random(63);
    for (int i = 0; i < 300; ++i) {
        TBarcodeRect target;
        ObjectReader reader(FuzzedBytes(random, valid), 501);
        try {
            target.LoadFromStream(reader);
            target.SetDesignRect(target.GetDesignRect());
            target.SetSizeIndex(quint8(random.bounded(256)));
            EXPECT_LE(target.GetDesignRect().width(), 351);
        } catch (const EObjectStreamError &) {
        }
    }
}

TEST(BarRect, MissingLibraryIsReportedOncePerObjectAndLeavesThePictureEmpty)
{
    TestFolders folders;
    MessageBoxRecorder boxes;
    // A folder without the library, used as both program and dictionary folder.
    const QString empty = folders.rootPath() + u'/';
    {
        TBarcodeRect first, second;
        first.Make(QStringLiteral("1000013"), QStringLiteral("x"), empty, empty, folders.settingsFolder());
        // A second Make of the same object adds no second box.
        first.Make(QStringLiteral("1000013"), QStringLiteral("x"), empty, empty, folders.settingsFolder());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlbarckj.dll LoadLibrary Error"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Dlbarckj.dll\r\nDLLのロードに失敗しました"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
        second.Make(QStringLiteral("1000013"), QStringLiteral("x"), empty, empty, folders.settingsFolder());
        EXPECT_EQ(boxes.count(), 1); // counted as a user of the library that did not load
        // Both objects count as users though nothing loaded.
        EXPECT_EQ(BarcodeDllUsers(), 2);
        EXPECT_TRUE(first.picture().isNull());
        EXPECT_EQ(MakeBarcodeBitmap(QStringLiteral("1000013"), QStringLiteral("x"), 0, empty, empty, QString()),
                  BarcodeDllAbsent);
    }
    // Destroying the two objects uncounts them.
    EXPECT_EQ(BarcodeDllUsers(), 0);

    TBarcodeRect third;
    third.Make(QStringLiteral("1000013"), QStringLiteral("x"), FakeFolder("fakebar-noentry"), empty,
               folders.settingsFolder());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlbarckj.dll GetProcAddress Error"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("CreateAdrsBar\r\n関数の割り当てに失敗しました"));
    EXPECT_EQ(BarcodeDllUsers(), 0); // a missing entry uncounts the user at once
    EXPECT_TRUE(third.picture().isNull());
}

TEST_F(FakeLibraryTest, LibraryIsSharedAndFreedWithTheLastObject)
{
    auto first = std::make_unique<TBarcodeRect>();
    // unused is never made and isn't counted. The second object's two makes count once as a user,
    // yet calls reaches 3, one per Make.
    TBarcodeRect unused;
    EXPECT_EQ(BarcodeDllUsers(), 0);
    Make(*first);
    auto second = std::make_unique<TBarcodeRect>();
    Make(*second);
    Make(*second);
    EXPECT_EQ(BarcodeDllUsers(), 2);
    EXPECT_EQ(fake->calls, 3);
    first.reset();
    EXPECT_EQ(BarcodeDllUsers(), 1);
    second.reset();
    EXPECT_EQ(BarcodeDllUsers(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FakeLibraryTest, LibraryWritesIntoAFreshPrivateFolderThatIsRemovedAfterReading)
{
    // Taken before the call, so the comparison below shows the settings folder untouched.
    const QMap<QString, QByteArray> before = Contents(folders.settingsFolder());
    TBarcodeRect barcode;
    Make(barcode);
    // The library's record shows that the folder it got existed with mode 0700 and belonged to the
    // user during the call.
    EXPECT_EQ(fake->folderMode, 0700u);
    EXPECT_TRUE(fake->folderOwned);
    const QString output = QString::fromLocal8Bit(fake->outputFile);
    EXPECT_TRUE(output.startsWith(folders.rootPath() + QStringLiteral("/tmp/"))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("/Barcode.bmp")));
    // After reading, neither the output's folder nor anything else is left in the temporary
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(output).path()));
    EXPECT_EQ(QDir(folders.rootPath() + QStringLiteral("/tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
    EXPECT_EQ(Contents(folders.settingsFolder()), before);
    EXPECT_EQ(barcode.picture().size(), QSize(133, 6));
    EXPECT_EQ(QString::fromLatin1(fake->programFolder), FakeFolder("fakebar"));
    EXPECT_EQ(QString::fromLatin1(fake->dicFolder), QStringLiteral("/dic/"));

    // Each call gets its own folder.
    const QString first = output;
    Make(barcode);
    EXPECT_NE(QString::fromLocal8Bit(fake->outputFile), first);
}

TEST(PrivateFolder, IsTheUsersAloneAndGoesWithItsFiles)
{
    TestFolders folders;
    const TempFolderScope temp(folders.rootPath());
    QString path;
    {
        // With umask 0 during construction, the 0700 checked below is the mode the folder is made
        // with; the old umask is restored right after.
        const mode_t saved = umask(0);
        const PrivateFolder folder;
        umask(saved);
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        EXPECT_TRUE(path.startsWith(folders.rootPath()));
        EXPECT_TRUE(path.endsWith(u'/'));
        struct stat info
        {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, getuid());
        // The file left inside goes with the folder when folder's scope ends.
        QFile file(path + QStringLiteral("Barcode.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two folders alive together get different paths.
        const PrivateFolder other;
        EXPECT_NE(other.path(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(FakeLibraryTest, HandsTheLibraryAFullWidthAddressOfAt255Bytes)
{
    // Half-width letters, digits, '-' and the space become full width. 150 double-byte characters,
    // 300 bytes, are cut to 127, or 254 bytes, since the 128th would need bytes 255 and 256.
    const struct
    {
        const char *name;
        QString address;
        QByteArray expected;
    } cases[] = {
        {"full width", QStringLiteral("霞が関1-2 Aビル"), Cp932::FromUnicode(QStringLiteral("霞が関１－２　Ａビル"))},
        {"double-byte only", QString(150, u'亜'), Cp932::FromUnicode(QString(127, u'亜'))},
        // Tabs stay one byte wide; a double-byte character across bytes 255 and 256 is left out whole.
        {"lead byte at 255", QString(254, u'\t') + QString(23, u'亜'), QByteArray(254, '\t')},
        {"trail byte at 255", QString(253, u'\t') + QString(24, u'亜'),
         QByteArray(253, '\t') + Cp932::FromUnicode(QStringLiteral("亜"))},
    };
    for (const auto &c : cases) {
        TBarcodeRect barcode;
        Make(barcode, c.address);
        EXPECT_EQ(QByteArray(fake->address, fake->addressLength), c.expected) << c.name;
    }
}

TEST_F(FakeLibraryTest, DirectionFollowsTheFlagAndAFailureEmptiesThePicture)
{
    TBarcodeRect barcode;
    barcode.SetHorizontal(false);
    Make(barcode);
    // Vertical gives direction 1 and a picture 6 by 133, the horizontal one turned.
    EXPECT_EQ(fake->direction, 1);
    EXPECT_EQ(barcode.picture().size(), QSize(6, 133));
    barcode.SetHorizontal(true);
    Make(barcode);
    EXPECT_EQ(fake->direction, 0);
    EXPECT_EQ(barcode.picture().size(), QSize(133, 6));
    // Result 8 empties the picture without a box, and the temporary folder is still emptied.
    fake->result = 8;
    Make(barcode);
    EXPECT_TRUE(barcode.picture().isNull());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(QDir(folders.rootPath() + QStringLiteral("/tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

TEST_F(FakeLibraryTest, BlankOutputFileGoesToTheDictionaryFolder)
{
    TBarcodeRect barcode;
    Make(barcode); // loads the library
    fake->result = 3;
    // The blank name "  " sends the output to the dictionary folder plus "/Barcode.bmp". The
    // library's result, here 3, is returned as is.
    EXPECT_EQ(MakeBarcodeBitmap(QStringLiteral("1000013"), QStringLiteral("x"), 0, FakeFolder("fakebar"),
                                folders.rootPath() + QStringLiteral("/Dic"), QStringLiteral("  ")),
              3);
    EXPECT_EQ(QString::fromLocal8Bit(fake->outputFile), folders.rootPath() + QStringLiteral("/Dic/Barcode.bmp"));
}

TEST_F(FakeLibraryTest, TurnedLayoutTurnsThePictureAndLaterOnes)
{
    TBarcodeRect barcode;
    Make(barcode);
    const QImage upright = barcode.picture();
    // Mirroring both axes is the 180-degree turn. A later Make while turned is turned too, until a
    // second Turn180 turns it back.
    barcode.Turn180();
    const QImage turned = upright.mirrored(true, true);
    EXPECT_EQ(barcode.picture().convertToFormat(QImage::Format_RGB32), turned.convertToFormat(QImage::Format_RGB32));
    Make(barcode); // made while the layout is turned
    EXPECT_EQ(barcode.picture().convertToFormat(QImage::Format_RGB32), turned.convertToFormat(QImage::Format_RGB32));
    barcode.Turn180();
    Make(barcode);
    EXPECT_EQ(barcode.picture().convertToFormat(QImage::Format_RGB32), upright.convertToFormat(QImage::Format_RGB32));
}

TEST_F(FakeLibraryTest, EveryBarStaysVisibleOnASmallView)
{
    const struct
    {
        bool horizontal;
        double ratio;
    } cases[] = {{true, 1}, {true, 0.4}, {false, 0.4}, {false, 3}};
    for (const auto &c : cases) {
        TBarcodeRect barcode;
        barcode.SetHorizontal(c.horizontal);
        barcode.SetDesignRect({0, 0, 0, 0});
        barcode.SetRatio(c.ratio);
        Make(barcode);
        const ViewRectangle view = barcode.GetViewRect();
        // A two-pixel white border, with the object drawn at (2, 2), keeps the end bars inside the
        // image.
        QImage image(view.width() + 4, view.height() + 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        barcode.Draw(painter, 2, 2);
        painter.end();
        if (!c.horizontal) // back to horizontal: the start on the left, two pixels in
            image = image.transformed(QTransform().rotate(-90));
        const int length = c.horizontal ? view.width() : view.height();
        const int middle = image.height() / 2; // every bar crosses the middle
        for (int bar = 0; bar < 67; ++bar) {
            // The picture is 133 units wide, with 67 bars at the even units. Bar k lies at 2 + 2k
            // × length / 133; with length 258, bar 10 is at 2 + 20 × 258 / 133 = 40.8, column 40.
            // Either that column or the next must be dark.
            const int column = int(2 + 2 * bar * length / 133.0);
            EXPECT_TRUE(qGray(image.pixel(column, middle)) < 128 || qGray(image.pixel(column + 1, middle)) < 128)
                << c.horizontal << " " << c.ratio << " bar " << bar;
        }
        // With a pixel or more a unit, bars and spaces all show: 67 bars, none merged.
        if (c.ratio >= 1) {
            EXPECT_EQ(DarkRuns(image, true), 67) << c.horizontal << " " << c.ratio;
        }
    }
}

TEST(BarRectWithLibrary, MakesTheBarcodeOfTheAddress)
{
    TestFolders folders;
    const TempFolderScope temp(folders.rootPath());
    const QString dic = folders.rootPath() + QStringLiteral("/Dic/");
    // The real library reads Zip.dic, built here from the fixture entries, in the dictionary
    // folder.
    QDir().mkpath(dic);
    QFile file(dic + QStringLiteral("Zip.dic"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildPostalDic(PostalFixtureEntries()));
    file.close();
    const QMap<QString, QByteArray> before = Contents(folders.settingsFolder());
    TBarcodeRect barcode;
    // A hyphenated postal code and the real library from the test program's folder.
    barcode.Make(QStringLiteral("100-0013"), QStringLiteral("東京都千代田区霞が関1丁目3番2号"),
                 TestProgramFolder() + u'/', dic, folders.settingsFolder());
    ASSERT_EQ(barcode.picture().size(), QSize(133, 6));
    // A horizontal picture of 133 by 6 with 67 separate bars.
    EXPECT_EQ(DarkRuns(barcode.picture(), true), 67);
    EXPECT_EQ(Contents(folders.settingsFolder()), before);
    barcode.Make(QStringLiteral("100-0013"), QStringLiteral("東京都千代田区永田町1丁目"), TestProgramFolder() + u'/',
                 dic, folders.settingsFolder());
    EXPECT_TRUE(barcode.picture().isNull()); // another town's address
}
