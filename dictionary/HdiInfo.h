// The dictionary install file QVDiner.hdi: which dictionaries lie on the hard disk and where.
// Its texts are scrambled byte by byte (ScrambleHdiText).
#pragma once

#include "dictionary/DicErrors.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

inline constexpr int HdiSlotCount = 7;
inline constexpr int HdiPathSize = 261;  // zero-terminated path or folder
inline constexpr int HdiKeyLength = 22;  // length-prefixed key
inline constexpr int HdiNameLength = 18; // length-prefixed slot name

struct THdiSlot
{
    std::uint8_t NameLength;
    char Name[HdiNameLength];
    std::int32_t FolderLength; // -1 when the slot is absent
    char Folder[HdiPathSize];  // zero-terminated
};

struct THdiInfo
{
    char Path[HdiPathSize]; // zero-terminated, set by the caller
    std::uint8_t KeyLength; // expected key, set by the caller
    char Key[HdiKeyLength];
    std::int32_t SlotCount; // the file's entry count
    THdiSlot Slots[HdiSlotCount];
};

// ReadHdiFile codes.
enum HdiResult : int {
    HdiOk = 0,
    HdiFileMissing = 1,
    HdiKeyLengthShort = 2,
    HdiKeyShort = 3,
    HdiKeyMismatch = 4,
    HdiCountShort = 5,
    HdiSlotIndexShort = 6,
    HdiNameShort = 7,
    HdiFolderLengthShort = 8,
    HdiFolderShort = 9,
};

// A file that exists but cannot be opened.
class EFOpenError : public EDictionaryBase
{
public:
    using EDictionaryBase::EDictionaryBase;
};

// Each byte becomes the NOT of itself with its two halves exchanged; its own inverse.
QByteArray ScrambleHdiText(const QByteArray &text);

// Zero-fills the record with every slot absent and sets its path and expected key (key cut to 22
// bytes, path to 260).
void InitHdiInfo(THdiInfo &info, const QString &path, const QByteArray &key);

// Reads the file named in info.Path (see HdiResult); raises EFOpenError when it exists but cannot
// be opened. Slot indexes above 6 are read past and not stored; folders are cut to 260 bytes.
int ReadHdiFile(THdiInfo &info);

// The slot's folder as text (code page 932), empty when none.
QString HdiSlotFolder(const THdiSlot &slot);

// The bytes of a file as ReadHdiFile expects them: the key and one entry per slot given.
struct HdiEntry
{
    std::uint8_t Slot;
    QByteArray Name;   // up to 18 bytes, padded with zeros
    QByteArray Folder; // up to 65535 bytes
};
QByteArray BuildHdiFile(const QByteArray &key, const QList<HdiEntry> &entries);
