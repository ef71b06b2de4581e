// The printer chosen for one kind of document, its page settings and metrics, kept in a .pi file:
// int32 size, then that many bytes of page settings.
#pragma once

#include "platform/PrintSystem.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class TPrinterInfo
{
public:
    // Empties names and metrics, then LoadFromFile.
    explicit TPrinterInfo(const QString &fileName);
    // The print system's current printer as it stands: no file is read and no printer selected.
    static TPrinterInfo Current();

    // The saved printer with its saved settings when it is still installed with the same driver;
    // otherwise (no file, a damaged one, the printer gone or its driver changed) the default printer.
    void LoadFromFile();
    // Makes the printer of that index (-1 the default) current with its default settings and takes it.
    void SelectPrinter(int index);
    // Takes the print system's current printer with its settings, as the setup dialog left them.
    void SelectCurrentPrinter();
    // Writes the page settings to the file; false when it cannot be written.
    [[nodiscard]] bool Save() const;

    // error 0 with the current paper's name; error 1 when the printer lists no papers. A paper the
    // printer does not list is replaced by its first paper.
    void GetPaperName(int &error, QString &name);

    // Conversions between 96-dpi units, 0.1 mm, points and printer pixels.
    QRect GetPrintRect(int x, int y) const;
    QSize GetPageSize() const;
    QPoint MMToPixel(QPoint tenthsOfMillimetre) const;
    int PointToPixel(int points) const;

    int GetOrientation() const { return DevMode.Orientation; }
    int GetCopies() const { return DevMode.Copies; }
    void SetCopies(int copies);

    QString DeviceName;
    QString DriverName;
    QString PortName;
    int DpiX = 0;
    int DpiY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    double ScaleX = 0;
    double ScaleY = 0;
    QString FileName;
    PageSettings DevMode; // the stand-in for the driver's device mode

private:
    TPrinterInfo() = default;
    bool loadSavedPrinter();
    void takeCurrentPrinter();
    void UpdateMetrics();
};
