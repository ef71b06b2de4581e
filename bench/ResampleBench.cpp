// Resampling against QImage::scaled (smooth) to the same sizes, in alternating rounds.
#include "bench/BenchSupport.h"
#include "drawing/model/Stretch.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QImage Photo(int w, int h)
{
    // The red channel ramps across the width, green down the height and blue is noise from a fixed
    // seed, so every run resamples the same picture; at x = w / 2 red is 127.
    QImage image(w, h, QImage::Format_RGB888);
    QRandomGenerator random(1);
    for (int y = 0; y < h; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            line[3 * x] = uchar((x * 255) / w);
            line[3 * x + 1] = uchar((y * 255) / h);
            line[3 * x + 2] = uchar(random.bounded(256));
        }
    }
    return image;
}

void Pair(const QString &what, QSize from, QSize to, int mode)
{
    const QImage source = Photo(from.width(), from.height());
    PrintComparison(Compare({what,
                             [&] {
                                 // Each round works on a copy, so every round starts from the same
                                 // source image.
                                 QImage image = source;
                                 ResampleBitmap(image, nullptr, to.width(), to.height(), mode);
                                 // DoNotOptimize keeps the result's pixels alive, so neither
                                 // side's work can be dropped as unused.
                                 benchmark::DoNotOptimize(image.constBits());
                             },
                             [&] {
                                 const QImage image =
                                     source.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                                 benchmark::DoNotOptimize(image.constBits());
                             },
                             15, 1}),
                    0);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before the application object chooses its platform plugin, so
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PrintComparisonHeader();
    // The last argument selects the method named in each label: 2 area average, 1 bicubic, 0
    // bilinear.
    Pair(QStringLiteral("area average, 4000x3000 to 200x150"), {4000, 3000}, {200, 150}, 2);
    Pair(QStringLiteral("bicubic, 640x480 to 2560x1920"), {640, 480}, {2560, 1920}, 1);
    Pair(QStringLiteral("bilinear, 640x480 to 2560x1920"), {640, 480}, {2560, 1920}, 0);
    return 0;
}
