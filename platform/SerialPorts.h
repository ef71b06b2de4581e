// Serial ports as the callers know them. "COM1" to "COM9" name the machine's serial devices in one
// fixed order: the built-in ports (ttyS, by number, only those with a UART behind them) first,
// then USB serial adapters (ttyUSB, then ttyACM, each by number). "COM3" is the third of them.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class SerialPortSource
{
public:
    virtual ~SerialPortSource() = default;
    // The device paths in port order.
    virtual QStringList devices() const = 0;
    // Opens the device for reading and writing, exclusively and without waiting, and closes it
    // again; false when it cannot be opened or another program holds it.
    virtual bool tryOpen(const QString &device) const = 0;
};

// The source in use: the system's devices unless a test installed another.
const SerialPortSource &CurrentSerialPortSource();
// Installs a source; null puts the system's devices back.
void SetSerialPortSource(std::unique_ptr<SerialPortSource> source);

// tty names (as /sys/class/tty lists them) in port order; names of other kinds are left out.
QStringList OrderSerialDevices(const QStringList &ttyNames);

// The device of "COM1" to "COM9"; empty for another name or a port the machine does not have.
QString SerialDeviceOfPort(const QString &portName);
// Opens the named port exclusively and closes it again; false when there is no such port or it is in use.
bool TestOpenSerialPort(const QString &portName);
