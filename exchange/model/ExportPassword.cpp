/*
 * Checks the two typed export passwords, turns a password into the bytes of the saved file and
 * back, and reads, replaces or deletes that file in the settings folder. Reading opens the file
 * first, then checks on the open handle that the effective user owns it and that no group or other
 * permission bit is set, and only then decodes a bounded number of bytes. Writing is one atomic
 * replace with mode 0600, so a reader sees either the old file or the new one. The SavePassword
 * key is loaded and saved through a one-row key table bound to a caller's bool.
 */
#include "exchange/model/ExportPassword.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/IniKeys.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 LengthFieldSize = 4;

std::array<IniKey, 1> SavePasswordKey(bool &save)
{
    return {{{QStringLiteral("FILE EXPORT PASSWORD"), QStringLiteral("SavePassword"), &save, false}}};
}

bool IsPasswordCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

TPasswordCheck CheckExportPassword(const QString &first, const QString &confirmation)
{
    if (first.isEmpty())
        return TPasswordCheck::FirstEmpty;
    if (confirmation.isEmpty())
        return TPasswordCheck::SecondEmpty;
    if (first.size() < MinExportPasswordLength || first.size() > MaxExportPasswordLength)
        return TPasswordCheck::BadLength;
    if (!IsExportPasswordText(first))
        return TPasswordCheck::BadCharacter;
    // Case is ignored here, so "Abcd1234" confirmed as "abcd1234" passes; the length and character
    // checks run on the first entry only.
    if (first.compare(confirmation, Qt::CaseInsensitive) != 0)
        return TPasswordCheck::Mismatch;
    return TPasswordCheck::Ok;
}

bool IsExportPasswordText(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsPasswordCharacter);
}

QByteArray EncodeExportPassword(const QString &password)
{
    // One byte per character: "abc12345" becomes 08 00 00 00 followed by eight inverted bytes, 'a'
    // (0x61) turning into 0x9E.
    const QByteArray text = password.toLatin1();
    QByteArray bytes(LengthFieldSize, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(text.size()), bytes.data());
    for (const char c : text)
        bytes.append(static_cast<char>(~c));
    return bytes;
}

std::optional<QString> DecodeExportPassword(const QByteArray &bytes)
{
    if (bytes.size() < LengthFieldSize)
        return std::nullopt;
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    // The size must be exactly the four length bytes plus the length, so a 12-byte file whose
    // length field is 8 decodes, while the same file with one more byte is refused.
    if (length < MinExportPasswordLength || length > MaxExportPasswordLength ||
        bytes.size() != LengthFieldSize + length)
        return std::nullopt;
    QByteArray text = bytes.mid(LengthFieldSize);
    for (char &c : text)
        c = static_cast<char>(~c);
    const QString password = QString::fromLatin1(text);
    if (!IsExportPasswordText(password))
        return std::nullopt;
    return password;
}

QString ExportPasswordFileName()
{
    return SettingsFolder + QStringLiteral("FExport.pwd");
}

std::optional<QString> ReadExportPasswordFile(bool *exposed)
{
    if (exposed)
        *exposed = false;
    QFile file;
    if (!OpenRegularFile(file, ExportPasswordFileName()))
        return std::nullopt;
    // The file as opened, not as its name may point by now.
    struct stat status
    {};
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    // 077 covers every group and other permission bit, so a file owned by another user, or open to
    // anyone else in any way, is reported as exposed and not used.
    if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        if (exposed)
            *exposed = true;
        return std::nullopt;
    }
    // One byte more than the longest valid file, so that a longer one is refused unread.
    return DecodeExportPassword(file.read(LengthFieldSize + MaxExportPasswordLength + 1));
}

void WriteExportPasswordFile(const QString &password)
{
    QString reason;
    if (WriteFileAtomically(ExportPasswordFileName(), EncodeExportPassword(password), &reason, 0600) !=
        AtomicWriteResult::Written)
        throw EAppError(ExportPasswordFileName() + QStringLiteral("\r\n") + reason);
}

void DeleteExportPasswordFile()
{
    QFile file(ExportPasswordFileName());
    // A missing file is no error; only a failed removal of an existing one throws.
    if (file.exists() && !file.remove())
        throw EAppError(ExportPasswordFileName() + QStringLiteral("\r\n") + file.errorString());
}

bool ReadSavePassword(const IniFile &ini)
{
    bool save = false;
    LoadIniKeys(ini, SavePasswordKey(save));
    return save;
}

bool WriteSavePassword(IniFile &ini, bool save)
{
    return SaveIniKeys(ini, SavePasswordKey(save));
}
