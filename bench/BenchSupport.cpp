/*
 * Times two pieces of work in alternating rounds and reduces the results to medians and quartiles
 * for printing. Compare first runs one warm-up of each side, takes the batch size from those
 * warm-ups when none is given, then in every round times ours and then the reference, each after
 * the optional prepare step outside the timing. Times per operation come from dividing a round's
 * wall time by the batch, while ratios come from whole-round times. Each printed line also carries
 * the load average read from /proc.
 */
#include "bench/BenchSupport.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double WallMs()
{
    // The steady clock's epoch is arbitrary, so only differences of two readings mean anything.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Sample
{
    double wallMs = 0;
    double cpuMs = 0;
};

Sample Timed(const std::function<void()> &work, int times)
{
    // Wall and CPU time are read once around the whole loop rather than per call, so a batch gives
    // one sample.
    const double wall = WallMs();
    const double cpu = ProcessCpuMs();
    for (int i = 0; i < times; ++i)
        work();
    return {WallMs() - wall, ProcessCpuMs() - cpu};
}

// Linear interpolation between the neighbouring values of a sorted set.
double Quantile(const std::vector<double> &sorted, double q)
{
    // For example, with 4 sorted values and q = 0.25, at = 0.75, below = 0 and above = 1, which
    // gives v0 + 0.75 * (v1 - v0). The set must not be empty, and the min keeps above inside the
    // set at q = 1.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

} // namespace

BenchSpread SpreadOf(std::vector<double> values)
{
    // The values are taken by copy so they can be sorted here, and an empty set gives a spread of
    // zeros.
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75)};
}

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is resident pages, multiplied by the page size in KiB (4 for
    // 4096-byte pages). The result is 0 when the file cannot be read or has too few fields.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

BenchFigures Compare(const BenchComparison &comparison)
{
    const auto prepared = [&comparison](const std::function<void()> &work, int times) {
        // Prepare runs before Timed takes its start readings, so restoring the data never enters a
        // sample.
        if (comparison.prepare)
            comparison.prepare();
        return Timed(work, times);
    };
    const Sample warmOurs = prepared(comparison.ours, 1);
    const Sample warmReference = prepared(comparison.reference, 1);
    int batch = comparison.batch;
    if (batch <= 0) {
        // The faster warm-up is clamped to 1 microsecond to avoid dividing by zero. For example,
        // warm-ups of 0.5 and 2 ms give a batch of ceil(20 / 0.5) = 40, and a 30 ms warm-up gives
        // 1.
        const double faster = std::max(1e-3, std::min(warmOurs.wallMs, warmReference.wallMs));
        batch = std::max(1, static_cast<int>(std::ceil(RoundTargetMs / faster)));
    }
    std::vector<double> oursMs, referenceMs, wallRatios, cpuRatios;
    for (int round = 0; round < comparison.rounds; ++round) {
        const Sample ours = prepared(comparison.ours, batch);
        const Sample reference = prepared(comparison.reference, batch);
        oursMs.push_back(ours.wallMs / batch);
        referenceMs.push_back(reference.wallMs / batch);
        // Rounds whose reference took no time add no ratio, so a ratio spread can rest on fewer
        // values than there are rounds.
        if (reference.wallMs > 0)
            wallRatios.push_back(ours.wallMs / reference.wallMs);
        if (reference.cpuMs > 0)
            cpuRatios.push_back(ours.cpuMs / reference.cpuMs);
    }
    return {comparison.what,      comparison.rounds,  batch, SpreadOf(oursMs), SpreadOf(referenceMs),
            SpreadOf(wallRatios), SpreadOf(cpuRatios)};
}

void PrintComparisonHeader()
{
    std::printf("Alternating rounds, ours / reference: median [first - third quartile] of the per-round ratios.\n"
                "CPU time is the whole process's: it includes the embedded engine's threads and the kernel's work.\n"
                "machine load (1, 5, 15 min): %s\n\n",
                qPrintable(MachineLoad()));
    std::printf("%-50s %6s %10s %10s %21s %21s\n", "", "rounds", "ours ms", "ref ms", "wall ratio", "CPU ratio");
    std::fflush(stdout);
}

void PrintComparison(const BenchFigures &f, double goalRatio)
{
    // The rounds column is printed as rounds x batch.
    std::printf("%-50s %3dx%-3d %9.4f %10.4f %6.2f [%5.2f - %5.2f] %6.2f [%5.2f - %5.2f]", qPrintable(f.what), f.rounds,
                f.batch, f.oursMs.median, f.referenceMs.median, f.wallRatio.median, f.wallRatio.low, f.wallRatio.high,
                f.cpuRatio.median, f.cpuRatio.low, f.cpuRatio.high);
    if (goalRatio > 0)
        std::printf("  goal <= %.1f: %s", goalRatio, f.wallRatio.median <= goalRatio ? "met" : "MISSED");
    // Only the first field, the one-minute average, follows each line.
    std::printf("  load %s\n", qPrintable(MachineLoad().section(u' ', 0, 0)));
    std::fflush(stdout);
}

void PrintTime(const QString &what, const BenchSpread &ms, int rounds, double goalMs)
{
    std::printf("%-50s %6d %9.4f ms [%.4f - %.4f]", qPrintable(what), rounds, ms.median, ms.low, ms.high);
    if (goalMs > 0)
        std::printf("  goal <= %.1f ms: %s", goalMs, ms.median <= goalMs ? "met" : "MISSED");
    std::printf("  load %s\n", qPrintable(MachineLoad().section(u' ', 0, 0)));
    std::fflush(stdout);
}

QString MachineLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> fields = load.readAll().split(' ');
    // When there are fewer than three fields, "?" is shown, the same as when the file cannot be
    // opened.
    return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                              : QStringLiteral("?");
}
