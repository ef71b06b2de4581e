/*
 * Builds Paradox table files with pxlib for import tests, plus the older settings file and App
 * Paths entry that point at them. MeiboFields and RecvHisFields give the field lists per version,
 * with number 18 minus the index. WriteParadoxTable lays out each row with PutValue at offsets
 * summed from TypeSize, and WriteRecords writes the records through pxlib. Memo files are finished
 * by FinishMemoFile, which pads them and, with a password, encrypts them. Encrypted tables with
 * memos are first written plain and then copied row by row.
 */
#include "support/ParadoxFixture.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

extern "C" {
#include <paradox.h>
// Exported by libpx but not declared in its header.
long px_passwd_checksum(const char *password);
void px_encrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption, unsigned long blocksize);
}

namespace {

// Days subtracts this from a Julian day, so a date whose Julian day is 1721426 counts as day 1.
constexpr qint64 JulianDayOfDayZero = 1721425;

// Maps the test's field types to pxlib's type codes; a value outside the enum falls back to Alpha.
char TypeCode(ParadoxType type)
{
    switch (type) {
    case ParadoxType::Alpha:
        return pxfAlpha;
    case ParadoxType::Short:
        return pxfShort;
    case ParadoxType::Long:
        return pxfLong;
    case ParadoxType::AutoInc:
        return pxfAutoInc;
    case ParadoxType::Number:
        return pxfNumber;
    case ParadoxType::Logical:
        return pxfLogical;
    case ParadoxType::Date:
        return pxfDate;
    case ParadoxType::Time:
        return pxfTime;
    case ParadoxType::Timestamp:
        return pxfTimestamp;
    case ParadoxType::Memo:
        return pxfMemoBLOb;
    }
    return pxfAlpha;
}

// The bytes a field takes in a record: Alpha and Memo their declared size, Short 2, Logical 1,
// Number and Timestamp 8, and the rest 4. RecordSize sums these, and fillRow steps its offsets by
// them.
int TypeSize(const ParadoxField &field)
{
    switch (field.type) {
    case ParadoxType::Alpha:
    case ParadoxType::Memo:
        return field.size;
    case ParadoxType::Short:
        return 2;
    case ParadoxType::Logical:
        return 1;
    case ParadoxType::Number:
    case ParadoxType::Timestamp:
        return 8;
    default:
        return 4;
    }
}

qint64 Days(const QDate &date)
{
    return date.toJulianDay() - JulianDayOfDayZero;
}

// Writes one value at data through pxlib's typed putters. The value's alternative must match the
// field type, or std::get throws std::bad_variant_access; Alpha and Memo take a QString, converted
// to code page 932, or raw bytes as they are.
void PutValue(pxdoc_t *doc, char *data, const ParadoxField &field, const ParadoxValue &value)
{
    const int size = TypeSize(field);
    if (std::holds_alternative<std::monostate>(value))
        return; // an all-zero field reads as empty
    switch (field.type) {
    case ParadoxType::Alpha: {
        QByteArray bytes = std::holds_alternative<QString>(value) ? Cp932::FromUnicode(std::get<QString>(value))
                                                                  : std::get<QByteArray>(value);
        // Longer text is cut to the field size; shorter text leaves the rest of the field as zeros
        // from the cleared record.
        bytes.truncate(size);
        std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        break;
    }
    case ParadoxType::Memo: {
        QByteArray bytes = std::holds_alternative<QString>(value) ? Cp932::FromUnicode(std::get<QString>(value))
                                                                  : std::get<QByteArray>(value);
        PX_put_data_blob(doc, data, size, bytes.data(), static_cast<int>(bytes.size()));
        break;
    }
    case ParadoxType::Short:
        // Integers arrive as qint64 and are narrowed to the field's width.
        PX_put_data_short(doc, data, size, static_cast<short>(std::get<qint64>(value)));
        break;
    case ParadoxType::Long:
    case ParadoxType::AutoInc:
        PX_put_data_long(doc, data, size, static_cast<int>(std::get<qint64>(value)));
        break;
    case ParadoxType::Number:
        PX_put_data_double(doc, data, size, std::get<double>(value));
        break;
    case ParadoxType::Logical:
        PX_put_data_byte(doc, data, size, std::get<bool>(value) ? 1 : 0);
        break;
    case ParadoxType::Date:
        PX_put_data_long(doc, data, size, static_cast<int>(Days(std::get<QDate>(value))));
        break;
    case ParadoxType::Time:
        // Time is milliseconds since midnight, so 12:00 is stored as 43200000.
        PX_put_data_long(doc, data, size, std::get<QTime>(value).msecsSinceStartOfDay());
        break;
    case ParadoxType::Timestamp: {
        const QDateTime stamp = std::get<QDateTime>(value);
        // Timestamp is milliseconds from day zero: day 1 at 12:00 gives 86400000 + 43200000 =
        // 129600000.
        PX_put_data_double(doc, data, size,
                           double(Days(stamp.date())) * 86400000.0 + stamp.time().msecsSinceStartOfDay());
        break;
    }
    }
}

// Error handler that drops pxlib's messages; failures show up in the return values instead.
void Quiet(pxdoc_t *, int, const char *, void *) {}

// pxlib's writer ends the memo file inside its last block and leaves it plain; a real memo file is
// whole blocks of 4 KiB, encrypted (in chunks of 256 bytes) with an encrypted table's key.
bool FinishMemoFile(const QString &fileName, const QString &password)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Pads to the next multiple of 4096: 5000 bytes gain 3192 to reach 8192, while 8192 bytes gain
    // nothing.
    bytes.append(QByteArray((4096 - bytes.size() % 4096) % 4096, '\0'));
    if (!password.isEmpty()) {
        auto *data = reinterpret_cast<unsigned char *>(bytes.data());
        // The key is pxlib's checksum of the password, taken as unsigned 32 bits before widening.
        const auto key =
            static_cast<unsigned long>(static_cast<quint32>(px_passwd_checksum(password.toLatin1().constData())));
        px_encrypt_mb_block(data, data, key, static_cast<unsigned long>(bytes.size()));
    }
    // The padded bytes are written again from the start; the file only grows, so nothing old is
    // left past its end.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// Shorthand for a text field of the given byte size.
ParadoxField A(const char *name, int size)
{
    return {QString::fromLatin1(name), ParadoxType::Alpha, size};
}

ParadoxField L(const char *name)
{
    return {QString::fromLatin1(name), ParadoxType::Long, 0};
}

// Turns a test's version index into the version number the field lists compare against: index 0 is
// 18 and index 2 is 16.
int VersionNumber(int versionIndex)
{
    return 18 - versionIndex;
}

} // namespace

namespace {

int RecordSize(const std::vector<ParadoxField> &fields)
{
    int size = 0;
    for (const ParadoxField &field : fields)
        size += TypeSize(field);
    return size;
}

// Writes `count` records, each made by `fill`, into a new table; memos go to memoFile when it is
// not empty.
bool WriteRecords(const QString &fileName, const std::vector<ParadoxField> &fields, qsizetype count,
                  const std::function<void(pxdoc_t *, char *, qsizetype)> &fill, const QString &password, bool keyed,
                  const QString &memoFile)
{
    // Removes any old file first, so pxlib creates the table anew.
    QFile::remove(fileName);
    pxdoc_t *doc = PX_new3(Quiet, nullptr, nullptr, nullptr, nullptr);
    if (!doc)
        return false;
    // pxlib owns the field list from here and frees it with the document.
    auto *list = static_cast<pxfield_t *>(doc->malloc(doc, fields.size() * sizeof(pxfield_t), "fields"));
    // Names go in as Latin-1 and lengths follow TypeSize, so records built to RecordSize line up
    // with pxlib's layout.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        list[i].px_fname = PX_strdup(doc, fields[i].name.toLatin1().constData());
        list[i].px_ftype = TypeCode(fields[i].type);
        list[i].px_flen = TypeSize(fields[i]);
        list[i].px_fdc = 0;
    }
    const QByteArray path = QFile::encodeName(fileName);
    bool ok = PX_create_file(doc, list, static_cast<int>(fields.size()), path.constData(),
                             keyed ? pxfFileTypIndexDB : pxfFileTypNonIndexDB) >= 0;
    if (ok && !memoFile.isEmpty()) {
        // The document closes and frees the memo file with itself.
        QFile::remove(memoFile);
        doc->px_blob = PX_new_blob(doc);
        if (doc->px_blob) {
            // pxlib leaves the shared-block bookkeeping of a new memo file uninitialised.
            pxblob_t *blob = doc->px_blob;
            pxdoc_t *owner = blob->pxdoc;
            std::memset(static_cast<void *>(blob), 0, sizeof(pxblob_t));
            blob->pxdoc = owner;
        }
        ok = doc->px_blob && PX_create_blob_file(doc->px_blob, QFile::encodeName(memoFile).constData()) >= 0;
    }
    if (ok) {
        // The table name is the file name without its extension, for example Meibo for Meibo.DB,
        // and code page 932 matches PutValue's text conversion.
        PX_set_parameter(doc, "tablename", QFile::encodeName(QFileInfo(fileName).completeBaseName()).constData());
        PX_set_value(doc, "codepage", 932);
        if (keyed)
            PX_set_value(doc, "primarykeyfields", 1);
        // A failure to set the password stops all writing of records.
        if (!password.isEmpty())
            ok = PX_set_parameter(doc, "password", password.toLatin1().constData()) >= 0;
    }
    QByteArray record(RecordSize(fields), '\0');
    // Writing stops at the first failed record. The buffer is zeroed before each fill, so fields
    // that fill leaves alone read as empty.
    for (qsizetype i = 0; ok && i < count; ++i) {
        record.fill('\0');
        fill(doc, record.data(), i);
        ok = PX_put_record(doc, record.data()) >= 0;
    }
    // The document is closed and freed on every path once it exists, failed or not, and with it
    // the memo file.
    PX_close(doc);
    PX_delete(doc);
    return ok;
}

// The stored rows of a plain table, in its order.
std::optional<QList<QByteArray>> ReadRecords(const QString &fileName, int recordSize)
{
    // Returns nullopt when the document cannot be made, the file cannot be opened or any row fails
    // to read; an empty table gives an empty list.
    pxdoc_t *doc = PX_new3(Quiet, nullptr, nullptr, nullptr, nullptr);
    if (!doc)
        return std::nullopt;
    std::optional<QList<QByteArray>> records;
    if (PX_open_file(doc, QFile::encodeName(fileName).constData()) >= 0) {
        records.emplace();
        QByteArray record(recordSize, '\0');
        for (int i = 0; i < PX_get_num_records(doc); ++i) {
            if (!PX_get_record(doc, i, record.data())) {
                records.reset();
                break;
            }
            records->append(record);
        }
    }
    PX_close(doc);
    PX_delete(doc);
    return records;
}

} // namespace

bool WriteParadoxTable(const QString &fileName, const std::vector<ParadoxField> &fields, const QList<ParadoxRow> &rows,
                       const QString &password, bool keyed)
{
    const bool memos = std::any_of(fields.begin(), fields.end(),
                                   [](const ParadoxField &field) { return field.type == ParadoxType::Memo; });
    const QFileInfo info(fileName);
    // The memo file sits beside the table with .MB in place of the extension, so dir/Meibo.DB uses
    // dir/Meibo.MB.
    const QString memoFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".MB");
    // Fills one record from a row by field name, each field at the sum of the sizes before it; for
    // a Long then an Alpha, the text starts at offset 4.
    const auto fillRow = [&](pxdoc_t *doc, char *record, qsizetype row) {
        int offset = 0;
        for (const ParadoxField &field : fields) {
            PutValue(doc, record + offset, field, rows[row].value(field.name));
            offset += TypeSize(field);
        }
    };
    if (!memos)
        return WriteRecords(fileName, fields, rows.size(), fillRow, password, keyed, QString());
    // Without a password, the memo file only needs padding to whole blocks.
    if (password.isEmpty())
        return WriteRecords(fileName, fields, rows.size(), fillRow, password, keyed, memoFile) &&
               FinishMemoFile(memoFile, password);

    // With a password set, pxlib's writer misplaces memos in shared blocks: they are written with a
    // plain twin of the table, whose stored rows then fill the encrypted one.
    const QString twin = info.path() + u'/' + info.completeBaseName() + QStringLiteral("_plain.DB");
    const QString twinMemo = info.path() + u'/' + info.completeBaseName() + QStringLiteral("_plain.MB");
    if (!WriteRecords(twin, fields, rows.size(), fillRow, QString(), keyed, twinMemo))
        return false;
    // The rows are read back before the twin is removed. The old memo file is removed too, so that
    // the rename below can put the twin's memo file in its place.
    const std::optional<QList<QByteArray>> records = ReadRecords(twin, RecordSize(fields));
    QFile::remove(twin);
    QFile::remove(memoFile);
    const auto copyRow = [&](pxdoc_t *, char *record, qsizetype row) {
        std::memcpy(record, records->at(row).constData(), static_cast<std::size_t>(records->at(row).size()));
    };
    // Short-circuiting keeps copyRow from running unless every row was read. The encrypted table
    // gets no memo file of its own here, since the twin's memo file is renamed to take that place.
    return records && records->size() == rows.size() &&
           WriteRecords(fileName, fields, rows.size(), copyRow, password, keyed, QString()) &&
           QFile::rename(twinMemo, memoFile) && FinishMemoFile(memoFile, password);
}

std::vector<ParadoxField> MeiboFields(int versionIndex)
{
    const int number = VersionNumber(versionIndex);
    std::vector<ParadoxField> fields{L("MeiboNo")};
    // Versions 7 and up share one layout, with fields added at 15 and 16; version 6, versions 4 to
    // 5, version 3 and the ones below each have their own order and names.
    if (number >= 7) { // groups A to C
        for (const ParadoxField &field :
             {A("Tel1", 20), A("Tel2", 20), A("Pos", 8), A("Tdfkn", 10), A("Adrs1", 40), A("Adrs2", 160)})
            fields.push_back(field);
        if (number >= 16)
            fields.push_back(A("Adrs3", 160));
        for (const ParadoxField &field :
             {A("JisCode", 6), L("Latitude"), L("Longitude"), A("PrivCorp", 1), A("Rank", 20), A("CorpKanji", 160),
              A("CorpKana", 160), A("NameKanji", 80), A("NameKana", 60), A("EMail", 80), A("Memo1", 100),
              A("Memo2", 100), A("Memo3", 100)})
            fields.push_back(field);
        // The note is a memo: its first 40 bytes in the row, the rest in Meibo.MB.
        if (number >= 15)
            fields.push_back({QStringLiteral("Note"), ParadoxType::Memo, 50});
        if (number >= 16)
            fields.push_back({QStringLiteral("AddDateTime"), ParadoxType::Timestamp, 0});
    } else if (number == 6) {
        for (const ParadoxField &field :
             {A("PrivCorp", 1), A("NameKanji", 80), A("NameKana", 60), A("Tel1", 20), A("Tel2", 20), A("Pos", 8),
              A("Tdfkn", 10), A("Adrs1", 40), A("Adrs2", 160), A("JisCode", 6), L("Latitude"), L("Longitude"),
              A("Rank", 20), A("EMail", 80), A("Memo1", 100), A("Memo2", 100)})
            fields.push_back(field);
    } else if (number >= 4) {
        for (const ParadoxField &field :
             {A("PrivCorp", 1), A("NameKanji", 80), A("NameKana", 60), A("Tel", 20), A("PostCode", 8), A("Tdfkn", 10),
              A("Adrs1", 40), A("Adrs2", 160), A("JisCode", 6), L("Latitude"), L("Longitude"), A("Rank", 20),
              A("Memo1", 100), A("Memo2", 100)})
            fields.push_back(field);
    } else if (number == 3) {
        for (const ParadoxField &field :
             {A("PRIVCORP", 1), A("KANJI", 80), A("KANA", 60), A("ADRS_JIS", 60), A("TEL2", 20), A("POS", 8),
              A("ADRS_REST", 160), A("JISCD", 6), L("LAT"), L("LON"), A("RANK", 20), A("MEMO", 100)})
            fields.push_back(field);
    } else {
        fields.push_back(A("ADRS_JIS", 60));
        fields.push_back(A("TEL2", 20));
        fields.push_back(A("ADRS_REST", 160));
        if (number == 2)
            fields.push_back(A("JISCD", 6));
        for (const ParadoxField &field : {A("RANK", 20), A("KANJI", 80), A("KANA", 60), A("MEMO", 100)})
            fields.push_back(field);
    }
    return fields;
}

std::vector<ParadoxField> RecvHisFields(int versionIndex, bool typedDateTime)
{
    if (VersionNumber(versionIndex) >= 4)
        return {A("Tel", 20), {QStringLiteral("RecvDateTime"), ParadoxType::Timestamp, 0}, A("Division", 1)};
    // Versions from 4 on store one timestamp. Older ones keep time and date apart, either as typed
    // fields or as text of 8 and 10 bytes.
    if (typedDateTime)
        return {{QStringLiteral("TIME"), ParadoxType::Time, 0},
                {QStringLiteral("DATE"), ParadoxType::Date, 0},
                A("TEL", 20),
                A("DIVISION", 1)};
    return {A("TIME", 8), A("DATE", 10), A("TEL", 20), A("DIVISION", 1)};
}

QString FixturePassword(int versionIndex)
{
    const int number = VersionNumber(versionIndex);
    // Versions 3 and up get a password built from the version number; older tables stay plain.
    return number >= 3 ? QStringLiteral("trivex") + QString::number(number) : QString();
}

bool WriteMeiboTable(const QString &folder, int versionIndex, const QList<ParadoxRow> &rows)
{
    // Rows without MeiboNo get their 1-based position, so the third row gets 3; numbers the test
    // gives stay as they are.
    QList<ParadoxRow> keyed = rows;
    for (qsizetype i = 0; i < keyed.size(); ++i)
        if (!keyed[i].contains(QStringLiteral("MeiboNo")))
            keyed[i].insert(QStringLiteral("MeiboNo"), qint64(i + 1));
    return WriteParadoxTable(QDir(folder).filePath(QStringLiteral("Meibo.DB")), MeiboFields(versionIndex), keyed,
                             FixturePassword(versionIndex), true);
}

bool WriteRecvHisTable(const QString &folder, int versionIndex, const QList<ParadoxRow> &rows, bool typedDateTime)
{
    return WriteParadoxTable(QDir(folder).filePath(QStringLiteral("RecvHis.DB")),
                             RecvHisFields(versionIndex, typedDateTime), rows, FixturePassword(versionIndex), false);
}

bool WriteOlderSettingsFile(const QString &iniFileName, const QString &dataPath)
{
    // Creates the settings file's folder, then writes DataPath in its COMMON section.
    QDir().mkpath(QFileInfo(iniFileName).absolutePath());
    return IniFile(iniFileName).WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), dataPath);
}

bool WriteAppPathEntry(const QString &baseName, const QString &path)
{
    // Writes the App Paths entry for baseName.exe into the local-machine registry store file,
    // creating that file's folder first.
    const QString store = RegistryStoreFile(RegistryRoot::LocalMachine);
    QDir().mkpath(QFileInfo(store).absolutePath());
    return IniFile(store).WriteString(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") +
                                          baseName + QStringLiteral(".exe"),
                                      QStringLiteral("Path"), path);
}
