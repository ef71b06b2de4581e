// Stand-in for QVComm3ip.dll: caller-number devices on optical lines.
#include "outside/QVCommStandIn/StandIn.h"

#include "telephony/QVCommInterface.h"

namespace {

// Kinds are looked up by value, so the order of this table only sets the listing order. The last
// entry is listed only when the extended list is asked for. Only 221, 222 and 299 have a history
// capacity, so only those can deliver history.
constexpr StandInKind Kinds[] = {
    // kind, name, history capacity, dial ports, port type, extended list only
    {201, "汎用SIPアダプタ SA-1", 0, 0x01, PortTypeCom, false},
    {211, "IP電話アダプタ IA-100", 0, 0x01, PortTypeCom, false},
    {221, "光回線ルーター HR-200", 100, 0x01, PortTypeCom, false},
    {222, "光回線ルーター HR-300", 100, 0x01, PortTypeCom, false},
    {225, "ビジネスホン BX-50", 0, 0x01, PortTypeCom, false},
    {226, "アイコム VE-AG1", 0, 0x01, PortTypeCom, false},
    {227, "アイコム VE-IG1", 0, 0x01, PortTypeCom, false},
    {241, "BelleBox 着信サーバー", 0, 0x01, PortTypeCom, false},
    {250, "光回線着信ユニット LU-1", 0, 0x00, PortTypeCom, false},
    {252, "光回線着信ユニット LU-2", 0, 0x00, PortTypeCom, false},
    {256, "光ゲートウェイ OGW-1", 0, 0x00, PortTypeCom, false},
    {257, "光ゲートウェイ OGW-2", 0, 0x00, PortTypeCom, false},
    {258, "光ゲートウェイ OGW-4", 0, 0x00, PortTypeCom, false},
    {259, "光ゲートウェイ OGW-8", 0, 0x00, PortTypeCom, false},
    {261, "光回線着信ユニット LU-3", 0, 0x00, PortTypeCom, false},
    {299, "着信モニター CM-1", 50, 0x00, PortTypeCom, false},
    {280, "光回線アダプタ (拡張)", 0, 0x00, PortTypeCom, true},
};

// The library name also names this library's settings section; the version number is reported
// unless Version is configured.
constexpr StandInProfile Profile{"QVComm3ip", 0x01000004, Kinds};

} // namespace

// The profile read by the shared entry points.
const StandInProfile &ThisStandIn()
{
    return Profile;
}
