// The contract of the telephony libraries (QVComm3.dll, QVComm3ip.dll): their six entry points, the
// records they fill and the window messages they send. The libraries and the program must agree on
// every byte here, so the layouts are checked at compile time.
#pragma once

#include "platform/MsgTarget.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Sent by an open line to the window given to OpenCommLine; lParam points to a TCommMessage that is
// valid only while the message is handled.
constexpr unsigned WM_COMM_RECEIVE = WM_USER + 702; // a call
constexpr unsigned WM_COMM_ERROR = WM_USER + 704;   // an error
constexpr unsigned WM_COMM_INFO = WM_USER + 706;    // information

// OpenCommLine results kept by the wrapper's LineState.
constexpr std::int32_t LineOpen = 0;
constexpr std::int32_t LinePortInUse = 1;
constexpr std::int32_t LineUsbDriverMissing = 31;
constexpr std::int32_t LineClosed = -1; // the wrapper's own state, never a library result

// TAdapterKind::PortType values.
constexpr std::int32_t PortTypeCom = 0;
constexpr std::int32_t PortTypeUsb = 1;
constexpr std::int32_t PortTypeTapi = 2;

// One device kind of a library's list.
struct TAdapterKind
{
    char Name[52];                // Shift-JIS, zero-padded; the first 50 characters are shown, trimmed
    std::int32_t Kind;            // device-kind id
    std::int32_t HistoryCapacity; // calls GetHistory can deliver; 0 none
    std::int32_t DialPorts;       // bit 0 port 1 ... bit 4 port 5; 0 cannot dial
    std::int32_t PortType;        // PortTypeCom, PortTypeUsb or PortTypeTapi
};
static_assert(sizeof(TAdapterKind) == 68);
static_assert(offsetof(TAdapterKind, Kind) == 52);
static_assert(offsetof(TAdapterKind, HistoryCapacity) == 56);
static_assert(offsetof(TAdapterKind, DialPorts) == 60);
static_assert(offsetof(TAdapterKind, PortType) == 64);

// The record behind a telephony message.
struct TCommMessage
{
    std::int32_t Code;
    std::int32_t Length; // bytes of Text, without the terminating zero
    const char *Text;    // Shift-JIS, zero-terminated
};
static_assert(offsetof(TCommMessage, Code) == 0);
static_assert(offsetof(TCommMessage, Length) == 4);
static_assert(offsetof(TCommMessage, Text) == 8);

// One call of the device's stored call history.
struct TDeviceHistoryRec
{
    char Number[16]; // blank-padded: digits or a NoNumberReason letter
    char Date[10];   // YYYYMMDD in the first 8
    char Time[8];    // hhmmss in the first 6
};
static_assert(sizeof(TDeviceHistoryRec) == 34);
static_assert(offsetof(TDeviceHistoryRec, Date) == 16);
static_assert(offsetof(TDeviceHistoryRec, Time) == 26);

// The six entry points, in the order the wrapper binds them.
extern "C" {
using TGetQVComm3Version = void (*)(std::int32_t *version);
// buffer null: *count := number of kinds; else fills up to *count records and sets *count to those written.
using TGetKinds2 = void (*)(std::int32_t extend, std::int32_t *count, TAdapterKind *buffer);
// port 1-9 COM, 0 USB or TAPI. Result LineOpen, LinePortInUse, LineUsbDriverMissing or another failure.
using TOpenCommLine = std::int32_t (*)(WindowHandle window, std::int32_t port, std::int32_t kind);
using TCloseCommLine = void (*)();
using TQVCommDial = std::int32_t (*)(std::int32_t port, const char *digits);
// *count: in the buffer's capacity in records, out the records written. Result 0: success.
using TGetHistory = std::int32_t (*)(std::int32_t kind, std::int32_t *count, TDeviceHistoryRec *buffer);
}

// The text of a message record, clamped to the bytes actually present: never more than Length,
// never past the terminating zero, empty for a negative Length or a missing text.
QByteArray CommMessageText(const TCommMessage &message);
