// Stand-in for QVComm3.dll: caller-number adapters for analog and digital lines.
#include "outside/QVCommStandIn/StandIn.h"

#include "telephony/QVCommInterface.h"

namespace {

constexpr StandInKind Kinds[] = {
    // kind, name, history capacity, dial ports, port type, extended list only
    {1, "ナンバーアダプタ NA-10 (COM)", 0, 0x00, PortTypeCom, false},
    {2, "ナンバーアダプタ NA-20 (COM)", 30, 0x01, PortTypeCom, false},
    {11, "ナンバーアダプタ NA-U1 (USB)", 50, 0x01, PortTypeUsb, false},
    {12, "ナンバーアダプタ NA-U4 (USB 4回線)", 100, 0x0F, PortTypeUsb, false},
    {13, "ナンバーアダプタ NA-U23 (USB)", 0, 0x06, PortTypeUsb, false},
    {21, "デジタル回線アダプタ DA-T5 (TAPI)", 20, 0x1F, PortTypeTapi, false},
    {22, "デジタル回線アダプタ DA-T0 (TAPI)", 0, 0x00, PortTypeTapi, false},
    {31, "ナンバーアダプタ NA-01 旧型 (COM)", 0, 0x00, PortTypeCom, true},
    {99, "汎用着信モデム (拡張)", 0, 0x00, 3, true},
};

constexpr StandInProfile Profile{"QVComm3", 0x01020003, Kinds};

} // namespace

const StandInProfile &ThisStandIn()
{
    return Profile;
}
