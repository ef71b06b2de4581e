/*
 * Checks and normalises the folders typed into the backup and restore wizards. Both checks rest on
 * UsableFolder and SameFolder, stop at the first rule that fails, and return either a field number
 * with its message or the normalised paths. The default backup folder takes its time from a
 * replaceable clock.
 */
#include "utility/model/WizardFolders.h"

#include "common/app/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::function<QDateTime()> &Clock()
{
    // Empty until SetWizardClock sets it; while it is empty, the system time is used.
    static std::function<QDateTime()> clock;
    return clock;
}

QString Cleaned(const QString &folder, bool canonical)
{
    // canonicalFilePath resolves links but gives an empty path for a folder that does not exist,
    // so SameFolder asks for it only when both folders exist and both sides take the same form.
    return WithTrailingSeparator(canonical ? QFileInfo(folder).canonicalFilePath() : QDir::cleanPath(folder));
}

TFolderCheck Refused(int result, const QString &message)
{
    TFolderCheck check;
    check.Result = result;
    check.Message = message;
    return check;
}

} // namespace

QString UsableFolder(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !QDir::isAbsolutePath(trimmed))
        return QString();
    const QString cleaned = QDir::cleanPath(trimmed);
    // For example, " /data//x " becomes "/data/x/"; cleanPath leaves no trailing slash except on
    // the root, which is refused.
    return cleaned == QStringLiteral("/") ? QString() : cleaned + u'/';
}

bool SameFolder(const QString &a, const QString &b)
{
    const QString first = a.trimmed();
    const QString second = b.trimmed();
    if (first.isEmpty() || second.isEmpty())
        return false;
    const bool canonical = QFileInfo(first).isDir() && QFileInfo(second).isDir();
    return Cleaned(first, canonical).compare(Cleaned(second, canonical), Qt::CaseInsensitive) == 0;
}

QString DefaultBackupFolder(const QString &dataPath)
{
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    // The time text is appended directly to dataPath, so dataPath needs its trailing "/".
    return dataPath + now.toString(QStringLiteral("yyyyMMdd hhmmss")) + u'/';
}

void SetWizardClock(std::function<QDateTime()> clock)
{
    Clock() = std::move(clock);
}

TFolderCheck CheckBackupDest(const QString &text, const QString &dataPath)
{
    if (text.trimmed().isEmpty())
        return Refused(1, QStringLiteral("保存先フォルダーを指定してください  "));
    const QString folder = UsableFolder(text);
    if (folder.isEmpty())
        return Refused(1, QStringLiteral("正しい保存先のフォルダーを指定してください  "));
    // Compared after normalising, so a path that differs from the data folder only by case, extra
    // slashes or a link is still refused.
    if (SameFolder(folder, dataPath))
        return Refused(1, QStringLiteral("現在使用しているデータ保存フォルダーを指定しています  "));
    TFolderCheck check;
    check.Dest = folder;
    return check;
}

TFolderCheck CheckRestorePaths(const QString &sourceText, bool intoDataPath, const QString &destText,
                               const QString &dataPath)
{
    const QString typed = sourceText.trimmed();
    if (typed.isEmpty())
        return Refused(1, QStringLiteral("バックアップの保存場所フォルダーを指定してください  "));
    // A relative source would be looked for in the working folder, which the user never sees.
    if (!QDir::isAbsolutePath(typed) || !QFileInfo(typed).isDir())
        return Refused(1, QStringLiteral("バックアップの保存場所フォルダーが見つかりません  "));
    if (SameFolder(typed, dataPath))
        return Refused(
            1, QStringLiteral("バックアップの保存場所に  \r\n現在使用しているデータ保存フォルダーを指定しています  "));
    TFolderCheck check;
    check.Source = WithTrailingSeparator(QDir::cleanPath(typed));
    if (intoDataPath) {
        check.Dest = dataPath;
    } else {
        if (destText.trimmed().isEmpty())
            return Refused(2, QStringLiteral("復元先のフォルダーを指定してください  "));
        // Unlike the source, the typed destination need not exist; it only has to be absolute and
        // not the root.
        check.Dest = UsableFolder(destText);
        if (check.Dest.isEmpty())
            return Refused(2, QStringLiteral("正しい復元先のフォルダーを指定してください  "));
    }
    // The source was already refused when it equals the data folder, so this rejects a typed
    // destination that is the source.
    if (SameFolder(check.Dest, check.Source))
        return Refused(2, QStringLiteral("バックアップの保存場所と復元先で  \r\n同じフォルダーを指定しています  "));
    return check;
}
