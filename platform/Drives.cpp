/*
 * Lists drives from the system's mount table through QStorageInfo, unless a source was installed
 * with SetDriveSource, which then answers every later CurrentDriveSource call until null is
 * installed. Each volume's kind comes from DriveKindOf, which tries optical types and devices
 * first, then network types, then any /dev/ device, and falls back to Other.
 */
#include "platform/Drives.h"

#include <QStorageInfo>

#include <algorithm>

namespace {

class MountTable : public DriveSource
{
public:
    QList<MountedDrive> drives() const override
    {
        QList<MountedDrive> list;
        for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
            // Volumes that are invalid or not ready are left out rather than listed without a root
            // or label.
            if (!volume.isValid() || !volume.isReady())
                continue;
            list.append({volume.rootPath(), volume.name(), DriveKindOf(volume.fileSystemType(), volume.device())});
        }
        // Sorting by root gives the mount-point order that drives() promises, whatever order
        // QStorageInfo returns.
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.root < b.root; });
        return list;
    }
};

std::unique_ptr<DriveSource> &Installed()
{
    static std::unique_ptr<DriveSource> source;
    return source;
}

} // namespace

const DriveSource &CurrentDriveSource()
{
    static const MountTable system;
    if (Installed())
        return *Installed();
    return system;
}

void SetDriveSource(std::unique_ptr<DriveSource> source)
{
    Installed() = std::move(source);
}

DriveKind DriveKindOf(const QByteArray &fileSystemType, const QByteArray &device)
{
    static const QList<QByteArray> optical = {"iso9660", "udf"};
    static const QList<QByteArray> network = {"nfs",        "nfs4",  "cifs",        "smb3", "smbfs", "sshfs",
                                              "fuse.sshfs", "davfs", "fuse.davfs2", "afs",  "ncpfs", "9p"};
    const QByteArray type = fileSystemType.toLower();
    // Optical is tested before network, so a device such as /dev/sr0 is a CD-ROM whatever its
    // type; types match case-insensitively through toLower.
    if (optical.contains(type) || device.startsWith("/dev/sr") || device.startsWith("/dev/cdrom"))
        return DriveKind::CdRom;
    if (network.contains(type))
        return DriveKind::Network;
    if (device.startsWith("/dev/"))
        return DriveKind::Fixed;
    return DriveKind::Other;
}
