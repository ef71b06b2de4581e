// The request every map link takes, the configured map programs, and the rule by which a link
// falls back between coordinates and address text.
#pragma once

#include <QString>

#include <cstdint>

// Coordinates are milliseconds of arc on the Tokyo datum, stored as 32-bit integers and read as
// unsigned; 0 means none.
struct TMapSearchParams
{
    std::int32_t Mode = 0; // 0 coordinates first, 1 text first
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    QString Tel;     // digits of the card's first telephone number
    QString Address; // prefecture, city and town joined
    std::int32_t UseExitHook = 0;
    std::int32_t MapClass = 0;
    std::int32_t Zoom = 0;
};

// A point in milliseconds of arc (or a program's own unit where a link says so).
struct TMapPoint
{
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    bool operator==(const TMapPoint &) const = default;
};

// [COMMON] Map.
enum TMapKind : int {
    mkAtlasMate = 0,
    mkProAtlas = 1,
    mkProAtlasW = 2,
    mkZenrinMap = 3,
    mkItsmoNavi = 4,
    mkMapFan = 5,
    mkMapFanNet = 6,
    mkMapFanPlanner = 7,
    mkMapple = 8,
    mkGrandMap = 9,
    mkWebMap = 10,
};

constexpr std::int32_t MapModeCoordinates = 0;
constexpr std::int32_t MapModeText = 1;

// The mode a link uses: coordinates when text is asked for but missing and both coordinates
// exist; text when coordinates are asked for but one is missing and there is text.
std::int32_t MapFallbackMode(std::int32_t mode, std::int32_t latitude, std::int32_t longitude, const QString &text);
// The same for a request, with the text the link searches (its address or telephone number).
std::int32_t MapFallbackMode(const TMapSearchParams &params, const QString &text);
