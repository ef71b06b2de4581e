/*
 * Encodes a design document into its file bytes and decodes it back. Saving runs SaveDocumentFile,
 * which renders and encodes the thumbnail, then WriteDocumentFile and EncodeDocument. Loading runs
 * ReadDocumentFile and ParseDocument, whose TParsedDocument is then handed to ApplyParsedDocument.
 * Parsing reads every record and checks the counts and drawing-order indexes without touching a
 * document, so a damaged file fails before anything changes. Frame records are kept as byte ranges
 * and loaded into the document's own frame objects only when applied.
 */
#include "designers/model/DocumentFile.h"

#include "common/app/Folders.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/ObjectSettings.h"
#include "designers/model/Thumbnail.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QByteArray InvertedSignature(DesignerKind kind)
{
    // Each byte is complemented, which is the form in which files store the signature.
    QByteArray bytes(DesignerKindInfo(kind).Signature);
    for (char &byte : bytes)
        byte = char(~byte);
    return bytes;
}

template <class T>
void WriteObjects(ObjectWriter &writer, const TDesignDocument &document, const std::vector<std::unique_ptr<T>> &list)
{
    for (const auto &object : list) {
        // Each object is preceded by its drawing-order index, which is -1 for an object not in
        // ZOrder.
        writer.writeInt32(document.ZIndexOf(object.get()));
        object->SaveToStream(writer);
    }
}

qint32 Count(qsizetype size)
{
    return qint32(size);
}

// The drawing-order indexes of a file: every placed one below the number of placed objects, each once.
class ZIndexCheck
{
public:
    void Add(qint32 z)
    {
        // Negative indexes mark unplaced objects and are not checked.
        if (z >= 0)
            placed.push_back(z);
    }
    void Verify()
    {
        // Sorting and then comparing with 0, 1, 2 … requires the placed indexes to be distinct and
        // gapless. {2, 0, 1} passes, while {0, 2} and {0, 0} both fail at the second place.
        std::sort(placed.begin(), placed.end());
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i] != qint32(i))
                throw EObjectStreamError();
    }
    qsizetype count() const { return qsizetype(placed.size()); }

private:
    std::vector<qint32> placed;
};

void ReadFrames(ObjectReader &reader, const QList<TFrameSlot> &places, std::vector<TStoredFrame> &frames,
                ZIndexCheck &zCheck)
{
    for (const TFrameSlot &slot : places) {
        TStoredFrame frame;
        frame.ZIndex = reader.readInt32();
        zCheck.Add(frame.ZIndex);
        // The record's byte range is noted so ApplyFrames can reload it later. Loading it here
        // into a new object of the slot's class checks it and moves the reader past it.
        frame.RecordStart = reader.pos();
        CreateDrawObject(FrameClass(slot.Role))->LoadFromStream(reader);
        frame.RecordEnd = reader.pos();
        frames.push_back(frame);
    }
}

void ReadObjects(ObjectReader &reader, qint32 count, TDrawKind kind, std::vector<TStoredObject> &objects,
                 ZIndexCheck &zCheck)
{
    for (qint32 i = 0; i < count; ++i) {
        TStoredObject stored;
        stored.ZIndex = reader.readInt32();
        // The kind decides the object's class, and ApplyObjects later relies on this to cast to
        // the list's type.
        stored.Object = CreateFreeObject(quint8(kind));
        // The work folder is set before LoadFromStream, so the QR code already has it while
        // loading.
        if (auto *qrCode = dynamic_cast<TQRCodeRect *>(stored.Object.get()))
            qrCode->WorkFolder = SettingsFolder;
        stored.Object->LoadFromStream(reader);
        zCheck.Add(stored.ZIndex);
        objects.push_back(std::move(stored));
    }
}

void PlaceAt(TDesignDocument &document, qint32 z, TDrawRect *object)
{
    // Grows ZOrder with null entries up to z. Because the parse checked that the placed indexes
    // are 0 to n-1 with each used once, every entry is filled once all placed frames and objects
    // are applied.
    if (document.ZOrder.size() <= z)
        document.ZOrder.resize(z + 1, nullptr);
    document.ZOrder[z] = object;
}

void ApplyFrames(TDesignDocument &document, const TParsedDocument &parsed, bool split)
{
    const QList<TFrame> &set = document.frames().Set(split);
    const std::vector<TStoredFrame> &stored = split ? parsed.SplitFrames : parsed.NormalFrames;
    for (qsizetype i = 0; i < set.size(); ++i) {
        // Index i pairs the set's frame with the parsed record at the same position. ParseDocument
        // reads one record per slot of FrameSetSlots for the kind, so the parse must come from the
        // document's kind.
        const TStoredFrame &frame = stored[size_t(i)];
        if (frame.ZIndex >= 0)
            PlaceAt(document, frame.ZIndex, set[i].Object);
        // A fresh reader covers just that record and uses the file's version.
        ObjectReader reader(parsed.Bytes.mid(frame.RecordStart, frame.RecordEnd - frame.RecordStart), parsed.Version);
        set[i].Object->LoadFromStream(reader);
    }
}

template <class T>
void ApplyObjects(TDesignDocument &document, std::vector<TStoredObject> &stored, std::vector<std::unique_ptr<T>> &list)
{
    for (TStoredObject &entry : stored) {
        // An object without a drawing-order index is not taken into the document; it stays in the
        // parsed entry.
        if (entry.ZIndex < 0)
            continue;
        // Ownership passes from the parsed entry to the document's list.
        std::unique_ptr<T> object(static_cast<T *>(entry.Object.release()));
        PlaceAt(document, entry.ZIndex, object.get());
        list.push_back(std::move(object));
    }
}

// The barcode that must fit the paper: the address designer's recipient barcode, the label's in
// label mode, both of the normal set.
void CheckBarcode(TDesignDocument &document)
{
    auto *barcode = document.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
    if (!barcode)
        return;
    // A barcode the paper cannot hold is emptied, hidden and taken out of the drawing order.
    if (document.BarcodeDoesNotFit && barcode->visible()) {
        barcode->ClearImage();
        barcode->setVisible(false);
        document.ZOrder.removeAll(barcode);
    }
    // Example: size index 5 with BarcodeFitSize 3 becomes 3. A hidden barcode is left alone.
    if (barcode->visible() && barcode->sizeIndex() > document.BarcodeFitSize)
        barcode->SetSizeIndex(document.BarcodeFitSize);
}

} // namespace

QByteArray EncodeDocument(const TDesignDocument &document, const QByteArray &thumbnail)
{
    ObjectWriter writer;
    // ParseDocument reads this layout back in the same order: inverted signature, version, paper
    // index, target byte, split flag, two zero bytes, four object counts, a zero word, thumbnail
    // length and bytes, the detail block, then the records.
    writer.writeBytes(InvertedSignature(document.Kind));
    writer.writeInt32(CurrentStreamVersion);
    writer.writeInt32(document.PaperIndex);
    // One byte serves both kinds: PrintTarget for the address designer and DataSource for the
    // label designer.
    writer.writeByte(document.isAddress() ? document.PrintTarget : document.DataSource);
    writer.writeByte(document.SplitLayout ? 1 : 0);
    writer.writeBytes(QByteArray(2, '\0'));
    writer.writeInt32(Count(document.Illusts.size()));
    writer.writeInt32(Count(document.Words.size()));
    writer.writeInt32(Count(document.Figures.size()));
    writer.writeInt32(Count(document.QRCodes.size()));
    writer.writeInt32(0);
    writer.writeInt32(Count(thumbnail.size()));
    writer.writeBytes(thumbnail);
    writer.writeBytes(document.Detail.ToBytes());
    // Every frame of both sets is written, placed or not, so the frame part holds one record per
    // slot of the kind.
    for (const bool split : {false, true})
        for (const TFrame &frame : document.frames().Set(split)) {
            writer.writeInt32(document.ZIndexOf(frame.Object));
            frame.Object->SaveToStream(writer);
        }
    WriteObjects(writer, document, document.Illusts);
    WriteObjects(writer, document, document.Words);
    WriteObjects(writer, document, document.Figures);
    WriteObjects(writer, document, document.QRCodes);
    return writer.bytes();
}

std::optional<TParsedDocument> ParseDocument(DesignerKind kind, const QByteArray &bytes)
{
    const QByteArray signature = InvertedSignature(kind);
    if (!bytes.startsWith(signature))
        return std::nullopt;

    TParsedDocument parsed;
    parsed.Bytes = bytes;
    // The version is read first with a separate reader, because the main reader needs it to
    // interpret the records.
    parsed.Version = ObjectReader(bytes.mid(signature.size(), 4)).readInt32();
    // Positions in the file are kept for the frames' records, so the reader runs over all of it.
    ObjectReader reader(bytes, parsed.Version);
    reader.readBytes(signature.size() + 4);
    parsed.PaperIndex = reader.readInt32();
    parsed.Target = reader.readByte();
    parsed.Split = reader.readByte() == 1;
    reader.readBytes(2);
    qint32 counts[4];
    for (qint32 &count : counts)
        count = reader.readInt32();
    reader.readInt32();

    const qint32 thumbnailLength = reader.readInt32();
    // A negative length, or one beyond the bytes left, marks a damaged file.
    if (thumbnailLength < 0 || thumbnailLength > reader.bytesLeft())
        throw EObjectStreamError();
    parsed.Thumbnail = reader.readBytes(thumbnailLength);
    parsed.Detail.FromBytes(reader.readBytes(TLayoutDetail::Size));

    // Every object takes at least its drawing-order index: no count may promise more.
    qint64 total = 0;
    for (const qint32 count : counts) {
        if (count < 0)
            throw EObjectStreamError();
        total += count;
    }
    // Example: with 40 bytes left, at most 10 objects can follow, so counts summing to 11 are
    // rejected before any object is read. The qint64 sum keeps four large counts from overflowing.
    if (total > reader.bytesLeft() / 4)
        throw EObjectStreamError();

    ZIndexCheck zCheck;
    ReadFrames(reader, FrameSetSlots(kind, false), parsed.NormalFrames, zCheck);
    ReadFrames(reader, FrameSetSlots(kind, true), parsed.SplitFrames, zCheck);
    ReadObjects(reader, counts[0], TDrawKind::Illustration, parsed.Illusts, zCheck);
    ReadObjects(reader, counts[1], TDrawKind::Word, parsed.Words, zCheck);
    ReadObjects(reader, counts[2], TDrawKind::Figure, parsed.Figures, zCheck);
    ReadObjects(reader, counts[3], TDrawKind::QRCode, parsed.QRCodes, zCheck);
    // This runs after all records, frames and free objects together, since they share one drawing
    // order.
    zCheck.Verify();
    return parsed;
}

TDocumentRead ReadDocumentFile(DesignerKind kind, const QString &path)
{
    TDocumentRead result;
    QByteArray bytes;
    // A file the read refuses, for example one above MaxDocumentFileBytes, ends here with the
    // reason's text in Error and no parse.
    if (const RegularFileResult read = ReadRegularFile(path, MaxDocumentFileBytes, bytes); !read) {
        result.Error = CannotOpenFileText(path, read.reason);
        return result;
    }
    try {
        result.Document = ParseDocument(kind, bytes);
        // A wrong signature is reported as a status, not an error. An error thrown while parsing
        // leaves Document unassigned and puts its message in Error.
        result.Status = result.Document ? TDocumentReadStatus::Read : TDocumentReadStatus::WrongSignature;
    } catch (const EAppError &error) {
        result.Error = error.message();
    }
    return result;
}

void ApplyParsedDocument(TDesignDocument &document, TParsedDocument &parsed)
{
    // Sets the shared stream version to the file's version before any record is loaded.
    StreamVersion = parsed.Version;
    if (document.isAddress())
        document.PrintTarget = parsed.Target;
    else
        document.DataSource = parsed.Target;
    document.SplitLayout = parsed.Split;
    document.Detail = parsed.Detail;
    // The read document replaces whatever objects and order were left.
    document.Selection.clear();
    document.PrimaryIndex = -1;
    document.ZOrder.clear();
    document.Illusts.clear();
    document.Words.clear();
    document.Figures.clear();
    document.QRCodes.clear();
    ApplyFrames(document, parsed, false);
    ApplyFrames(document, parsed, true);
    // Detail is pushed after the frame records are loaded, so its size levels and ratios override
    // what the records held.
    ApplyDetailToFrames(document);

    ApplyObjects(document, parsed.Illusts, document.Illusts);
    ApplyObjects(document, parsed.Words, document.Words);
    // The last text read becomes the template for new texts, and the last figure read becomes the
    // template for new figures.
    if (!document.Words.empty())
        TakeTextDefaults(document.DefaultText, *document.Words.back());
    ApplyObjects(document, parsed.Figures, document.Figures);
    if (!document.Figures.empty())
        TakeFigureSettings(document.DefaultFigure, *document.Figures.back());
    ApplyObjects(document, parsed.QRCodes, document.QRCodes);

    // This check comes last, because it may remove the barcode from the now complete drawing
    // order.
    CheckBarcode(document);
}

bool SaveDocumentFile(TDesignDocument &document, const QString &path, QString *error)
{
    // A document whose paper has no size (its paper was lost before any was bound) is still kept,
    // without a thumbnail.
    const QImage picture = RenderThumbnail(document);
    // A missing picture is written as a thumbnail of length 0.
    const QByteArray thumbnail = picture.isNull() ? QByteArray() : EncodeJpeg(picture);
    // A picture that fails to encode stops the save before anything is written.
    if (!picture.isNull() && thumbnail.isEmpty())
        return false;
    return WriteDocumentFile(document, path, thumbnail, error);
}

bool WriteDocumentFile(TDesignDocument &document, const QString &path, const QByteArray &thumbnail, QString *error)
{
    // The folder is created first; if that fails, nothing is written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Any result other than Written returns false and leaves Modified and FilePath as they were.
    if (WriteFileAtomically(path, EncodeDocument(document, thumbnail), error) != AtomicWriteResult::Written)
        return false;
    document.Modified = false;
    // The path is taken only when the document had none.
    if (document.FilePath.isEmpty())
        document.FilePath = path;
    return true;
}

QByteArray ReadThumbnailBytes(DesignerKind kind, const QString &path)
{
    const QByteArray signature = InvertedSignature(kind);
    QFile file;
    if (!OpenRegularFile(file, path))
        return {};
    // Reads exactly the header up to and including the thumbnail length. A shorter file or a wrong
    // signature gives empty bytes.
    const QByteArray start = file.read(signature.size() + 4 + DocumentHeaderSize + 4);
    if (!start.startsWith(signature) || start.size() < signature.size() + 4 + DocumentHeaderSize + 4)
        return {};
    ObjectReader reader(start.mid(signature.size() + 4 + DocumentHeaderSize));
    const qint32 length = reader.readInt32();
    // A length of zero means no thumbnail, and a length above what remains in the file is
    // rejected.
    if (length <= 0 || length > file.size() - file.pos())
        return {};
    return file.read(length);
}
