// The customer card's map button without the card: the store question, the request, the
// dispatch with its messages for missing programs, and the store of a picked point.
#include "maps/MapDispatch.h"

#include "common/app/Settings.h"
#include "support/DatabaseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShellOpenRecorder.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using Point = std::pair<qint64, qint64>;

// Both texts end in two spaces and are compared exactly, spaces included.
const QString StoreQuestion = QStringLiteral("地図で指定した座標の緯度経度を保存してもよろしいですか？  ");
const QString StoredOnSave = QStringLiteral("緯度経度情報は登録時に保存されます  ");

// A map window as the dispatch sees it: installed or not, returning a point or throwing.
struct FakeMap
{
    bool installed = true;
    // Left empty, Show hands the request back unchanged.
    std::optional<std::pair<std::int32_t, std::int32_t>> point; // latitude, longitude
    bool throws = false;
    // Points at the fixture's busy flag, so Show can record whether the flag was set while the map
    // was up.
    const bool *busy = nullptr;
    int shown = 0;
    bool busyWhileShown = false;
    TMapSearchParams seen;
};

class FakeLink : public TMapWindowLink
{
public:
    explicit FakeLink(FakeMap &map) : map(map) {}
    bool IsInstalled() override { return map.installed; }
    void Show(QWidget *, TMapSearchParams &params) override
    {
        ++map.shown;
        // The request is saved before any change, so tests read what the dispatch sent. A throw
        // comes before any point is written.
        map.seen = params;
        map.busyWhileShown = map.busy && *map.busy;
        if (map.throws)
            throw std::runtime_error("map window failed");
        if (map.point) {
            params.Latitude = map.point->first;
            params.Longitude = map.point->second;
        }
    }

private:
    FakeMap &map;
};

class MapButton : public DatabaseFixture
{
protected:
    // Every kind from mkAtlasMate to mkWebMap gets a factory for a FakeLink over the same map. Row
    // 5 and the card start at the same point, 100 and 200.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        for (int kind = mkAtlasMate; kind <= mkWebMap; ++kind)
            RegisterMapWindowLink(static_cast<TMapKind>(kind), [this] { return std::make_unique<FakeLink>(map); });
        map.busy = &busy;
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Latitude, Longitude) VALUES (5, 100, 200)"));
        card.window = &window;
        card.storedCustomer = true;
        card.meiboRecNo = 5;
        card.latitude = 100;
        card.longitude = 200;
        card.tdfkn = QStringLiteral(" 東京都 ");
        card.adrs1 = QStringLiteral("千代田区");
        card.adrs2 = QStringLiteral(" 丸の内1-1 ");
    }

    void TearDown() override
    {
        // Clearing the factories keeps later tests from calling lambdas that capture this fixture.
        for (int kind = mkAtlasMate; kind <= mkWebMap; ++kind)
            RegisterMapWindowLink(static_cast<TMapKind>(kind), {});
        DatabaseFixture::TearDown();
    }

    TMapButtonResult press(int kind)
    {
        // MapSoft selects the map kind that RunMapButton dispatches to.
        MapSoft = kind;
        return RunMapButton(card, busy);
    }

    Point row()
    {
        // Reads the stored point back to show whether the dispatch wrote it.
        return {scalar(QStringLiteral("SELECT Latitude FROM CsmMeibo WHERE RecNo = 5")),
                scalar(QStringLiteral("SELECT Longitude FROM CsmMeibo WHERE RecNo = 5"))};
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto &box : boxes.shown())
            out << box.text;
        return out;
    }

    MessageBoxRecorder boxes;
    ShellOpenRecorder shell;
    QWidget window;
    FakeMap map;
    TMapButtonCard card;
    bool busy = false;
};

TEST_F(MapButton, RequestTakesTheFirstTelephoneNumberAndTheJoinedAddress)
{
    MapSearchKind = 1;
    // The first number that is not blank gives Tel, reduced to its digits, so "(045)111-2222"
    // gives 0451112222. When all are blank, the third is taken as it is.
    const struct
    {
        const char *tel1, *tel2, *tel3, *expected;
    } cases[] = {
        {"03-1234-5678", "045-111-2222", "", "0312345678"},
        {"  ", "(045)111-2222", "090", "0451112222"},
        {"", "", "", ""},
        {" ", "", "", ""}, // all blank: the third, whatever it holds
    };
    for (const auto &c : cases) {
        card.tel1 = QString::fromUtf8(c.tel1);
        card.tel2 = QString::fromUtf8(c.tel2);
        card.tel3 = QString::fromUtf8(c.tel3);
        const TMapSearchParams params = MapRequestOf(card);
        EXPECT_EQ(params.Tel, QString::fromUtf8(c.expected)) << c.tel1 << '|' << c.tel2;
        EXPECT_EQ(params.Mode, 1);
        EXPECT_EQ(params.Latitude, 100);
        EXPECT_EQ(params.Longitude, 200);
        // Each address part is trimmed before joining, so " 東京都 " and " 丸の内1-1 " lose their
        // spaces.
        EXPECT_EQ(params.Address, QStringLiteral("東京都千代田区丸の内1-1"));
        EXPECT_EQ(params.UseExitHook, 0);
        EXPECT_EQ(params.MapClass, 0);
        EXPECT_EQ(params.Zoom, 0);
    }
}

TEST_F(MapButton, YesStoresThePickedPointInTheRowAndTheCard)
{
    map.point = {{300, 400}};
    // With a picked point of 300, 400 and the answer Yes, the point goes both into the result and
    // into row 5.
    boxes.answer(IDYES);
    const TMapButtonResult result = press(mkProAtlas);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, StoreQuestion);
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(map.shown, 1);
    EXPECT_TRUE(result.coordinatesChanged);
    EXPECT_EQ(std::pair(result.latitude, result.longitude), std::pair(300, 400));
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(row(), Point(300, 400));
}

TEST_F(MapButton, NoShowsTheMapButChangesNeitherCardNorRow)
{
    map.point = {{300, 400}};
    boxes.answer(IDNO);
    const TMapButtonResult result = press(mkProAtlas);
    EXPECT_EQ(map.shown, 1);
    EXPECT_FALSE(result.coordinatesChanged);
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(row(), Point(100, 200));
}

TEST_F(MapButton, ANewCardIsToldAndTakesThePointUnsaved)
{
    // A card not yet stored has no row (RecNo -1). Instead of the question it gets an information
    // note, and the point stays unsaved.
    card.storedCustomer = false;
    card.meiboRecNo = -1;
    card.latitude = card.longitude = 0;
    map.point = {{300, 400}};
    const TMapButtonResult result = press(mkMapFan);
    EXPECT_EQ(texts(), QStringList{StoredOnSave});
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_TRUE(result.coordinatesChanged);
    EXPECT_EQ(std::pair(result.latitude, result.longitude), std::pair(300, 400));
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(row(), Point(100, 200));
}

TEST_F(MapButton, AnUnchangedPointWritesNothing)
{
    // The row is changed behind the card. With no point picked, the request comes back as 100,
    // 200, like the card, so nothing counts as changed and the row keeps 1, 2: no write happened.
    exec(
        QStringLiteral("UPDATE CsmMeibo SET Latitude = 1, Longitude = 2 WHERE RecNo = 5")); // as another window left it
    boxes.answer(IDYES);
    const TMapButtonResult result = press(mkProAtlasW);
    // mkProAtlasW sends UseExitHook 1, whereas the card's request carries 0.
    EXPECT_EQ(map.seen.UseExitHook, 1);
    EXPECT_FALSE(result.coordinatesChanged);
    EXPECT_EQ(row(), Point(1, 2));
}

TEST_F(MapButton, AFailedWriteRollsBackSilentlyAndLeavesAnUnsavedChange)
{
    // A trigger that raises on every update of CsmMeibo makes the write fail. The result keeps the
    // point as an unsaved change, no message follows the question, and no transaction is left
    // open.
    exec(QStringLiteral("CREATE EXCEPTION ENoMapWrite 'refused'"));
    exec(QStringLiteral(
        "CREATE TRIGGER CsmMeiboNoMapWrite FOR CsmMeibo BEFORE UPDATE AS BEGIN EXCEPTION ENoMapWrite; END"));
    map.point = {{300, 400}};
    boxes.answer(IDYES);
    const TMapButtonResult result = press(mkAtlasMate);
    EXPECT_EQ(texts(), QStringList{StoreQuestion});
    EXPECT_TRUE(result.coordinatesChanged);
    EXPECT_EQ(std::pair(result.latitude, result.longitude), std::pair(300, 400));
    EXPECT_FALSE(result.stored);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(row(), Point(100, 200));
}

TEST_F(MapButton, KindsThatCannotStoreNeverAskNorChangeTheCard)
{
    map.point = {{300, 400}};
    // These kinds never ask. mkWebMap opens a web page instead of calling Show, so only three of
    // the four reach the map.
    for (int kind : {mkMapFanNet, mkMapFanPlanner, mkMapple, mkWebMap}) {
        const TMapButtonResult result = press(kind);
        EXPECT_FALSE(result.coordinatesChanged) << kind;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(map.shown, 3);
    EXPECT_EQ(map.seen.MapClass, -1); // Super Mapple Digital's request
    EXPECT_EQ(map.seen.Zoom, 300);
    EXPECT_EQ(row(), Point(100, 200));
}

TEST_F(MapButton, TheCardsWebMapSearchesByAddress)
{
    MapSearchKind = 0;
    press(mkWebMap);
    // The address goes out as UTF-8 with every byte percent-encoded, including the ASCII digits
    // and the hyphen.
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://www.google.com/maps?q=") +
                                        QStringLiteral("%E6%9D%B1%E4%BA%AC%E9%83%BD%E5%8D%83%E4%BB%A3%E7%94%B0%E5%8C%BA"
                                                       "%E4%B8%B8%E3%81%AE%E5%86%85%31%2D%31")});
}

TEST_F(MapButton, MissingProgramsGiveTheirMessageAfterTheQuestion)
{
    // With the program missing, the kinds that can store still ask first and then give their
    // missing-program message. Show is never reached.
    map.installed = false;
    const struct
    {
        int kind;
        bool asks;
        const char16_t *text;
    } cases[] = {
        {mkAtlasMate, true, u"AtlasMate4/5のどちらのCD-ROMも見つかりません  "},
        {mkProAtlas, true, u"プロアトラス2002がインストールされていません  "},
        {mkProAtlasW, true, u"プロアトラスＷ～Ｗ３/SV～SV7のいずれもインストールされていません  "},
        {mkZenrinMap, false, u"電子地図帳Ｚ[zi]Ⅱ～５のいずれもインストールされていません  "},
        {mkItsmoNavi, false, u"いつもNAVIがインストールされていません  "},
        {mkMapFan, true, u"MapFanⅣ/Ⅴのどちらもインストールされていません  "},
        {mkMapFanNet, false, u"MapFan.netがインストールされていません  "},
        {mkMapFanPlanner, false, u"MapFan PLANNER1/2がインストールされていません  "},
        {mkMapple, false, u"スーパーマップル・デジタル Ver.1～16のいずれもインストールされていません  "},
        {mkGrandMap, false, u"グランマップがインストールされていません  "},
    };
    for (const auto &c : cases) {
        // Each kind gets a fresh recorder answering Yes, so kinds that ask go on to the installed
        // check.
        MessageBoxRecorder recorder;
        recorder.answer(IDYES);
        const TMapButtonResult result = press(c.kind);
        QStringList expected;
        if (c.asks)
            expected << StoreQuestion;
        expected << QString::fromUtf16(c.text);
        QStringList seen;
        for (const auto &box : recorder.shown())
            seen << box.text;
        EXPECT_EQ(seen, expected) << c.kind;
        EXPECT_EQ(recorder.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_FALSE(result.coordinatesChanged);
    }
    EXPECT_EQ(map.shown, 0);
}

TEST_F(MapButton, WithoutAWindowLinkTheProgramCountsAsMissing)
{
    // An empty factory for mkMapple counts as not installed and gives the same message.
    RegisterMapWindowLink(mkMapple, {});
    press(mkMapple);
    EXPECT_EQ(texts(), QStringList{QStringLiteral(
                           "スーパーマップル・デジタル Ver.1～16のいずれもインストールされていません  ")});
}

TEST_F(MapButton, BusyWhileTheMapShowsAndClearedWhenItThrows)
{
    boxes.answer(IDYES);
    press(mkProAtlas);
    // Busy is set while Show runs and cleared afterwards, also when Show throws. The exception
    // leaves RunMapButton, and nothing is stored.
    EXPECT_TRUE(map.busyWhileShown);
    EXPECT_FALSE(busy);
    map.throws = true;
    boxes.answer(IDYES);
    EXPECT_THROW(press(mkProAtlas), std::runtime_error);
    EXPECT_FALSE(busy);
    EXPECT_EQ(row(), Point(100, 200));
}

} // namespace
