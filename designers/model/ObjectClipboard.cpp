/*
 * Writes the free objects of a selection into the one shared byte stream and reads them back as
 * new objects. Copy replaces the whole stream and Paste only reads it, so the same contents can be
 * pasted again.
 */
#include "designers/model/ObjectClipboard.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/QRCodeRect.h"

void TObjectClipboard::Copy(const QList<const TDrawRect *> &objects)
{
    ObjectWriter writer;
    for (const TDrawRect *object : objects) {
        const quint8 kind = quint8(object->GetKind());
        // Skipped before its kind byte is written, so every kind byte in the stream is followed by
        // its record.
        if (!IsFreeObjectKind(kind))
            continue;
        writer.writeByte(kind);
        object->SaveToStream(writer);
    }
    Stream = writer.bytes();
    Created = true;
}

std::vector<std::unique_ptr<TDrawRect>> TObjectClipboard::Paste() const
{
    // Reset here because LoadObjectDefaults leaves the defaults file's version in this global.
    StreamVersion = CurrentStreamVersion;
    std::vector<std::unique_ptr<TDrawRect>> objects;
    ObjectReader reader(Stream, CurrentStreamVersion);
    try {
        while (!reader.atEnd()) {
            std::unique_ptr<TDrawRect> object = CreateFreeObject(reader.readByte());
            if (!object)
                break;
            if (auto *qrCode = dynamic_cast<TQRCodeRect *>(object.get()))
                qrCode->WorkFolder = SettingsFolder;
            object->LoadFromStream(reader);
            objects.push_back(std::move(object));
        }
    } catch (const EAppError &) {
        // A broken record, or a picture in it that does not read: what was read before it is pasted.
    }
    return objects;
}

TObjectClipboard &ProgramClipboard()
{
    static TObjectClipboard clipboard;
    return clipboard;
}
