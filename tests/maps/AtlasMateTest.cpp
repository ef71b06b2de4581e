// The AtlasMate launcher over our Atm95 and DTMap32 libraries: finding the data, the mesh of a
// telephone number or a point, the map call and the point it leaves.
#include "maps/AtlasMate.h"
#include "common/app/DriveList.h"
#include "platform/Drives.h"
#include "support/FakeDrives.h"

#include "MapFixture.h"
#include "MapRequest.h"
#include "standins/AtlasStandIn.h"

#include <QFile>

#include <cstring>
#include <dlfcn.h>

namespace {

// The stand-in libraries stay loaded for the test, so their control blocks keep what it sets.
template <class Control>
Control *controlOf(const char *folder, const char *library, const char *entry)
{
    // Builds folder/library.so. RTLD_NOW resolves every symbol at load, and the handle is never
    // closed, so the control pointer stays valid for the whole test.
    const QByteArray path = QByteArray(folder) + '/' + library + ".so";
    void *handle = dlopen(path.constData(), RTLD_NOW);
    if (!handle)
        return nullptr;
    // The entry returns the library's control block. Resetting it to defaults clears anything an
    // earlier test set.
    auto *control = reinterpret_cast<Control *(*)()>(dlsym(handle, entry))();
    *control = Control();
    return control;
}

// Each field is copied up to its size, with no terminator added. The value-initialised record
// leaves the rest zero.
TDTMapAdrsRec answer(const char *meshCode, const char *fourth, const char *fifth)
{
    TDTMapAdrsRec rec{};
    std::memcpy(rec.MeshCode, meshCode, std::min(std::strlen(meshCode), sizeof rec.MeshCode));
    std::memcpy(rec.Mesh4, fourth, std::min(std::strlen(fourth), sizeof rec.Mesh4));
    std::memcpy(rec.Mesh5, fifth, std::min(std::strlen(fifth), sizeof rec.Mesh5));
    return rec;
}

class AtlasMateLauncher : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The assert in SetUp keeps a test body from running with a null control.
        atm = controlOf<Atm95Control>(ATLAS_STANDIN_FOLDER, "Atm95", "Atm95StandIn");
        dtmap = controlOf<DTMap32Control>(ATLAS_STANDIN_FOLDER, "DTMap32", "DTMap32StandIn");
        ASSERT_TRUE(atm && dtmap);
        AtlasMateDataFolder = QStringLiteral("/media/cd/dtmp/");
    }
    void TearDown() override
    {
        // Clearing the drive source keeps a drive list installed by one test from carrying over to
        // the next.
        SetDriveSource(nullptr);
        MapFixture::TearDown();
    }

    // Runs the view modally with the card as parent and owner. Every launch must end Accepted, and
    // the result is the point the view holds once closed.
    TMapPoint launch(const TMapSearchParams &params, const QString &libraryFolder = ATLAS_STANDIN_FOLDER)
    {
        TAtlasMateView view(&card);
        view.SetDllFolder(libraryFolder);
        view.SetOwnerWindow(&card);
        view.SetParams(params);
        EXPECT_EQ(view.exec(), QDialog::Accepted);
        return view.Position();
    }

    static TMapSearchParams byTel(const QString &tel)
    {
        // Mode 1 with no coordinates, so the telephone number set below is what gets searched.
        TMapSearchParams params = MapRequest(1, 0, 0, {});
        params.Tel = tel;
        return params;
    }

    Atm95Control *atm = nullptr;
    DTMap32Control *dtmap = nullptr;
};

TEST_F(AtlasMateLauncher, FindsTheInstalledProgramsDataFirstThenALabelledDrive)
{
    // Of the two CD drives, only the one whose label is "AtlasMate" once trimmed holds the data,
    // and its folder gets "dtmp/" appended.
    SetDriveSource(std::make_unique<FakeDrives>(QList<MountedDrive>{
        {QStringLiteral("/media/data"), QStringLiteral("DATA"), DriveKind::CdRom},
        {QStringLiteral("/media/cd"), QStringLiteral("  AtlasMate "), DriveKind::CdRom},
    }));
    EnumDrives(DRIVE_KIND_CDROM);
    EXPECT_TRUE(FindAtlasMateData());
    EXPECT_EQ(AtlasMateDataFolder, QStringLiteral("/media/cd/dtmp/"));

    // The blank exe value under the 5.0 key is skipped. The 4.0 key's program folder is then used
    // ahead of the drive found above.
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\SSY\\AtlasMate95\\5.0\\program"),
             QStringLiteral("exe"), QStringLiteral(" "));
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\SSY\\AtlasMate95\\4.0\\program"),
             QStringLiteral("exe"), QStringLiteral("/opt/atlas4/atm.exe"));
    EXPECT_TRUE(FindAtlasMateData());
    EXPECT_EQ(AtlasMateDataFolder, QStringLiteral("/opt/atlas4/dtmp/"));

    // With the registry store gone and only a drive labelled "Atlas", the label does not match and
    // the search fails.
    QFile::remove(RegistryStoreFile(RegistryRoot::LocalMachine));
    SetDriveSource(std::make_unique<FakeDrives>(
        QList<MountedDrive>{{QStringLiteral("/media/cd"), QStringLiteral("Atlas"), DriveKind::CdRom}}));
    EnumDrives(DRIVE_KIND_CDROM);
    EXPECT_FALSE(FindAtlasMateData());
}

TEST_F(AtlasMateLauncher, APointBecomesAMeshAndTheMeshTheUserLeftComesBack)
{
    // A point inside the map area goes to the map library as a mesh without any telephone lookup.
    // With the user not moving, the same point comes back.
    EXPECT_EQ(launch(MapRequest(0, 128523456, 503311111)), (TMapPoint{128523456, 503311111}));
    ASSERT_EQ(atm->createCalls, 1);
    EXPECT_NE(atm->lastOwner, WindowHandle(0));
    EXPECT_EQ(atm->lastValue400, 400);
    EXPECT_EQ(atm->lastValue1, 1);
    EXPECT_EQ(atm->lastRec.Value1, 10);
    EXPECT_EQ(atm->lastRec.Value2, 0);
    EXPECT_EQ(atm->lastRec.Mesh.Mesh1, 35);
    EXPECT_EQ(dtmap->calls, 0);
    EXPECT_EQ(boxes.count(), 0);

    // The user moved to 139°48'31.111", 35°42'03.456".
    atm->userMoves = true;
    // Degrees, minutes, seconds and milliseconds of longitude, then of latitude. 35°42'03.456" is
    // (35*3600 + 42*60 + 3.456) * 1000 = 128523456 ms, and 139°48'31.111" is 503311111 ms: the
    // point expected back in place of the request.
    atm->movedTo = {139, 48, 31, 111, 35, 42, 3, 456};
    EXPECT_EQ(launch(MapRequest(0, 126000000, 500000000)), (TMapPoint{128523456, 503311111}));
}

TEST_F(AtlasMateLauncher, APointOutsideTheMapsShowsNothing)
{
    // 3600000 ms is one degree each way, outside the maps. No window is created, no message is
    // shown, and the request comes back unchanged.
    EXPECT_EQ(launch(MapRequest(0, 3600000, 3600000, {})), (TMapPoint{3600000, 3600000}));
    EXPECT_EQ(atm->createCalls, 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AtlasMateLauncher, TheTelephoneNumbersAnswerDecidesWhatIsShown)
{
    const QString nearby = QStringLiteral("電話番号で該当する座標が求められませんでした\r\n付近の地図を表示します");
    const struct
    {
        std::int32_t code;
        bool shown;
        QString text;
        unsigned icon;
    } cases[] = {
        {0, true, {}, 0},
        {1, true, nearby, MB_ICONINFORMATION},
        {3, false, QStringLiteral("CD-ROMが違います"), MB_ICONINFORMATION},
        {4, false, QStringLiteral("電話番号に誤りがあります"), MB_ICONINFORMATION},
        {8, false, QStringLiteral("該当するデータが見つかりません"), MB_ICONWARNING},
        {99, false, QStringLiteral("DTMapAdrs (DTMap32.dll) Call Error\r\nRC = 99"), MB_ICONERROR},
    };
    for (const auto &c : cases) {
        MessageBoxRecorder recorder;
        atm->createCalls = 0;
        dtmap->code = c.code;
        // After "00", the mesh code's hex pairs become 0x23, 0x27 and 0x1A. The fourth and fifth
        // fields are read as decimals.
        dtmap->answer = answer("0023271A", "3456", "2911111");
        launch(byTel(QStringLiteral("0332123456")));
        EXPECT_STREQ(dtmap->lastTel, "0332123456");
        EXPECT_STREQ(dtmap->lastFolder, "/media/cd/dtmp/");
        // Codes 0 and 1 show the map, with a note first for 1. The other codes show no map but a
        // message, and an unknown code reports its number.
        EXPECT_EQ(atm->createCalls, c.shown ? 1 : 0) << c.code;
        if (c.shown) {
            EXPECT_EQ(atm->lastRec.Mesh.Mesh1, 0x23);
            EXPECT_EQ(atm->lastRec.Mesh.Mesh2, 0x27);
            EXPECT_EQ(atm->lastRec.Mesh.Mesh3, 0x1A);
            EXPECT_EQ(atm->lastRec.Mesh.Mesh4, 3456);
            EXPECT_EQ(atm->lastRec.Mesh.Mesh5, 2911111);
        }
        if (c.text.isEmpty()) {
            EXPECT_EQ(recorder.count(), 0);
        } else {
            ASSERT_EQ(recorder.count(), 1) << c.code;
            EXPECT_EQ(recorder.last().text, c.text);
            EXPECT_EQ(recorder.last().icon, c.icon);
        }
    }
}

TEST_F(AtlasMateLauncher, AMeshTextThatIsNoNumberShowsNoMap)
{
    // First a non-hex character in the mesh code, then a non-digit in the fourth field. Neither
    // launch creates a map or shows a message.
    dtmap->answer = answer("00Z3271A", "3456", "2911111");
    launch(byTel(QStringLiteral("0332123456")));
    dtmap->answer = answer("0023271A", "34x6", "2911111");
    launch(byTel(QStringLiteral("0332123456")));
    EXPECT_EQ(atm->createCalls, 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AtlasMateLauncher, AFailedMapCallSaysAtlasMateIsMissingAndKeepsTheRequest)
{
    // A nonzero create result brings the message, and the requested point comes back even though
    // the library reports a move.
    atm->createResult = 5;
    atm->userMoves = true;
    atm->movedTo = {139, 48, 31, 111, 35, 42, 3, 456};
    EXPECT_EQ(launch(MapRequest(0, 126000000, 500000000)), (TMapPoint{126000000, 500000000}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("AtlasMateがインストールされていないか\r\nまたは、AtlasMateのCD-ROMが入っていません"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
}

TEST_F(AtlasMateLauncher, LibraryFaultsAreReportedAndAMissingLibraryIsNot)
{
    // A folder without the libraries shows neither a map nor a message.
    launch(MapRequest(0, 128523456, 503311111), folder(QStringLiteral("empty")));
    EXPECT_EQ(boxes.count(), 0);

    launch(MapRequest(0, 128523456, 503311111), ATLAS_NOENTRY_FOLDER);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("AtlasCreateWindow2 (Atm95.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));

    const QString broken = folder(QStringLiteral("broken"));
    // DTMap32.so is plain text while Atm95.so links to the working library. Only the DTMap32 load
    // fails, and no map window is created.
    QFile junk(broken + QStringLiteral("/DTMap32.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    QFile::link(QStringLiteral(ATLAS_STANDIN_FOLDER "/Atm95.so"), broken + QStringLiteral("/Atm95.so"));
    launch(MapRequest(0, 128523456, 503311111), broken);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("DTMap32.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(atm->createCalls, 0);
}

} // namespace
