// The ProAtlas 2002 window on the stand-in map control: positioning over the areas, layers,
// picking, the range selection, copy and print.
#include "maps/ProAtlas.h"
#include "maps/MapDispatch.h"
#include "maps/MapUnits.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"

#include "MapFixture.h"
#include "MapRequest.h"
#include "standins/StandInProAtlas.h"
#include "support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

namespace {

// Found in the first area of StandInAtlasAreas at 128523456, 503311111.
const QString Chiyoda = QStringLiteral("東京都千代田区");

class ProAtlasView : public MapFixture
{
protected:
    // Restores the printer setup responder and the system printers that the print tests replace.
    void TearDown() override
    {
        SetPrinterSetupResponder({});
        PrintSystem::UseSystemPrinters();
        MapFixture::TearDown();
    }

    // The window over the control, given the request and shown (which positions the map).
    void open(const TMapSearchParams &params, QList<StandInAtlasArea> areas = StandInAtlasAreas())
    {
        // The raw pointer is taken before ownership moves into the view. Each open reassigns both,
        // and the previous control goes away with the previous view.
        auto control = std::make_unique<StandInProAtlas>(std::move(areas));
        map = control.get();
        view = std::make_unique<TProAtlasView>(&card, std::move(control));
        view->SetParams(params);
        view->show();
        // Showing the window is what positions the map, so tests read positions only after it is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), PatientWaitMs));
    }

    // Looks up a tool button by object name; it is null if the window has no button of that name.
    QToolButton *button(const char *name) { return view->findChild<QToolButton *>(QLatin1String(name)); }

    // A full left-button press, move and release in the control's own coordinates, as the range
    // selection expects.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(map, Qt::LeftButton, {}, from);
        QTest::mouseMove(map, to);
        QTest::mouseRelease(map, Qt::LeftButton, {}, to);
    }

    StandInProAtlas *map = nullptr;
    std::unique_ptr<TProAtlasView> view;
};

TEST_F(ProAtlasView, InstalledWhenADataKeyHasAKeyBelowIt)
{
    EXPECT_FALSE(IsProAtlasInstalled());
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ALPS\\Rdw50"), QStringLiteral("Version"),
             QStringLiteral("5"));
    EXPECT_FALSE(IsProAtlasInstalled()); // a value alone is no data set
    // A subkey below the data key is what counts as installed data.
    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ALPS\\Rdw50\\Kanto"), QStringLiteral("Path"),
             QStringLiteral("/data"));
    EXPECT_TRUE(IsProAtlasInstalled());
}

TEST_F(ProAtlasView, NeitherAddressNorCoordinatesShowsTheFirstAreaAndItsCentre)
{
    // With neither an address nor coordinates, the view takes area 0 and the pixel centre of the
    // control, which is also that area's centre.
    open(MapRequest(1, 0, 0, {}));
    EXPECT_EQ(view->cbxArea->currentIndex(), 0);
    EXPECT_EQ(map->AreaCode(), QStringLiteral("KANTO"));
    EXPECT_EQ(view->Position(), map->PixelToPoint({map->width() / 2, map->height() / 2}));
    EXPECT_EQ(view->Position(), StandInAtlasAreas()[0].centre());
    EXPECT_EQ(view->cbxArea->count(), 2);
    EXPECT_EQ(view->cbxArea->itemText(1), QStringLiteral("関西"));
}

TEST_F(ProAtlasView, AnAddressFoundInTwoAreasTakesTheMoreDetailedOneAndOnATieTheEarlier)
{
    const TMapPoint kansaiPoint{124000000, 487000000};
    // The smaller scale number wins (250 over 1000), and equal scales keep the earlier area 0.
    const struct
    {
        std::int32_t kantoScale, kansaiScale;
        int area;
        TMapPoint position;
    } cases[] = {
        {1000, 250, 1, kansaiPoint},
        {250, 1000, 0, {128523456, 503311111}},
        {1000, 1000, 0, {128523456, 503311111}},
    };
    for (const auto &c : cases) {
        QList<StandInAtlasArea> areas = StandInAtlasAreas();
        // Each case works on a fresh copy of the areas, so one case's scales cannot leak into the
        // next.
        areas[0].addresses[Chiyoda].scale = c.kantoScale;
        areas[1].addresses.insert(Chiyoda, {kansaiPoint, c.kansaiScale});
        open(MapRequest(1, 0, 0, Chiyoda), areas);
        EXPECT_EQ(view->cbxArea->currentIndex(), c.area) << c.kantoScale << '/' << c.kansaiScale;
        EXPECT_EQ(view->Position(), c.position);
        EXPECT_EQ(map->LayerScale(), std::min(c.kantoScale, c.kansaiScale));
        EXPECT_EQ(map->centre, c.position);
        // The last recorded move kind is 3 for this placement by address.
        EXPECT_EQ(map->moveKinds.last(), 3);
        // The layer list is the chosen area's, on the layer shown.
        EXPECT_EQ(view->cbxLayer->count(), 3);
        // The layer combo shows the layer the control is on.
        EXPECT_EQ(map->LayerItem(view->cbxLayer->currentIndex()).LayerScale, map->LayerScale());
    }
}

TEST_F(ProAtlasView, TheModeDecidesBetweenAddressAndCoordinatesFoundInDifferentAreas)
{
    const TMapPoint osaka{124500000, 488000000};
    // Coordinates first: the area that includes them; text first: the address's area.
    open(MapRequest(0, osaka.Latitude, osaka.Longitude, Chiyoda));
    EXPECT_EQ(view->cbxArea->currentIndex(), 1);
    EXPECT_EQ(view->Position(), osaka);
    // In mode 1 the address's area and point win even though the coordinates lie in the other
    // area.
    open(MapRequest(1, osaka.Latitude, osaka.Longitude, Chiyoda));
    EXPECT_EQ(view->cbxArea->currentIndex(), 0);
    EXPECT_EQ(view->Position(), (TMapPoint{128523456, 503311111}));
    // An address found nowhere: the coordinates.
    open(MapRequest(1, osaka.Latitude, osaka.Longitude, QStringLiteral("北海道")));
    EXPECT_EQ(view->Position(), osaka);
}

TEST_F(ProAtlasView, ADoubleClickThenCloseReturnsTheClickedPoint)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    const QPoint at(40, 30);
    const TMapPoint clicked = map->PixelToPoint(at);
    // A double-click takes the point under the cursor as the position.
    QTest::mouseDClick(map, Qt::LeftButton, {}, at);
    EXPECT_EQ(view->Position(), clicked);
    // The exit button rejects the dialog yet keeps the picked point, so callers read Position
    // whatever the result.
    button("sbtnExit")->click();
    EXPECT_EQ(view->result(), QDialog::Rejected);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->Position(), clicked);
}

TEST_F(ProAtlasView, PopupCommandsCentreOnThePositionOrTakeThePointUnderTheMouse)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    // Two commands, each followed by an entry with flags 2048.
    ASSERT_EQ(map->menu.size(), 4);
    EXPECT_EQ(map->menu[0].commandId, TProAtlasView::CommandCenterOnPosition);
    EXPECT_EQ(map->menu[0].text, QStringLiteral("中心を選択位置にする"));
    EXPECT_EQ(map->menu[1].flags, 2048);
    EXPECT_EQ(map->menu[2].commandId, TProAtlasView::CommandCenterOnMouse);
    EXPECT_EQ(map->menu[2].text, QStringLiteral("マウス位置を中心にする"));
    EXPECT_EQ(map->menu[3].flags, 2048);

    // The right click records where the mouse was. The posted command later centres on that point,
    // and the last move kind is then 4.
    QTest::mouseClick(map, Qt::RightButton, {}, {20, 25});
    const TMapPoint underMouse = map->PixelToPoint({20, 25});
    PostMessage(map->notifyWindow, WM_COMMAND, TProAtlasView::CommandCenterOnMouse, 0);
    // PostMessage only queues the command, so posted events must be delivered before anything is
    // checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view->Position(), underMouse);
    EXPECT_EQ(map->centre, underMouse);
    EXPECT_EQ(map->moveKinds.last(), 4);

    // Moves the control away directly; centring on the position must bring it back to the point
    // taken by the previous command.
    map->MoveCenter(128000000, 503000000, 0, 0);
    PostMessage(map->notifyWindow, WM_COMMAND, TProAtlasView::CommandCenterOnPosition, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(map->centre, underMouse);
}

TEST_F(ProAtlasView, TheCaptionsStandApartFromTheirCombos)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    // At least three pixels between each caption and its combo.
    EXPECT_GE(CaptionGap(view->cbxArea), 3);
    EXPECT_GE(CaptionGap(view->cbxLayer), 3);
}

TEST_F(ProAtlasView, ChoosingAnAreaOrALayerMovesTheControl)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would.
    view->cbxArea->setCurrentIndex(1);
    emit view->cbxArea->activated(1);
    EXPECT_EQ(map->AreaCode(), QStringLiteral("KANSAI"));
    EXPECT_EQ(map->centre, (TMapPoint{128523456, 503311111})); // stays on the position
    // A new area starts its layer list at index 0.
    EXPECT_EQ(view->cbxLayer->currentIndex(), 0);
    emit view->cbxLayer->activated(2);
    EXPECT_EQ(map->LayerScale(), 250);
    EXPECT_EQ(map->LayerID(), 3);
}

TEST_F(ProAtlasView, ASelectionIsCopiedWithItsCornersAndOneLeftAtItsStartIsNone)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    QToolButton *clip = button("sbtnClip");
    // The clip tool turns off mouse scrolling and shows a cross cursor. After one completed drag
    // the tool unchecks itself and both are restored.
    clip->click();
    EXPECT_FALSE(map->MouseScroll());
    EXPECT_EQ(map->cursor().shape(), Qt::CrossCursor);
    drag({10, 20}, {60, 50});
    EXPECT_FALSE(clip->isChecked());
    EXPECT_TRUE(map->MouseScroll());
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);

    // Copy copies the selected rectangle and puts its image and a text of its corners on the
    // clipboard.
    view->buttons.actCopy->trigger();
    EXPECT_EQ(map->lastCopy, QRect(10, 20, 50, 30));
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    const TMapPoint topLeft = map->PixelToPoint({10, 20});
    // The bottom-right corner is the last pixel inside the rectangle: 10 + 50 - 1 and 20 + 30 - 1.
    const TMapPoint bottomRight = map->PixelToPoint({59, 49});
    EXPECT_EQ(data->text(), QStringLiteral("左上 北緯 : ") + MsecToDegreeMinuteSecondText(topLeft.Latitude) +
                                QStringLiteral("  東経 : ") + MsecToDegreeMinuteSecondText(topLeft.Longitude) +
                                QStringLiteral("\r\n右下 北緯 : ") +
                                MsecToDegreeMinuteSecondText(bottomRight.Latitude) + QStringLiteral("  東経 : ") +
                                MsecToDegreeMinuteSecondText(bottomRight.Longitude) + QStringLiteral("\r\n"));

    clip->click();
    // A drag that ends where it started leaves no selection, so copy takes the whole control.
    drag({30, 30}, {30, 30});
    view->buttons.actCopy->trigger();
    EXPECT_EQ(map->lastCopy, map->rect());
}

TEST_F(ProAtlasView, TheSelectionGoesWithALayerChangeAScrollAndAPressWithoutTheTool)
{
    open(MapRequest(0, 128523456, 503311111, {}));
    const auto select = [&] {
        button("sbtnClip")->click();
        drag({10, 20}, {70, 80});
    };
    const auto copiedRect = [&] {
        view->buttons.actCopy->trigger();
        return map->lastCopy;
    };
    select();
    map->MoveCenter(map->centre.Latitude, map->centre.Longitude, 0, 0); // a scroll that moves nothing
    EXPECT_EQ(copiedRect(), QRect(10, 20, 60, 60));
    // A layer change drops the selection.
    map->ChangeLayer(250, 3);
    EXPECT_EQ(copiedRect(), map->rect());
    select();
    // A scroll that really moves the map drops it too.
    map->MoveCenter(map->centre.Latitude + 1000, map->centre.Longitude, 0, 0);
    EXPECT_EQ(copiedRect(), map->rect());
    select();
    // So does a left click while the tool is off.
    QTest::mouseClick(map, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(copiedRect(), map->rect());
    // The end is kept inside the control.
    button("sbtnClip")->click();
    drag({10, 20}, {map->width() + 50, 40});
    // The end x, 50 beyond the width, is held at width - 1, so the copied width is width - 11.
    EXPECT_EQ(copiedRect(), QRect(10, 20, map->width() - 1 - 10, 20));
}

TEST_F(ProAtlasView, WithoutAPrinterNothingIsPrinted)
{
    // An empty printer list.
    PrintSystem::UsePdfPrinters({});
    bool asked = false;
    // The responder records whether the setup dialog was asked for. It must not be, because the
    // missing printer is reported before any setup.
    SetPrinterSetupResponder([&](QPoint) { return asked = true; });
    open(MapRequest(0, 128523456, 503311111, {}));
    button("sbtnPrint")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("プリンターがインストールされていません"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_FALSE(asked);
    // No copy of the control was taken for printing.
    EXPECT_EQ(map->copies, 0);
}

TEST_F(ProAtlasView, PrintsTheMapAfterThePrinterSetupUnlessCancelled)
{
    const QString pdf = folders.file(QStringLiteral("map.pdf"));
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
    PrintSystem::SelectPrinter(0);
    bool confirm = false;
    QPoint placed;
    // Answers the printer setup in the dialog's place, recording where it was placed and returning
    // confirm.
    SetPrinterSetupResponder([&](QPoint at) {
        placed = at;
        return confirm;
    });
    open(MapRequest(0, 128523456, 503311111, {}));
    button("sbtnPrint")->click();
    // The setup is placed 15 pixels right of and below the window's frame corner. Cancelling
    // writes no PDF and shows no box.
    EXPECT_EQ(placed, view->frameGeometry().topLeft() + QPoint(15, 15));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(boxes.count(), 0);

    confirm = true;
    button("sbtnPrint")->click();
    // Confirming copies the whole control, writes a non-empty PDF and reports success; the
    // clipboard holds no image afterwards.
    EXPECT_EQ(map->lastCopy, map->rect());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("印刷しました"));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

// The dispatch reaches the window when the data and the control are there, and takes its point.
TEST_F(ProAtlasView, TheDispatchShowsTheWindowOverTheCardAndTakesThePickedPoint)
{
    TMapSearchParams params = MapRequest(0, 128523456, 503311111, {});
    // With no data keys the dispatch reports the program as not installed and returns false.
    EXPECT_FALSE(TMapDispatch(&card).ShowProAtlas(params));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("プロアトラス2002がインストールされていません  "));

    registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ALPS\\Rdw70\\Kanto"), QStringLiteral("Path"),
             QStringLiteral("/data"));
    EXPECT_FALSE(TMapDispatch(&card).ShowProAtlas(params)); // data without the control
    // The missing control adds a second box.
    EXPECT_EQ(boxes.count(), 2);

    // The class factory creates the control the dispatch's window will own.
    RegisterComClass(ProAtlasControlClassId, [] { return std::make_unique<StandInProAtlas>(); });
    TMapPoint clicked;
    // Runs once the modal window shows. It double-clicks a known pixel on the control found by its
    // object name, then closes with Escape, so ShowProAtlas returns only after the pick.
    WhenModalShows([&](QWidget *window) {
        auto *shown = window->findChild<StandInProAtlas *>(QStringLiteral("PAtlsMapPro"));
        ASSERT_TRUE(shown);
        clicked = shown->PixelToPoint({15, 25});
        QTest::mouseDClick(shown, Qt::LeftButton, {}, {15, 25});
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(TMapDispatch(&card).ShowProAtlas(params));
    RegisterComClass(ProAtlasControlClassId, {});
    // The dispatch writes the picked point back into the request's coordinates.
    EXPECT_EQ((TMapPoint{params.Latitude, params.Longitude}), clicked);
    // The successful run adds no box.
    EXPECT_EQ(boxes.count(), 2);
}

// The shipped program registers no map program: every kind with a window of its own says so.
TEST(ShippedMaps, EveryWindowsMapProgramIsMissing)
{
    // With no fixture this test sets up its own folders, program state and box recorder. With
    // nothing registered, Run returns false for each kind and shows that kind's text.
    TestFolders folders;
    ProgramStateGuard state(folders);
    MessageBoxRecorder boxes;
    QWidget card;
    const std::pair<TMapKind, const char *> kinds[] = {
        {mkAtlasMate, "AtlasMate4/5のどちらのCD-ROMも見つかりません  "},
        {mkProAtlas, "プロアトラス2002がインストールされていません  "},
        {mkProAtlasW, "プロアトラスＷ～Ｗ３/SV～SV7のいずれもインストールされていません  "},
        {mkMapFan, "MapFanⅣ/Ⅴのどちらもインストールされていません  "},
        {mkMapple, "スーパーマップル・デジタル Ver.1～16のいずれもインストールされていません  "},
    };
    for (const auto &[kind, text] : kinds) {
        TMapSearchParams params = MapRequest(0, 128523456, 503311111);
        EXPECT_FALSE(TMapDispatch(&card).Run(kind, params));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(text));
    }
    // Exactly one box per kind.
    EXPECT_EQ(boxes.count(), 5);
}

} // namespace
