// Resampling against QImage::scaled (smooth) to the same sizes: each iteration runs ours and then the
// reference, so that both see the same machine; the counters are the medians and their ratio.
#include "bench/AlternatingPair.h"
#include "drawing/model/Stretch.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QImage Photo(int w, int h)
{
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

void Pair(benchmark::State &state, QSize from, QSize to, int mode)
{
    const QImage source = Photo(from.width(), from.height());
    RunAlternating(
        state,
        [&] {
            QImage image = source;
            ResampleBitmap(image, nullptr, to.width(), to.height(), mode);
            benchmark::DoNotOptimize(image.constBits());
        },
        [&] {
            const QImage image = source.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(image.constBits());
        });
}

void AreaAverage4000x3000To200x150(benchmark::State &state)
{
    Pair(state, {4000, 3000}, {200, 150}, 2);
}

void Bicubic640x480To2560x1920(benchmark::State &state)
{
    Pair(state, {640, 480}, {2560, 1920}, 1);
}

void Bilinear640x480To2560x1920(benchmark::State &state)
{
    Pair(state, {640, 480}, {2560, 1920}, 0);
}

} // namespace

BENCHMARK(AreaAverage4000x3000To200x150)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(Bicubic640x480To2560x1920)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(Bilinear640x480To2560x1920)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
