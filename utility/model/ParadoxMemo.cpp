/*
 * Reads memos out of a Paradox memo file, given each row's memo field bytes. open takes ownership
 * of the device and checks the header block. read decodes the field's trailing pointer; for a memo
 * longer than the field's leading bytes it validates the block the pointer names, then fetches the
 * bytes through readAt. readAt bounds every access by the file size and, when the table has a key,
 * decrypts whole 256-byte chunks.
 */
#include "utility/model/ParadoxMemo.h"

extern "C" {
// Exported by libpx but not declared in its header.
void px_decrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption, unsigned long blocksize);
}

namespace {

constexpr qint64 BlockSize = 4096;
constexpr int PointerSize = 10; // trailing bytes of a memo field: offset, length, change number
constexpr unsigned char HeaderBlock = 0;
constexpr unsigned char SingleBlock = 2;
constexpr unsigned char SharedBlock = 3;
constexpr qint64 SingleHeadSize = 9;
constexpr qint64 SharedHeadSize = 12;
constexpr int SharedEntries = 64;
constexpr qint64 SharedEntrySize = 5;
constexpr qint64 CipherChunk = 256;

// Little-endian 16-bit and 32-bit values, as the file stores them.
quint32 Word(const unsigned char *bytes)
{
    return bytes[0] | (quint32(bytes[1]) << 8);
}

quint32 Long(const unsigned char *bytes)
{
    return Word(bytes) | (Word(bytes + 2) << 16);
}

} // namespace

bool ParadoxMemoFile::open(std::unique_ptr<QIODevice> file, quint32 encryption)
{
    // State is reset first, so a failed open leaves no device and no earlier error behind.
    device.reset();
    error.clear();
    key = encryption;
    if (!file || !file->isReadable()) {
        error = QStringLiteral("memo file cannot be read");
        return false;
    }
    fileSize = file->size();
    device = std::move(file);
    const std::optional<QByteArray> head = readAt(0, 1);
    if (!head || static_cast<unsigned char>(head->at(0)) != HeaderBlock) {
        device.reset();
        error = QStringLiteral("not a memo file");
        return false;
    }
    return true;
}

std::optional<QByteArray> ParadoxMemoFile::readAt(qint64 offset, qint64 length) const
{
    // Bounded by the file, so a damaged length never asks for more memory than the file holds.
    if (!device || offset < 0 || length < 0 || offset > fileSize || length > fileSize - offset)
        return std::nullopt;
    if (key == 0) {
        if (!device->seek(offset))
            return std::nullopt;
        QByteArray bytes = device->read(length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    }
    // Whole chunks around the bytes are read and decrypted.
    const qint64 start = offset / CipherChunk * CipherChunk;
    // For offset 4105 and length 20: start is 4096, end is 4352; one 256-byte chunk is read and
    // decrypted, and bytes 9 to 28 of it are returned.
    const qint64 end = (offset + length + CipherChunk - 1) / CipherChunk * CipherChunk;
    // A chunk reaching past the end of the file fails the read even when the wanted bytes lie
    // inside the file.
    if (end > fileSize || !device->seek(start))
        return std::nullopt;
    QByteArray chunks = device->read(end - start);
    if (chunks.size() != end - start)
        return std::nullopt;
    auto *bytes = reinterpret_cast<unsigned char *>(chunks.data());
    px_decrypt_mb_block(bytes, bytes, key, static_cast<unsigned long>(chunks.size()));
    return chunks.mid(offset - start, length);
}

std::optional<QByteArray> ParadoxMemoFile::read(const char *field, int size) const
{
    // A field too short to hold the pointer cannot be read.
    if (size < PointerSize)
        return std::nullopt;
    const int leader = size - PointerSize;
    const auto *pointer = reinterpret_cast<const unsigned char *>(field + leader);
    const quint32 place = Long(pointer);
    const quint32 length = Long(pointer + 4);
    // This also covers an empty memo: length 0 gives an empty array without touching the file.
    if (length <= quint32(leader))
        return QByteArray(field, int(length));

    // The place's low byte is the index and the rest is the block's offset, which must be a whole
    // multiple of the block size after the header block.
    const qint64 block = place & ~quint32(0xFF);
    const quint32 index = place & 0xFF;
    if (block < BlockSize || block % BlockSize != 0)
        return std::nullopt;
    if (index == 0xFF) {
        const std::optional<QByteArray> head = readAt(block, SingleHeadSize);
        if (!head)
            return std::nullopt;
        const auto *bytes = reinterpret_cast<const unsigned char *>(head->constData());
        // The head gives the run's block count; a memo of 5000 bytes in a run of 2 blocks passes,
        // since 9 + 5000 ≤ 8192.
        const qint64 blocks = Word(bytes + 1);
        if (bytes[0] != SingleBlock || Long(bytes + 3) != length ||
            SingleHeadSize + qint64(length) > blocks * BlockSize)
            return std::nullopt;
        return readAt(block + SingleHeadSize, length);
    }

    if (index >= SharedEntries)
        return std::nullopt;
    const std::optional<QByteArray> type = readAt(block, 1);
    const std::optional<QByteArray> entry = readAt(block + SharedHeadSize + index * SharedEntrySize, SharedEntrySize);
    if (!type || !entry || static_cast<unsigned char>(type->at(0)) != SharedBlock)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(entry->constData());
    // For a memo of 40 bytes the entry must say 3 sixteens, since 32 < 40 ≤ 48. The piece must
    // begin at byte 332 or later, after the head and all 64 entries, and end within 4096.
    const qint64 offset = qint64(bytes[0]) * 16;
    const qint64 sixteens = bytes[1];
    // The entry's rounded length must agree with the row's, and the piece lie after the entries
    // inside its block.
    if (qint64(length) > sixteens * 16 || qint64(length) <= (sixteens - 1) * 16 ||
        offset < SharedHeadSize + SharedEntries * SharedEntrySize || offset + qint64(length) > BlockSize)
        return std::nullopt;
    return readAt(block + offset, length);
}
