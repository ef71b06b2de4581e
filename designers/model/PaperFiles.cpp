/*
 * Reads and writes the two paper files as whole byte arrays. Each file starts with a 25-byte
 * signature stored inverted, followed by little-endian int32 header fields, fixed-size paper
 * records and a sheet table. Parsing checks every count and offset against the file size before it
 * allocates, and writes to its output only on success. TCustomPapers remembers the file bytes it
 * last saw and the records as loaded. With these, Save writes nothing when nothing changed,
 * refuses when the file changed underneath, and renames a foreign or damaged file to a backup
 * before replacing it. Each single-paper read for the designers loads the whole file.
 */
#include "designers/model/PaperFiles.h"

#include "common/app/Folders.h"
#include "drawing/model/BmpReader.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr char StandardSignature[] = "QVDiner Layout FormatFile";
constexpr char CustomSignature[] = "QVDiner Custom FormatFile";
// Both signatures are exactly 25 characters and are compared over this many bytes.
constexpr int SignatureBytes = 25;
// The standard header is the signature, then the count, sheet-table offset and sheet count, so
// records start at 37. The custom header puts the id counter in front of these, so its records
// start at 41.
constexpr qint64 StandardHeaderEnd = SignatureBytes + 12;
constexpr qint64 CustomHeaderEnd = SignatureBytes + 16;

QByteArray Inverted(QByteArrayView text)
{
    QByteArray bytes(text.data(), text.size());
    // Each byte is complemented. Doing it twice gives the input back, so one function encodes for
    // writing and decodes for checking.
    for (char &c : bytes)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return bytes;
}

bool SignedWith(QByteArrayView bytes, const char *signature)
{
    // The first 25 bytes are inverted and compared with the signature; shorter input fails.
    return bytes.size() >= SignatureBytes && Inverted(bytes.first(SignatureBytes)) == signature;
}

qint32 Int32At(QByteArrayView bytes, qint64 offset)
{
    // There is no bounds check here. Callers read only header offsets after checking the header's
    // size.
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

// The signature inverted, the header's int32 fields, the records, the sheet table.
template <typename Record>
QByteArray FileBytes(const char *signature, std::initializer_list<qint32> header, const QVector<Record> &records,
                     const QVector<TSheetLayout> &sheets)
{
    QByteArray bytes = Inverted(signature);
    for (qint32 field : header) {
        char le[4];
        qToLittleEndian(field, le);
        bytes.append(le, 4);
    }
    for (const Record &record : records)
        bytes += record.ToBytes();
    for (const TSheetLayout &sheet : sheets)
        bytes += sheet.ToBytes();
    return bytes;
}

// The whole file, or nothing when it cannot be opened or read or is no regular file.
bool ReadWholeFile(const QString &path, QByteArray &bytes)
{
    return bool(ReadRegularFile(path, AnyFileSize, bytes));
}

// What stands at a path: nothing at all (not even a link), a file read whole, or something unreadable.
struct FileAtPath
{
    bool present = false;
    bool readable = false;
    QByteArray bytes;
    QString reason; // why it could not be read
};

FileAtPath LookAt(const QString &path)
{
    FileAtPath file;
    const RegularFileResult read = ReadRegularFile(path, AnyFileSize, file.bytes);
    file.readable = bool(read);
    const QFileInfo info(path);
    // A dangling symbolic link fails exists() but passes isSymLink(). It therefore counts as
    // present but unreadable, and Load reports Unreadable rather than NoFile.
    file.present = file.readable || info.exists() || info.isSymLink();
    if (!file.readable)
        file.reason = read.reason;
    return file;
}

// Counts and offsets checked against the file before anything is allocated.
bool FitsFile(qint64 count, qint64 recordSize, qint64 offset, qint64 fileSize)
{
    // The operands are qint64, so an int32 count times a record size cannot overflow. Example:
    // count 2, record size 100, offset 37, file of 230 bytes gives 37 + 200 = 237 > 230, so false.
    // A negative count or offset from a damaged header also fails.
    return count >= 0 && offset >= 0 && offset + count * recordSize <= fileSize;
}

template <typename Record>
Record RecordAt(QByteArrayView bytes, qint64 offset)
{
    Record record;
    // Callers have already checked with FitsFile that Size bytes stand at the offset.
    record.FromBytes(bytes.sliced(offset, Record::Size));
    return record;
}

} // namespace

QString StandardPaperPath()
{
    return ProgramFolder + QStringLiteral("Common/Lyt.fmt");
}

QString CustomPaperPath()
{
    return DataPath + QStringLiteral("CstmL.fmt");
}

QString PaperBackgroundPath(const QString &name)
{
    // Any separator or a dot name gives an empty path; "..\\x.bmp" and "." are both rejected.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return {};
    return ProgramFolder + QStringLiteral("Common/Format/") + name;
}

QImage LoadPaperBackground(const TPaperFormat &paper)
{
    const QString path = PaperBackgroundPath(paper.BackgroundName());
    QByteArray bytes;
    if (path.isEmpty() || !ReadWholeFile(path, bytes))
        return {};
    const QImage image = ReadBitmapFile(bytes);
    // A missing, unreadable or non-bitmap file gives a null image; a good one is converted to
    // RGB888.
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB888);
}

const TSheetLayout *TStandardPapers::Sheet(int32_t k) const
{
    // Indexes are 1-based. k = 0, which a single paper uses, and anything past the table both give
    // nullptr.
    return k >= 1 && k <= Sheets.size() ? &Sheets[k - 1] : nullptr;
}

QByteArray TStandardPapers::ToBytes() const
{
    const auto count = static_cast<qint32>(Papers.size());
    // Example: 3 papers and 2 sheets give the header {3, 37 + 3 × Size, 2}, so the sheet table
    // starts right after the records.
    return FileBytes(StandardSignature,
                     {count, static_cast<qint32>(StandardHeaderEnd + qint64(TPaperFormat::Size) * count),
                      static_cast<qint32>(Sheets.size())},
                     Papers, Sheets);
}

bool ParseStandardPapers(QByteArrayView bytes, TStandardPapers &papers)
{
    if (!SignedWith(bytes, StandardSignature) || bytes.size() < StandardHeaderEnd)
        return false;
    // Reads the count, sheet offset and sheet count at 25, 29 and 33.
    const qint64 count = Int32At(bytes, 25);
    const qint64 sheetOffset = Int32At(bytes, 29);
    const qint64 sheetCount = Int32At(bytes, 33);
    // The sheet table may start after the records, even with a gap, but may not overlap them.
    if (!FitsFile(count, TPaperFormat::Size, StandardHeaderEnd, bytes.size()) ||
        sheetOffset < StandardHeaderEnd + count * TPaperFormat::Size ||
        !FitsFile(sheetCount, TSheetLayout::Size, sheetOffset, bytes.size()))
        return false;
    TStandardPapers read;
    read.Papers.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        read.Papers.append(RecordAt<TPaperFormat>(bytes, StandardHeaderEnd + TPaperFormat::Size * i));
    read.Sheets.reserve(sheetCount);
    for (qint64 k = 0; k < sheetCount; ++k)
        read.Sheets.append(TSheetLayout::FromBytes(bytes.sliced(sheetOffset + TSheetLayout::Size * k, 32)));
    // papers is assigned only here, so a failed parse leaves it untouched.
    papers = std::move(read);
    return true;
}

TStandardPapers LoadStandardPapers(const QString &path)
{
    TStandardPapers papers;
    QByteArray bytes;
    if (ReadWholeFile(path, bytes))
        ParseStandardPapers(bytes, papers);
    return papers;
}

TPaperRead ReadStandardPaper(int32_t index, TPaperFormat &paper, TSheetLayout &sheet, const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes))
        return TPaperRead::FileMissing;
    // The signature is checked before parsing so that a foreign file gives ForeignFile. A good
    // signature with a bad header gives PaperMissing, the same as an index out of range.
    if (!SignedWith(bytes, StandardSignature))
        return TPaperRead::ForeignFile;
    TStandardPapers papers;
    if (!ParseStandardPapers(bytes, papers) || index < 0 || index >= papers.Papers.size())
        return TPaperRead::PaperMissing;
    const TPaperFormat &read = papers.Papers[index];
    const TSheetLayout *readSheet = papers.Sheet(read.SheetIndex());
    // SheetIndex 0 means a single paper with a default sheet; any other value must name an
    // existing sheet.
    if (read.SheetIndex() != 0 && readSheet == nullptr)
        return TPaperRead::PaperMissing;
    paper = read;
    sheet = readSheet ? *readSheet : TSheetLayout();
    return TPaperRead::Read;
}

bool PaperFitsDesigner(uint8_t paperKind, DesignerKind designer)
{
    switch (designer) {
    case DesignerKind::Address:
        return paperKind == PaperPostcard || paperKind == PaperEnvelope;
    case DesignerKind::Label:
        return paperKind == PaperLabelSheet;
    case DesignerKind::Card:
        return paperKind == PaperCardSheet;
    }
    // Reached only for a DesignerKind value that no case lists.
    return false;
}

TCustomPapers::LoadState TCustomPapers::Load(const QString &path)
{
    *this = TCustomPapers();
    const FileAtPath file = LookAt(path);
    if (!file.present) {
        state = LoadState::NoFile;
    } else if (!file.readable) {
        state = LoadState::Unreadable;
        unreadableReason = file.reason;
    } else {
        // fileSeen also keeps the bytes of a foreign or damaged file, so Save can confirm the file
        // is unchanged before renaming it to .bak.
        fileSeen = file.bytes;
        if (!SignedWith(file.bytes, CustomSignature))
            state = LoadState::ForeignFile;
        else
            state = Parse(file.bytes) ? LoadState::Loaded : LoadState::Damaged;
    }
    // For any state but Loaded, recordsSeen holds the bytes of the empty set, matching Papers
    // after the reset.
    recordsSeen = ToBytes();
    return state;
}

bool TCustomPapers::Parse(QByteArrayView bytes)
{
    if (!SignedWith(bytes, CustomSignature) || bytes.size() < CustomHeaderEnd)
        return false;
    // The custom header reads the counter, count, sheet offset and sheet count at 25, 29, 33 and
    // 37.
    const qint32 counter = Int32At(bytes, 25);
    const qint64 count = Int32At(bytes, 29);
    const qint64 sheetOffset = Int32At(bytes, 33);
    const qint64 sheetCount = Int32At(bytes, 37);
    // Unlike the standard file, the sheet table must start exactly after the records.
    if (!FitsFile(count, TCustomPaper::Size, CustomHeaderEnd, bytes.size()) ||
        sheetOffset != CustomHeaderEnd + count * TCustomPaper::Size ||
        !FitsFile(sheetCount, TSheetLayout::Size, sheetOffset, bytes.size()))
        return false;
    QVector<TCustomPaper> papers;
    papers.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        papers.append(RecordAt<TCustomPaper>(bytes, CustomHeaderEnd + TCustomPaper::Size * i));
    QVector<TSheetLayout> sheets;
    sheets.reserve(sheetCount);
    for (qint64 k = 0; k < sheetCount; ++k)
        sheets.append(TSheetLayout::FromBytes(bytes.sliced(sheetOffset + TSheetLayout::Size * k, 32)));
    // Members are assigned only after every read succeeds, so false leaves the set as it was.
    IdCounter = counter;
    Papers = std::move(papers);
    Sheets = std::move(sheets);
    return true;
}

QByteArray TCustomPapers::ToBytes() const
{
    const auto count = static_cast<qint32>(Papers.size());
    // The header order is IdCounter, count, sheet offset, sheet count, the same order Parse reads.
    return FileBytes(CustomSignature,
                     {IdCounter, count, static_cast<qint32>(CustomHeaderEnd + qint64(TCustomPaper::Size) * count),
                      static_cast<qint32>(Sheets.size())},
                     Papers, Sheets);
}

bool TCustomPapers::Save(const QString &path, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // What the file holds is unknown: it stays, and only papers added since cannot be kept.
    if (state == LoadState::Unreadable)
        return Papers.isEmpty() || fail(CannotOpenFileText(path, unreadableReason));
    // The current records are compared with their serialized form as loaded or last saved.
    if (ToBytes() == recordsSeen)
        return true; // no paper added, changed or deleted: whatever stands there now stays
    // Another session saved meanwhile: its papers are not ours to delete or to replace unseen.
    const FileAtPath now = LookAt(path);
    // When a file was seen, it must still be readable and byte-for-byte the same. When none was
    // seen, nothing may have appeared at the path since.
    if (fileSeen ? !now.readable || now.bytes != *fileSeen : now.present)
        return fail(QStringLiteral("ファイル %1 はこの画面を開いた後にほかで書き換えられました  \r\n"
                                   "そのファイルはそのまま残し、この画面で行った用紙の登録や削除は保存しません")
                        .arg(path));
    // A file we could not read may still hold the user's papers: it is kept, never replaced unseen.
    if ((state == LoadState::Damaged || state == LoadState::ForeignFile) && now.present) {
        const QString backup = path + QStringLiteral(".bak");
        // Any older backup is removed first so the rename can take its name. Afterwards the path
        // holds nothing, hence NoFile.
        QFile::remove(backup);
        QFile file(path);
        if (!file.rename(backup))
            return fail(file.errorString());
        state = LoadState::NoFile;
        fileSeen.reset();
    }
    // Deleting every paper removes the file instead of writing one with no records.
    if (Papers.isEmpty()) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return fail(file.errorString());
        state = LoadState::NoFile;
        fileSeen.reset();
    } else {
        const QByteArray bytes = ToBytes();
        if (WriteFileAtomically(path, bytes, error) != AtomicWriteResult::Written)
            return false;
        state = LoadState::Loaded;
        // fileSeen takes the bytes just written, so a later Save in the same session passes the
        // change check.
        fileSeen = bytes;
    }
    recordsSeen = ToBytes();
    return true;
}

bool TCustomPapers::HasKind(uint8_t kind) const
{
    return std::any_of(Papers.cbegin(), Papers.cend(), [&](const TCustomPaper &p) { return p.Paper().Kind() == kind; });
}

int TCustomPapers::IndexOfId(int32_t id, int kind) const
{
    for (int i = 0; i < Papers.size(); ++i)
        if (Papers[i].Id() == id && (kind < 0 || Papers[i].Paper().Kind() == kind))
            return i;
    return -1;
}

int32_t TCustomPapers::Append(TCustomPaper paper)
{
    // Ids are 1 or more: a damaged counter would otherwise make a negative paper index positive.
    IdCounter = IdCounter >= 0 && IdCounter < INT32_MAX ? IdCounter + 1 : 1;
    paper.SetId(IdCounter);
    Papers.append(paper);
    return IdCounter;
}

bool TCustomPapers::NameExists(const QString &name, uint8_t kind) const
{
    // Names are compared as stored, so two names differing only in surrounding spaces or beyond
    // the NameBytes cut collide.
    const QByteArray stored = StoredPaperName(name);
    return std::any_of(Papers.cbegin(), Papers.cend(), [&](const TCustomPaper &p) {
        const TPaperFormat paper = p.Paper();
        return paper.Kind() == kind && paper.NameBytesStored() == stored;
    });
}

bool ReadCustomPaper(int32_t id, DesignerKind designer, TCustomPaper &paper, TSheetLayout &sheet, const QString &path)
{
    TCustomPapers customs;
    // The whole file is loaded on every call, and any state but Loaded gives false.
    if (customs.Load(path) != TCustomPapers::LoadState::Loaded)
        return false;
    for (const TCustomPaper &candidate : customs.Papers) {
        const TPaperFormat format = candidate.Paper();
        if (candidate.Id() != id || !PaperFitsDesigner(format.Kind(), designer))
            continue;
        // The first record whose id and kind fit decides. A sheet index outside the table ends the
        // search with false rather than trying later records.
        const int32_t k = designer == DesignerKind::Address ? 0 : format.SheetIndex();
        if (k != 0 && (k < 1 || k > customs.Sheets.size()))
            return false;
        paper = candidate;
        sheet = k == 0 ? TSheetLayout() : customs.Sheets[k - 1];
        return true;
    }
    return false;
}
