// Requests for the map tests.
#pragma once

#include "maps/MapTypes.h"

inline const QString TestAddress = QStringLiteral("東京都千代田区");

// Only the mode, the coordinates and the address are filled in; every other field of
// TMapSearchParams is left as its constructor sets it.
inline TMapSearchParams MapRequest(std::int32_t mode, std::int32_t latitude, std::int32_t longitude,
                                   const QString &address = TestAddress)
{
    TMapSearchParams params;
    params.Mode = mode;
    params.Latitude = latitude;
    params.Longitude = longitude;
    params.Address = address;
    return params;
}
