#include "bench/BenchSupport.h"

#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"

#include <QTemporaryDir>

#include <cstdio>

bool OpenBenchDatabase(TDMQVDiner &dm, const QTemporaryDir &root)
{
    QString error;
    if (!EmbeddedFirebird::Prepare(QStringLiteral(QVD_PROGRAM_FOLDER), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    ProgramFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/");
    SettingsFolder = root.path() + QStringLiteral("/");
    SetDataPath(root.path() + QStringLiteral("/data"));
    DMQVDiner = &dm;
    return dm.CreateComponents() && dm.OpenDatabase();
}

void RunBlock(const QString &sql)
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setParamCheck(false);
    work.setSql(sql);
    work.execute();
    work.setParamCheck(true);
    transaction.commit();
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs)
        if (run.run_type == Run::RT_Iteration) {
            const QString name = QString::fromStdString(run.run_name.function_name);
            keepBest(realTimes, name, run.GetAdjustedRealTime());
            keepBest(cpuTimes, name, run.GetAdjustedCPUTime());
        }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatio(const QString &what, const QString &numerator, const QString &denominator) const
{
    if (realTimes.value(denominator) > 0 && cpuTimes.value(denominator) > 0)
        std::printf("%-52s %6.2f %6.2f\n", qPrintable(what), realTimes.value(numerator) / realTimes.value(denominator),
                    cpuTimes.value(numerator) / cpuTimes.value(denominator));
}

void RatioReporter::keepBest(QMap<QString, double> &times, const QString &name, double time)
{
    if (!times.contains(name) || time < times[name])
        times[name] = time;
}
