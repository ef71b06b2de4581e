/*
 * Opens a Paradox table file for reading row by row. open vets the file itself, locks it and
 * checks the password against the header's key; only then does it hand pxlib a duplicate of the
 * same descriptor. Memo fields are read by ParadoxMemoFile from the .MB file beside the table.
 * first, next and eof move a cursor over row numbers: each move loads the row's raw bytes through
 * pxlib together with all its memos. The as* readers decode one field of that row on demand by its
 * type, and damaged memos are counted per row and field until close, which also releases the lock.
 */
#include "utility/model/ParadoxTable.h"

#include "platform/Cp932.h"
#include "platform/RegularFile.h"
#include "utility/model/FileIgnoringCase.h"
#include "utility/model/ParadoxMemo.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <paradox.h>
// Exported by libpx but not declared in its header; the configure step proves they link.
long px_passwd_checksum(const char *password);
void px_decrypt_db_block(unsigned char *src, unsigned char *dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
}

namespace {

// Days of a stored date count from 1 January of year 1 as day 1.
constexpr qint64 JulianDayOfDayZero = 1721425;
// With JulianDayOfDayZero, DateOfDays turns stored day 1 into Julian day 1721426; MsecsPerDay
// splits timestamps and times into days and time of day.
constexpr qint64 MsecsPerDay = 86400000;

// Offsets of the common file header and of the data header of level-4 and later tables.
constexpr int CommonHeaderSize = 0x58;
// Field info starts at DataHeaderEnd for file versions 5 and up, as decided below, otherwise at
// CommonHeaderSize. Every data block begins with a 6-byte header.
constexpr int DataHeaderEnd = 0x78;
constexpr int BlockHeaderSize = 6;

quint16 Word(const QByteArray &bytes, int offset)
{
    return static_cast<quint16>(static_cast<unsigned char>(bytes[offset]) |
                                (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

quint32 Long(const QByteArray &bytes, int offset)
{
    return Word(bytes, offset) | (static_cast<quint32>(Word(bytes, offset + 2)) << 16);
}

// Stored size of a field: BCD fields keep their decimal count in the size byte.
int FieldSize(unsigned char type, unsigned char size)
{
    // A BCD field always takes 17 bytes, because its size byte holds the decimal count.
    return type == pxfBCD ? 17 : size;
}

bool KnownFieldType(unsigned char type)
{
    // Any type outside this list fails the header check before pxlib sees the file.
    switch (type) {
    case pxfAlpha:
    case pxfDate:
    case pxfShort:
    case pxfLong:
    case pxfCurrency:
    case pxfNumber:
    case pxfLogical:
    case pxfMemoBLOb:
    case pxfBLOb:
    case pxfFmtMemoBLOb:
    case pxfOLE:
    case pxfGraphic:
    case pxfTime:
    case pxfTimestamp:
    case pxfAutoInc:
    case pxfBCD:
    case pxfBytes:
        return true;
    default:
        return false;
    }
}

// What the checks before pxlib found out of the header.
struct HeaderFacts
{
    quint32 encryption = 0;
};

// Checks the header's sizes against the file and walks the data-block chain with a bound: pxlib
// trusts both and never returns on a table whose blocks are cut off. Empty when the file is sound.
QString CheckTableFile(QFile &file, HeaderFacts &facts)
{
    // Each check rejects the file before a later step could read past its end.
    const qint64 fileSize = file.size();
    if (fileSize < CommonHeaderSize)
        return QStringLiteral("file shorter than its header");
    const QByteArray common = file.read(CommonHeaderSize);
    if (common.size() != CommonHeaderSize)
        return QStringLiteral("header cannot be read");

    // Header layout: record size at 0x00, header size at 0x02, file type at 0x04, block size in
    // KiB at 0x05, record count at 0x06, used blocks at 0x0C, first data block at 0x0E, field
    // count at 0x21 and file version at 0x39.
    const int recordSize = Word(common, 0x00);
    const int headerSize = Word(common, 0x02);
    const int fileType = static_cast<unsigned char>(common[0x04]);
    const int blockKb = static_cast<unsigned char>(common[0x05]);
    const quint32 numRecords = Long(common, 0x06);
    const int fileBlocks = Word(common, 0x0C);
    const int firstBlock = Word(common, 0x0E);
    const int numFields = static_cast<qint16>(Word(common, 0x21));
    const int versionId = static_cast<unsigned char>(common[0x39]);

    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        return QStringLiteral("not a table file");
    if (versionId < 3 || versionId > 15)
        return QStringLiteral("unknown file version");
    if (blockKb < 1 || blockKb > 32)
        return QStringLiteral("unknown block size");
    const bool hasDataHeader = versionId >= 5;
    const int fieldInfoAt = hasDataHeader ? DataHeaderEnd : CommonHeaderSize;
    if (numFields < 1 || numFields > 255 || recordSize < 1)
        return QStringLiteral("bad field or record size");
    // The header must hold two bytes, type and size, for each field and must lie inside the file.
    if (headerSize < fieldInfoAt + 2 * numFields || headerSize > fileSize)
        return QStringLiteral("bad header size");

    file.seek(0);
    const QByteArray header = file.read(headerSize);
    if (header.size() != headerSize)
        return QStringLiteral("header cannot be read");
    // With an Alpha of 20 bytes, a Long stored in 4 and a BCD the sizes add to 20 + 4 + 17 = 41,
    // which must equal the record size.
    int fieldTotal = 0;
    for (int i = 0; i < numFields; ++i) {
        const auto type = static_cast<unsigned char>(header[fieldInfoAt + 2 * i]);
        const auto size = static_cast<unsigned char>(header[fieldInfoAt + 2 * i + 1]);
        if (!KnownFieldType(type) || size == 0)
            return QStringLiteral("unknown field type");
        fieldTotal += FieldSize(type, size);
    }
    if (fieldTotal != recordSize)
        return QStringLiteral("fields do not fill the record");

    const qint64 blockSize = qint64(blockKb) * 1024;
    // A block is blockKb × 1024 bytes, and one record must fit after the block header.
    if (recordSize > blockSize - BlockHeaderSize)
        return QStringLiteral("record larger than a block");
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > fileSize)
        return QStringLiteral("file shorter than its blocks");

    // The key sits at 0x25; when that word is 0xFF00FF00 the key is read from 0x5C instead, or
    // taken as 0 when the table has no data header.
    facts.encryption = Long(header, 0x25);
    if (facts.encryption == 0xFF00FF00u)
        facts.encryption = hasDataHeader ? Long(header, 0x5C) : 0;

    // The chain from the first block: every block inside the file, none twice, and the rows it
    // holds adding up to the header's count.
    std::vector<bool> seen(static_cast<std::size_t>(fileBlocks) + 1, false);
    qint64 rows = 0;
    // seen is indexed by block number 1 to fileBlocks; slot 0 stays unused because 0 ends the
    // chain.
    for (int block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen[static_cast<std::size_t>(block)])
            return QStringLiteral("broken block chain");
        seen[static_cast<std::size_t>(block)] = true;
        // Block n starts at headerSize + (n - 1) × blockSize. Only its first 256 bytes are read
        // and decrypted, with the block number, to reach the next-block word at 0 and the
        // last-record offset at 4.
        file.seek(headerSize + (block - 1) * blockSize);
        QByteArray chunk = file.read(256);
        if (chunk.size() != 256)
            return QStringLiteral("block cannot be read");
        if (facts.encryption != 0) {
            auto *bytes = reinterpret_cast<unsigned char *>(chunk.data());
            px_decrypt_db_block(bytes, bytes, facts.encryption, 256, static_cast<unsigned long>(block));
        }
        const int lastOffset = static_cast<qint16>(Word(chunk, 4));
        // A negative offset marks an empty block; otherwise it is where the last record starts.
        // With 41-byte records, offset 82 means 82 / 41 + 1 = 3 rows.
        if (lastOffset >= 0) {
            if (lastOffset % recordSize != 0 || lastOffset + recordSize > blockSize - BlockHeaderSize)
                return QStringLiteral("bad block fill");
            rows += lastOffset / recordSize + 1;
        }
        block = Word(chunk, 0);
    }
    // A table with no first block has no rows, and passes only when the header counts none.
    if (rows != qint64(numRecords))
        return QStringLiteral("rows in blocks differ from the header's count");
    return {};
}

// pxlib's error handler: each message replaces what the QString given to PX_new3 held.
void CollectError(pxdoc_t *, int, const char *message, void *data)
{
    *static_cast<QString *>(data) = QString::fromLocal8Bit(message);
}

} // namespace

namespace {

// One value of the current row, decoded by its field type.
struct Value
{
    // Text is used by the Text kind; integer by Integer, Date (days) and Time (milliseconds since
    // midnight); real by Real and Timestamp.
    enum Kind { Null, Text, Integer, Real, Date, Time, Timestamp } kind = Null;
    QByteArray text;
    qint64 integer = 0;
    double real = 0;
};

QDate DateOfDays(qint64 days)
{
    return QDate::fromJulianDay(days + JulianDayOfDayZero);
}

QDateTime DateTimeOfMsecs(double msecs)
{
    // Rounded to whole milliseconds and then split, so 2 × 86400000 + 3600000 gives day 2 at
    // 01:00.
    const auto total = static_cast<qint64>(std::llround(msecs));
    const qint64 days = total / MsecsPerDay;
    return QDateTime(DateOfDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(total % MsecsPerDay)));
}

// Decodes one field of the current row; pxlib's strings are freed at once.
Value ReadValue(pxdoc_t *doc, char *data, int type, int size)
{
    // The Null returned for all-zero bytes is what isNull reports and what asString turns into
    // empty text.
    Value value;
    // An empty field is all zero bytes whatever its type (pxlib reads a zero long as a number).
    if (std::all_of(data, data + size, [](char b) { return b == 0; }))
        return value;
    switch (type) {
    case pxfAlpha: {
        char *text = nullptr;
        // pxlib allocates the text; it is copied and then freed through the document's own free.
        if (PX_get_data_alpha(doc, data, size, &text) > 0 && text) {
            value.kind = Value::Text;
            value.text = QByteArray(text);
            doc->free(doc, text);
        }
        break;
    }
    case pxfShort: {
        short number = 0;
        if (PX_get_data_short(doc, data, size, &number) > 0) {
            value.kind = Value::Integer;
            value.integer = number;
        }
        break;
    }
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: {
        long number = 0;
        if (PX_get_data_long(doc, data, size, &number) > 0) {
            // Dates and times share the long reader, and only the kind set here tells them apart.
            value.kind = type == pxfDate ? Value::Date : type == pxfTime ? Value::Time : Value::Integer;
            value.integer = number;
        }
        break;
    }
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: {
        double number = 0;
        if (PX_get_data_double(doc, data, size, &number) > 0) {
            value.kind = type == pxfTimestamp ? Value::Timestamp : Value::Real;
            value.real = number;
        }
        break;
    }
    case pxfLogical: {
        char flag = 0;
        if (PX_get_data_byte(doc, data, size, &flag) > 0) {
            value.kind = Value::Integer;
            value.integer = flag ? 1 : 0;
        }
        break;
    }
    case pxfBCD: {
        char *text = nullptr;
        if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), size, &text) > 0 && text) {
            value.kind = Value::Real;
            value.real = QByteArray(text).toDouble();
            doc->free(doc, text);
        }
        break;
    }
    // Memo, BLOb, bytes and picture types stay Null here; memos reach callers through Impl::memos
    // instead.
    default:
        break;
    }
    return value;
}

} // namespace

struct ParadoxTable::Impl
{
    struct Field
    {
        QString name;
        int type = 0;
        int size = 0;
        int offset = 0;
    };

    pxdoc_t *doc = nullptr;
    ParadoxMemoFile memoFile;
    // With 10 fields, field 2 of row 3 is key 32.
    QSet<qint64> damagedMemos; // row * fields + field, each counted once however often it is read
    QFile table;               // held locked while open
    FILE *stream = nullptr;    // pxlib's, on a copy of the table's descriptor
    QString error;
    std::vector<Field> fields;
    int records = 0;
    // row may equal records, which means past the end.
    int row = 0;
    QByteArray record;
    bool haveRecord = false;
    std::vector<std::optional<QByteArray>> memos; // the current row's, by field; empty for other fields

    const Field *field(const QString &name) const
    {
        // Names compare ignoring case, and the first match wins.
        for (const Field &f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }

    Value value(const QString &name)
    {
        const Field *f = haveRecord ? field(name) : nullptr;
        if (!f)
            return {};
        // A memo field answers from the memo loaded with its row; an empty memo reads as Null.
        if (const std::optional<QByteArray> &memo = memos[static_cast<std::size_t>(f - fields.data())]) {
            Value text;
            text.kind = memo->isEmpty() ? Value::Null : Value::Text;
            text.text = *memo;
            return text;
        }
        return ReadValue(doc, record.data() + f->offset, f->type, f->size);
    }

    void load()
    {
        haveRecord = false;
        if (!doc || row >= records)
            return;
        // Only the first error is kept, so an earlier pxlib message is not overwritten.
        if (PX_get_record(doc, row, record.data()) == nullptr) {
            if (error.isEmpty())
                error = QStringLiteral("row %1 cannot be read").arg(row);
            row = records; // a row that cannot be read ends the table
            return;
        }
        haveRecord = true;
        loadMemos();
    }

    // Memos are read once per row: one the memo file does not hold reads as empty and is counted.
    void loadMemos()
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field &f = fields[i];
            if (f.type != pxfMemoBLOb && f.type != pxfFmtMemoBLOb)
                continue;
            const char *data = record.constData() + f.offset;
            // With no memo file open, every memo longer than its field's leading bytes comes back
            // nullopt and is counted here, while memos held in the row still read.
            std::optional<QByteArray> memo = memoFile.read(data, f.size);
            if (!memo) {
                damagedMemos.insert(qint64(row) * qint64(fields.size()) + qint64(i));
                // The field then holds an empty memo and reads as Null.
                memo.emplace();
            }
            // A memo's text ends at its first zero byte.
            const qsizetype end = memo->indexOf('\0');
            if (end >= 0)
                memo->truncate(end);
            memos[i] = std::move(memo);
        }
    }
};

ParadoxTable::ParadoxTable() : d(std::make_unique<Impl>()) {}

ParadoxTable::~ParadoxTable()
{
    close();
}

bool ParadoxTable::open(const QString &fileName, const QString &password)
{
    // A reopen starts from a closed state: the fields, memos, counts and lock of the previous file
    // are gone.
    close();
    d->error.clear();

    if (const RegularFileResult opened = OpenRegularFile(d->table, fileName); !opened) {
        d->error = opened.error == RegularFileError::NotRegular ? QStringLiteral("not a regular file")
                                                                : QStringLiteral("cannot be opened");
        return false;
    }
    // The lock is exclusive and non-blocking, so a table locked by another process fails at once
    // instead of waiting.
    if (::flock(d->table.handle(), LOCK_EX | LOCK_NB) != 0) {
        d->error = QStringLiteral("in use elsewhere");
        close();
        return false;
    }

    HeaderFacts facts;
    // The file is vetted before pxlib is given it; the check leaves the file position moved.
    d->error = CheckTableFile(d->table, facts);
    if (!d->error.isEmpty()) {
        close();
        return false;
    }
    if (facts.encryption != 0) {
        const QByteArray word = password.toLatin1();
        // Only encrypted tables need a password; it must be non-empty Latin-1 whose checksum
        // equals the header's key.
        if (word.isEmpty() || static_cast<quint32>(px_passwd_checksum(word.constData())) != facts.encryption) {
            d->error = QStringLiteral("wrong password");
            close();
            return false;
        }
    }

    // pxlib reads the descriptor that was checked, never the name again: the name may stand for
    // another file by now.
    const int copy = ::fcntl(d->table.handle(), F_DUPFD_CLOEXEC, 0);
    // The copy shares the file position with the original, so it is rewound to 0 before pxlib
    // reads from it.
    if (copy >= 0 && ::lseek(copy, 0, SEEK_SET) == 0)
        d->stream = ::fdopen(copy, "rb");
    else if (copy >= 0)
        ::close(copy);
    // pxlib's errors land in d->error through CollectError.
    d->doc = PX_new3(CollectError, nullptr, nullptr, nullptr, &d->error);
    if (!d->doc || !d->stream || PX_open_fp(d->doc, d->stream) < 0) {
        if (d->error.isEmpty())
            d->error = QStringLiteral("not a readable table");
        close();
        return false;
    }
    const QFileInfo table(fileName);
    // The memo file is the table's base name with .MB, found ignoring case in the same folder.
    const QString memo =
        FindFileIgnoringCase(table.absolutePath() + u'/', table.completeBaseName() + QStringLiteral(".MB"));
    if (!memo.isEmpty()) {
        // Read by our own reader; pxlib never sees the memo file.
        auto file = std::make_unique<QFile>();
        // If the memo file cannot be opened or fails its header check, memoFile stays closed; the
        // table still opens, and memos held outside the rows count as damaged as rows load.
        if (OpenRegularFile(*file, memo))
            d->memoFile.open(std::move(file), facts.encryption);
    }

    const int count = PX_get_num_fields(d->doc);
    int offset = 0;
    // Offsets add up in field order, so each field's bytes lie in the record buffer after the
    // sizes of the fields before it.
    for (int i = 0; i < count; ++i) {
        const pxfield_t *f = PX_get_field(d->doc, i);
        Impl::Field field;
        field.name = Cp932::ToUnicode(QByteArray(f->px_fname));
        field.type = static_cast<unsigned char>(f->px_ftype);
        field.size = f->px_flen;
        field.offset = offset;
        offset += f->px_flen;
        d->fields.push_back(field);
    }
    d->record = QByteArray(PX_get_recordsize(d->doc), '\0');
    // One memo slot per field, filled only for memo fields as rows load.
    d->memos.assign(d->fields.size(), std::nullopt);
    d->records = PX_get_num_records(d->doc);
    // The cursor then stands on row 0, or at eof for an empty table.
    first();
    return true;
}

void ParadoxTable::close()
{
    // pxlib is closed before its stream, and the stream before the table: the lock belongs to the
    // shared open file and is released only once every descriptor on it is closed.
    if (d->doc) {
        PX_close(d->doc);
        PX_delete(d->doc);
        d->doc = nullptr;
    }
    if (d->stream) {
        std::fclose(d->stream);
        d->stream = nullptr;
    }
    d->table.close(); // releases the lock
    d->fields.clear();
    d->memos.clear();
    d->memoFile.close();
    // The damaged count is cleared as well, so callers read damagedMemoCount before closing.
    d->damagedMemos.clear();
    d->records = 0;
    d->row = 0;
    d->haveRecord = false;
}

bool ParadoxTable::isOpen() const
{
    return d->doc != nullptr;
}

QString ParadoxTable::errorText() const
{
    return d->error;
}

int ParadoxTable::damagedMemoCount() const
{
    return static_cast<int>(d->damagedMemos.size());
}

int ParadoxTable::recordCount() const
{
    return d->records;
}

void ParadoxTable::first()
{
    d->row = 0;
    d->load();
}

void ParadoxTable::next()
{
    // Past the last row the cursor stays at eof; row never grows beyond records.
    if (d->row < d->records) {
        ++d->row;
        d->load();
    }
}

bool ParadoxTable::eof() const
{
    // True on a closed table, after the last row and after a row that could not be read.
    return !d->haveRecord;
}

bool ParadoxTable::hasField(const QString &name) const
{
    // Works with no current row, unlike the value readers.
    return d->field(name) != nullptr;
}

bool ParadoxTable::isNull(const QString &name) const
{
    const Value v = d->value(name);
    return v.kind == Value::Null;
}

QByteArray ParadoxTable::asBytes(const QString &name) const
{
    const Value v = d->value(name);
    // Kinds other than text give empty bytes, not their formatted value.
    return v.kind == Value::Text ? v.text : QByteArray();
}

QString ParadoxTable::asString(const QString &name) const
{
    const Value v = d->value(name);
    switch (v.kind) {
    case Value::Text:
        return Cp932::ToUnicode(v.text);
    case Value::Integer:
        return QString::number(v.integer);
    case Value::Real:
        // Reals show up to 15 significant digits; a Time drops any part beyond one day.
        return QString::number(v.real, 'g', 15);
    case Value::Date:
        return DateOfDays(v.integer).toString(QStringLiteral("yyyy/MM/dd"));
    case Value::Time:
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(v.integer % MsecsPerDay))
            .toString(QStringLiteral("hh:mm:ss"));
    case Value::Timestamp:
        return DateTimeOfMsecs(v.real).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case Value::Null:
        break;
    }
    return {};
}

qint64 ParadoxTable::asInteger(const QString &name) const
{
    const Value v = d->value(name);
    switch (v.kind) {
    case Value::Integer:
        return v.integer;
    case Value::Real:
        return std::llround(v.real);
    case Value::Text:
        // Text is parsed after trimming; text that is no whole number gives 0, as do Null, Date,
        // Time and Timestamp values.
        return Cp932::ToUnicode(v.text).trimmed().toLongLong();
    default:
        return 0;
    }
}

QDate ParadoxTable::asDate(const QString &name) const
{
    // Only Date and Timestamp fields give a date; any other kind gives an invalid QDate.
    const Value v = d->value(name);
    if (v.kind == Value::Date)
        return DateOfDays(v.integer);
    if (v.kind == Value::Timestamp)
        return DateTimeOfMsecs(v.real).date();
    return {};
}

QTime ParadoxTable::asTime(const QString &name) const
{
    const Value v = d->value(name);
    if (v.kind == Value::Time)
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(v.integer % MsecsPerDay));
    if (v.kind == Value::Timestamp)
        return DateTimeOfMsecs(v.real).time();
    return {};
}

QDateTime ParadoxTable::asDateTime(const QString &name) const
{
    const Value v = d->value(name);
    if (v.kind == Value::Timestamp)
        return DateTimeOfMsecs(v.real);
    // A Date field gives midnight of its day.
    if (v.kind == Value::Date)
        return QDateTime(DateOfDays(v.integer), QTime(0, 0));
    return {};
}
