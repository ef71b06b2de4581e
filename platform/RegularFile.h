// Opening a file that a user chose or a folder holds, for reading. A name can stand for a FIFO, a
// device or a folder as well as a file; opening a FIFO for reading blocks until a writer comes, which
// would freeze the window thread for good, and a device never ends. Every reader of such a file opens
// it here: the name is opened without blocking, checked to be a regular file on the descriptor itself
// (no gap between the check and the open), and only then handed to the reader.
#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

class QFile;

enum class RegularFileError {
    None,
    OpenFailed, // missing, no permission, ... (the reason tells)
    NotRegular, // a folder, FIFO, socket or device
    TooLarge,   // larger than the reader's limit; nothing was read
    ReadFailed,
};

struct RegularFileResult
{
    RegularFileError error = RegularFileError::None;
    QString reason; // Japanese, for the line under a message that names the file; empty on success
    explicit operator bool() const { return error == RegularFileError::None; }
};

// Opens fileName read-only into file (which takes the descriptor and closes it). On failure file
// stays closed. A file opened from a descriptor has no name of its own: keep fileName for messages.
RegularFileResult OpenRegularFile(QFile &file, const QString &fileName);

// Reads the whole regular file when it holds at most maxSize bytes; a larger one is refused from its
// size alone, before any byte is read.
RegularFileResult ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes);
// The limit for a reader whose format sets none of its own.
inline constexpr qint64 AnyFileSize = std::numeric_limits<qint64>::max();

// Whether fileName names a regular file (following links), without opening it.
bool IsRegularFile(const QString &fileName);
