// An illustration printed onto a Japanese postcard in a 600-dpi PDF file: a 4000 × 3000 photograph cut
// out by mask 1 inside a frame, against one plain QPainter::drawImage of the same image into the same
// rectangle. Each iteration runs ours and then the reference; the counters are the medians, their ratio
// and the process's peak resident memory after ours alone and after both.
#include "bench/BenchSupport.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/PrinterMetrics.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int Dpi = 600;

// A photograph-like picture: smooth colour fields with fine detail, no two rows alike.
QImage Photograph(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[3 * x] = uchar((x * 255) / width ^ (y & 7));
            line[3 * x + 1] = uchar((y * 255) / height ^ (x & 3));
            line[3 * x + 2] = uchar(((x + y) * 7) % 256);
        }
    }
    return image;
}

// Paints onto one postcard page of a PDF file at 600 dpi.
template <typename Paint>
void PrintToPdfFile(const QString &path, Paint paint)
{
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QSizeF(100, 148), QPageSize::Millimeter)); // a Japanese postcard
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    paint(painter);
}

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void MaskedPhotographOnAPostcard()
{
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});
    RegisterMaskFiles(QStringLiteral(QVD_PROGRAM_FOLDER));
    const TLoadedImage photo = {1, Photograph(4000, 3000), {}};
    TIllustRect illust;
    illust.SetGraphic(&photo);
    illust.SetDesignRect({19, 19, 359, 274}); // 340 × 255 of the postcard's 378 × 559
    illust.SetMaskIndex(0);
    illust.frame().SetVisible(true);
    illust.frame().SetWidthIndex(1);
    illust.SetPrintOffset(QPoint(0, 0), true);
    DeviceRectangle inner;
    illust.frame().GetInnerRect(illust.printRect(), inner, Dpi / 96.0);
    illust.FreePrintCache();
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.pdf"));
    const QString reference = folder.filePath(QStringLiteral("reference.pdf"));
    const auto printOurs = [&] {
        PrintToPdfFile(ours, [&](QPainter &painter) {
            illust.SetPrintOffset(QPoint(0, 0), true);
            illust.Print(painter, 0, 0);
            illust.FreePrintCache();
        });
    };
    // Once before the reference ever runs: the peak of the photograph and our printing alone.
    printOurs();
    const double oursPeakMb = PeakResidentMb();
    PrintComparison(
        Compare({QStringLiteral("a masked 4000 × 3000 photograph with its frame on a postcard, 600-dpi PDF"), printOurs,
                 [&] {
                     PrintToPdfFile(reference,
                                    [&](QPainter &painter) { painter.drawImage(inner.toQRect(), photo.image); });
                 },
                 7, 1}),
        3.0);
    std::printf("peak resident memory: ours alone %.0f MB, both %.0f MB; PDF: ours %.0f KB, reference %.0f KB\n",
                oursPeakMb, PeakResidentMb(), QFileInfo(ours).size() / 1024.0, QFileInfo(reference).size() / 1024.0);
    FreeMaskList();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PrintComparisonHeader();
    MaskedPhotographOnAPostcard();
    return 0;
}
