// The AtlasMate libraries Atm95.dll and DTMap32.dll: their records (little-endian, packed) and
// entry points, shared by the launcher and any library that takes their place.
#pragma once

#include "platform/MsgTarget.h"

#include <cstdint>

#pragma pack(push, 1)

// A map mesh position.
struct TAtlasMesh
{
    std::int16_t Mesh1;
    std::uint8_t Mesh2;
    std::uint8_t Mesh3;
    std::int32_t Mesh4;
    std::int32_t Mesh5;
};
static_assert(sizeof(TAtlasMesh) == 12);

struct TAtlasBearings
{
    std::uint16_t LonDegrees, LonMinutes, LonSeconds, LonMsec;
    std::uint16_t LatDegrees, LatMinutes, LatSeconds, LatMsec;
};
static_assert(sizeof(TAtlasBearings) == 16);

// What AtlasCreateWindow2 shows, and where the map stood when its window closed.
struct TAtlasWindowRec
{
    TAtlasMesh Mesh;
    std::int16_t Value1; // 10
    std::int16_t Value2; // 0
};
static_assert(sizeof(TAtlasWindowRec) == 16);

// DTMapAdrs's answer: characters 1-4, 5-6 and 7-8 of MeshCode are hexadecimal numbers giving the
// first three mesh values; Mesh4 and Mesh5 are decimal texts.
struct TDTMapAdrsRec
{
    char MeshCode[10];
    char Mesh4[8];
    char Mesh5[8];
    char Rest[98];
};
static_assert(sizeof(TDTMapAdrsRec) == 124);

#pragma pack(pop)

extern "C" {
// Shows the map at the mesh and returns when its window closes; 0 when it was shown.
using AtlasCreateWindow2Proc = std::int32_t (*)(WindowHandle owner, std::int32_t value400, TAtlasWindowRec *rec,
                                                std::int32_t value1);
using AtlasMeshToBearingsProc = std::int32_t (*)(const TAtlasMesh *mesh, TAtlasBearings *bearings, std::int32_t value1);
using AtlasBearingsToMeshProc = std::int32_t (*)(TAtlasMesh *mesh, const TAtlasBearings *bearings, std::int32_t value1);
// The mesh of a telephone number (CP932), read from the data folder: 0 found, 1 found nearby,
// 3 another CD-ROM, 4 a wrong number, 8 nothing found.
using DTMapAdrsProc = std::int32_t (*)(const char *tel, TDTMapAdrsRec *rec, const char *dataFolder);
}
