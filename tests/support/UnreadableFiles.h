// Names that are there but cannot be read, for the tests that a reader never takes one for a missing
// file and a writer never replaces it: a FIFO, a folder, a link that leads round in a circle and a
// file without read permission. Root reads that file all the same; ReadsAsOwner stops that.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class UnreadableKind { Fifo, Folder, LinkLoop, NoPermission };
inline constexpr UnreadableKind UnreadableKinds[] = {UnreadableKind::Fifo, UnreadableKind::Folder,
                                                     UnreadableKind::LinkLoop, UnreadableKind::NoPermission};
const char *UnreadableName(UnreadableKind kind);

// Such a name at a path, removed again with the object; the file without read permission holds the
// bytes.
class UnreadableFile
{
public:
    UnreadableFile(const QString &path, UnreadableKind kind, const QByteArray &bytes);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    bool made() const { return madeIt; }

private:
    QString path;
    UnreadableKind kind;
    bool madeIt = false;
};

// What stands at a path, to compare before and after: its type and permissions, a link's target, a
// folder's entries, a file's bytes (read with the owner's read permission lent for the moment).
QByteArray WhatStandsAt(const QString &path);

// While it lives, this thread's file access follows the permission bits even when the test runs as
// root: root's power to pass over them is laid down, and taken up again at the end.
class ReadsAsOwner
{
public:
    ReadsAsOwner();
    ~ReadsAsOwner();
    ReadsAsOwner(const ReadsAsOwner &) = delete;
    ReadsAsOwner &operator=(const ReadsAsOwner &) = delete;

private:
    uint32_t savedEffective = 0;
    bool lowered = false;
};
