// The MapFan IV/V window on the stand-in controls: units, positioning, scales, picking, the range
// selection drawn by the control, and copy.
#include "maps/MapFan.h"
#include "maps/MapUnits.h"

#include "MapFixture.h"
#include "MapRequest.h"
#include "standins/StandInMapFan.h"
#include "support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

namespace {

// Each test builds its window through open(), which may run more than once in a test; map and
// addressControl always point at the controls of the latest window.
class MapFanView : public MapFixture
{
protected:
    void open(const TMapSearchParams &params, quint32 available = 0)
    {
        auto control = std::make_unique<StandInMapocx>();
        if (available)
            control->available = available;
        auto addresses = std::make_unique<StandInMapAdrs>();
        // This is the only address the address control knows, so any other text is not found.
        addresses->places.insert(TestAddress, {32901120, 128847644});
        map = control.get();
        addressControl = addresses.get();
        view = std::make_unique<TMapFanView>(&card, std::move(control), std::move(addresses));
        view->SetParams(params);
        view->show();
        // An ASSERT inside a helper ends only open(), but it records a fatal failure, so a window
        // that never appears fails the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), PatientWaitMs));
    }

    StandInMapocx *map = nullptr;
    StandInMapAdrs *addressControl = nullptr;
    std::unique_ptr<TMapFanView> view;
};

TEST_F(MapFanView, InstalledWithAVersionKeyOfFourOrMore)
{
    const QString key = QStringLiteral("SOFTWARE\\Increment P Corporation\\MapFan\\");
    const struct
    {
        QStringList subkeys;
        bool installed;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("3")}, false},
        {{QStringLiteral("3"), QStringLiteral("4")}, true},
        {{QStringLiteral("10"), QStringLiteral("3")}, true},
        {{QStringLiteral("Common"), QStringLiteral("3")}, false}, // a name that is no number is skipped
    };
    // The store file is deleted each round so subkeys from earlier cases do not linger. The vendor
    // key is written with an unrelated value so it exists even when no version subkey does. The
    // cases show that versions compare as numbers: "10" counts although it sorts before "4" as
    // text.
    for (const auto &c : cases) {
        QFile::remove(RegistryStoreFile(RegistryRoot::LocalMachine));
        registry(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Increment P Corporation\\MapFan"),
                 QStringLiteral("Maker"), QStringLiteral("x"));
        for (const QString &subkey : c.subkeys)
            registry(RegistryRoot::LocalMachine, key + subkey + QStringLiteral("\\Setup"), QStringLiteral("Path"),
                     QStringLiteral("/opt"));
        EXPECT_EQ(IsMapFanInstalled(), c.installed) << c.subkeys.join(u',').toStdString();
    }
}

TEST_F(MapFanView, OneSecondIsKeptAsTwoHundredFiftySixUnitsAndComesBackAsOneThousand)
{
    // 1000 ms times 256/1000 is 256 units and 2000 ms is 512; GetPosition converts back with the
    // same factor and returns the original milliseconds.
    open(MapRequest(0, 1000, 2000, {}));
    EXPECT_EQ(map->centre, (TMapPoint{256, 512}));
    EXPECT_EQ(view->GetPosition(), (TMapPoint{1000, 2000}));
    // Rounded half away from zero both ways: 3 ms is 0.768 units.
    open(MapRequest(0, 3, 2, {}));
    // 2 ms is 0.512 units, which rounds to 1 as well. One unit is 1000/256 = 3.906 ms, which
    // rounds to 4, so values this small do not round-trip.
    EXPECT_EQ(map->centre, (TMapPoint{1, 1}));
    EXPECT_EQ(view->GetPosition(), (TMapPoint{4, 4}));
}

TEST_F(MapFanView, PositionsByCoordinatesOrAddressAsTheModeSays)
{
    const TMapPoint found{32901120, 128847644};
    const struct
    {
        TMapSearchParams params;
        TMapPoint position; // 1/256 second
    } cases[] = {
        {MapRequest(0, 1000, 2000), {256, 512}},     {MapRequest(0, 0, 0), found},
        {MapRequest(1, 1000, 2000), found},          {MapRequest(1, 1000, 2000, QStringLiteral("不明")), {256, 512}},
        {MapRequest(1, 1000, 2000, {}), {256, 512}},
    };
    // Mode 0 uses the coordinates, or the address when a coordinate is zero. Mode 1 uses the
    // address, or the coordinates when the address is empty or the address control cannot find it.
    // The expected position is read back through MapFanUnitsToMsec, so rounding does not matter.
    for (const auto &c : cases) {
        open(c.params);
        EXPECT_EQ(map->centre, c.position) << c.params.Mode << ' ' << c.params.Address.toStdString();
        EXPECT_EQ(view->GetPosition(),
                  (TMapPoint{MapFanUnitsToMsec(c.position.Latitude), MapFanUnitsToMsec(c.position.Longitude)}));
    }
    // No address found and no coordinates: the control's own view stays.
    open(MapRequest(1, 0, 0, QStringLiteral("不明")));
    EXPECT_EQ(map->centre, (TMapPoint{32901120, 128847644}));
    // The text still reaches the address control, which shows that a lookup was tried before the
    // view was left alone.
    EXPECT_EQ(addressControl->address, QStringLiteral("不明"));
}

TEST_F(MapFanView, TheScaleCaptionStandsApartFromItsCombo)
{
    open(MapRequest(0, 1000, 2000, {}));
    // CaptionGap gives -1 for a missing or clipped caption, so this check also fails in those
    // cases.
    EXPECT_GE(CaptionGap(view->cbxScale), 3);
}

TEST_F(MapFanView, StartsTheControlAndTakesTheMostDetailedScaleOffered)
{
    // Only bits 2 and 9 are offered. The combo still lists all twelve scales, from the widest at 0
    // to the most detailed at 11, and the window starts on 9, the highest offered index. The line
    // colour and width are set on the control when it starts.
    open(MapRequest(0, 1000, 2000, {}), MapocxScaleBit(2) | MapocxScaleBit(9));
    EXPECT_EQ(map->starts, 1);
    EXPECT_TRUE(map->containerMenu);
    EXPECT_EQ(map->lineColor, QColor(Qt::blue));
    EXPECT_EQ(map->lineWidth, 2);
    ASSERT_EQ(view->cbxScale->count(), 12);
    EXPECT_EQ(view->cbxScale->itemText(0), QStringLiteral("全国図"));
    EXPECT_EQ(view->cbxScale->itemText(11), QStringLiteral("詳細図"));
    EXPECT_EQ(view->cbxScale->currentIndex(), 9);
    EXPECT_EQ(map->scaleBit, MapocxScaleBit(9));
    EXPECT_TRUE(view->scaleItems[9]->isChecked());

    // Emitting activated stands in for a user's pick. The combo, the control's scale bit and the
    // popup's check marks must change together.
    emit view->cbxScale->activated(2);
    EXPECT_EQ(map->scaleBit, MapocxScaleBit(2));
    EXPECT_FALSE(view->scaleItems[9]->isChecked());
    EXPECT_TRUE(view->scaleItems[2]->isChecked());
    // The popup offers only the scales the control has.
    view->MapocxContextMenu();
    EXPECT_TRUE(view->scaleItems[2]->isEnabled());
    EXPECT_FALSE(view->scaleItems[5]->isEnabled());
    view->pmMapFan->close();
    // Triggering a popup entry updates the combo, the reverse of the path tested above.
    view->scaleItems[9]->trigger();
    EXPECT_EQ(view->cbxScale->currentIndex(), 9);
}

TEST_F(MapFanView, ADoubleClickTakesAndCentresThePoint)
{
    open(MapRequest(0, 1000, 2000, {}));
    // The expected point is read before the click, so it does not depend on what the double click
    // moves.
    const TMapPoint clicked = map->pointAt({30, 40});
    QTest::mouseDClick(map, Qt::LeftButton, {}, {30, 40});
    EXPECT_EQ(map->centre, clicked);
    EXPECT_EQ(view->GetPosition(),
              (TMapPoint{MapFanUnitsToMsec(clicked.Latitude), MapFanUnitsToMsec(clicked.Longitude)}));
    // The popup's second entry centres on the mouse without taking the point.
    QTest::mouseMove(map, {10, 10});
    const TMapPoint underMouse = map->pointAt({10, 10});
    // centredOn records each centring request in order, so last() is the one just made. Entry 0
    // later centres on the point taken by the double click, which this entry did not replace.
    view->pmMapFan->actions().at(2)->trigger();
    EXPECT_EQ(map->centredOn.last(), underMouse);
    view->pmMapFan->actions().at(0)->trigger();
    EXPECT_EQ(map->centredOn.last(), clicked);
}

TEST_F(MapFanView, TheControlDrawsTheSelectionAndCopyTakesItsPixelsAlone)
{
    open(MapRequest(0, 1000, 2000, {}));
    // The clip tool sets noMove so that a drag draws a range instead of panning the map. Releasing
    // the mouse ends the tool and clears both noMove and the button.
    view->buttons.sbtnClip->click();
    EXPECT_TRUE(map->noMove);
    const TMapPoint start = map->pointAt({10, 20});
    const TMapPoint end = map->pointAt({70, 50});
    QTest::mousePress(map, Qt::LeftButton, {}, {10, 20});
    QTest::mouseMove(map, {70, 50});
    QTest::mouseRelease(map, Qt::LeftButton, {}, {70, 50});
    EXPECT_FALSE(map->noMove);
    EXPECT_FALSE(view->buttons.sbtnClip->isChecked());
    ASSERT_EQ(map->shapes.size(), 1);
    // The range is stored as four corners, starting at the press point and going round: start,
    // start latitude with end longitude, end, end latitude with start longitude.
    EXPECT_EQ(map->shapes[0], (QList<TMapPoint>{{start.Latitude, start.Longitude},
                                                {start.Latitude, end.Longitude},
                                                {end.Latitude, end.Longitude},
                                                {end.Latitude, start.Longitude}}));

    view->buttons.actCopy->trigger();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasImage());
    EXPECT_FALSE(data->hasText());
    // Copy takes only the pixels inside the range: 70 - 10 = 60 wide and 50 - 20 = 30 high, with
    // no text put beside the image.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(60, 30));
    EXPECT_TRUE(map->dispSpot);
    // A press without the tool clears the drawn selection; copy then takes the whole map.
    QTest::mouseClick(map, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(map->shapes.isEmpty());
    view->buttons.actCopy->trigger();
    EXPECT_EQ(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()).size(), map->size());
}

} // namespace
