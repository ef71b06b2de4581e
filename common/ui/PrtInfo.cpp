// Printer choices: the .pi file, the selection of the saved or default printer and the unit conversions.
#include "common/ui/PrtInfo.h"

#include "common/units/Rounding.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QPageLayout>
#include <QPrinter>
#include <QtEndian>

namespace {

// A screen-sized stand-in when no printer is installed, so conversions stay defined.
constexpr int NoPrinterDpi = 96;

int Rounded(double value)
{
    return static_cast<int>(RoundOff(value));
}

} // namespace

TPrinterInfo::TPrinterInfo(const QString &fileName) : FileName(fileName)
{
    LoadFromFile();
}

TPrinterInfo TPrinterInfo::Current()
{
    // The private default constructor leaves FileName empty and reads no file.
    TPrinterInfo info;
    info.takeCurrentPrinter();
    return info;
}

void TPrinterInfo::LoadFromFile()
{
    // If the saved printer cannot be restored, index -1 selects the default printer, or clears the
    // metrics when there is none.
    if (!loadSavedPrinter())
        SelectPrinter(-1);
}

bool TPrinterInfo::loadSavedPrinter()
{
    QByteArray data;
    if (!ReadRegularFile(FileName, AnyFileSize, data))
        return false;
    // The file must hold at least the 4-byte length, and the length must fit in what follows.
    // Example: a 10-byte file accepts a size of 6 but rejects 7. Any bytes after that size are
    // ignored.
    if (data.size() < 4)
        return false;
    const qint32 size = qFromLittleEndian<qint32>(data.constData());
    if (size < 0 || size > data.size() - 4)
        return false;
    const std::optional<PageSettings> saved = PageSettings::fromBytes(data.mid(4, size));
    if (!saved)
        return false;

    const QList<PrinterDevice> devices = PrintSystem::Printers();
    for (int i = 0; i < devices.size(); ++i) {
        // Names are compared with surrounding spaces trimmed. The first device with a matching
        // name decides the outcome: a different driver returns false without looking at later
        // devices.
        if (devices[i].name.trimmed() != saved->PrinterName.trimmed())
            continue;
        // Settings written for another driver may mean something else to this one.
        if (devices[i].driver != saved->DriverName || !PrintSystem::SelectPrinter(i))
            return false;
        // The saved settings are applied only after the device is selected; takeCurrentPrinter
        // then reads them back into DevMode.
        PrintSystem::ApplySettings(*saved);
        takeCurrentPrinter();
        return true;
    }
    return false;
}

void TPrinterInfo::SelectPrinter(int index)
{
    if (PrintSystem::SelectPrinter(index)) {
        takeCurrentPrinter();
        return;
    }
    // With no printer selectable, the names are emptied and metrics are set to 96 dpi with a scale
    // of 1. Conversions then stay in 96-dpi units and the page measures 0 by 0.
    DeviceName.clear();
    DriverName.clear();
    PortName.clear();
    DevMode = PageSettings();
    DpiX = DpiY = NoPrinterDpi;
    PhysicalWidth = PhysicalHeight = OffsetX = OffsetY = MarginRight = MarginBottom = 0;
    ScaleX = ScaleY = 1;
}

void TPrinterInfo::SelectCurrentPrinter()
{
    takeCurrentPrinter();
}

void TPrinterInfo::takeCurrentPrinter()
{
    // DevMode is taken first because DeviceName comes from it. The driver and port are then looked
    // up by that name and stay empty if no device has it.
    DevMode = PrintSystem::CurrentSettings();
    DeviceName = DevMode.PrinterName;
    const std::optional<PrinterDevice> device = PrintSystem::FindPrinter(DeviceName);
    DriverName = device ? device->driver : QString();
    PortName = device ? device->port : QString();
    UpdateMetrics();
}

void TPrinterInfo::UpdateMetrics()
{
    const QPrinter &printer = PrintSystem::CurrentPrinter();
    DpiX = printer.logicalDpiX();
    DpiY = printer.logicalDpiY();
    const QPageLayout layout = printer.pageLayout();
    const QRect physical = layout.fullRectPixels(DpiX);
    const QRect printable = layout.paintRectPixels(DpiX);
    PhysicalWidth = physical.width();
    PhysicalHeight = physical.height();
    // Example: a physical width of 4960 and a printable area starting at 100 with a width of 4760
    // give OffsetX 100 and MarginRight 4960 − 4760 − 100 = 100.
    OffsetX = printable.left() - physical.left();
    OffsetY = printable.top() - physical.top();
    MarginRight = PhysicalWidth - printable.width() - OffsetX;
    MarginBottom = PhysicalHeight - printable.height() - OffsetY;
    // At 600 dpi the scale is 6.25, and dividing printer pixels by it yields 96-dpi units.
    ScaleX = DpiX / 96.0;
    ScaleY = DpiY / 96.0;
}

bool TPrinterInfo::Save() const
{
    const QByteArray settings = DevMode.toBytes();
    // A 4-byte little-endian length comes first, matching what loadSavedPrinter reads.
    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(settings.size()), data.data());
    data.append(settings);
    // Only an AtomicWriteResult::Written result counts as saved.
    return WriteFileAtomically(FileName, data) == AtomicWriteResult::Written;
}

void TPrinterInfo::GetPaperName(int &error, QString &name)
{
    error = 0;
    name.clear();
    const std::optional<PrinterDevice> device = PrintSystem::FindPrinter(DeviceName);
    if (!device || device->papers.isEmpty()) {
        error = 1;
        return;
    }
    // PaperWidth and PaperLength are in tenths of a millimetre. Example: 2100 × 2970 becomes 210 ×
    // 297 mm before QPageSize names the size.
    if (DevMode.Paper == PageSettings::CustomPaper && device->customPaper) {
        name = QPageSize(QSizeF(DevMode.PaperWidth / 10.0, DevMode.PaperLength / 10.0), QPageSize::Millimeter).name();
        return;
    }
    for (const QPageSize &paper : device->papers) {
        if (paper.windowsId() == DevMode.Paper) {
            name = paper.name();
            return;
        }
    }
    // For a paper id the printer does not list, the first listed paper is named, and DevMode.Paper
    // is changed to its id. This means the call alters what the next Save writes.
    const QPageSize &first = device->papers.first();
    name = first.name();
    DevMode.Paper = static_cast<qint16>(first.windowsId());
}

QRect TPrinterInfo::GetPrintRect(int x, int y) const
{
    // Example: ScaleX 6.25, OffsetX 100, PhysicalWidth 4960, MarginRight 85 and x = 10 give left
    // 10 + 16 = 26 and width 4875 / 6.25 − 10 = 780 − 10 = 770.
    return QRect(x + Rounded(OffsetX / ScaleX), y + Rounded(OffsetY / ScaleY),
                 Rounded((PhysicalWidth - MarginRight) / ScaleX) - x,
                 Rounded((PhysicalHeight - MarginBottom) / ScaleY) - y);
}

QSize TPrinterInfo::GetPageSize() const
{
    return QSize(Rounded(PhysicalWidth / ScaleX), Rounded(PhysicalHeight / ScaleY));
}

QPoint TPrinterInfo::MMToPixel(QPoint tenthsOfMillimetre) const
{
    // There are 254 tenths of a millimetre per inch: 254 at 600 dpi gives 600 pixels.
    return QPoint(Rounded(tenthsOfMillimetre.x() / 254.0 * DpiX), Rounded(tenthsOfMillimetre.y() / 254.0 * DpiY));
}

int TPrinterInfo::PointToPixel(int points) const
{
    // There are 72 points per inch, scaled by the vertical dpi: 12 points at 600 dpi give 100
    // pixels.
    return Rounded(static_cast<double>(points) * DpiY / 72.0);
}

void TPrinterInfo::SetCopies(int copies)
{
    // The count is stored as qint16, the width of the copies field.
    if (DevMode.Copies != copies)
        DevMode.Copies = static_cast<qint16>(copies);
}
