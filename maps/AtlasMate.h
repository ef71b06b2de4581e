// The AtlasMate 4/5 launcher (map kind 0): finds the map data, turns the customer's telephone
// number or coordinates into a map mesh and shows the map through the program's own libraries.
#pragma once

#include "maps/AtlasMateLib.h"
#include "maps/MapLauncher.h"
#include "platform/DynLib.h"

// The map data folder ("<folder>/dtmp/") that FindAtlasMateData found.
extern QString AtlasMateDataFolder;

// The installed program's folder, else a drive whose volume label is "atlasmate".
bool FindAtlasMateData();

class TAtlasMateView : public TMapLauncher
{
public:
    using TMapLauncher::TMapLauncher;

    void SetDllFolder(const QString &folder) { dllFolder = folder; }
    void SetParams(const TMapSearchParams &params);
    // Where the map stood when it closed; the request's point when it gave none.
    TMapPoint Position() const { return position; }

protected:
    void ShowMap() override;

private:
    bool loadLibraries();
    bool targetMesh(TAtlasMesh &mesh);

    QString dllFolder;
    std::int32_t mode = 0;
    TMapPoint request;
    QString tel;
    TMapPoint position;
    DynLib atm95;
    DynLib dtmap32;
};
