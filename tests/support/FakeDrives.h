// A drive source with the drives a test gives, in place of the system's mount table
// (SetDriveSource; put the system's back with SetDriveSource(nullptr)).
#pragma once

#include "platform/Drives.h"

class FakeDrives : public DriveSource
{
public:
    explicit FakeDrives(QList<MountedDrive> list) : list(std::move(list)) {}
    QList<MountedDrive> drives() const override { return list; }

private:
    QList<MountedDrive> list;
};
