/*
 * Lists one designer kind's documents from its folder and holds the title rules and preview
 * geometry that the open and save dialogs share. ListDocuments gathers the folder's files by
 * extension, sorts their full paths without regard to case, and only then opens each to keep those
 * whose first bytes, inverted, equal the kind's signature. Titles are checked against one fixed
 * string of characters and cut by code page 932 bytes.
 */
#include "designers/model/DocumentList.h"

#include "common/text/StorableText.h"
#include "common/units/Rounding.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The ten characters a title may not hold; the check and the message both read this one string, so
// they cannot disagree.
const QString Forbidden = QStringLiteral("\\/:;*?\"<>|");

// Reads only as many bytes as the signature has and inverts each with bitwise NOT before
// comparing; a file OpenRegularFile refuses, or one shorter than the signature, counts as not
// signed.
bool SignedAs(const QString &path, const QByteArray &signature)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    QByteArray bytes = file.read(signature.size());
    if (bytes.size() != signature.size())
        return false;
    for (char &b : bytes)
        b = static_cast<char>(~b);
    return bytes == signature;
}

} // namespace

QVector<TDocumentEntry> ListDocuments(DesignerKind kind)
{
    const TDesignerKindInfo &info = DesignerKindInfo(kind);
    const QString extension = QString::fromLatin1(info.Extension);
    const QDir folder(info.Folder());
    QStringList paths;
    // Hidden and system files are listed too; the length test drops a file named only the
    // extension, which would give an empty title.
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (file.fileName().endsWith(extension, Qt::CaseSensitive) && file.fileName().size() > extension.size())
            paths.append(file.absoluteFilePath());
    // A stable sort keeps the folder's own order among paths that differ only in case.
    std::stable_sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    const QByteArray signature(info.Signature);
    QVector<TDocumentEntry> entries;
    for (const QString &path : paths) {
        if (!SignedAs(path, signature))
            continue;
        const QFileInfo file(path);
        const QString name = file.fileName();
        // The extension is cut by its length, which holds because the name was checked to end in
        // it exactly.
        entries.append({name.left(name.size() - extension.size()),
                        file.lastModified().toLocalTime().toString(QStringLiteral("yyyy/MM/dd"))});
    }
    return entries;
}

QString ForbiddenCharacterMessage()
{
    QString message = QStringLiteral("ファイル名には次の文字は使えません\r\n   ");
    for (QChar c : Forbidden)
        message += c + QLatin1Char(' ');
    return message;
}

bool HasForbiddenCharacter(const QString &title)
{
    return std::any_of(title.begin(), title.end(), [](QChar c) { return Forbidden.contains(c); });
}

QString CutTitle(const QString &title)
{
    return Cp932::Cut(title, TitleBytes);
}

QString UnstorableTitleMessage(const QString &title)
{
    return UnstorableTextMessage(QStringLiteral("ファイル名"), title);
}

bool SameTitle(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QRect PreviewBox(QSize image, QSize client)
{
    if (image.isEmpty() || client.isEmpty())
        return {};
    // For a 200 × 100 image in a 400 × 400 client the scale is min(1.8, 3.6) = 1.8, giving a 360 ×
    // 180 box.
    const double scale = std::min(0.9 * client.width() / image.width(), 0.9 * client.height() / image.height());
    const int w = static_cast<int>(RoundOff(image.width() * scale));
    const int h = static_cast<int>(RoundOff(image.height() * scale));
    // The leftover space is halved for the offsets: in the example above, 40 and 220 give a box at
    // (20, 110).
    return QRect(static_cast<int>(Div(client.width() - w, 2)), static_cast<int>(Div(client.height() - h, 2)), w, h);
}
