// Replaces a file in one step, so a save never leaves a half-written or empty file behind: the
// bytes go into a temporary file beside it, are flushed, checked and synced to the disk, and only
// then renamed over the file. On any failure (a full disk, a write error, a failed sync) the
// temporary file is removed and the old file stays as it was. Temporary files that a crash left
// between writing and renaming ("<name>.XXXXXX.qvtmp") are removed by the next write of the file.
// Every file writer of the program goes through here.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

enum class AtomicWriteResult {
    Written,
    NotCreated, // the temporary file could not be created (missing or read-only folder)
    NotWritten, // writing, syncing or renaming failed; the old file is intact
};

// An existing file keeps its permissions; a new one gets 0666 less the umask, or newFileMode
// (for example 0600 for a file that may hold a secret) when it is not 0. beforeRename (tests)
// runs after the bytes are on the disk; false abandons the write as a crash at that moment would.
// error, when given, receives the system's reason for a failure.
AtomicWriteResult WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error = nullptr,
                                      unsigned newFileMode = 0, const std::function<bool()> &beforeRename = {});

// Copies the source file over target by the same steps, streaming it in chunks of CopyChunkSize
// bytes (files of gigabytes never sit in memory); betweenChunks runs after each chunk (a window
// repaints there). A source that cannot be opened or read gives NotWritten, the target untouched.
constexpr qint64 CopyChunkSize = 1 << 20;
AtomicWriteResult CopyFileAtomically(const QString &source, const QString &target, QString *error = nullptr,
                                     const std::function<void()> &betweenChunks = {},
                                     const std::function<bool()> &beforeRename = {});
