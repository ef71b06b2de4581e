/*
 * Refills the global drive table from the current drive source, keeping the drives of the
 * requested kinds in the order the source lists them.
 */
#include "common/app/DriveList.h"

#include "platform/Drives.h"

std::array<QString, DriveSlots> DriveList;
int DriveCount = 0;

void EnumDrives(int kinds)
{
    DriveCount = 0;
    DriveList.fill(QString());
    for (const MountedDrive &drive : CurrentDriveSource().drives()) {
        // No more than DriveSlots drives are kept; any drives after that are dropped.
        if (DriveCount == DriveSlots)
            break;
        const bool wanted = (drive.kind == DriveKind::Fixed && (kinds & DRIVE_KIND_FIXED)) ||
                            (drive.kind == DriveKind::CdRom && (kinds & DRIVE_KIND_CDROM)) ||
                            (drive.kind == DriveKind::Network && (kinds & DRIVE_KIND_NETWORK));
        if (wanted)
            DriveList[DriveCount++] = drive.root;
    }
}
