/*
 * Turns a failed file operation into a Japanese reason and builds the message that names the file
 * above its reason. FileErrorReason chooses a generic text for each QFileDevice error class and
 * passes errno to SystemErrorReason, which swaps in a more specific text for a few known codes.
 */
#include "platform/FileErrorText.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

QString SystemErrorReason(int code, const QString &fallback)
{
    // Any code not listed, 0 included, returns the fallback unchanged; pairs such as ENOSPC and
    // EDQUOT share one text.
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません");
    case EISDIR:
        return QStringLiteral("ファイルではなくフォルダーです");
    case EROFS:
        return QStringLiteral("読み取り専用の場所には書き込めません");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました");
    default:
        return fallback;
    }
}

QString FileErrorReason(const QFileDevice &file)
{
    // errno is saved before QFileInfo or any other call below can overwrite it.
    const int code = errno;
    switch (file.error()) {
    case QFileDevice::OpenError:
        // Opening a folder fails after the open call itself succeeded: errno tells nothing then.
        if (QFileInfo(file.fileName()).isDir())
            return SystemErrorReason(EISDIR, QString());
        return SystemErrorReason(code, QStringLiteral("ファイルを開けませんでした"));
    case QFileDevice::ReadError:
        // For read errors only EIO is passed on; any other errno becomes 0, so the generic read
        // text is shown instead.
        return SystemErrorReason(code == EIO ? code : 0, QStringLiteral("ファイルを読み込めませんでした"));
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return SystemErrorReason(code, QStringLiteral("ファイルに書き込めませんでした"));
    case QFileDevice::RemoveError:
        return SystemErrorReason(code, QStringLiteral("ファイルを削除できませんでした"));
    case QFileDevice::RenameError:
        return SystemErrorReason(code, QStringLiteral("ファイルの名前を変えられませんでした"));
    case QFileDevice::CopyError:
        return SystemErrorReason(code, QStringLiteral("ファイルをコピーできませんでした"));
    case QFileDevice::PermissionsError:
        // A permissions failure ignores errno and always gives this one text.
        return QStringLiteral("ファイルのアクセス権を変えられませんでした");
    default:
        // A failed flush may leave no error code of its own; errno still names the cause.
        return SystemErrorReason(code, QStringLiteral("ファイルを扱えませんでした"));
    }
}

QString CannotOpenFileText(const QString &fileName, const QString &reason)
{
    // The path is shown with native separators.
    return QStringLiteral("ファイル %1 を開けません\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}
