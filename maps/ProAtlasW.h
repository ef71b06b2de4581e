// The ProAtlas W/SV launcher (map kind 2): drives the installed generation's automation object,
// waits while its map window is open and returns the mark the user set or the map's position.
#pragma once

#include "maps/MapLauncher.h"
#include "platform/DynLib.h"
#include "platform/ObjectRegistry.h"

#include <memory>

// The automation object's members; a failing call raises EComCallError.
class TProAtlasWMap : public ComObject
{
public:
    virtual WindowHandle hwndMain() = 0;
    virtual bool AddressSearch(const QString &address) = 0;
    virtual void MoveTo(const QString &latitude, const QString &longitude) = 0;
    virtual int NumLayer() = 0;
    virtual QString LayerName(int index) = 0;
    virtual bool ChangeLayer(const QString &name) = 0;
    virtual void SetEnableAddedText(bool on) = 0;
    virtual void SetEnableMark(bool on) = 0;
    // The program then sends the window the message when the user sets a mark.
    virtual void SetEventWindow(WindowHandle window, unsigned message) = 0;
    virtual QString MarkLatitude() = 0;
    virtual QString MarkLongitude() = 0;
    virtual std::int32_t LatitudeOfMap() = 0; // milliseconds of arc
    virtual std::int32_t LongitudeOfMap() = 0;
};

// The installed generation (1 to 5) that IsProAtlasWInstalled found; 0 before.
extern int ProAtlasWVersion;
// The automation class of a generation ("ProAtlasSV2.Map" for 5 ... "ProAtlasW.Map" for 1).
QString ProAtlasWClassName(int generation);

bool IsProAtlasWInstalled();

// The PAExtMsg.dll entry points.
extern "C" {
using BeginExitMsgHookProc = std::int32_t (*)();
using EndExitMsgHookProc = void (*)();
}

class TProAtlasWView : public TMapLauncher
{
public:
    static constexpr unsigned WM_MARKSET = 2048;

    explicit TProAtlasWView(QWidget *owner);
    ~TProAtlasWView() override;

    void SetDllFolder(const QString &folder) { dllFolder = folder; }
    void SetParams(const TMapSearchParams &params);
    // Generations 1 and 2: the last mark (the request's point when none was set); later
    // generations: the last polled map position.
    TMapPoint GetPosition() const;

protected:
    void ShowMap() override;

private:
    void beginHook();
    void endHook();
    bool waitForMainWindow();
    void position(TProAtlasWMap &map);
    void chooseLayer(TProAtlasWMap &map);
    void WMMarkSet(WindowMessage &message);

    QString dllFolder;
    int generation = 0;
    bool useExitHook = false;
    std::int32_t mode = 0;
    QString latitudeText;
    QString longitudeText;
    QString address;
    QString markLatitude;
    QString markLongitude;
    TMapPoint polled;
    WindowHandle mainWindow = 0;
    std::unique_ptr<TProAtlasWMap> map;
    DynLib hookLibrary;
    bool hookSet = false;
};
