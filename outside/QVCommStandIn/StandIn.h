// The part both telephony stand-ins share: the six entry points of the telephony contract over a
// device-kind table that each stand-in gives, with the open line ringing from its local socket.
#pragma once

#include <cstdint>
#include <span>

struct StandInKind
{
    std::int32_t kind;
    const char *name; // UTF-8; stored as Shift-JIS
    std::int32_t historyCapacity;
    std::int32_t dialPorts;
    std::int32_t portType;
    bool extendOnly; // listed only when GetKinds2 is asked for the extended list
};

struct StandInProfile
{
    const char *libraryName; // section of QVCommStandIn.ini and first column of QVCommDial.log
    std::int32_t version;
    std::span<const StandInKind> kinds;
};

// Defined by each stand-in library.
const StandInProfile &ThisStandIn();
