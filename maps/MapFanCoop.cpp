/*
 * Starts external MapFan-family programs through cooperation objects found by class id. The
 * install checks create an object, ask Check for a value, and drop it. TMapFanCoopView creates a
 * fresh object each time ShowMap runs and moves to the request by address or by point, trying the
 * mode's preferred way first and the other as fallback. TMapFanNetView and TMapFanPLANView differ
 * only in class id and product name.
 */
#include "maps/MapFanCoop.h"

#include "maps/MapUnits.h"

const QString MapFanNetClassId = QStringLiteral("{5DF26BEB-BD13-423D-AC71-36FAA4CDF8E1}");
const QString MapFanPlannerClassId = QStringLiteral("{BD890734-2485-40A4-A90E-FD883551A76D}");

namespace {

// Passed as the third MoveToPoint argument for every move by point.
constexpr std::int32_t PointScale = 1562;

template <class Cooperate>
std::unique_ptr<TMapFanCooperation> CreateCooperation(const QString &classId)
{
    return CreateComObjectAs<Cooperate>(classId);
}

bool IsInstalled(std::unique_ptr<TMapFanCooperation> object)
{
    QString value;
    // Installed only when the object exists, Check returns 0 and the value it gives is non-empty;
    // the object is destroyed on return.
    return object && object->Check(value) == 0 && !value.isEmpty();
}

} // namespace

bool IsMapFanNetInstalled()
{
    return IsInstalled(CreateCooperation<IMFNCooperate>(MapFanNetClassId));
}

bool IsMapFanPlannerInstalled()
{
    return IsInstalled(CreateCooperation<IMFPCooperate>(MapFanPlannerClassId));
}

TMapFanCoopView::TMapFanCoopView(QWidget *owner, Create create, const QString &productName)
    : TMapLauncher(owner), create(std::move(create)), productName(productName)
{}

void TMapFanCoopView::SetParams(const TMapSearchParams &params)
{
    latitude = MsecToMapFanUnits(params.Latitude);
    longitude = MsecToMapFanUnits(params.Longitude);
    address = params.Address;
    mode = MapFallbackMode(params, address);
}

void TMapFanCoopView::ShowMap()
{
    const std::unique_ptr<TMapFanCooperation> object = create();
    if (!object) {
        Inform(productName + QStringLiteral(" の連携オブジェクトが生成できませんでした\r\n一度 ") + productName +
               QStringLiteral(" を単体起動させてください"));
        return;
    }
    // A point counts only when both converted values are positive.
    const bool hasPoint = latitude > 0 && longitude > 0;
    const bool hasAddress = !address.isEmpty();
    std::int32_t result = 0;
    bool called = false;
    const auto byPoint = [&] {
        called = true;
        result = object->MoveToPoint(longitude, latitude, PointScale);
    };
    const auto byAddress = [&] {
        called = true;
        result = object->MoveToAddress(address);
    };
    if (mode == MapModeText) {
        if (hasAddress)
            byAddress();
        // The second way runs when the first had nothing to use or returned non-zero. Example:
        // text mode, address present, MoveToAddress returns 2 and a point exists, so MoveToPoint
        // runs and its result decides the message.
        if ((!hasAddress || result != 0) && hasPoint)
            byPoint();
    } else {
        if (hasPoint)
            byPoint();
        if ((!hasPoint || result != 0) && hasAddress)
            byAddress();
    }
    // With neither address nor point, nothing is called and no message is shown.
    if (called && result != 0)
        Inform(productName + QStringLiteral(" が表示できませんでした\r\n") + productName +
               QStringLiteral(" のインストール状況を確認してください"));
}

TMapFanNetView::TMapFanNetView(QWidget *owner)
    : TMapFanCoopView(
          owner, [] { return CreateCooperation<IMFNCooperate>(MapFanNetClassId); }, QStringLiteral("MapFan.net"))
{}

TMapFanPLANView::TMapFanPLANView(QWidget *owner)
    : TMapFanCoopView(
          owner, [] { return CreateCooperation<IMFPCooperate>(MapFanPlannerClassId); },
          QStringLiteral("MapFan PLANNER"))
{}
