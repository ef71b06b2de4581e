// Converts Japan Post's postal-code data, as the jpostal package delivers it (json/NNN.json, each a
// JSONP call with one array of nine texts per entry), into the postal dictionary of PostalDic.h.
// An entry may carry a latitude and a longitude in 1/256 second as a tenth and eleventh value.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

struct PostalSourceEntry
{
    QString code; // seven digits
    QString pref, city, town;
    QString street, name; // large business: street address and name
    QString prefKana, cityKana, townKana;
    std::uint32_t latitude = 0;
    std::uint32_t longitude = 0;

    bool operator==(const PostalSourceEntry &) const = default;
};

// Reads every json/*.json below the folder in name order; entries whose code is not seven digits
// (the files' summaries) are skipped. False with a message when a file cannot be read.
bool ReadPostalSource(const QString &folder, QList<PostalSourceEntry> &entries, QString &error);

// The dictionary file. Cities are numbered within their prefecture, and entries within their city,
// in postal-code order; entries repeated word for word count once.
QByteArray BuildPostalDic(const QList<PostalSourceEntry> &entries);
