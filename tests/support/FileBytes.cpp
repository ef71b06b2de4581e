/*
 * Small file helpers for format tests: whole-file reads and writes through QFile, permission bits
 * through stat, making a FIFO or a folder, and changing bytes to fuzz readers.
 */
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

unsigned FileMode(const QString &path)
{
    struct stat st
    {};
    // The mask 07777 drops the file-type bits of st_mode; a failed stat gives 0, the same as a
    // file with no permissions.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const char *NotRegularName(NotRegularKind kind)
{
    return kind == NotRegularKind::Fifo ? "FIFO" : "folder";
}

bool MakeNotRegular(const QString &path, NotRegularKind kind)
{
    if (kind == NotRegularKind::Fifo)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return QDir().mkpath(path);
}

QByteArray FuzzedBytes(QRandomGenerator &random, const QByteArray &valid)
{
    const int size = static_cast<int>(valid.size());
    QByteArray bytes = valid;
    // An empty input always takes the random branch, as it has no byte to change. The new length
    // stays below 2*size+16, so 0 to 35 bytes for an input of ten.
    if (size == 0 || random.bounded(3) == 0) {
        bytes.resize(random.bounded(2 * size + 16));
        for (char &c : bytes)
            c = static_cast<char>(random.bounded(256));
        return bytes;
    }
    // One to three positions get random values, and the same position may be hit twice.
    for (int flips = random.bounded(1, 4); flips > 0; --flips)
        bytes[random.bounded(size)] = static_cast<char>(random.bounded(256));
    bytes.truncate(random.bounded(size + 1));
    return bytes;
}
