// Mesh: first value the latitude degrees, second the longitude degrees above 100, third the
// latitude minutes, fourth the latitude's milliseconds within the minute, fifth the longitude's
// minutes × 60000 plus its milliseconds within the minute. Points outside Japan give no mesh.
#include "AtlasStandIn.h"

namespace {

Atm95Control control;

bool valid(const TAtlasBearings &b)
{
    return b.LatDegrees >= 20 && b.LatDegrees <= 46 && b.LonDegrees >= 122 && b.LonDegrees <= 154 &&
           b.LatMinutes < 60 && b.LonMinutes < 60 && b.LatSeconds < 60 && b.LonSeconds < 60 && b.LatMsec < 1000 &&
           b.LonMsec < 1000;
}

} // namespace

extern "C" {

Atm95Control *Atm95StandIn()
{
    return &control;
}

std::int32_t AtlasBearingsToMesh(TAtlasMesh *mesh, const TAtlasBearings *b, std::int32_t)
{
    *mesh = {};
    if (!valid(*b))
        return -1;
    mesh->Mesh1 = static_cast<std::int16_t>(b->LatDegrees);
    mesh->Mesh2 = static_cast<std::uint8_t>(b->LonDegrees - 100);
    mesh->Mesh3 = static_cast<std::uint8_t>(b->LatMinutes);
    mesh->Mesh4 = b->LatSeconds * 1000 + b->LatMsec;
    mesh->Mesh5 = b->LonMinutes * 60000 + b->LonSeconds * 1000 + b->LonMsec;
    return 0;
}

std::int32_t AtlasMeshToBearings(const TAtlasMesh *mesh, TAtlasBearings *b, std::int32_t)
{
    *b = {};
    if (mesh->Mesh1 == 0)
        return -1;
    b->LatDegrees = static_cast<std::uint16_t>(mesh->Mesh1);
    b->LatMinutes = mesh->Mesh3;
    b->LatSeconds = static_cast<std::uint16_t>(mesh->Mesh4 / 1000);
    b->LatMsec = static_cast<std::uint16_t>(mesh->Mesh4 % 1000);
    b->LonDegrees = static_cast<std::uint16_t>(mesh->Mesh2 + 100);
    b->LonMinutes = static_cast<std::uint16_t>(mesh->Mesh5 / 60000);
    b->LonSeconds = static_cast<std::uint16_t>(mesh->Mesh5 % 60000 / 1000);
    b->LonMsec = static_cast<std::uint16_t>(mesh->Mesh5 % 1000);
    return 0;
}

#ifndef ATM95_WITHOUT_CREATEWINDOW
std::int32_t AtlasCreateWindow2(WindowHandle owner, std::int32_t value400, TAtlasWindowRec *rec, std::int32_t value1)
{
    ++control.createCalls;
    control.lastOwner = owner;
    control.lastValue400 = value400;
    control.lastValue1 = value1;
    control.lastRec = *rec;
    if (control.createResult == 0 && control.userMoves)
        AtlasBearingsToMesh(&rec->Mesh, &control.movedTo, 1);
    return control.createResult;
}
#endif
}
