// The drives found by the last scan, for the dictionary search and the settings.
#pragma once

#include <QString>

#include <array>

// EnumDrives kinds bits.
enum DriveKindBits : int { DRIVE_KIND_FIXED = 1, DRIVE_KIND_CDROM = 2, DRIVE_KIND_NETWORK = 4 };

inline constexpr int DriveSlots = 26;

// Filled from slot 0 upward with the mount points of the drives found (no trailing separator,
// "/" for the root), in mount-point order; DriveCount slots are used, the rest are empty.
extern std::array<QString, DriveSlots> DriveList;
extern int DriveCount;

// Rescans: a drive is taken when its kind's bit is set in kinds.
void EnumDrives(int kinds);
