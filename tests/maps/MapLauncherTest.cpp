// The hidden launchers of MapFan.net and MapFan PLANNER over a cooperation object registered the
// way the map program would register it, and through the card's map button.
#include "maps/MapDispatch.h"
#include "maps/MapFanCoop.h"

#include "common/app/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"

#include <QWidget>

#include "MapRequest.h"

#include <gtest/gtest.h>

namespace {

// One recorded call on the fake object. Fields a method does not use stay zero or empty, and the
// defaulted equality lets whole call lists be compared in one EXPECT_EQ.
struct Call
{
    QString method;
    std::int32_t longitude = 0, latitude = 0, scale = 0;
    QString address;
    bool operator==(const Call &) const = default;
};

// gtest finds this by argument lookup and uses it to print calls in failure messages instead of
// raw bytes.
void PrintTo(const Call &call, std::ostream *os)
{
    *os << call.method.toStdString() << '(' << call.longitude << ", " << call.latitude << ", " << call.scale << ", "
        << call.address.toStdString() << ')';
}

// What the map program's object does: results chosen by the test, calls recorded.
struct Program
{
    // Return values the fake hands back. In these tests zero means success, and any other value,
    // such as 5, means failure.
    std::int32_t pointResult = 0;
    std::int32_t addressResult = 0;
    std::int32_t checkResult = 0;
    // The install check passes only with a non-empty value together with a zero checkResult.
    QString checkValue = QStringLiteral("3.0");
    std::vector<Call> calls;
};

// Implements either program's cooperation interface over a shared Program. The test sets the
// results and reads the calls, while the code under test owns the object.
template <class Interface>
class FakeCooperation : public Interface
{
public:
    explicit FakeCooperation(Program &program) : program(program) {}
    std::int32_t MoveToPoint(std::int32_t longitude, std::int32_t latitude, std::int32_t scale) override
    {
        program.calls.push_back({QStringLiteral("point"), longitude, latitude, scale, {}});
        return program.pointResult;
    }
    std::int32_t MoveToAddress(const QString &address) override
    {
        program.calls.push_back({QStringLiteral("address"), 0, 0, 0, address});
        return program.addressResult;
    }
    std::int32_t Check(QString &value) override
    {
        value = program.checkValue;
        return program.checkResult;
    }

private:
    // A reference into the fixture, so objects made by the registered factory must not outlive the
    // test.
    Program &program;
};

const QString LauncherAddress = TestAddress;
// Address calls carry only the address; their coordinate fields stay zero.
const Call AddressCall{QStringLiteral("address"), 0, 0, 0, LauncherAddress};
// 126671234 and 503311111 milliseconds of arc in 1/256 second, rounded half away from zero.
const Call PointCall{QStringLiteral("point"), 128847644, 32427836, 1562, {}};

class MapFanLaunchers : public ::testing::Test
{
protected:
    // Only the first program's class is registered by default, so the second program reads as
    // missing unless a test registers it.
    void SetUp() override
    {
        RegisterComClass(MapFanNetClassId,
                         [this] { return std::make_unique<FakeCooperation<IMFNCooperate>>(program); });
    }
    // Both classes are cleared because tests register either one. A factory left behind would
    // capture this fixture's Program after it is gone.
    void TearDown() override
    {
        RegisterComClass(MapFanNetClassId, {});
        RegisterComClass(MapFanPlannerClassId, {});
    }

    // Runs the MapFan.net launcher for the request as the dispatch does.
    int launch(const TMapSearchParams &params)
    {
        // The card is both parent and owner. exec returns once the launch attempt has finished,
        // whether or not it worked.
        TMapFanNetView view(&card);
        view.SetOwnerWindow(&card);
        view.SetParams(params);
        return view.exec();
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    Program program;
    MessageBoxRecorder boxes;
    QWidget card;
};

TEST_F(MapFanLaunchers, InstallCheckNeedsTheObjectAndANonEmptyCheckValue)
{
    EXPECT_TRUE(IsMapFanNetInstalled());
    EXPECT_FALSE(IsMapFanPlannerInstalled()); // nothing registered for it
    program.checkValue.clear();
    EXPECT_FALSE(IsMapFanNetInstalled());
    program.checkValue = QStringLiteral("1");
    program.checkResult = 1;
    // A nonzero check result fails even when the value is non-empty.
    EXPECT_FALSE(IsMapFanNetInstalled());
    // An object of the other program's interface does not count.
    RegisterComClass(MapFanPlannerClassId,
                     [this] { return std::make_unique<FakeCooperation<IMFNCooperate>>(program); });
    program.checkResult = 0;
    // An object of the wrong interface under the second class still reads as not installed, even
    // with a passing check result.
    EXPECT_FALSE(IsMapFanPlannerInstalled());
}

TEST_F(MapFanLaunchers, AddressOrPointByModeWithFallback)
{
    const struct
    {
        TMapSearchParams params;
        std::int32_t pointResult, addressResult;
        std::vector<Call> calls;
        bool failure;
    } cases[] = {
        {MapRequest(1, 126671234, 503311111, LauncherAddress), 0, 0, {AddressCall}, false},
        {MapRequest(1, 126671234, 503311111, LauncherAddress), 0, 5, {AddressCall, PointCall}, false},
        {MapRequest(1, 126671234, 503311111, {}), 0, 0, {PointCall}, false},
        {MapRequest(1, 0, 503311111, LauncherAddress), 0, 5, {AddressCall}, true},
        {MapRequest(0, 126671234, 503311111, LauncherAddress), 0, 0, {PointCall}, false},
        {MapRequest(0, 126671234, 503311111, LauncherAddress), 5, 0, {PointCall, AddressCall}, false},
        {MapRequest(0, 126671234, 503311111, LauncherAddress), 5, 5, {PointCall, AddressCall}, true},
        {MapRequest(0, 0, 0, LauncherAddress), 0, 0, {AddressCall}, false}, // no coordinates: only the address
        {MapRequest(0, 0, 0, {}), 0, 0, {}, false},
    };
    // Mode 1 tries the address first and falls back to the point when the address call returns
    // nonzero; mode 0 does the reverse. A zero latitude removes the point as a fallback. A second
    // failure shows one information box. With no data at all, no call is made and no box appears,
    // and the dialog is accepted in every case.
    for (const auto &c : cases) {
        program.calls.clear();
        program.pointResult = c.pointResult;
        program.addressResult = c.addressResult;
        // A fresh recorder each round keeps each round's box count separate.
        MessageBoxRecorder recorder;
        EXPECT_EQ(launch(c.params), QDialog::Accepted);
        EXPECT_EQ(program.calls, c.calls) << c.params.Mode << ' ' << c.params.Latitude;
        if (c.failure) {
            ASSERT_EQ(recorder.count(), 1);
            EXPECT_EQ(
                recorder.last().text,
                QStringLiteral("MapFan.net が表示できませんでした\r\nMapFan.net のインストール状況を確認してください"));
            EXPECT_EQ(recorder.last().icon, unsigned(MB_ICONINFORMATION));
        } else {
            EXPECT_EQ(recorder.count(), 0);
        }
    }
}

TEST_F(MapFanLaunchers, OneSecondIsTwoHundredFiftySixUnits)
{
    launch(MapRequest(0, 1000, 2500, {}));
    // Longitude 2500 ms times 256/1000 is 640 and latitude 1000 ms is 256; the point call takes
    // longitude first.
    EXPECT_EQ(program.calls, (std::vector<Call>{{QStringLiteral("point"), 640, 256, 1562, {}}}));
}

TEST_F(MapFanLaunchers, PlannerWithoutItsObjectSaysSoWithItsName)
{
    // The second program's class is never registered in this test, so creating its object fails
    // and the box names that program.
    TMapFanPLANView view(&card);
    view.SetOwnerWindow(&card);
    view.SetParams(MapRequest(1, 0, 0, LauncherAddress));
    EXPECT_EQ(view.exec(), QDialog::Accepted);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("MapFan PLANNER の連携オブジェクトが生成できませんでした\r\n"
                                                "一度 MapFan PLANNER を単体起動させてください"));
}

TEST_F(MapFanLaunchers, TheCardsMapButtonReachesTheProgramAndNeverAsks)
{
    // With the first program chosen and search kind 0, the card's address is sent without a
    // prompt, and the launch leaves the card's coordinates unchanged.
    MapSoft = mkMapFanNet;
    MapSearchKind = 0;
    TMapButtonCard fields;
    fields.window = &card;
    fields.storedCustomer = true;
    fields.tdfkn = QStringLiteral("東京都");
    fields.adrs1 = QStringLiteral("千代田区");
    bool busy = false;
    const TMapButtonResult result = RunMapButton(fields, busy);
    EXPECT_EQ(program.calls, std::vector<Call>{AddressCall});
    EXPECT_FALSE(result.coordinatesChanged);
    EXPECT_EQ(boxes.count(), 0);
    // Without the program's object the map button says MapFan.net is not installed.
    RegisterComClass(MapFanNetClassId, {});
    RunMapButton(fields, busy);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("MapFan.netがインストールされていません  "));
}

} // namespace
