// The installed printers and the current printer on Qt's print support, and the page-settings bytes.
#include "platform/PrintSystem.h"

#include <QDataStream>
#include <QIODevice>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Every settings blob starts with these four bytes and this version; fromBytes rejects any other.
constexpr char SettingsMagic[4] = {'Q', 'V', 'P', 'S'};
constexpr quint16 SettingsVersion = 1;
// ApplySettings ignores a custom size with either side above this.
constexpr int MaxCustomPaper = 100000; // 10 m in 0.1 mm: beyond any printer

// printer stays null until CurrentPrinter or SelectPrinter builds one. An engaged pdfPrinters
// replaces the CUPS queues even when its list is empty, which then means no printer;
// removedPdfPrinters lets CurrentPrinterName still name a printer removed while it was current.
struct State
{
    std::unique_ptr<QPrinter> printer;
    std::optional<QList<PrintSystem::PdfPrinter>> pdfPrinters; // empty: the CUPS queues
    QList<PrintSystem::PdfPrinter> removedPdfPrinters;         // still known by their files
};

State &CurrentState()
{
    static State instance;
    return instance;
}

// Every standard size that has a Windows paper number, once per number.
QList<QPageSize> StandardPapers()
{
    QList<QPageSize> papers;
    QList<int> seen;
    // Skips invalid sizes, those without a Windows number, the custom code 256 and numbers already
    // taken, so each number keeps the first id that has it.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        const int number = size.windowsId();
        if (!size.isValid() || number <= 0 || number == PageSettings::CustomPaper || seen.contains(number))
            continue;
        seen.append(number);
        papers.append(size);
    }
    return papers;
}

PrinterDevice PdfDevice(const PrintSystem::PdfPrinter &pdf)
{
    // Built once, on the first PDF device.
    static const QList<QPageSize> papers = StandardPapers();
    PrinterDevice device;
    device.name = pdf.name;
    device.driver = QStringLiteral("PDF");
    device.port = pdf.outputFile;
    device.pdfFile = pdf.outputFile;
    // A printer given no papers offers every standard one with A4 as default; otherwise its first
    // paper is the default.
    device.papers = pdf.papers.isEmpty() ? papers : pdf.papers;
    // A fixed list; ApplySettings accepts only a resolution found here.
    device.resolutions = {72, 150, 300, 600, 1200};
    device.customPaper = true;
    device.defaultPaper = pdf.papers.isEmpty() ? QPageSize(QPageSize::A4) : pdf.papers.first();
    return device;
}

PrinterDevice CupsDevice(const QPrinterInfo &info)
{
    PrinterDevice device;
    device.name = info.printerName();
    device.driver = info.makeAndModel();
    device.port = info.location();
    device.papers = info.supportedPageSizes();
    // May be empty, in which case ApplySettings leaves the printer's resolution as it is.
    device.resolutions = info.supportedResolutions();
    device.customPaper = info.supportsCustomPageSizes();
    device.defaultPaper = info.defaultPageSize();
    return device;
}

// Margins at the printer's unprintable edges, so the printable area is all the printer can reach.
void UseMinimumMargins(QPrinter &printer)
{
    // Takes the minimum margins of the layout as it stands, so callers set the paper size first.
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
}

int Tenths(qreal millimetres)
{
    // Millimetres to the 0.1 mm units of PageSettings, rounded: 148.04 mm gives 1480.
    return static_cast<int>(std::lround(millimetres * 10));
}

bool ListsPaper(const PrinterDevice &device, int number)
{
    // Matches by Windows paper number, not by size.
    return std::any_of(device.papers.cbegin(), device.papers.cend(),
                       [number](const QPageSize &paper) { return paper.windowsId() == number; });
}

} // namespace

QByteArray PageSettings::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(SettingsMagic, sizeof SettingsMagic);
    out << SettingsVersion;
    for (const QString &text : {PrinterName, DriverName}) {
        // Capped at 65535 bytes so the count fits the uint16 written before it.
        const QByteArray utf8 = text.toUtf8().left(0xFFFF);
        out << static_cast<quint16>(utf8.size());
        out.writeRawData(utf8.constData(), static_cast<int>(utf8.size()));
    }
    out << Paper << PaperWidth << PaperLength << Orientation << Resolution << Copies;
    return bytes;
}

std::optional<PageSettings> PageSettings::fromBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    char magic[sizeof SettingsMagic];
    quint16 version = 0;
    // Fewer than four bytes or another magic: not settings of this format.
    if (in.readRawData(magic, sizeof magic) != sizeof magic || memcmp(magic, SettingsMagic, sizeof magic) != 0)
        return std::nullopt;
    in >> version;
    if (in.status() != QDataStream::Ok || version != SettingsVersion)
        return std::nullopt;

    PageSettings settings;
    for (QString *text : {&settings.PrinterName, &settings.DriverName}) {
        quint16 size = 0;
        in >> size;
        // A count beyond the remaining bytes makes readRawData return fewer, and the blob is
        // rejected.
        QByteArray utf8(size, '\0');
        if (in.status() != QDataStream::Ok || in.readRawData(utf8.data(), size) != size)
            return std::nullopt;
        *text = QString::fromUtf8(utf8);
    }
    in >> settings.Paper >> settings.PaperWidth >> settings.PaperLength >> settings.Orientation >>
        settings.Resolution >> settings.Copies;
    // Reading past the end sets the stream status, so a blob cut anywhere in the numbers fails
    // here.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return settings;
}

namespace PrintSystem {

QList<PrinterDevice> Printers()
{
    QList<PrinterDevice> devices;
    // With PDF-file printers in use, the CUPS queues are not consulted at all.
    if (CurrentState().pdfPrinters) {
        for (const PdfPrinter &pdf : *CurrentState().pdfPrinters)
            devices.append(PdfDevice(pdf));
        return devices;
    }
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        devices.append(CupsDevice(info));
    return devices;
}

std::optional<PrinterDevice> FindPrinter(const QString &name)
{
    // Names compare exactly, case included.
    for (const PrinterDevice &device : Printers()) {
        if (device.name == name)
            return device;
    }
    // The PDF file offers every standard paper, as the installed PDF-file printers do.
    if (name == PdfFilePrinterName && CurrentPrinterName() == PdfFilePrinterName)
        return PdfDevice({name, CurrentPrinter().outputFileName()});
    return std::nullopt;
}

bool CurrentPrinterInstalled()
{
    return FindPrinter(CurrentPrinterName()).has_value();
}

bool JobTaken(const QString &printerName)
{
    // Qt hands a queue's job to CUPS as the document ends and keeps the answer to itself; it is the
    // print system's status of that last request, on this thread.
    if (CurrentPrinter().outputFormat() == QPrinter::NativeFormat)
        return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    // Outside a queue the job went to a file: the setup dialog's PDF file counts as taken, a
    // PDF-file printer only while it is still listed.
    return printerName == PdfFilePrinterName || FindPrinter(printerName).has_value();
}

int DefaultPrinterIndex()
{
    const QList<PrinterDevice> devices = Printers();
    if (devices.isEmpty())
        return -1;
    // PDF-file printers have no system default, so the first one is used.
    if (!CurrentState().pdfPrinters) {
        const QString name = QPrinterInfo::defaultPrinterName();
        for (int i = 0; i < devices.size(); ++i) {
            if (devices[i].name == name)
                return i;
        }
    }
    // No default chosen in the print system: the first printer stands in for it.
    return 0;
}

QPrinter &CurrentPrinter()
{
    // Selects the default on first use; with nothing installed a bare high-resolution QPrinter is
    // made, so a printer is always returned.
    if (!CurrentState().printer && !SelectPrinter(-1))
        CurrentState().printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *CurrentState().printer;
}

QString CurrentPrinterName()
{
    const QPrinter &printer = CurrentPrinter();
    // A queue is known by the QPrinter's own printer name, a PDF printer only by its output file.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return printer.printerName();
    for (const PrinterDevice &device : Printers()) {
        if (!device.pdfFile.isEmpty() && device.pdfFile == printer.outputFileName())
            return device.name;
    }
    // A PDF-file printer removed while current still resolves to its name.
    for (const PdfPrinter &removed : CurrentState().removedPdfPrinters) {
        if (removed.outputFile == printer.outputFileName())
            return removed.name;
    }
    // The printer made when none is installed writes PDF too, but to no file: that is no choice.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() ? PdfFilePrinterName
                                                                                                : QString();
}

bool SelectPrinter(int index)
{
    const QList<PrinterDevice> devices = Printers();
    // -1 becomes the default index, itself -1 when the list is empty, so the range check then
    // fails.
    if (index == -1)
        index = DefaultPrinterIndex();
    if (index < 0 || index >= devices.size())
        return false;
    const PrinterDevice &device = devices[index];
    std::unique_ptr<QPrinter> printer;
    // A CUPS queue is built from its QPrinterInfo; a PDF-file printer is a PDF writer aimed at its
    // file.
    if (device.pdfFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(device.name), QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(device.pdfFile);
    }
    if (device.defaultPaper.isValid())
        printer->setPageSize(device.defaultPaper);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setCopyCount(1);
    // Margins last, after the paper size they depend on.
    UseMinimumMargins(*printer);
    // Replaces the old QPrinter, so references from an earlier CurrentPrinter call no longer hold.
    CurrentState().printer = std::move(printer);
    return true;
}

std::unique_ptr<QPrinter> TakeCurrentPrinter()
{
    // Moved out first, so SelectPrinter builds a fresh default instead of keeping this one; with
    // nothing installed the state stays empty until CurrentPrinter makes its bare printer.
    std::unique_ptr<QPrinter> taken = std::move(CurrentState().printer);
    SelectPrinter(-1);
    return taken;
}

void RestorePrinter(std::unique_ptr<QPrinter> printer)
{
    CurrentState().printer = std::move(printer);
}

PageSettings CurrentSettings()
{
    const QPrinter &printer = CurrentPrinter();
    PageSettings settings;
    settings.PrinterName = CurrentPrinterName();
    const std::optional<PrinterDevice> device = FindPrinter(settings.PrinterName);
    // DriverName stays empty when the printer cannot be found.
    if (device)
        settings.DriverName = device->driver;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    // A Custom page id has no paper number.
    int number = layout.pageSize().id() == QPageSize::Custom ? 0 : layout.pageSize().windowsId();
    // A standard size the printer does not list (a postcard on an A4 queue) is one it took as a
    // custom size, and its paper code says so.
    if (device && number > 0 && !ListsPaper(*device, number))
        number = 0;
    // Example: A4 on a queue that lists A4 stores 9; a 100 by 148 mm page it does not list stores
    // 256 with width 1000 and length 1480.
    settings.Paper = static_cast<qint16>(number > 0 ? number : PageSettings::CustomPaper);
    if (settings.Paper == PageSettings::CustomPaper) {
        settings.PaperWidth = Tenths(size.width());
        settings.PaperLength = Tenths(size.height());
    }
    // Only landscape becomes 2; every other orientation is stored as 1.
    settings.Orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    settings.Resolution = printer.resolution();
    settings.Copies = static_cast<qint16>(printer.copyCount());
    return settings;
}

void ApplySettings(const PageSettings &settings)
{
    const std::optional<PrinterDevice> device = FindPrinter(CurrentPrinterName());
    // No change at all when the current printer is not installed or none is selected.
    if (!device)
        return;
    QPrinter &printer = CurrentPrinter();
    if (settings.Paper == PageSettings::CustomPaper) {
        // A custom size is applied only on a printer that accepts one, with both sides from 1 to
        // MaxCustomPaper tenths: width 1000 and length 1480 become a 100 by 148 mm page taken
        // exactly.
        if (device->customPaper && settings.PaperWidth > 0 && settings.PaperWidth <= MaxCustomPaper &&
            settings.PaperLength > 0 && settings.PaperLength <= MaxCustomPaper)
            printer.setPageSize(QPageSize(QSizeF(settings.PaperWidth / 10.0, settings.PaperLength / 10.0),
                                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    } else {
        // The first listed paper with the saved number; a number the printer does not list keeps
        // its current paper.
        for (const QPageSize &paper : device->papers) {
            if (paper.windowsId() == settings.Paper) {
                printer.setPageSize(paper);
                break;
            }
        }
    }
    // Any code other than 2 gives portrait.
    printer.setPageOrientation(settings.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A resolution the printer does not list is ignored.
    if (device->resolutions.contains(settings.Resolution))
        printer.setResolution(settings.Resolution);
    // Copies below 1 keep the printer's count.
    if (settings.Copies >= 1)
        printer.setCopyCount(settings.Copies);
    // Margins again, since the paper may have changed.
    UseMinimumMargins(printer);
}

void UsePdfPrinters(const QList<PdfPrinter> &printers)
{
    CurrentState().pdfPrinters = printers;
    CurrentState().removedPdfPrinters.clear();
    // Dropping the printer makes the next CurrentPrinter select the default of the new list.
    CurrentState().printer.reset();
}

void RemovePdfPrinter(const QString &name)
{
    // Nothing to remove while the CUPS queues are in use.
    if (!CurrentState().pdfPrinters)
        return;
    QList<PdfPrinter> &printers = *CurrentState().pdfPrinters;
    for (qsizetype i = 0; i < printers.size(); ++i) {
        if (printers[i].name == name)
            CurrentState().removedPdfPrinters.append(printers.takeAt(i--));
    }
}

void UseSystemPrinters()
{
    // The current printer is dropped so the next CurrentPrinter picks the CUPS default.
    CurrentState().pdfPrinters.reset();
    CurrentState().removedPdfPrinters.clear();
    CurrentState().printer.reset();
}

} // namespace PrintSystem
