/*
 * Keeps the text and figure templates in one file: a complemented signature, the stream version as
 * an int32, then the text's and the figure's records. Loading reads the version into the global
 * StreamVersion before it reads the records.
 */
#include "designers/model/ObjectDefaults.h"

#include "common/app/Folders.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/ObjectStream.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {

const char DefaultsSignature[] = "QVDiner DefaultSetting";

QByteArray InvertedDefaultsSignature()
{
    QByteArray bytes(DefaultsSignature);
    // Each byte is complemented; the file must begin with these bytes.
    for (char &byte : bytes)
        byte = char(~byte);
    return bytes;
}

void SetFontColor(TWordRect &text, qint32 color)
{
    TFont font = text.font();
    font.Color = color;
    text.SetFont(font);
}

} // namespace

QString ObjectDefaultsPath()
{
    return DataPath + QStringLiteral("DrRect.def");
}

void LoadObjectDefaults(TDesignDocument &document)
{
    QFile file;
    if (OpenRegularFile(file, ObjectDefaultsPath())) {
        const QByteArray signature = InvertedDefaultsSignature();
        const QByteArray bytes = file.readAll();
        if (bytes.startsWith(signature)) {
            try {
                // The version is the four bytes after the signature; StreamVersion keeps this
                // value after the load.
                StreamVersion = ObjectReader(bytes.mid(signature.size(), 4)).readInt32();
                ObjectReader reader(bytes.mid(signature.size() + 4), StreamVersion);
                document.DefaultText.LoadFromStream(reader);
                document.DefaultFigure.LoadFromStream(reader);
            } catch (const EObjectStreamError &) {
                // The templates keep what was read.
            }
        }
    } else {
        // Only a file that does not open gets this font; a file of another signature keeps the
        // constructed one.
        TFont font;
        font.Name = QStringLiteral("ＭＳ Ｐゴシック");
        font.Charset = SHIFTJIS_CHARSET;
        font.Size = 12;
        font.Style = 0;
        document.DefaultText.SetFont(font);
    }
    // This runs last on every path, so no stored or set colour survives.
    SetFontColor(document.DefaultText, 0);
}

bool SaveObjectDefaults(const TDesignDocument &document)
{
    // Nothing changed counts as saved, and the file stays untouched.
    if (!document.DefaultsChanged)
        return true;
    ObjectWriter writer;
    writer.writeBytes(InvertedDefaultsSignature());
    writer.writeInt32(CurrentStreamVersion);
    document.DefaultText.SaveToStream(writer);
    document.DefaultFigure.SaveToStream(writer);
    return WriteFileAtomically(ObjectDefaultsPath(), writer.bytes()) == AtomicWriteResult::Written;
}
