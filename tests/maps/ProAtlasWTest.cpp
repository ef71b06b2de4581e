// The ProAtlas W/SV launcher over a scripted automation object: the generations, positioning, the
// wait while the map window lives, the mark and the polled position, the exit hook.
#include "maps/ProAtlasW.h"

#include "MapFixture.h"
#include "MapRequest.h"
#include "standins/AtlasStandIn.h"

#include <QTimer>

#include <dlfcn.h>

namespace {

// What the map program does, tick by tick of its own timer once the launcher asked for events.
struct Script
{
    int hwndFailures = 0; // the first calls of hwndMain fail
    int aliveTicks = 3;   // then the main window closes
    int markTick = -1;    // the user sets a mark then
    QString markLatitude, markLongitude;
    // What AddressSearch returns.
    bool addressFound = true;
    // NumLayer's answer; the layer names run from layer0 to one below this count.
    int layers = 8;
    // The only name ChangeLayer accepts; any other name is refused.
    QString acceptedLayer = QStringLiteral("layer6");
    // Read back by LatitudeOfMap and LongitudeOfMap; onTick may change it between polls.
    TMapPoint mapPosition{130000000, 500000000};
    // Called on every tick after the mark check and before the window may close.
    std::function<void(int)> onTick;
    QStringList calls;
};

class ScriptedProAtlasW : public TProAtlasWMap
{
public:
    // The ticker starts only in SetEventWindow, so the ticks, the mark and the window close all
    // follow the launcher's request for events.
    explicit ScriptedProAtlasW(Script &script) : script(script), mainWindow(std::make_unique<MsgTarget>(&windowObject))
    {
        QObject::connect(&ticker, &QTimer::timeout, [this] { tick(); });
    }

    // Throws while hwndFailures lasts, counting it down. After that it returns the window's
    // handle, or 0 once tick has closed the window.
    WindowHandle hwndMain() override
    {
        if (script.hwndFailures > 0) {
            --script.hwndFailures;
            throw EComCallError("starting");
        }
        return mainWindow ? mainWindow->handle() : 0;
    }
    bool AddressSearch(const QString &address) override
    {
        script.calls << QStringLiteral("AddressSearch ") + address;
        return script.addressFound;
    }
    void MoveTo(const QString &latitude, const QString &longitude) override
    {
        script.calls << QStringLiteral("MoveTo ") + latitude + u' ' + longitude;
    }
    int NumLayer() override { return script.layers; }
    QString LayerName(int index) override { return QStringLiteral("layer%1").arg(index); }
    bool ChangeLayer(const QString &name) override
    {
        script.calls << QStringLiteral("ChangeLayer ") + name;
        return name == script.acceptedLayer;
    }
    void SetEnableAddedText(bool on) override { script.calls << QStringLiteral("EnableAddedText %1").arg(on); }
    void SetEnableMark(bool on) override { script.calls << QStringLiteral("EnableMark %1").arg(on); }
    void SetEventWindow(WindowHandle window, unsigned message) override
    {
        script.calls << QStringLiteral("SetEventWindow %1").arg(message);
        eventWindow = window;
        eventMessage = message;
        // Ticks at the launcher's own map polling interval.
        ticker.start(WaitTimes().mapPollMs);
    }
    QString MarkLatitude() override { return script.markLatitude; }
    QString MarkLongitude() override { return script.markLongitude; }
    std::int32_t LatitudeOfMap() override { return script.mapPosition.Latitude; }
    std::int32_t LongitudeOfMap() override { return script.mapPosition.Longitude; }

private:
    void tick()
    {
        ++ticks;
        // The mark is announced once, by posting the launcher's event message on tick markTick;
        // the default -1 never matches.
        if (ticks == script.markTick)
            PostMessage(eventWindow, eventMessage, 0, 0);
        if (script.onTick)
            script.onTick(ticks);
        // Closing the window at aliveTicks ends the launcher's wait, and the timer stops so no
        // tick follows.
        if (ticks >= script.aliveTicks) {
            mainWindow.reset();
            ticker.stop();
        }
    }

    Script &script;
    QObject windowObject;
    std::unique_ptr<MsgTarget> mainWindow;
    QTimer ticker;
    int ticks = 0;
    WindowHandle eventWindow = 0;
    unsigned eventMessage = 0;
};

// The registry key under SOFTWARE for generations 1 to 5, indexed by generation - 1.
const char *const GenerationKeys[] = {"ALPS\\PROATLAS", "ALPS\\PROATLASW2", "ALPS\\PROATLASW3", "ALPS\\PROATLASSV",
                                      "Alps_Mapping_K.K.\\PROATLASSV"};

class ProAtlasWLauncher : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The exit-hook library is loaded from ATLAS_STANDIN_FOLDER. Its PAExtMsgStandIn export
        // returns the block that counts begin and end calls, which is reset so every test counts
        // from zero.
        void *hookLibrary = dlopen(ATLAS_STANDIN_FOLDER "/PAExtMsg.so", RTLD_NOW);
        ASSERT_TRUE(hookLibrary);
        hook = reinterpret_cast<PAExtMsgControl *(*)()>(dlsym(hookLibrary, "PAExtMsgStandIn"))();
        *hook = PAExtMsgControl();
    }
    void TearDown() override
    {
        // Unregisters every generation's class, because one test may install several.
        for (int generation = 1; generation <= 5; ++generation)
            RegisterComClass(ProAtlasWClassName(generation), {});
        ProAtlasWVersion = 0;
        MapFixture::TearDown();
    }

    // Writes the install folder and program path that the check needs and registers the scripted
    // object. It then asserts that this generation is now the newest installed, so tests install
    // in rising order.
    void install(int generation)
    {
        registry(RegistryRoot::LocalMachine,
                 QStringLiteral("SOFTWARE\\") + QLatin1String(GenerationKeys[generation - 1]),
                 QStringLiteral("installpath"), folder(QStringLiteral("pa%1").arg(generation)));
        registry(RegistryRoot::LocalMachine,
                 QStringLiteral("SOFTWARE\\") + QLatin1String(GenerationKeys[generation - 1]),
                 QStringLiteral("AppPath"), file(QStringLiteral("pa%1/ProAtlas.exe").arg(generation)));
        RegisterComClass(ProAtlasWClassName(generation),
                         [this] { return std::make_unique<ScriptedProAtlasW>(script); });
        ASSERT_TRUE(IsProAtlasWInstalled());
        ASSERT_EQ(ProAtlasWVersion, generation);
    }

    TMapPoint launch(TMapSearchParams params)
    {
        // Every launch asks for the exit hook, so the hook's counts show which generations take
        // it.
        params.UseExitHook = 1;
        TProAtlasWView view(&card);
        view.SetDllFolder(ATLAS_STANDIN_FOLDER);
        view.SetOwnerWindow(&card);
        view.SetParams(params);
        EXPECT_EQ(view.exec(), QDialog::Accepted);
        return view.GetPosition();
    }

    Script script;
    PAExtMsgControl *hook = nullptr;
};

TEST_F(ProAtlasWLauncher, TheNewestGenerationWithFolderAndProgramCounts)
{
    EXPECT_FALSE(IsProAtlasWInstalled());
    install(2);
    // Generation 5 whose program is gone does not count.
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV"),
             QStringLiteral("installpath"), folder(QStringLiteral("pa5")));
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV"),
             QStringLiteral("AppPath"), folders.file(QStringLiteral("pa5/gone.exe")));
    // Generation 5's AppPath names a program that does not exist, so it is skipped and 2 stays the
    // newest.
    EXPECT_TRUE(IsProAtlasWInstalled());
    EXPECT_EQ(ProAtlasWVersion, 2);
    install(4);
    EXPECT_EQ(ProAtlasWClassName(4), QStringLiteral("ProAtlasSV.Map"));
}

TEST_F(ProAtlasWLauncher, GenerationTwoReturnsTheLastMarkOrTheRequest)
{
    install(2);
    // With no mark the request comes back unchanged. The coordinates go out as degree texts, for
    // example 128523456 as 35/42/03456.
    EXPECT_EQ(launch(MapRequest(0, 128523456, 503311111)), (TMapPoint{128523456, 503311111}));
    EXPECT_EQ(script.calls, (QStringList{QStringLiteral("MoveTo 35/42/03456 139/48/31111"),
                                         QStringLiteral("ChangeLayer layer6"), QStringLiteral("EnableAddedText 0"),
                                         QStringLiteral("EnableMark 1"), QStringLiteral("SetEventWindow 2048")}));
    // The hook is begun and ended once for the launch.
    EXPECT_EQ(hook->beginCalls, 1);
    EXPECT_EQ(hook->endCalls, 1);

    script.calls.clear();
    script.markTick = 2;
    script.markLatitude = QStringLiteral("36/00/00000");
    script.markLongitude = QStringLiteral("140/00/00500");
    // The mark texts read back as milliseconds: 36 degrees is 129600000, and 140 degrees plus 500
    // ms is 504000500.
    EXPECT_EQ(launch(MapRequest(0, 128523456, 503311111)), (TMapPoint{129600000, 504000500}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProAtlasWLauncher, LaterGenerationsReturnThePolledPosition)
{
    install(3);
    script.markTick = 1;
    script.markLatitude = QStringLiteral("36/00/00000");
    script.markLongitude = QStringLiteral("140/00/00000");
    // Each tick moves the map, so the result must be one of the polled positions 130000000 to
    // 130000003. It cannot be the mark, whose 129600000 lies below that range.
    script.onTick = [this](int tick) { script.mapPosition = {130000000 + tick, 500000000}; };
    const TMapPoint position = launch(MapRequest(0, 128523456, 503311111));
    EXPECT_GE(position.Latitude, 130000000);
    EXPECT_LE(position.Latitude, 130000003);
    EXPECT_EQ(position.Longitude, 500000000);
}

TEST_F(ProAtlasWLauncher, PositioningFollowsTheModeAndTheGeneration)
{
    const QString move = QStringLiteral("MoveTo 35/42/03456 139/48/31111");
    const QString search = QStringLiteral("AddressSearch ") + TestAddress;
    // Generation 1 in mode 1 moves to the coordinates and tries layer7, which is refused, before
    // layer6. Generation 3 searches the address, and only if it is not found moves and sets
    // layer6. With neither an address nor coordinates there is no positioning call at all.
    const struct
    {
        int generation;
        TMapSearchParams params;
        bool found;
        QStringList calls;
    } cases[] = {
        // The first generation never searches an address from the text-first mode.
        {1,
         MapRequest(1, 128523456, 503311111),
         true,
         {move, QStringLiteral("ChangeLayer layer7"), QStringLiteral("ChangeLayer layer6")}},
        {3, MapRequest(1, 128523456, 503311111), true, {search}},
        {3, MapRequest(1, 128523456, 503311111), false, {search, move, QStringLiteral("ChangeLayer layer6")}},
        {3, MapRequest(0, 0, 0), true, {search}},
        {3, MapRequest(0, 0, 0, {}), true, {}},
    };
    for (const auto &c : cases) {
        install(c.generation);
        script.calls.clear();
        script.addressFound = c.found;
        launch(c.params);
        // The trailing three calls, which in the generation 2 run were added text, mark and event
        // window, are cut off. Only the positioning and layer calls are compared.
        EXPECT_EQ(script.calls.mid(0, script.calls.size() - 3), c.calls) << c.generation << ' ' << c.params.Mode;
    }
    // Generation 1 takes no exit hook.
    EXPECT_EQ(hook->beginCalls, 4);
}

TEST_F(ProAtlasWLauncher, AMainWindowThatNeverAnswersEndsWithTheFailedPositioningText)
{
    install(3);
    // hwndMain never answers, so the launcher gives up with the positioning failure text and still
    // ends the hook it began.
    script.hwndFailures = 1000000;
    launch(MapRequest(0, 128523456, 503311111));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("プロアトラスＷ または プロアトラスSV が表示できませんでした\r\n"
                             "プロアトラスＷ または プロアトラスSV のインストール状況を確認してください"));
    EXPECT_EQ(hook->endCalls, 1); // the hook does not outlive the launcher
    // A program that answers after a few tries is waited for.
    MessageBoxRecorder recorder;
    // Three failures and then an answer: a fresh recorder shows this run adds no box, and the
    // event window does get set.
    script.hwndFailures = 3;
    launch(MapRequest(0, 128523456, 503311111));
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_TRUE(script.calls.contains(QStringLiteral("SetEventWindow 2048")));
}

TEST_F(ProAtlasWLauncher, WithoutTheObjectTheUserIsAskedToStartTheProgramOnce)
{
    install(2);
    // Without the class the object cannot be created, and the user is asked to start the program
    // once on its own.
    RegisterComClass(ProAtlasWClassName(2), {});
    launch(MapRequest(0, 128523456, 503311111));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("プロアトラスＷ または プロアトラスSV のクラスが生成できませんでした\r\n"
                             "一度 プロアトラスＷ または プロアトラスSV を単体起動させてください"));
}

TEST_F(ProAtlasWLauncher, WhileTheLauncherWaitsAPostedCallIsHandled)
{
    install(3);
    // A fourth tick keeps the window alive past the tick that posts.
    script.aliveTicks = 4;
    QObject cardWindow;
    MsgTarget cardTarget(&cardWindow);
    // Nothing else handles messages before the launcher returns, so a handled call was handled
    // while it waited.
    bool handled = false;
    cardTarget.setHandler(WM_APP + 1, [&](WindowMessage &) { handled = true; });
    // The call is posted on the first tick, while exec still waits for the map window to close.
    script.onTick = [&](int tick) {
        if (tick == 1)
            PostMessage(cardTarget.handle(), WM_APP + 1, 0, 0);
    };
    launch(MapRequest(0, 128523456, 503311111));
    EXPECT_TRUE(handled);
}

} // namespace
