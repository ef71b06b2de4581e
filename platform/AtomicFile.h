// Replaces a file in one step, so a save never leaves a half-written or empty file behind: the
// bytes go into a temporary file beside it, are flushed, checked and synced to the disk, and only
// then renamed over the file. On any failure (a full disk, a write error, a failed sync) the
// temporary file is removed and the old file stays as it was. Temporary files that a crash left
// between writing and renaming ("<name>.XXXXXX.qvtmp") are removed by the next write of the file,
// only the user's own regular files. A link of the user's own that names a regular file, or nothing
// yet, is written through to that file; any other link (another user's in a shared folder, or one to
// a device, a FIFO or a folder) is replaced by the written file, and what it names stays untouched.
// A link in place of a folder on the way is followed only when the user or root made it or nobody
// else can change its folder; another user's link there fails the write (NotCreated, the error names
// the link) and nothing is written anywhere. The folders are checked and written in one go (see
// SaveTarget.h), so a link swapped in meanwhile cannot lead the write elsewhere.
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

// Who may read a written file: one rule for every file the programs write, since any of them may
// hold customer data, settings or secrets. FolderRule: the rule of the file's folder
// (SecretFileMode: owner and group in a folder shared with its group, else the owner alone), for
// a new file and a replaced one alike; a replaced file keeps a stricter mode it had, never a
// looser one. Any other mode is given exactly, whatever the file had (0600 for a secret).
inline constexpr unsigned FolderRule = 0;

// beforeRename (tests) runs after the bytes are on the disk; false abandons the write as a crash at
// that moment would. error, when given, receives the system's reason for a failure.
AtomicWriteResult WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error = nullptr,
                                      unsigned mode = FolderRule, const std::function<bool()> &beforeRename = {});

// Copies the source file over target by the same steps, streaming it in chunks of CopyChunkSize
// bytes (files of gigabytes never sit in memory); betweenChunks runs after each chunk (a window
// repaints there). The copy keeps the source's mode bits, at most the target folder's rule, so a
// copy is never readable by more users than its source; its owner may always read and write it.
// A source that cannot be opened or read gives NotWritten, the target untouched.
constexpr qint64 CopyChunkSize = 1 << 20;
AtomicWriteResult CopyFileAtomically(const QString &source, const QString &target, QString *error = nullptr,
                                     const std::function<void()> &betweenChunks = {},
                                     const std::function<bool()> &beforeRename = {});
