// EnumDrives over a replaced drive source.
#include "common/app/DriveList.h"
#include "platform/Drives.h"
#include "support/FakeDrives.h"

#include <gtest/gtest.h>

namespace {

class DriveListTest : public ::testing::Test
{
protected:
    // The drive source is global, so it is cleared after each test and the fake drives never reach
    // later tests.
    void TearDown() override { SetDriveSource(nullptr); }
};

// EnumDrives fills the global DriveList and DriveCount with the mount paths whose kind is in the
// mask, keeping the source's order. The slot after the last match holds an empty string.
TEST_F(DriveListTest, KeepsTheAskedKindsInOrder)
{
    SetDriveSource(std::make_unique<FakeDrives>(QList<MountedDrive>{
        {QStringLiteral("/"), {}, DriveKind::Fixed},
        {QStringLiteral("/media/cdrom0"), QStringLiteral("DIC2024"), DriveKind::CdRom},
        {QStringLiteral("/mnt/share"), {}, DriveKind::Network},
        {QStringLiteral("/proc"), {}, DriveKind::Other},
        {QStringLiteral("/media/cdrom1"), {}, DriveKind::CdRom},
    }));
    EnumDrives(DRIVE_KIND_CDROM);
    EXPECT_EQ(DriveCount, 2);
    EXPECT_EQ(DriveList[0], QStringLiteral("/media/cdrom0"));
    EXPECT_EQ(DriveList[1], QStringLiteral("/media/cdrom1"));
    EXPECT_EQ(DriveList[2], QString());

    // With the network bit added the matches are cdrom0, share and cdrom1, so the share sits
    // between the two CD drives at index 1.
    EnumDrives(DRIVE_KIND_CDROM | DRIVE_KIND_NETWORK);
    EXPECT_EQ(DriveCount, 3);
    EXPECT_EQ(DriveList[1], QStringLiteral("/mnt/share"));

    EnumDrives(DRIVE_KIND_FIXED);
    EXPECT_EQ(DriveCount, 1);
    EXPECT_EQ(DriveList[0], QStringLiteral("/"));
    // The earlier call left cdrom1's path in slot 1; each call clears the slots it does not fill.
    EXPECT_EQ(DriveList[1], QString()); // earlier results cleared

    SetDriveSource(std::make_unique<FakeDrives>(QList<MountedDrive>{}));
    // An empty source gives a count of 0 for any mask.
    EnumDrives(DRIVE_KIND_CDROM | DRIVE_KIND_NETWORK | DRIVE_KIND_FIXED);
    EXPECT_EQ(DriveCount, 0);
}

// Thirty drives match but only DriveSlots are kept. Slot 25 holds cd25, so drives are kept from
// the start of the source's list.
TEST_F(DriveListTest, NeverMoreThanTwentySixSlots)
{
    QList<MountedDrive> many;
    for (int i = 0; i < 30; ++i)
        many.append({QStringLiteral("/media/cd%1").arg(i, 2, 10, QChar(u'0')), {}, DriveKind::CdRom});
    SetDriveSource(std::make_unique<FakeDrives>(many));
    EnumDrives(DRIVE_KIND_CDROM);
    EXPECT_EQ(DriveCount, DriveSlots);
    EXPECT_EQ(DriveList[25], QStringLiteral("/media/cd25"));
}

} // namespace
