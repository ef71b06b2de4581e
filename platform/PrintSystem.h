// The print system: the installed printers (CUPS queues, or PDF-file printers), the current printer
// that printing and the printer setup dialog use, and page settings kept in bytes of our own in
// place of a driver's device mode.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;

// What a printer offers: its name, the driver and port it sits on, its papers and resolutions.
struct PrinterDevice
{
    QString name;
    QString driver;  // CUPS: make and model; a PDF-file printer: "PDF"
    QString port;    // CUPS: location; a PDF-file printer: its output file
    QString pdfFile; // empty for CUPS queues
    QList<QPageSize> papers;
    QList<int> resolutions; // dots per inch; empty when the printer reports none
    bool customPaper = false;
    QPageSize defaultPaper;
};

// The page settings of one printer choice. Paper codes are the Windows paper numbers the layouts
// use (9 A4, 256 a custom size given in PaperWidth and PaperLength); orientation 1 portrait,
// 2 landscape. Bytes, little-endian: "QVPS", uint16 version 1, printer name and driver name (each
// uint16 byte count and UTF-8), int16 paper, int32 paper width, int32 paper length, int16
// orientation, int32 resolution, int16 copies.
struct PageSettings
{
    static constexpr int CustomPaper = 256;

    QString PrinterName;
    QString DriverName;
    qint16 Paper = 0;
    qint32 PaperWidth = 0;  // 0.1 mm
    qint32 PaperLength = 0; // 0.1 mm
    qint16 Orientation = 1;
    qint32 Resolution = 0;
    qint16 Copies = 1;

    QByteArray toBytes() const;
    // Empty for bytes that are not page settings of this format (short, damaged, another version).
    static std::optional<PageSettings> fromBytes(const QByteArray &bytes);

    bool operator==(const PageSettings &) const = default;
};

namespace PrintSystem {

QList<PrinterDevice> Printers();
// An installed printer, or the setup dialog's PDF-file printer while it is current.
std::optional<PrinterDevice> FindPrinter(const QString &name);
// Whether the current printer is still installed, as the print system says now (a queue may have
// been removed since it was chosen); false when none is selected.
bool CurrentPrinterInstalled();
// Index of the default printer; -1 when no printer is installed.
int DefaultPrinterIndex();

// The current printer; replaced by SelectPrinter, so callers fetch it again after a selection.
QPrinter &CurrentPrinter();
// The name of the setup dialog's own printer that writes a PDF file of the user's choice.
inline const QString PdfFilePrinterName = QStringLiteral("PDFファイルに出力");

// Name of the current printer: PdfFilePrinterName when the setup dialog chose its PDF file; empty
// when none is selected.
QString CurrentPrinterName();
// Makes the printer of that index (-1: the default) current with its default settings; false when
// there is no such printer.
bool SelectPrinter(int index);
// Takes the current printer out, leaving the default printer current (or none when none is
// installed); RestorePrinter makes a taken printer current again.
std::unique_ptr<QPrinter> TakeCurrentPrinter();
void RestorePrinter(std::unique_ptr<QPrinter> printer);

// Reads the current printer's page settings.
PageSettings CurrentSettings();
// Applies saved settings to the current printer as far as the printer offers them (paper,
// resolution); the rest keeps the printer's defaults.
void ApplySettings(const PageSettings &settings);

// After a job on the current printer ended without error: whether the print system took it. A queue
// answers with the outcome of the job's submission; a PDF-file printer wrote the job itself, unless
// it is no longer installed (printerName: the printer as the job began).
bool JobTaken(const QString &printerName);

// Replaces the CUPS queues by PDF-file printers (each name writing to its file); an empty list
// means no printer installed. UseSystemPrinters returns to the CUPS queues.
struct PdfPrinter
{
    QString name;
    QString outputFile;
    QList<QPageSize> papers{}; // the first is its default; none: every standard paper, A4 the default
};
void UsePdfPrinters(const QList<PdfPrinter> &printers);
// Removes one of those printers as a queue is removed: the current printer stays as it was chosen.
void RemovePdfPrinter(const QString &name);
void UseSystemPrinters();

} // namespace PrintSystem
