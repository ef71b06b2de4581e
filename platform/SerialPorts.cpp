/*
 * Lists the serial tty devices found in sysfs, sorts them into port order, and maps COM1 to COM9
 * onto that list. Every lookup goes through CurrentSerialPortSource, which prefers a source a test
 * installed over the system one, and lists the devices afresh each time.
 */
#include "platform/SerialPorts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Order of the kinds: built-in first, then the USB adapters.
const QStringList Kinds = {QStringLiteral("ttyS"), QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")};

class SystemSerialPorts : public SerialPortSource
{
public:
    QStringList devices() const override
    {
        const QString sys = QStringLiteral("/sys/class/tty/");
        QStringList present;
        for (const QString &name : QDir(sys).entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
            // Every ttyS node exists; only those whose UART type is known have a port behind them.
            if (name.startsWith(QStringLiteral("ttyS"))) {
                QFile type(sys + name + QStringLiteral("/type"));
                // A type file that cannot be read also leaves the port out.
                if (!type.open(QIODevice::ReadOnly) || type.readAll().trimmed() == "0")
                    continue;
            }
            present << name;
        }
        QStringList paths;
        for (const QString &name : OrderSerialDevices(present))
            paths << QStringLiteral("/dev/") + name;
        return paths;
    }

    bool tryOpen(const QString &device) const override
    {
        const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        // The lock fails when another process holds one on the device; closing the descriptor
        // releases this one at once.
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }
};

std::unique_ptr<SerialPortSource> &Installed()
{
    // Empty until a test installs a source.
    static std::unique_ptr<SerialPortSource> source;
    return source;
}

} // namespace

const SerialPortSource &CurrentSerialPortSource()
{
    static const SystemSerialPorts system;
    if (Installed())
        return *Installed();
    return system;
}

void SetSerialPortSource(std::unique_ptr<SerialPortSource> source)
{
    Installed() = std::move(source);
}

QStringList OrderSerialDevices(const QStringList &ttyNames)
{
    static const QRegularExpression pattern(QStringLiteral("^(ttyS|ttyUSB|ttyACM)(\\d+)$"));
    struct Entry
    {
        qsizetype kind;
        qulonglong number;
        QString name;
    };
    std::vector<Entry> entries;
    for (const QString &name : ttyNames) {
        const auto match = pattern.match(name);
        // Other names, such as tty1 or ttyAMA0, do not match and are dropped.
        if (match.hasMatch())
            entries.push_back({Kinds.indexOf(match.captured(1)), match.captured(2).toULongLong(), name});
    }
    // Numbers compare as integers, so ttyS10 follows ttyS2, where a text sort would put it first.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.kind != b.kind ? a.kind < b.kind : a.number < b.number; });
    QStringList ordered;
    for (const Entry &entry : entries)
        ordered << entry.name;
    return ordered;
}

QString SerialDeviceOfPort(const QString &portName)
{
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9])$"));
    const auto match = pattern.match(portName);
    if (!match.hasMatch())
        return {};
    // COM3 gives index 2; an index past the end of the list gives an empty string.
    return CurrentSerialPortSource().devices().value(match.captured(1).toInt() - 1);
}

bool TestOpenSerialPort(const QString &portName)
{
    const QString device = SerialDeviceOfPort(portName);
    // A port that maps to no device is never opened.
    return !device.isEmpty() && CurrentSerialPortSource().tryOpen(device);
}
