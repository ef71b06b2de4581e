// The six entry points of a telephony stand-in. Settings for tests are read afresh on every call from
// QVCommStandIn.ini in the program's settings folder, section named after the library:
//   BusyPorts=1,3     OpenCommLine on these ports answers 1 (port in use); 0 is the USB/TAPI port
//   DriverMissing=1   OpenCommLine for a USB kind answers 31 (USB driver missing)
//   OpenResult=5      OpenCommLine answers this value (when not 0) before any other check
//   HistoryResult=3   GetHistory answers this value (when not 0) and delivers nothing
//   Version=0x01000003  GetQVComm3Version gives this instead of the library's own version
// Every dial is appended to QVCommDial.log there: library, port and digits, separated by tabs.
#include "outside/QVCommStandIn/StandIn.h"

#include "outside/QVCommStandIn/RingListener.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/LibraryFolders.h"
#include "telephony/QVCommInterface.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr std::int32_t OtherFailure = 2;

QString ConfigValue(const char *key)
{
    const QString folder = LibrarySettingsFolder();
    if (folder.isEmpty())
        return {};
    return IniFile(folder + QStringLiteral("QVCommStandIn.ini"))
        .ReadString(QString::fromLatin1(ThisStandIn().libraryName), QString::fromLatin1(key), QString())
        .trimmed();
}

// A configured number: decimal, or hexadecimal with "0x"; absent when missing or not a number.
std::optional<std::int64_t> ConfigNumber(const char *key)
{
    const QString text = ConfigValue(key);
    const bool hex = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const std::int64_t value = hex ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

bool PortIsBusy(std::int32_t port)
{
    const QStringList ports = ConfigValue("BusyPorts").split(u',', Qt::SkipEmptyParts);
    return std::any_of(ports.cbegin(), ports.cend(), [port](const QString &p) {
        bool ok = false;
        return p.trimmed().toInt(&ok) == port && ok;
    });
}

const StandInKind *FindKind(std::int32_t kind)
{
    const auto kinds = ThisStandIn().kinds;
    const auto it = std::find_if(kinds.begin(), kinds.end(), [kind](const StandInKind &k) { return k.kind == kind; });
    return it == kinds.end() ? nullptr : &*it;
}

// The open line: rings the window for every line of text that arrives on the socket.
class RingLine
{
public:
    // The caller's text field holds this many bytes; a longer text is cut.
    static constexpr int MaxTextBytes = 33;

    explicit RingLine(WindowHandle window)
        : window(window), listener([this](const QByteArray &line) { deliver(line); },
                                   [this](const QString &reason) { reportTrouble(reason); })
    {
        const QString folder = LibrarySettingsFolder();
        if (folder.isEmpty()) {
            qWarning("%s: no settings folder, so the line cannot be rung", ThisStandIn().libraryName);
            return;
        }
        const QString path = RingSocketPath(folder);
        QString error;
        if (!listener.listen(path, &error))
            qWarning("%s: cannot listen on %s: %s", ThisStandIn().libraryName, qPrintable(path), qPrintable(error));
    }

    // No message after this, even for text that has already arrived.
    void stop() { listener.stop(); }

private:
    void deliver(QByteArray line)
    {
        while (line.endsWith('\r'))
            line.chop(1);
        QString text = QString::fromUtf8(line);
        unsigned msg = WM_COMM_RECEIVE;
        std::int32_t code = 0;
        for (const auto &[prefix, kind] :
             {std::pair{QStringLiteral("ERROR "), WM_COMM_ERROR}, std::pair{QStringLiteral("INFO "), WM_COMM_INFO}}) {
            if (text.startsWith(prefix)) {
                msg = kind;
                const QString rest = text.mid(prefix.size());
                const qsizetype blank = rest.indexOf(u' ');
                code = rest.left(blank).toInt();
                text = blank < 0 ? QString() : rest.mid(blank + 1);
            }
        }
        send(msg, code, Cp932::Cut(Cp932::FromUnicode(text), MaxTextBytes));
    }

    // Senders cannot be accepted for now: the window hears of it as of any other line fault.
    void reportTrouble(const QString &reason)
    {
        qWarning("%s: cannot accept a sender on the ring socket: %s", ThisStandIn().libraryName, qPrintable(reason));
        send(WM_COMM_ERROR, OtherFailure, troubleText);
    }

    // The record lives only for the duration of the send, as the window expects.
    void send(unsigned msg, std::int32_t code, const QByteArray &bytes)
    {
        const TCommMessage message{code, static_cast<std::int32_t>(bytes.size()), bytes.constData()};
        QvdSendMessage(window, msg, 0, reinterpret_cast<std::intptr_t>(&message));
    }

    WindowHandle window;
    // Converted now, while descriptors are free: the code page converter opens files on first use.
    const QByteArray troubleText = Cp932::FromUnicode(QStringLiteral("着信の接続を受け付けられません"));
    RingListener listener;
};

std::unique_ptr<RingLine> openLine;
// A closed line is kept until the next open or close: it may be closed from inside its own message.
std::unique_ptr<RingLine> closedLine;

void CloseLine()
{
    if (!openLine)
        return;
    openLine->stop();
    closedLine = std::move(openLine);
}

// One call of the stored history: number, date, time.
struct SampleCall
{
    const char *number;
    const char *date;
    const char *time;
};

constexpr SampleCall SampleHistory[] = {
    {"0312345678", "20240105", "183012"}, {"09012345678", "20240105", "191540"}, {"P", "20240106", "120003"},
    {"0451234567", "20240106", "121502"}, {"O", "20240107", "094511"},           {"C", "20240107", "110027"},
    {"S", "20240108", "170230"},          {"$", "20240108", "201844"},           {"0612345678", "20240109", "113009"},
};

template <std::size_t N>
void BlankPadded(char (&field)[N], const char *text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

} // namespace

extern "C" {

void GetQVComm3Version(std::int32_t *version)
{
    if (version)
        *version = static_cast<std::int32_t>(ConfigNumber("Version").value_or(ThisStandIn().version));
}

void GetKinds2(std::int32_t extend, std::int32_t *count, TAdapterKind *buffer)
{
    if (!count)
        return;
    std::int32_t listed = 0;
    const std::int32_t room = buffer ? std::max(*count, 0) : 0;
    for (const StandInKind &kind : ThisStandIn().kinds) {
        if (kind.extendOnly && extend == 0)
            continue;
        if (buffer) {
            if (listed == room)
                break;
            TAdapterKind &record = buffer[listed];
            record = TAdapterKind{};
            const QByteArray name = Cp932::Cut(Cp932::FromUnicode(QString::fromUtf8(kind.name)), 51);
            std::memcpy(record.Name, name.constData(), static_cast<std::size_t>(name.size()));
            record.Kind = kind.kind;
            record.HistoryCapacity = kind.historyCapacity;
            record.DialPorts = kind.dialPorts;
            record.PortType = kind.portType;
        }
        ++listed;
    }
    *count = listed;
}

std::int32_t OpenCommLine(WindowHandle window, std::int32_t port, std::int32_t kind)
{
    const StandInKind *adapter = FindKind(kind);
    if (!adapter || port < 0 || port > 9)
        return OtherFailure;
    const auto forced = ConfigNumber("OpenResult");
    if (forced && *forced != 0)
        return static_cast<std::int32_t>(*forced);
    if (PortIsBusy(port))
        return LinePortInUse;
    if (adapter->portType == PortTypeUsb && ConfigNumber("DriverMissing").value_or(0) != 0)
        return LineUsbDriverMissing;
    closedLine.reset();
    CloseLine();
    openLine = std::make_unique<RingLine>(window);
    return LineOpen;
}

void CloseCommLine()
{
    closedLine.reset();
    CloseLine();
}

std::int32_t QVCommDial(std::int32_t port, const char *digits)
{
    const QByteArray number = digits ? QByteArray(digits) : QByteArray();
    const QString folder = LibrarySettingsFolder();
    if (!folder.isEmpty()) {
        QFile log(folder + QStringLiteral("QVCommDial.log"));
        if (log.open(QIODevice::Append))
            log.write(QByteArray(ThisStandIn().libraryName) + '\t' + QByteArray::number(port) + '\t' + number + '\n');
    }
    return port >= 1 && port <= 5 && !number.isEmpty() ? 0 : OtherFailure;
}

std::int32_t GetHistory(std::int32_t kind, std::int32_t *count, TDeviceHistoryRec *buffer)
{
    if (!count)
        return OtherFailure;
    const std::int32_t room = buffer ? std::max(*count, 0) : 0;
    *count = 0;
    const auto forced = ConfigNumber("HistoryResult");
    if (forced && *forced != 0)
        return static_cast<std::int32_t>(*forced);
    const StandInKind *adapter = FindKind(kind);
    if (!adapter || adapter->historyCapacity == 0)
        return OtherFailure;
    const auto delivered =
        std::min({room, adapter->historyCapacity, static_cast<std::int32_t>(std::size(SampleHistory))});
    for (std::int32_t i = 0; i < delivered; ++i) {
        BlankPadded(buffer[i].Number, SampleHistory[i].number);
        BlankPadded(buffer[i].Date, SampleHistory[i].date);
        BlankPadded(buffer[i].Time, SampleHistory[i].time);
    }
    *count = delivered;
    return 0;
}

} // extern "C"
