// What the comparing benchmarks share: ours and a reference doing the same work run in alternating
// rounds (A, B, A, B, ...) after one warm-up of each, so that both meet the same moments of a shared
// machine. Each round gives one ratio ours / reference; the figures are the median and the spread
// (the middle half, first to third quartile) of those ratios, wall-clock and CPU.
#pragma once

#include <QString>

#include <functional>
#include <vector>

struct BenchComparison
{
    QString what;
    std::function<void()> ours;
    std::function<void()> reference;
    int rounds = 15;
    // Operations per side and round; 0: as many as make the faster side's round last about
    // RoundTargetMs, judged by the warm-up.
    int batch = 0;
    // Run before each side's round and warm-up, not timed: puts back what the work changed (use with
    // a batch of 1).
    std::function<void()> prepare = nullptr;
};

// Median and the middle half of a set of values.
struct BenchSpread
{
    double median = 0;
    double low = 0;  // first quartile
    double high = 0; // third quartile
};

struct BenchFigures
{
    QString what;
    int rounds = 0;
    int batch = 0;
    BenchSpread oursMs;      // per operation, wall-clock
    BenchSpread referenceMs; // per operation, wall-clock
    BenchSpread wallRatio;
    BenchSpread cpuRatio;
};

inline constexpr double RoundTargetMs = 20;

BenchSpread SpreadOf(std::vector<double> values);

// The process's CPU time in milliseconds: every thread (the embedded engine's too), user and kernel.
double ProcessCpuMs();
// The process's resident memory in kilobytes.
long ResidentKb();

// Runs the comparison; prints nothing.
BenchFigures Compare(const BenchComparison &comparison);

// The header of a table of comparisons, with the note on what CPU time holds.
void PrintComparisonHeader();
// One line: the medians per operation of both sides, the wall and CPU ratios with their spreads,
// and whether the wall ratio's median meets the goal (goal <= 0: none).
void PrintComparison(const BenchFigures &figures, double goalRatio);
// One line for an absolute figure in milliseconds against its goal (goal <= 0: none).
void PrintTime(const QString &what, const BenchSpread &ms, int rounds, double goalMs);

// The machine's load averages, for the record beside the figures.
QString MachineLoad();
