// What the QR-code dialog takes from the sender table: the list of senders to choose from, and a
// sender's name, telephone numbers and mail addresses for a phone-book entry.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

class FbStatement;

struct QRSenderTitle
{
    QString Title;
    qint32 RecNo = -1;
};

// Every sender's title and record number, in the table's order; read, then rolled back.
QList<QRSenderTitle> ReadSenderTitles(FbStatement &Sql);

struct QRSenderContact
{
    QString Name;
    std::array<QString, 2> Tel;
    std::array<QString, 2> Mail;
};

// The sender's company (or, without one, its decoded name), its telephone number followed by the
// first mobile number (both mobile numbers without a telephone number), and the first two
// addresses of its contact lines; nullopt when the record no longer exists.
std::optional<QRSenderContact> ReadSenderContact(FbStatement &Sql, qint32 RecNo);

// The values that are not empty, in their order, in places 1 and 2; a place left over is empty.
std::array<QString, 2> FilledFirst(const QString &First, const QString &Second);
