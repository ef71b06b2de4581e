// The Super Mapple Digital launcher (map kind 8): version 1 through its automation object, which
// it polls while the map is open; later versions through the starter program "MappleKick.exe".
#pragma once

#include "maps/MapLauncher.h"
#include "platform/ObjectRegistry.h"

#include <QStringList>

#include <functional>
#include <memory>

// "Mapple.Document"; a failing call raises EComCallError.
class TMappleDocument : public ComObject
{
public:
    virtual void SetVisible(bool on) = 0;
    // Above 0 when the address was found.
    virtual std::int32_t MoveAddress(const QString &address) = 0;
    virtual bool Move(std::int32_t longitude, std::int32_t latitude) = 0;
    virtual void SetMapClass(std::int32_t mapClass) = 0;
    virtual void SetZoom(std::int32_t zoom) = 0;
    virtual std::int32_t GetLat() = 0; // milliseconds of arc
    virtual std::int32_t GetLon() = 0;
};

inline const QString MappleDocumentClass = QStringLiteral("Mapple.Document");

// The version IsMappleInstalled found; 0 before.
extern int MappleVersion;
bool IsMappleInstalled();

// Runs the starter program with the arguments in the program folder and waits for its exit code
// (a failed start gives a Windows error code). Tests replace it; empty puts ExecProgram back.
using MappleKickRunner =
    std::function<quint32(const QString &program, const QStringList &arguments, const QString &workingFolder)>;
void SetMappleKickRunner(MappleKickRunner runner);

class TMappleView : public TMapLauncher
{
public:
    using TMapLauncher::TMapLauncher;

    void SetParams(const TMapSearchParams &params);
    // Version 1: the map's last polled position; else the request's point.
    TMapPoint Position() const { return position; }

    // The starter program's arguments for the request.
    QStringList KickArguments() const;

protected:
    void ShowMap() override;

private:
    void showByStarter();
    void showByAutomation();

    std::int32_t mode = 0;
    std::int32_t latitude = 0;
    std::int32_t longitude = 0;
    QString address;
    std::int32_t mapClass = 0;
    std::int32_t zoom = 100;
    TMapPoint position;
    std::unique_ptr<TMappleDocument> document;
};
