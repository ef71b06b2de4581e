// Input-history lists and their .mtd files: int32 count, then per entry a length byte (text bytes
// plus 8), the date as a little-endian double and the CP932 text with every byte inverted.
#include "common/records/HisInfo.h"

#include "common/app/Folders.h"
#include "common/app/PlainMessage.h"
#include "common/records/DayNumbers.h"
#include "common/text/StorableText.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/GroupFolder.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

const QString NotReadable = QStringLiteral("データが読み込めませんでした");

constexpr int EntryHeaderSize = 1 + 8; // length byte and date

QByteArray Inverted(QByteArray bytes)
{
    for (char &c : bytes)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return bytes;
}

// Drops control characters and blanks (bytes up to 0x20) at both ends; CP932 trail bytes are never
// in that range, so no character is split.
QByteArray TrimmedBytes(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 0x20)
        --end;
    return bytes.mid(begin, end - begin);
}

// Reads fixed-size parts of a file held in memory; running past the end gives false.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data) : data(data) {}

    qsizetype remaining() const { return data.size() - pos; }

    bool take(qsizetype size, QByteArray &out)
    {
        if (size < 0 || size > remaining())
            return false;
        out = data.mid(pos, size);
        pos += size;
        return true;
    }

private:
    const QByteArray &data;
    qsizetype pos = 0;
};

} // namespace

THistoryData::THistoryData(const QString &fileName, int itemSize, bool canCreate)
    : fileName(fileName), itemSize(itemSize)
{
    if (!canCreate && !QFileInfo::exists(fileName))
        fail(QStringLiteral("ファイルが見つかりません"));
    if (itemSize < 1 || itemSize > 255)
        fail(QStringLiteral("項目サイズには1～255の値を指定してください"));
}

void THistoryData::fail(const QString &reason) const
{
    throw EHistoryDataError(fileName + QStringLiteral("\r\n") + reason);
}

bool THistoryData::Load()
{
    entries.reset();
    if (!QFile::exists(fileName)) {
        entries.emplace();
        return true;
    }
    QFile file;
    if (!OpenRegularFile(file, fileName))
        return false;
    const QByteArray data = file.readAll();
    file.close();

    QList<THistoryStruct> loaded;
    if (!data.isEmpty()) {
        ByteReader reader(data);
        QByteArray part;
        if (!reader.take(4, part))
            fail(NotReadable);
        const qint32 count = qFromLittleEndian<qint32>(part.constData());
        // Every entry takes at least its header, which bounds a damaged count before any allocation.
        if (count < 0 || count > reader.remaining() / EntryHeaderSize)
            fail(NotReadable);
        loaded.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            QByteArray header;
            QByteArray text;
            if (!reader.take(EntryHeaderSize, header))
                fail(NotReadable);
            const int length = static_cast<unsigned char>(header[0]) - 8;
            if (length < 0 || !reader.take(length, text))
                fail(NotReadable);
            const quint64 bits = qFromLittleEndian<quint64>(header.constData() + 1);
            loaded.append({std::bit_cast<double>(bits), Cp932::ToUnicode(TrimmedBytes(Inverted(text)))});
        }
    }
    entries = std::move(loaded);
    return true;
}

bool THistoryData::Save()
{
    if (!entries)
        return false;
    CreateFolderPath(QFileInfo(fileName).absolutePath());

    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(entries->size()), data.data());
    for (const THistoryStruct &entry : *entries) {
        const QByteArray text = Cp932::Cut(Cp932::FromUnicode(entry.Text), MaxStoredBytes);
        char header[EntryHeaderSize];
        header[0] = static_cast<char>(text.size() + 8);
        qToLittleEndian<quint64>(std::bit_cast<quint64>(entry.Date), header + 1);
        data.append(header, EntryHeaderSize);
        data.append(Inverted(text));
    }

    // Written beside the old file and renamed over it, so a failed write never loses the list.
    switch (WriteFileAtomically(fileName, data)) {
    case AtomicWriteResult::Written:
        return true;
    case AtomicWriteResult::NotCreated:
        return false;
    case AtomicWriteResult::NotWritten:
        break;
    }
    fail(QStringLiteral("データが書き込めませんでした"));
}

QList<THistoryStruct> &THistoryData::loadedEntries()
{
    if (!entries)
        fail(QStringLiteral("データが読み込まれていません"));
    return *entries;
}

void THistoryData::checkIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw EHistoryDataError(QStringLiteral("Indexが範囲外です"));
}

QString THistoryData::GetItem(int index) const
{
    checkIndex(index, Count() - 1);
    return entries->at(index).Text;
}

int THistoryData::IndexOf(const QString &text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (entries->at(i).Text == text)
            return i;
    }
    return -1;
}

int THistoryData::Add(const QString &text, double date)
{
    const int index = static_cast<int>(loadedEntries().size());
    Insert(index, text, date);
    return index;
}

void THistoryData::Insert(int index, const QString &text, double date)
{
    QList<THistoryStruct> &list = loadedEntries();
    checkIndex(index, static_cast<int>(list.size()));
    // The file is written in the code page: such a character would come back as "?".
    if (const QString character = FirstUnstorableCharacter(text); !character.isEmpty())
        fail(QStringLiteral("使用できない文字が含まれています（%1）").arg(character));
    list.insert(index, {date == 0 ? DateTimeToDayNumber(QDateTime::currentDateTime()) : date,
                        Cp932::Cut(text, std::min(itemSize, MaxStoredBytes))});
}

void THistoryData::Delete(int index)
{
    QList<THistoryStruct> &list = loadedEntries();
    checkIndex(index, static_cast<int>(list.size()) - 1);
    list.removeAt(index);
}

void THistoryData::Clear()
{
    loadedEntries().clear();
}

bool LoadHistoryListReporting(THistoryData &list)
{
    QString message;
    try {
        if (list.Load())
            return true;
        message = list.FileName() + QStringLiteral("\r\n") + NotReadable;
    } catch (const EHistoryDataError &error) {
        message = error.message();
    }
    ShowPlainError(message);
    return false;
}

std::unique_ptr<THistoryData> CreateHistoryList(const HistoryListDef &def)
{
    return std::make_unique<THistoryData>(HistoryFolder + QString::fromLatin1(def.fileName), def.itemSize, true);
}
