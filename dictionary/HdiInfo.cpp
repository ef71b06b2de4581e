/*
 * Reads and writes the dictionary install file. Its layout is a key-length byte and that many key
 * bytes, a one-byte entry count, and then, for each entry, a slot byte, an 18-byte name, a
 * little-endian two-byte folder length and that many folder bytes; every text is scrambled.
 * InitHdiInfo must set the path and the expected key before ReadHdiFile runs. ReadHdiFile returns
 * a code naming the first field inside which the file ends. BuildHdiFile writes the same layout.
 */
#include "dictionary/HdiInfo.h"

#include "platform/Cp932.h"
#include "platform/FileErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

QByteArray ScrambleHdiText(const QByteArray &text)
{
    QByteArray result(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The left shift produces bits above the byte, and the final cast drops them. For 0x12 the
        // halves swap to 0x21 and the NOT gives 0xDE; scrambling 0xDE gives 0x12 again.
        result[i] = static_cast<char>(static_cast<unsigned char>(~((b << 4) | (b >> 4))));
    }
    return result;
}

void InitHdiInfo(THdiInfo &info, const QString &path, const QByteArray &key)
{
    std::memset(&info, 0, sizeof info);
    // Cut to 260 bytes at a character boundary, which leaves room for the terminating zero.
    const QByteArray pathBytes = Cp932::Cut(Cp932::FromUnicode(path), HdiPathSize - 1);
    std::memcpy(info.Path, pathBytes.constData(), static_cast<std::size_t>(pathBytes.size()));
    const QByteArray keyBytes = key.left(HdiKeyLength);
    info.KeyLength = static_cast<std::uint8_t>(keyBytes.size());
    std::memcpy(info.Key, keyBytes.constData(), static_cast<std::size_t>(keyBytes.size()));
    // Every slot starts absent (-1) until a read fills it.
    for (THdiSlot &slot : info.Slots)
        slot.FolderLength = -1;
}

int ReadHdiFile(THdiInfo &info)
{
    const QString path = Cp932::ToUnicode(info.Path, static_cast<qsizetype>(strnlen(info.Path, HdiPathSize)));
    // A missing path, or one that is not a regular file, returns HdiFileMissing; only an existing
    // file that cannot be opened throws.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return HdiFileMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("ファイル \"%1\" を開けませんでした。\n%2").arg(path, FileErrorReason(file)));

    // Reads exactly n bytes, or nothing when the file ends first.
    const auto read = [&file](qint64 n, QByteArray &out) {
        out = file.read(n);
        return out.size() == n;
    };
    QByteArray bytes;
    if (!read(1, bytes))
        return HdiKeyLengthShort;
    if (!read(static_cast<unsigned char>(bytes[0]), bytes))
        return HdiKeyShort;
    // The key is unscrambled and compared with the expected key, whose length is clamped to the 22
    // bytes of Key.
    if (ScrambleHdiText(bytes) != QByteArray(info.Key, std::min<int>(info.KeyLength, HdiKeyLength)))
        return HdiKeyMismatch;
    if (!read(1, bytes))
        return HdiCountShort;
    const int count = static_cast<unsigned char>(bytes[0]);
    info.SlotCount = count;
    // All slots are reset before the entries are read, so a slot that the file does not name stays
    // absent.
    for (THdiSlot &slot : info.Slots) {
        std::memset(&slot, 0, sizeof slot);
        slot.FolderLength = -1;
    }
    for (int entry = 0; entry < count; ++entry) {
        if (!read(1, bytes))
            return HdiSlotIndexShort;
        const int index = static_cast<unsigned char>(bytes[0]);
        // An index beyond the record's slots is read past and not stored.
        THdiSlot *slot = index < HdiSlotCount ? &info.Slots[index] : nullptr;
        if (!read(HdiNameLength, bytes))
            return HdiNameShort;
        if (slot) {
            const QByteArray name = ScrambleHdiText(bytes);
            const auto length = strnlen(name.constData(), HdiNameLength);
            slot->NameLength = static_cast<std::uint8_t>(length);
            std::memcpy(slot->Name, name.constData(), length);
        }
        if (!read(2, bytes))
            return HdiFolderLengthShort;
        const int folderLength = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
        // A zero length reads no folder bytes, and the slot then gets FolderLength 0, which
        // HdiSlotFolder treats as no folder.
        if (folderLength > 0 && !read(folderLength, bytes))
            return HdiFolderShort;
        if (!slot)
            continue;
        std::memset(slot->Folder, 0, sizeof slot->Folder);
        if (folderLength > 0) {
            // A folder longer than the record holds is cut at a character boundary.
            const QByteArray folder = Cp932::Cut(ScrambleHdiText(bytes), HdiPathSize - 1);
            std::memcpy(slot->Folder, folder.constData(), static_cast<std::size_t>(folder.size()));
            slot->FolderLength = static_cast<std::int32_t>(folder.size());
        } else {
            slot->FolderLength = 0;
        }
    }
    return HdiOk;
}

QString HdiSlotFolder(const THdiSlot &slot)
{
    if (slot.FolderLength <= 0)
        return QString();
    return Cp932::ToUnicode(slot.Folder, static_cast<qsizetype>(strnlen(slot.Folder, HdiPathSize)));
}

QByteArray BuildHdiFile(const QByteArray &key, const QList<HdiEntry> &entries)
{
    QByteArray file;
    // The key is cut to 255 bytes so its length fits one byte. The entry count is capped at 255 in
    // the same way, and only the first 255 entries are written.
    const QByteArray keyBytes = key.left(255);
    file.append(static_cast<char>(keyBytes.size()));
    file.append(ScrambleHdiText(keyBytes));
    file.append(static_cast<char>(std::min<qsizetype>(entries.size(), 255)));
    for (const HdiEntry &entry : entries.mid(0, 255)) {
        file.append(static_cast<char>(entry.Slot));
        QByteArray name = entry.Name.left(HdiNameLength);
        // Short names are padded with zeros to the fixed 18 bytes that ReadHdiFile reads.
        name.append(QByteArray(HdiNameLength - name.size(), '\0'));
        file.append(ScrambleHdiText(name));
        const QByteArray folder = entry.Folder.left(0xFFFF);
        file.append(static_cast<char>(folder.size() & 0xFF));
        file.append(static_cast<char>(folder.size() >> 8));
        file.append(ScrambleHdiText(folder));
    }
    return file;
}
