// Dlt06.so: the telephone book, a small sample (TelBook.txt in the telephone-book data folder). Each
// row carries the code the book answers for its number; an unknown number answers 1 and a missing
// data folder 5.
#include "outside/DicData/StandInSupport.h"

#include "dictionary/DicLibInterface.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstring>

namespace {

// Columns of a row, tab-separated, UTF-8.
enum Column {
    Number,
    Code,
    Tel,
    PostCode,
    Name,
    Kana,
    Address1,
    Address2,
    Address3,
    AddressCode,
    CorpKind,
    Latitude,
    Longitude,
    ColumnCount
};

template <std::size_t N>
void Put(char (&field)[N], const QString &text)
{
    PutField(field, Cp932::FromUnicode(text).toStdString());
}

} // namespace

extern "C" {

std::int32_t SearchTel()
{
    return StandInUncalled;
}

std::int32_t SearchTelOne()
{
    return StandInUncalled;
}

std::int32_t pup_tel_mask()
{
    return StandInUncalled;
}

std::int32_t SearchFromTelK(const char *number, TTelBookRec *entry, const char *dataFolder, const char *)
{
    std::memset(entry, 0, sizeof *entry);
    const QString folder = QFile::decodeName(dataFolder ? dataFolder : "");
    QFile file(folder + QStringLiteral("TelBook.txt"));
    if (folder.isEmpty() || !QDir(folder).exists() || !file.open(QIODevice::ReadOnly))
        return StandInNoData;
    QString digits;
    for (char c : std::string_view(number ? number : ""))
        if (c >= '0' && c <= '9')
            digits += QLatin1Char(c);
    for (const QByteArray &line : file.readAll().split('\n')) {
        QStringList row = QString::fromUtf8(line).split(u'\t');
        if (row.size() < 2 || row[Number].trimmed() != digits || row[Number].startsWith(u'#'))
            continue;
        while (row.size() < ColumnCount)
            row.append(QString());
        Put(entry->Tel, row[Tel]);
        Put(entry->PostCode, row[PostCode]);
        Put(entry->Name, row[Name]);
        Put(entry->Kana, row[Kana]);
        Put(entry->Address1, row[Address1]);
        Put(entry->Address2, row[Address2]);
        Put(entry->Address3, row[Address3]);
        Put(entry->Code, row[AddressCode]);
        // The kind code is blank for a person.
        std::memset(entry->CorpKind, ' ', sizeof entry->CorpKind);
        const QByteArray kind = row[CorpKind].trimmed().toLatin1().left(2);
        std::memcpy(entry->CorpKind, kind.constData(), static_cast<std::size_t>(kind.size()));
        entry->Latitude = row[Latitude].trimmed().toUInt();
        entry->Longitude = row[Longitude].trimmed().toUInt();
        return row[Code].trimmed().toInt();
    }
    return 1;
}

} // extern "C"
