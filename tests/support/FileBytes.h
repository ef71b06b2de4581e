// Whole-file reads and writes for byte-level file-format tests.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray ReadFileBytes(const QString &path);
// Creates or replaces the file; false when it cannot be written.
[[nodiscard]] bool WriteFileBytes(const QString &path, const QByteArray &bytes);

// The permission bits of a file or folder, with set-group-ID and sticky; 0 when it is missing.
unsigned FileMode(const QString &path);

// Names that stand for no regular file, for the readers' tests: a FIFO without a writer (opening it
// for reading the plain way waits for good) and a folder.
enum class NotRegularKind { Fifo, Folder };
inline constexpr NotRegularKind NotRegularKinds[] = {NotRegularKind::Fifo, NotRegularKind::Folder};
const char *NotRegularName(NotRegularKind kind);
// Makes Path such a name; false when it cannot.
[[nodiscard]] bool MakeNotRegular(const QString &path, NotRegularKind kind);

class QRandomGenerator;

// For fuzz-style tests of file readers: random bytes one time in three, else the valid bytes with
// one to three bytes changed and cut at a random length.
QByteArray FuzzedBytes(QRandomGenerator &random, const QByteArray &valid);
