// What the benchmarks share: running a block of PSQL on the data module, and the reporter that
// keeps the best time of each benchmark and prints ratios between two of them.
#pragma once

#include <QMap>
#include <QString>

#include <benchmark/benchmark.h>

class QTemporaryDir;
class TDMQVDiner;

// Prepares the embedded engine and opens a new database in root's data folder as DMQVDiner, with
// the program folder and settings folder set as the programs set them. False (after a line on
// standard error for the engine) when either fails.
bool OpenBenchDatabase(TDMQVDiner &dm, const QTemporaryDir &root);

// Runs the text (with ":name" left to the block's own variables) in a transaction and commits.
void RunBlock(const QString &sql);

// Keeps the best time per operation of each benchmark's repetitions for the ratios: the best
// is the least disturbed by the machine's other work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Wall-clock time holds the disk's waits for each commit; CPU time shows our own cost.
    void printRatio(const QString &what, const QString &numerator, const QString &denominator) const;

private:
    static void keepBest(QMap<QString, double> &times, const QString &name, double time);

    QMap<QString, double> realTimes;
    QMap<QString, double> cpuTimes;
};
