// The machine as the settings dialog sees it, fixed for the tests.
#pragma once

#include "platform/Drives.h"
#include "platform/SerialPorts.h"

#include <QStringList>

// Three serial devices: the test names the busy ones and sees every device the program tried to
// open.
class FakeSerialPorts : public SerialPortSource
{
public:
    explicit FakeSerialPorts(QStringList busy, QStringList *opened) : busy(std::move(busy)), opened(opened) {}
    QStringList devices() const override
    {
        return {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyUSB0")};
    }
    bool tryOpen(const QString &device) const override
    {
        opened->append(device);
        return !busy.contains(device);
    }

private:
    QStringList busy;
    QStringList *opened;
};

// A fixed disk, a CD with its label and a network share.
class FakeDrives : public DriveSource
{
public:
    QList<MountedDrive> drives() const override
    {
        return {{QStringLiteral("/"), QString(), DriveKind::Fixed},
                {QStringLiteral("/media/cdrom"), QStringLiteral("DICDATA "), DriveKind::CdRom},
                {QStringLiteral("/mnt/share"), QString(), DriveKind::Network}};
    }
};
