// The printer-paper helpers over the print system.
#include "designers/core/PrtUtils.h"

#include "common/units/Rounding.h"
#include "designers/model/PrinterPaper.h"

#include <QSize>

#include <optional>

namespace {

// Converts millimetres to tenths of a millimetre, rounded by RoundOff: 210.0 mm gives 2100.
int Tenths(qreal millimetres)
{
    return static_cast<int>(RoundOff(millimetres * 10));
}

// The papers the printer lists by number; a paper without a number cannot be set by one.
QList<TPrinterPaperEntry> PaperList(const QString &device)
{
    QList<TPrinterPaperEntry> papers;
    const std::optional<PrinterDevice> printer = PrintSystem::FindPrinter(device);
    if (!printer)
        return papers;
    for (const QPageSize &paper : printer->papers) {
        const int code = paper.windowsId();
        // Papers with no code, or with the custom code, are skipped, so every entry can be
        // selected by its code.
        if (code <= 0 || code == PageSettings::CustomPaper)
            continue;
        const QSizeF size = paper.size(QPageSize::Millimeter);
        // Sizes are stored in 0.1 mm, the unit that MatchPrinterPaper compares against the
        // requested width and height.
        papers.append({code, Tenths(size.width()), Tenths(size.height()), paper.name()});
    }
    return papers;
}

bool TakesCustomSizes(const QString &device)
{
    const std::optional<PrinterDevice> printer = PrintSystem::FindPrinter(device);
    return printer && printer->customPaper;
}

// The size the page settings hold, portrait, in 0.1 mm.
QSize HeldSize(const PageSettings &settings)
{
    // A custom paper's size is the one stored in the settings; a standard paper's size comes from
    // its page-size table, converted to 0.1 mm.
    if (settings.Paper == PageSettings::CustomPaper)
        return QSize(settings.PaperWidth, settings.PaperLength);
    const QSizeF size = QPageSize(QPageSize::id(settings.Paper)).size(QPageSize::Millimeter);
    return QSize(Tenths(size.width()), Tenths(size.height()));
}

} // namespace

void LockPrinterDevMode(TPrinterDevModeAccess &access)
{
    // The settings are a copy taken from the print system; changes reach the printer only through
    // UnlockPrinterDevMode with writeBack.
    access.DevMode = PrintSystem::CurrentSettings();
    access.Device = access.DevMode.PrinterName;
    const std::optional<PrinterDevice> printer = PrintSystem::FindPrinter(access.Device);
    // An unknown printer leaves the driver and port empty.
    access.Driver = printer ? printer->driver : QString();
    access.Port = printer ? printer->port : QString();
}

void UnlockPrinterDevMode(TPrinterDevModeAccess &access, bool writeBack)
{
    if (writeBack)
        PrintSystem::ApplySettings(access.DevMode);
}

void SetPrinterPaper(int paperCode, int orientation, int width, int height)
{
    TPrinterDevModeAccess access;
    LockPrinterDevMode(access);
    // The orientation is written even when no paper matches, because the record is written back in
    // either case.
    access.DevMode.Orientation = static_cast<qint16>(orientation);

    const QList<TPrinterPaperEntry> papers = PaperList(access.Device);
    const std::optional<TPrinterPaperChoice> choice =
        MatchPrinterPaper(papers, TakesCustomSizes(access.Device), paperCode, width, height);
    // Width and length are written from the choice, so a standard paper carries its own size as
    // well.
    if (choice) {
        access.DevMode.Paper = static_cast<qint16>(choice->Code);
        access.DevMode.PaperWidth = choice->Width;
        access.DevMode.PaperLength = choice->Height;
    }
    UnlockPrinterDevMode(access, true);
    // Only a custom size needs checking; a listed paper, or no match at all, ends here.
    if (!choice || !choice->isCustom())
        return;

    // The printer may refuse a custom size; then it takes its first paper rather than a stale one.
    LockPrinterDevMode(access);
    // The settings are read back after being applied; a size different from the request means the
    // printer refused the custom size.
    if (HeldSize(access.DevMode) != QSize(width, height)) {
        access.DevMode.Paper = static_cast<qint16>(papers.first().Code);
        access.DevMode.PaperWidth = 0;
        access.DevMode.PaperLength = 0;
        UnlockPrinterDevMode(access, true);
    } else {
        // The size was kept, so there is nothing to write back.
        UnlockPrinterDevMode(access, false);
    }
}

void GetPrinterPaper(QString &printerName, QString &paperName, int &orientation)
{
    TPrinterDevModeAccess access;
    LockPrinterDevMode(access);
    const QList<TPrinterPaperEntry> papers = PaperList(access.Device);
    // A printer that lists no papers leaves printerName and paperName as the caller passed them,
    // but the orientation is still reported.
    if (!papers.isEmpty()) {
        printerName = access.Device.trimmed();
        for (const TPrinterPaperEntry &paper : papers) {
            if (paper.Code == access.DevMode.Paper) {
                paperName = paper.Name.trimmed();
                break;
            }
        }
        // A printer that takes custom sizes lists the custom code too, named by its size.
        if (access.DevMode.Paper == PageSettings::CustomPaper && TakesCustomSizes(access.Device))
            paperName = QPageSize(QSizeF(access.DevMode.PaperWidth / 10.0, access.DevMode.PaperLength / 10.0),
                                  QPageSize::Millimeter)
                            .name();
    }
    orientation = access.DevMode.Orientation;
    UnlockPrinterDevMode(access, false);
}
