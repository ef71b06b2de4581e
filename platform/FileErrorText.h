// Japanese reasons for failed file operations, in place of the system's English texts: what the
// user reads under a message that names the file.
#pragma once

#include <QString>

class QFileDevice;

// The reason of the file's last failure (QFileDevice::error()), refined by the C library's errno
// where that tells more (a full disk, a missing folder, no permission). Call it right after the
// failing operation, before anything else can change errno.
QString FileErrorReason(const QFileDevice &file);
// The reason for a failed system call on a file, from its errno; fallback when errno tells nothing
// more specific.
QString SystemErrorReason(int code, const QString &fallback);
// The message of a reader that cannot take a file: "ファイル <name> を開けません" and the reason on the
// next line.
QString CannotOpenFileText(const QString &fileName, const QString &reason);
