// The Super Mapple Digital launcher: the install check through the starter program, its command
// lines, and version 1's automation object polled while the map is open.
#include "maps/Mapple.h"
#include "common/app/Folders.h"

#include "MapFixture.h"
#include "MapRequest.h"

#include <QFile>
#include <QTextStream>

namespace {

// The text of the box shown when the map could not be displayed; several tests compare the last
// box against it.
const QString Failed = QStringLiteral("スーパーマップル・デジタルが表示できませんでした\r\n"
                                      "スーパーマップル・デジタルのインストール状況を確認してください");

// One starter call as recorded by the runner installed in SetUp: program path, arguments and
// working folder.
struct KickRun
{
    QString program;
    QStringList arguments;
    QString folder;
};

class MappleLauncher : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The recording runner keeps every call and answers by its first argument. -I gets
        // installResult, -V gets versionResult, and anything else, including a show call with no
        // arguments or with position arguments, gets showResult.
        SetMappleKickRunner([this](const QString &program, const QStringList &arguments, const QString &folder) {
            runs.append({program, arguments, folder});
            const QString option = arguments.value(0);
            return option == QStringLiteral("-I")   ? installResult
                   : option == QStringLiteral("-V") ? versionResult
                                                    : showResult;
        });
    }
    // Everything the fixture and the tests swap into process-wide state is put back here: the
    // runner, the document class, the cached version and the probe's environment variable. The
    // next test then starts from nothing installed.
    void TearDown() override
    {
        SetMappleKickRunner({});
        RegisterComClass(MappleDocumentClass, {});
        MappleVersion = 0;
        qunsetenv("QVD_PROBE_ECHO_FILE");
        MapFixture::TearDown();
    }

    // Runs the view modally with map class -1 and zoom 300, which the document test expects as its
    // last two calls. It returns the position the view ends with.
    TMapPoint launch(TMapSearchParams params)
    {
        params.MapClass = -1;
        params.Zoom = 300;
        TMappleView view(&card);
        view.SetOwnerWindow(&card);
        view.SetParams(params);
        // exec is expected to return Accepted even in the failing cases below; the failures show
        // up only as message boxes.
        EXPECT_EQ(view.exec(), QDialog::Accepted);
        return view.Position();
    }

    // Exit codes for the three kinds of starter call. With these defaults the program is
    // installed, the version code 200 reads as 2, and every show call succeeds.
    quint32 installResult = 0;
    quint32 versionResult = 200;
    quint32 showResult = 0;
    QList<KickRun> runs;
};

TEST_F(MappleLauncher, TheStarterProgramTellsInstallAndVersion)
{
    const struct
    {
        quint32 install, version;
        bool installed;
        int mappleVersion;
    } cases[] = {
        {0, 255, true, 2}, // what an exit code of eight bits can say
        {0, 1600, true, 16}, {0, 0, true, 0}, {1, 0, false, 0}, {2, 0, false, 0}, // no starter program
    };
    // The version comes out as the exit code divided by 100 with the fraction dropped, so 255
    // gives 2 and 1600 gives 16. An install code of 1 or 2 means not installed whatever the
    // version code says. The cache and the recorded runs are cleared so each case queries afresh.
    for (const auto &c : cases) {
        installResult = c.install;
        versionResult = c.version;
        MappleVersion = 0;
        runs.clear();
        EXPECT_EQ(IsMappleInstalled(), c.installed) << c.install << ' ' << c.version;
        EXPECT_EQ(MappleVersion, c.mappleVersion);
        // In every case the first call is the install query, run from the program folder with that
        // folder as working directory.
        ASSERT_FALSE(runs.isEmpty());
        EXPECT_EQ(runs[0].program, ProgramFolder + QStringLiteral("MappleKick.exe"));
        EXPECT_EQ(runs[0].arguments, QStringList{QStringLiteral("-I")});
        EXPECT_EQ(runs[0].folder, ProgramFolder);
    }
}

TEST_F(MappleLauncher, VersionOneIsFoundByItsRegistryKey)
{
    // With install code 2 the check turns to this registry key, whose Path names a folder. The
    // folder counts only once Mapple.exe exists in it, and then the version is set to 1.
    installResult = 2;
    const QString key = QStringLiteral("Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App");
    registry(RegistryRoot::CurrentUser, key, QStringLiteral("Path"), folder(QStringLiteral("mapple")));
    EXPECT_FALSE(IsMappleInstalled());
    file(QStringLiteral("mapple/Mapple.exe"));
    EXPECT_TRUE(IsMappleInstalled());
    EXPECT_EQ(MappleVersion, 1);
}

TEST_F(MappleLauncher, TheStarterGetsTheAddressOrTheCoordinatesByMode)
{
    const QString tokyo = QStringLiteral("東京都");
    const QStringList byAddress{QStringLiteral("/ADDRESS=東京都")};
    const QStringList byPoint{QStringLiteral("/LAT=126671234"), QStringLiteral("/LON=503311111")};
    // Mode 0 sends the coordinates when both are non-zero; a zero latitude alone already sends the
    // address instead. In mode 1, version 4 sends the address while version 2 still sends the
    // coordinates. With neither address nor coordinates the starter gets no arguments.
    const struct
    {
        int version;
        TMapSearchParams params;
        QStringList arguments;
    } cases[] = {
        {4, MapRequest(1, 126671234, 503311111, tokyo), byAddress},
        {4, MapRequest(1, 0, 0, tokyo), byAddress},
        {2, MapRequest(1, 126671234, 503311111, tokyo), byPoint}, // before 4 no address from text-first
        {2, MapRequest(0, 126671234, 503311111, tokyo), byPoint},
        {2, MapRequest(0, 0, 503311111, tokyo), byAddress},
        {2, MapRequest(0, 0, 0, {}), {}},
        {4, MapRequest(1, 0, 0, {}), {}},
    };
    for (const auto &c : cases) {
        // With the version already set no install check runs, so the only recorded call is the
        // show call.
        MappleVersion = c.version;
        runs.clear();
        launch(c.params);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].arguments, c.arguments) << c.version << ' ' << c.params.Mode;
    }
    EXPECT_EQ(boxes.count(), 0);
    // A non-zero exit code from the show call yields the failure text in an information box.
    showResult = 1;
    launch(MapRequest(0, 126671234, 503311111, tokyo));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Failed);
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
}

TEST_F(MappleLauncher, TheRealStarterSeesTheAddressAsOneArgument)
{
    // Without the recording runner the launcher starts a real process: the probe helper, linked
    // under the starter's name. Its echo file is read back below.
    SetMappleKickRunner({});
    const QString programFolder = folder(QStringLiteral("program")) + u'/';
    ASSERT_TRUE(QFile::link(QStringLiteral(HELPER_PROBE), programFolder + QStringLiteral("MappleKick")));
    ProgramFolder = programFolder;
    const QString echo = folders.file(QStringLiteral("kick.txt"));
    qputenv("QVD_PROBE_ECHO_FILE", echo.toLocal8Bit());
    MappleVersion = 4;
    launch(MapRequest(1, 0, 0, QStringLiteral("東京都 千代田区")));
    QFile seen(echo);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    // The first echoed line is skipped. The rest must be a single argument with the space still
    // inside the address, so the launcher does not split it.
    const QStringList lines = QString::fromUtf8(seen.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(1), QStringList{QStringLiteral("/ADDRESS=東京都 千代田区")});
    EXPECT_EQ(boxes.count(), 0);
}

// Version 1's document: answers as the test says, records the calls, and fails the position
// calls once the map is closed.
struct Document
{
    // What MoveAddress returns.
    std::int32_t addressResult = 1;
    // What Move returns when it does not throw.
    bool moveResult = true;
    // GetLat answers this many polls and then throws as if the map were closed; with 3 the last
    // position read is 130000003.
    int openPolls = 3;
    // Makes Move throw the call error, which the launcher must report.
    bool failMove = false;
    QStringList calls;
    // Counts GetLat answers; the test resets it before each launch so every run polls from
    // 130000001 again.
    int polls = 0;
};

// Records each call as a line of text in the shared Document, so the test can compare the whole
// call order.
class ScriptedDocument : public TMappleDocument
{
public:
    explicit ScriptedDocument(Document &d) : d(d) {}
    void SetVisible(bool on) override { d.calls << QStringLiteral("Visible %1").arg(on); }
    std::int32_t MoveAddress(const QString &address) override
    {
        d.calls << QStringLiteral("MoveAddress ") + address;
        return d.addressResult;
    }
    bool Move(std::int32_t longitude, std::int32_t latitude) override
    {
        if (d.failMove)
            throw EComCallError("closed");
        d.calls << QStringLiteral("Move %1 %2").arg(longitude).arg(latitude);
        return d.moveResult;
    }
    void SetMapClass(std::int32_t value) override { d.calls << QStringLiteral("MapClass %1").arg(value); }
    void SetZoom(std::int32_t value) override { d.calls << QStringLiteral("Zoom %1").arg(value); }
    std::int32_t GetLat() override
    {
        if (d.polls >= d.openPolls)
            throw EComCallError("closed");
        // The pre-increment makes the first answer 130000001 and the last one before the throw
        // 130000000 + openPolls.
        return 130000000 + ++d.polls;
    }
    std::int32_t GetLon() override { return 500000000; }

private:
    Document &d;
};

TEST_F(MappleLauncher, VersionOneDrivesTheDocumentAndReturnsItsLastPosition)
{
    MappleVersion = 1;
    Document document;
    // Every created document writes into the same Document, so the test sees the calls of each
    // launch.
    RegisterComClass(MappleDocumentClass, [&] { return std::make_unique<ScriptedDocument>(document); });
    const QString move = QStringLiteral("Move 503311111 126671234");
    const QString search = QStringLiteral("MoveAddress ") + TestAddress;
    // A good move is the only positioning call. A move that returns false falls back to the
    // address search. Zero coordinates search only. Mode 1 with no address moves to the
    // coordinates.
    const struct
    {
        TMapSearchParams params;
        std::int32_t addressResult;
        bool moveResult;
        QStringList calls;
    } cases[] = {
        {MapRequest(0, 126671234, 503311111), 1, true, {move}},
        {MapRequest(0, 126671234, 503311111), 1, false, {move, search}},
        {MapRequest(0, 0, 0), 1, true, {search}},
        {MapRequest(1, 126671234, 503311111, {}), 1, true, {move}},
    };
    for (const auto &c : cases) {
        document.calls.clear();
        document.polls = 0;
        document.addressResult = c.addressResult;
        document.moveResult = c.moveResult;
        // The result is the last position polled before the map closed, not the request.
        EXPECT_EQ(launch(c.params), (TMapPoint{130000003, 500000000}));
        // Every run makes the document visible first and sets map class and zoom last, around the
        // positioning calls.
        const QStringList expected = QStringList{QStringLiteral("Visible 1")} + c.calls +
                                     QStringList{QStringLiteral("MapClass -1"), QStringLiteral("Zoom 300")};
        EXPECT_EQ(document.calls, expected);
    }
    EXPECT_EQ(boxes.count(), 0);
    // With Move throwing, the launch keeps the request as its position and shows the failure text
    // once.
    document.failMove = true;
    document.polls = 0;
    EXPECT_EQ(launch(MapRequest(0, 126671234, 503311111)), (TMapPoint{126671234, 503311111}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Failed);
    // With no class registered the document cannot be created, which yields its own text asking
    // the user to start the program once on its own.
    RegisterComClass(MappleDocumentClass, {});
    launch(MapRequest(0, 126671234, 503311111));
    EXPECT_EQ(boxes.last().text, QStringLiteral("スーパーマップル・デジタルのクラスが生成できませんでした\r\n"
                                                "一度スーパーマップル・デジタルを単体起動させてください"));
}

} // namespace
