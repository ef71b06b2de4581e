#include "maps/MapUnits.h"

#include "maps/MapTypes.h"

std::int32_t MapFallbackMode(std::int32_t mode, std::int32_t latitude, std::int32_t longitude, const QString &text)
{
    if (mode == MapModeCoordinates && (latitude == 0 || longitude == 0) && !text.isEmpty())
        return MapModeText;
    if (mode == MapModeText && text.isEmpty() && latitude != 0 && longitude != 0)
        return MapModeCoordinates;
    return mode;
}

quint32 MsecToTenthSeconds(std::int32_t msec)
{
    return static_cast<quint32>(msec) / 100;
}

QString MsecToSecondsText(std::int32_t msec)
{
    // QString::number formats with the C locale, whatever the user's locale is.
    return QString::number(static_cast<quint32>(msec) / 1000.0, 'f', 2);
}

double MsecToDegrees(std::int32_t msec)
{
    return static_cast<quint32>(msec) / 3600000.0;
}

QString DegreesText(double degrees)
{
    return QString::number(degrees, 'f', 6);
}

void TokyoToWgs84(double &latitude, double &longitude)
{
    const double lat = latitude;
    const double lon = longitude;
    latitude = lat - lat * 0.00010695 + lon * 0.000017464 + 0.0046017;
    longitude = lon - lat * 0.000046038 - lon * 0.000083043 + 0.01004;
}

QString UrlEncodeUtf8(const QString &text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        out += u'%';
        out += QLatin1Char(Hex[byte >> 4]);
        out += QLatin1Char(Hex[byte & 0x0F]);
    }
    return out;
}
