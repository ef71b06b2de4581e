// The document file of the three designer kinds: the kind's signature inverted, the version, a
// 28-byte header, a JPEG thumbnail, the layout-detail block, then every data frame of the normal and
// the split set and every free object, each after its position in the drawing order. A file is
// parsed whole before anything of the open document changes, and written in one piece that replaces
// the old file only once it is complete.
#pragma once

#include "designers/model/DesignerKinds.h"
#include "drawing/model/LayoutDetail.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TDesignDocument;
class TDrawRect;

// The header of a document: 28 bytes after the signature and the version.
constexpr int DocumentHeaderSize = 28;

// The largest document file that is read: every count, length and drawing-order index the format
// stores is an int32, and so were the stream positions the format was made for, so no document
// reaches 2 GiB (2,147,483,647 bytes is the largest int32). A larger file is refused unread.
constexpr qint64 MaxDocumentFileBytes = 2147483647;

// A data frame as stored: its drawing-order index (negative: not placed) and where its record lies
// in the file's bytes.
struct TStoredFrame
{
    qint32 ZIndex = -1;
    qsizetype RecordStart = 0;
    qsizetype RecordEnd = 0;
};

// A free object read from the file, with its drawing-order index (negative: discarded).
struct TStoredObject
{
    qint32 ZIndex = -1;
    std::unique_ptr<TDrawRect> Object;
};

// A document file, parsed and checked, not yet applied.
struct TParsedDocument
{
    qint32 Version = 0;
    qint32 PaperIndex = 0;
    quint8 Target = 0; // PrintTarget (address) or DataSource (label and card)
    bool Split = false;
    QByteArray Thumbnail;
    TLayoutDetail Detail;
    QByteArray Bytes; // the whole file; the frames' records are read again from it when applied
    std::vector<TStoredFrame> NormalFrames;
    std::vector<TStoredFrame> SplitFrames;
    std::vector<TStoredObject> Illusts;
    std::vector<TStoredObject> Words;
    std::vector<TStoredObject> Figures;
    std::vector<TStoredObject> QRCodes;
};

// The document's bytes, with Thumbnail as the thumbnail's JPEG bytes.
QByteArray EncodeDocument(const TDesignDocument &document, const QByteArray &thumbnail);

// Nothing when the bytes do not start with the kind's signature. Throws EObjectStreamError for a
// file that ends early, holds counts or a thumbnail length its bytes cannot hold, or drawing-order
// indexes that are not exactly 0 to (placed objects − 1) once each; an illustration that cannot be
// read throws its own EAppError. QR codes get SettingsFolder as their work folder.
std::optional<TParsedDocument> ParseDocument(DesignerKind kind, const QByteArray &bytes);

enum class TDocumentReadStatus { Read, WrongSignature, Failed };

struct TDocumentRead
{
    TDocumentReadStatus Status = TDocumentReadStatus::Failed;
    QString Error; // Failed: the text of the error box
    std::optional<TParsedDocument> Document;
};

// Reads and parses the file at Path for a document of the kind. A file that is no regular file (a
// FIFO is never waited on) or larger than MaxDocumentFileBytes fails unread, as an unopenable one.
TDocumentRead ReadDocumentFile(DesignerKind kind, const QString &path);

// What a read changes once the paper is bound and the frame set switched: StreamVersion, PrintTarget
// or DataSource, SplitLayout, Detail, the frames' records and placement, Detail applied to the frames,
// the free objects (replacing any left) in the drawing order, the templates taking over the last
// text's and figure's settings, and the barcode check against the paper's fit. Cannot fail.
void ApplyParsedDocument(TDesignDocument &document, TParsedDocument &parsed);

// Writes the document to Path (folders made): thumbnail (none for a paper without size), encoding,
// and a replacement of the file that leaves the old one intact on any failure. On success Modified is
// cleared and an empty FilePath becomes Path; on failure nothing changes and error, when given,
// receives the system's reason where the file itself could not be written (empty otherwise).
bool SaveDocumentFile(TDesignDocument &document, const QString &path, QString *error = nullptr);
// The same with the thumbnail's JPEG bytes given.
bool WriteDocumentFile(TDesignDocument &document, const QString &path, const QByteArray &thumbnail,
                       QString *error = nullptr);

// The thumbnail's JPEG bytes of the kind's document at Path, for the open dialog; empty when the
// file cannot be read, is no regular file, is not such a document, or has no thumbnail.
QByteArray ReadThumbnailBytes(DesignerKind kind, const QString &path);
