/*
 * Implements the fallback rule and the coordinate conversions. Values read as unsigned go through
 * quint32, so a negative int32 becomes a large positive number.
 */
#include "maps/MapUnits.h"

#include "maps/MapTypes.h"

#include "common/units/Rounding.h"

#include <QStringList>

std::int32_t MapFallbackMode(std::int32_t mode, std::int32_t latitude, std::int32_t longitude, const QString &text)
{
    // Mode 0 with a zero coordinate and some text gives 1. Mode 1 with no text and both
    // coordinates gives 0. Any other mode, 2 included, stays as it is.
    if (mode == MapModeCoordinates && (latitude == 0 || longitude == 0) && !text.isEmpty())
        return MapModeText;
    if (mode == MapModeText && text.isEmpty() && latitude != 0 && longitude != 0)
        return MapModeCoordinates;
    return mode;
}

std::int32_t MapFallbackMode(const TMapSearchParams &params, const QString &text)
{
    return MapFallbackMode(params.Mode, params.Latitude, params.Longitude, text);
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
    // 128,000,000 ms gives 35.555556 degrees.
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
    // For 35 and 139 degrees this gives about 35.003286 and 138.996886.
    latitude = lat - lat * 0.00010695 + lon * 0.000017464 + 0.0046017;
    longitude = lon - lat * 0.000046038 - lon * 0.000083043 + 0.01004;
}

QString UrlEncodeUtf8(const QString &text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    // Each byte becomes three characters, so 'A' gives "%41"; the reserve above makes room for
    // that.
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        out += u'%';
        out += QLatin1Char(Hex[byte >> 4]);
        out += QLatin1Char(Hex[byte & 0x0F]);
    }
    return out;
}

std::int32_t MsecToMapFanUnits(std::int32_t msec)
{
    // 1000 ms gives 256 units; 1 ms gives 0.256, which rounds to 0.
    return static_cast<std::int32_t>(RoundOff(msec * 256.0 / 1000.0));
}

std::int32_t MapFanUnitsToMsec(std::int32_t units)
{
    // 1 unit gives 3.90625 ms, which rounds to 4, so a round trip need not return the starting
    // value.
    return static_cast<std::int32_t>(RoundOff(units * 1000.0 / 256.0));
}

QString MsecToDmsText(std::int32_t msec)
{
    const auto value = static_cast<quint32>(msec);
    if (value == 0)
        return {};
    // 128,000,000 ms gives "35/33/20000": 35 degrees, 33 minutes, 20000 ms.
    return QStringLiteral("%1/%2/%3")
        .arg(value / 3600000)
        .arg(value % 3600000 / 60000, 2, 10, QLatin1Char('0'))
        .arg(value % 60000, 5, 10, QLatin1Char('0'));
}

std::int32_t DmsTextToMsec(const QString &text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return 0;
    quint32 values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toUInt(&ok);
        if (!ok)
            return 0;
    }
    // The parts are weighed as given, so "35/33/20000" gives 128,000,000 again.
    return static_cast<std::int32_t>(values[0] * 3600000u + values[1] * 60000u + values[2]);
}

QString MsecToDegreeMinuteSecondText(std::int32_t msec)
{
    const auto value = static_cast<quint32>(msec);
    // 128,000,000 ms gives "35度33分20.000秒". Unlike MsecToDmsText, 0 still gives a text.
    return QStringLiteral("%1度%2分%3.%4秒")
        .arg(value / 3600000)
        .arg(value % 3600000 / 60000, 2, 10, QLatin1Char('0'))
        .arg(value % 60000 / 1000, 2, 10, QLatin1Char('0'))
        .arg(value % 1000, 3, 10, QLatin1Char('0'));
}
