// Printer choices: the .pi container, the saved or default printer, paper names and unit conversions.
// Printers here are PDF-file printers; no CUPS queue is assumed.
#include "common/ui/PrtInfo.h"
#include "platform/PrintSystem.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/NotRegularFiles.h"
#include "support/TestFolders.h"

#include <QPrinter>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Builds a .pi file: a 4-byte little-endian signed length, then the settings bytes. For example,
// 10 settings bytes give 0A 00 00 00 followed by those 10 bytes.
QByteArray container(const QByteArray &settings)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(settings.size()), bytes.data());
    return bytes + settings;
}

// Each test installs its own PDF printers. The destructor switches back to the system printers, so
// even a failing test does not leave them installed for the next one.
class PrinterChoice : public ::testing::Test
{
protected:
    ~PrinterChoice() override { PrintSystem::UseSystemPrinters(); }

    // Each name becomes a PDF printer writing <name>.pdf under the scratch root. The tests expect
    // the first name listed to be the default printer.
    void install(const QStringList &names)
    {
        QList<PrintSystem::PdfPrinter> printers;
        for (const QString &name : names)
            printers.append({name, folders.rootPath() + u'/' + name + QStringLiteral(".pdf")});
        PrintSystem::UsePdfPrinters(printers);
    }

    // Settings as the saved-choice test expects them after its Save: 300 dpi, 3 copies, the PDF
    // driver, and orientation 2.
    PageSettings savedFor(const QString &printer)
    {
        PageSettings settings;
        settings.PrinterName = printer;
        settings.DriverName = QStringLiteral("PDF");
        settings.Paper = 13; // B5 (JIS)
        // GetOrientation returns 2 for landscape in the tests below.
        settings.Orientation = 2;
        settings.Resolution = 300;
        settings.Copies = 3;
        return settings;
    }

    TestFolders folders;
    // Nothing is written here. Tests that need a saved choice write the file themselves; the
    // others find it missing.
    QString file = folders.settingsFolder() + QStringLiteral("LstPrint.pi");
};

TEST_F(PrinterChoice, NoPrinterInstalledLeavesAnEmptyChoiceWithSafeMetrics)
{
    install({});
    // The saved printer is not installed, and no printer is installed at all.
    ASSERT_TRUE(WriteFileBytes(file, container(savedFor(QStringLiteral("Gone")).toBytes())));
    TPrinterInfo info(file);
    EXPECT_TRUE(info.DeviceName.isEmpty());
    // With no printer the metrics fall back to 96 dpi and scale 1, so conversions still work: 9
    // points at 96 dpi is 9 × 96 / 72 = 12 pixels.
    EXPECT_EQ(info.DpiX, 96);
    EXPECT_EQ(info.ScaleY, 1.0);
    EXPECT_EQ(info.GetPageSize(), QSize(0, 0));
    EXPECT_EQ(info.PointToPixel(9), 12);
    int error = -1;
    QString name = QStringLiteral("x");
    info.GetPaperName(error, name);
    // Failure is reported as error 1, and name, which starts as "x", is cleared.
    EXPECT_EQ(error, 1);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(PrinterChoice, CurrentTakesThePrinterAsItStandsWithoutSelectingAgain)
{
    install({QStringLiteral("First"), QStringLiteral("Second")});
    // Index 1 is "Second", counting in install order.
    ASSERT_TRUE(PrintSystem::SelectPrinter(1));
    PrintSystem::CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
    // Current() takes the print system's present printer with its landscape setting, and the
    // selection stays on "Second".
    const TPrinterInfo info = TPrinterInfo::Current();
    EXPECT_EQ(info.DeviceName, QStringLiteral("Second"));
    EXPECT_EQ(info.GetOrientation(), 2);
    EXPECT_GT(info.DpiX, 0);
    EXPECT_EQ(PrintSystem::CurrentPrinterName(), QStringLiteral("Second"));
}

TEST_F(PrinterChoice, MissingFileTakesTheDefaultPrinterWithItsDefaults)
{
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    TPrinterInfo info(file);
    EXPECT_EQ(info.DeviceName, QStringLiteral("Office"));
    EXPECT_EQ(info.DriverName, QStringLiteral("PDF"));
    EXPECT_EQ(info.GetOrientation(), 1);
    EXPECT_EQ(info.GetCopies(), 1);
    // The PDF printers report 1200 dpi; ScaleX is 1200 / 96 = 12.5.
    EXPECT_EQ(info.DpiX, 1200);
    EXPECT_DOUBLE_EQ(info.ScaleX, 12.5);
    // A4 is the default paper of these printers.
    EXPECT_EQ(QSize(info.PhysicalWidth, info.PhysicalHeight), QPageSize(QPageSize::A4).sizePixels(1200));
    EXPECT_EQ(info.OffsetX + info.MarginRight, 0); // a PDF page is printable to its edges
    int error = -1;
    QString name;
    info.GetPaperName(error, name);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(name, QPageSize(QPageSize::A4).name());
}

TEST_F(PrinterChoice, SavedChoiceComesBackWithItsSettings)
{
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    {
        TPrinterInfo info(file);
        // Index 1 is "Kitchen". The QPrinter is then changed directly, and SelectCurrentPrinter
        // reads those changes back into info before the copies are set and saved.
        info.SelectPrinter(1);
        QPrinter &printer = PrintSystem::CurrentPrinter();
        printer.setPageSize(QPageSize(QPageSize::JisB5));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setResolution(300);
        info.SelectCurrentPrinter();
        info.SetCopies(3);
        ASSERT_TRUE(info.Save());
        const QByteArray bytes = ReadFileBytes(file);
        // The leading length must equal the number of bytes that follow it.
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), bytes.size() - 4);
        EXPECT_EQ(PageSettings::fromBytes(bytes.mid(4)), savedFor(QStringLiteral("Kitchen")));
    }
    // Moving the selection to "Office" shows that reading the file selects "Kitchen" again, rather
    // than taking whatever is current.
    PrintSystem::SelectPrinter(0); // the print system moved on meanwhile
    TPrinterInfo info(file);
    EXPECT_EQ(info.DeviceName, QStringLiteral("Kitchen"));
    EXPECT_EQ(PrintSystem::CurrentPrinterName(), QStringLiteral("Kitchen"));
    EXPECT_EQ(info.GetOrientation(), 2);
    EXPECT_EQ(info.GetCopies(), 3);
    EXPECT_EQ(info.DpiY, 300);
    const QSize b5 = QPageSize(QPageSize::JisB5).sizePixels(300);
    // Landscape swaps the page's width and height.
    EXPECT_EQ(QSize(info.PhysicalWidth, info.PhysicalHeight), b5.transposed());
    int error = -1;
    QString name;
    info.GetPaperName(error, name);
    EXPECT_EQ(name, QPageSize(QPageSize::JisB5).name());
}

TEST_F(PrinterChoice, CustomPaperSizeIsKept)
{
    install({QStringLiteral("Office")});
    PageSettings settings = savedFor(QStringLiteral("Office"));
    // Width 1000 and length 1500 are checked below as a 100 × 150 mm page, so the values are in
    // tenths of a millimetre.
    settings.Paper = PageSettings::CustomPaper;
    settings.PaperWidth = 1000;
    settings.PaperLength = 1500; // no standard size
    settings.Orientation = 1;
    ASSERT_TRUE(WriteFileBytes(file, container(settings.toBytes())));
    TPrinterInfo info(file);
    EXPECT_EQ(info.DevMode.Paper, PageSettings::CustomPaper);
    EXPECT_EQ(info.DevMode.PaperWidth, 1000);
    EXPECT_EQ(info.DevMode.PaperLength, 1500);
    const QPageSize custom(QSizeF(100, 150), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // The 300 dpi comes from savedFor.
    EXPECT_EQ(QSize(info.PhysicalWidth, info.PhysicalHeight), custom.sizePixels(300));
    int error = -1;
    QString name;
    info.GetPaperName(error, name);
    // GetPaperName must keep the custom size, unlike the unlisted paper 9999 in the test below.
    EXPECT_EQ(info.DevMode.Paper, PageSettings::CustomPaper); // a custom size is no unlisted paper
}

TEST_F(PrinterChoice, GonePrinterChangedDriverOrDamagedFileFallsBackToTheDefault)
{
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    PageSettings gone = savedFor(QStringLiteral("Counter"));
    PageSettings otherDriver = savedFor(QStringLiteral("Kitchen"));
    otherDriver.DriverName = QStringLiteral("Another driver");
    const QByteArray good = savedFor(QStringLiteral("Kitchen")).toBytes();
    QByteArray otherVersion = good;
    otherVersion[4] = 2;
    QByteArray oversized = container(good);
    // The length field claims one byte more than actually follows.
    qToLittleEndian<qint32>(static_cast<qint32>(good.size() + 1), oversized.data());

    // In order: a printer not installed, a different driver, an empty file, a file shorter than
    // the length field, a length of -1 (FFFFFFFF read as little-endian qint32), a length past the
    // end, settings cut short by one byte, byte 4 of the settings changed, and 40 bytes of 'Z'.
    const QList<QByteArray> files = {
        container(gone.toBytes()),
        container(otherDriver.toBytes()),
        QByteArray(),
        QByteArray::fromHex("0100"),
        QByteArray::fromHex("FFFFFFFF") + good,
        oversized,
        container(good.left(good.size() - 1)),
        container(otherVersion),
        container(QByteArray(40, 'Z')),
    };
    for (const QByteArray &bytes : files) {
        // Puts the file's hex into any failure message, so the failing case can be identified.
        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_TRUE(WriteFileBytes(file, bytes));
        TPrinterInfo info(file);
        // Every case falls back to the first installed printer, with one copy and orientation 1.
        EXPECT_EQ(info.DeviceName, QStringLiteral("Office"));
        EXPECT_EQ(info.GetCopies(), 1);
        EXPECT_EQ(info.GetOrientation(), 1);
    }
    // The same settings with the matching driver are taken, so the cases above failed for their fault.
    ASSERT_TRUE(WriteFileBytes(file, container(good)));
    EXPECT_EQ(TPrinterInfo(file).DeviceName, QStringLiteral("Kitchen"));
}

// The choice's file lies in a folder shared with the group: a FIFO or a folder under its name is no
// saved choice, and gives the default printer at once instead of waiting for a writer.
TEST_F(PrinterChoice, AChoiceFileThatIsAFifoOrAFolderGivesTheDefaultPrinterAtOnce)
{
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    // The callback runs once for each kind of non-regular file put at the choice's path.
    ForEachNotRegularFile(file, [&](NotRegularKind) {
        QString device;
        // ReturnsAtOnce catches a constructor that would block opening a FIFO with no writer.
        EXPECT_TRUE(ReturnsAtOnce([&] { device = TPrinterInfo(file).DeviceName; }));
        EXPECT_EQ(device, QStringLiteral("Office"));
    });
}

TEST_F(PrinterChoice, UnlistedPaperBecomesTheFirstPaper)
{
    install({QStringLiteral("Office")});
    TPrinterInfo info(file);
    // A paper number the "Office" printer does not list.
    info.DevMode.Paper = 9999;
    int error = -1;
    QString name;
    info.GetPaperName(error, name);
    const PrinterDevice device = *PrintSystem::FindPrinter(QStringLiteral("Office"));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(name, device.papers.first().name());
    // The unlisted number is replaced in DevMode by the first paper's id, not only reported under
    // that paper's name.
    EXPECT_EQ(info.DevMode.Paper, device.papers.first().windowsId());
}

TEST_F(PrinterChoice, SaveReportsAFileThatCannotBeWritten)
{
    install({QStringLiteral("Office")});
    // The folder "missing" is never created, so the file cannot be written.
    TPrinterInfo info(folders.rootPath() + QStringLiteral("/missing/LstPrint.pi"));
    EXPECT_FALSE(info.Save());
}

TEST_F(PrinterChoice, SaveOnAFullDiskReportsTheFailureAndKeepsTheOldChoice)
{
    FullFileSystem disk;
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    const QByteArray old = container(savedFor(QStringLiteral("Office")).toBytes());
    ASSERT_TRUE(disk.place(QStringLiteral("LstPrint.pi"), old));
    TPrinterInfo info(disk.folder() + QStringLiteral("LstPrint.pi"));
    info.SelectPrinter(1);
    // The disk is filled only after construction, so reading the old file succeeds and only Save
    // meets the full disk.
    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(info.Save());
    // The failed save must leave the old bytes exactly as they were.
    EXPECT_EQ(ReadFileBytes(disk.folder() + QStringLiteral("LstPrint.pi")), old);
}

TEST(PrinterConversions, UnitsBecomePrinterPixelsWithHalvesRoundedAwayFromZero)
{
    // An empty path with no printers installed gives the no-printer metrics. System printers are
    // restored at once, because only arithmetic on info follows.
    PrintSystem::UsePdfPrinters({});
    TPrinterInfo info(QString{});
    PrintSystem::UseSystemPrinters();

    info.DpiX = info.DpiY = 600;
    // One unit is a tenth of a millimetre: 2540 units is 254 mm, which is 10 inches, or 6000
    // pixels at 600 dpi.
    EXPECT_EQ(info.MMToPixel(QPoint(2540, 1270)), QPoint(6000, 3000));
    EXPECT_EQ(info.MMToPixel(QPoint(-1, 1)), QPoint(-2, 2)); // 2.36 pixels
    info.DpiX = 127;
    // At 127 dpi a tenth of a millimetre is exactly 127 × 0.1 / 25.4 = 0.5 pixel. Rounding away
    // from zero turns -0.5 into -1.
    EXPECT_EQ(info.MMToPixel(QPoint(-1, 0)).x(), -1); // -0.5
    info.DpiY = 300;
    // PointToPixel uses DpiY: 9 × 300 / 72 = 37.5, which rounds to 38.
    EXPECT_EQ(info.PointToPixel(9), 38); // 37.5

    info.DpiX = info.DpiY = 192;
    info.ScaleX = info.ScaleY = 2;
    info.PhysicalWidth = 1001;
    info.PhysicalHeight = 2000;
    info.OffsetX = 11;
    info.OffsetY = 20;
    info.MarginRight = 30;
    info.MarginBottom = 40;
    // The page size is the physical size divided by the scale, with halves rounded up: 1001 / 2 =
    // 500.5 becomes 501, and 2000 / 2 = 1000.
    EXPECT_EQ(info.GetPageSize(), QSize(501, 1000));
    // The expected numbers work out as follows. x = 5 + 11/2 (5.5, rounded to 6); y = 6 + 20/2 =
    // 16; width = (1001 - 30)/2 (485.5, rounded to 486) minus 5; height = (2000 - 40)/2 = 980,
    // minus 6.
    EXPECT_EQ(info.GetPrintRect(5, 6), QRect(5 + 6, 6 + 10, 486 - 5, 980 - 6));
}

TEST(PageSettingsBytes, RoundTripAndEveryTruncationIsRefused)
{
    PageSettings settings;
    settings.PrinterName = QStringLiteral("事務所 プリンタ");
    settings.DriverName = QStringLiteral("Generic PostScript");
    settings.Paper = 43;
    settings.Copies = 2;
    const QByteArray bytes = settings.toBytes();
    EXPECT_EQ(PageSettings::fromBytes(bytes), settings);
    // Every prefix shorter than the full serialization must be refused, the empty prefix included.
    for (int size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(PageSettings::fromBytes(bytes.left(size))) << size;
}

TEST_F(PrinterChoice, RandomFilesNeverCrashAndAlwaysLeaveAnInstalledPrinter)
{
    install({QStringLiteral("Office"), QStringLiteral("Kitchen")});
    const QByteArray good = container(savedFor(QStringLiteral("Kitchen")).toBytes());
    // The fixed seed makes the 300 rounds identical from run to run.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        // Each file is derived from the valid container. Whatever it holds, the constructor must
        // settle on one of the two installed printers with a positive DPI.
        const QByteArray bytes = FuzzedBytes(random, good);
        ASSERT_TRUE(WriteFileBytes(file, bytes));
        TPrinterInfo info(file);
        EXPECT_TRUE(info.DeviceName == QStringLiteral("Office") || info.DeviceName == QStringLiteral("Kitchen"));
        EXPECT_GT(info.DpiX, 0);
    }
}

} // namespace
