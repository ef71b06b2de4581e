// Opens the export's archives as a user would: with the 7-Zip command-line tool (Debian's 7zip).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

struct ExtractedArchive
{
    bool ok = false;                 // the tool ran and reported success
    QString output;                  // what it printed, for failure messages
    QMap<QString, QByteArray> files; // extracted file name → bytes
};

// Extracts every entry of the archive with the password into a fresh folder below workFolder.
ExtractedArchive ExtractArchive(const QString &archive, const QString &password, const QString &workFolder);
// The tool's technical listing ("Method = AES-256 Deflate", "Path = …").
QString ArchiveListing(const QString &archive);
