// Drives as the callers know them: here, mounted file systems, classified like Windows drive types.
#pragma once

#include <QList>
#include <QString>

#include <memory>

enum class DriveKind { Other, Fixed, CdRom, Network };

struct MountedDrive
{
    QString root;  // mount point, no trailing separator except for "/"
    QString label; // volume label; may be empty
    DriveKind kind = DriveKind::Other;
};

// Where the list of drives comes from; tests install their own.
class DriveSource
{
public:
    virtual ~DriveSource() = default;
    // The mounted drives in mount-point order.
    virtual QList<MountedDrive> drives() const = 0;
};

// The source in use: the system's mount table unless a test installed another.
const DriveSource &CurrentDriveSource();
// Installs a source; null puts the system's mount table back.
void SetDriveSource(std::unique_ptr<DriveSource> source);

// The kind of a mounted file system, from its type and device (as /proc/mounts names them).
DriveKind DriveKindOf(const QByteArray &fileSystemType, const QByteArray &device);
