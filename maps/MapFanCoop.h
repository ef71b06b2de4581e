// MapFan.net (map kind 6) and MapFan PLANNER (kind 7): the running map program is driven through
// its cooperation object, which takes an address or a point; no point comes back.
#pragma once

#include "maps/MapLauncher.h"
#include "platform/ObjectRegistry.h"

#include <functional>
#include <memory>

// The cooperation object's three methods the launchers call, each giving 0 on success.
class TMapFanCooperation : public ComObject
{
public:
    // Interface slot 3: centres the map on the point (1/256 second of arc) at the scale.
    virtual std::int32_t MoveToPoint(std::int32_t longitude, std::int32_t latitude, std::int32_t scale) = 0;
    // Slot 7: searches the address and shows it.
    virtual std::int32_t MoveToAddress(const QString &address) = 0;
    // Slot 12: a non-empty value when the program is installed.
    virtual std::int32_t Check(QString &value) = 0;
};

class IMFNCooperate : public TMapFanCooperation
{};
class IMFPCooperate : public TMapFanCooperation
{};

extern const QString MapFanNetClassId;     // {5DF26BEB-BD13-423D-AC71-36FAA4CDF8E1}
extern const QString MapFanPlannerClassId; // {BD890734-2485-40A4-A90E-FD883551A76D}

bool IsMapFanNetInstalled();
bool IsMapFanPlannerInstalled();

// What the two launchers share; they differ in the object and the product name in the texts.
class TMapFanCoopView : public TMapLauncher
{
public:
    // Copies the request, its coordinates in 1/256 second, and applies the fallback rule.
    void SetParams(const TMapSearchParams &params);

protected:
    using Create = std::function<std::unique_ptr<TMapFanCooperation>()>;
    TMapFanCoopView(QWidget *owner, Create create, const QString &productName);
    void ShowMap() override;

private:
    Create create;
    QString productName;
    std::int32_t mode = 0;
    std::int32_t latitude = 0; // 1/256 second of arc
    std::int32_t longitude = 0;
    QString address;
};

class TMapFanNetView : public TMapFanCoopView
{
public:
    explicit TMapFanNetView(QWidget *owner);
};

class TMapFanPLANView : public TMapFanCoopView
{
public:
    explicit TMapFanPLANView(QWidget *owner);
};
