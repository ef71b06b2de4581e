// The start-up benchmark's runner (bench/startup prepares the folders and the database and calls
// it): the shipped program and a bare Qt window started in alternating rounds, each timed from its
// start to its first paint as the program itself reports it (Qt's own log line of the first flush
// of a window to the screen). A third side opens the same database alone in a fresh process as the
// program's start-up does: the engine's first attach, which no start-up can avoid, and the part of
// the program's time that the rest of its start-up leaves. Then the program's resident memory once
// idle, as the median of several samples; then calls rung through the telephony stand-in and the
// calls stored counted.
//   bench_startup PROGRAM BARE_WINDOW RING_TOOL SETTINGS_FOLDER DATA_TOOL DATA_FOLDER CALLS
#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int Rounds = 15;
constexpr int WaitMs = 60000;

struct Started
{
    std::unique_ptr<QProcess> process;
    double firstPaintMs = -1; // -1: the program ended or never painted
};

// Starts the program and waits for the log line of its first flush to the screen.
Started StartUntilFirstPaint(const QString &program)
{
    Started started{std::make_unique<QProcess>(), -1};
    QProcess &p = *started.process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    p.setProcessEnvironment(environment);
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
    while (p.waitForReadyRead(WaitMs))
        while (p.canReadLine())
            if (const QByteArray line = p.readLine(); line.contains("Flushing")) {
                // A message box first is no start-up to time: the program waits for an answer.
                if (line.contains("QMessageBox")) {
                    std::fprintf(stderr, "bench_startup: %s showed a message box first\n", qPrintable(program));
                    return started;
                }
                started.firstPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                return started;
            }
    return started;
}

// Starts the program without the paint log, for a run that lasts.
std::unique_ptr<QProcess> StartQuiet(const QString &program)
{
    auto p = std::make_unique<QProcess>();
    p->setStandardErrorFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(program, {});
    return p->waitForStarted(WaitMs) ? std::move(p) : nullptr;
}

// Asks the program to end as a termination signal does; a program that does not end is killed.
void End(QProcess &p)
{
    p.terminate();
    if (!p.waitForFinished(WaitMs)) {
        std::fprintf(stderr, "bench_startup: %s did not end after the termination signal\n", qPrintable(p.program()));
        p.kill();
        p.waitForFinished(WaitMs);
    }
}

// The milliseconds the data tool reports for opening the database in a process of its own; -1 when it
// failed.
double OpenDatabaseMs(const QString &dataTool, const QString &dataFolder)
{
    QProcess tool;
    tool.start(dataTool, {QStringLiteral("--open"), dataFolder});
    if (!tool.waitForFinished(WaitMs) || tool.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = tool.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

long ResidentKbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

double CpuMsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits until the process has used almost no CPU time for a second: its queued work is done.
bool WaitIdle(qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    double before = CpuMsOf(pid);
    while (timer.elapsed() < 10 * WaitMs) {
        QThread::msleep(1000);
        const double now = CpuMsOf(pid);
        if (now - before < 20)
            return true;
        before = now;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM BARE_WINDOW RING_TOOL SETTINGS_FOLDER DATA_TOOL "
                             "DATA_FOLDER CALLS\n");
        return 2;
    }
    const QString &program = args[0], &bare = args[1], &ring = args[2], &settings = args[3], &dataTool = args[4],
                  &dataFolder = args[5];
    const int calls = args[6].toInt();

    std::printf("start to first paint, alternating rounds: %s against %s\nmachine load (1, 5, 15 min): %s\n",
                qPrintable(program), qPrintable(bare), qPrintable(MachineLoad()));
    std::vector<double> programMs, bareMs, openMs, ratios, restRatios;
    for (int round = 0; round <= Rounds; ++round) {
        Started window = StartUntilFirstPaint(bare);
        End(*window.process);
        Started started = StartUntilFirstPaint(program);
        End(*started.process);
        if (window.firstPaintMs < 0 || started.firstPaintMs < 0) {
            std::fprintf(stderr, "bench_startup: %s never painted\n",
                         qPrintable(window.firstPaintMs < 0 ? bare : program));
            return 1;
        }
        const double opening = OpenDatabaseMs(dataTool, dataFolder);
        if (opening < 0) {
            std::fprintf(stderr, "bench_startup: %s could not open the database\n", qPrintable(dataTool));
            return 1;
        }
        if (round == 0) // the warm-up
            continue;
        bareMs.push_back(window.firstPaintMs);
        programMs.push_back(started.firstPaintMs);
        openMs.push_back(opening);
        ratios.push_back(started.firstPaintMs / window.firstPaintMs);
        restRatios.push_back((started.firstPaintMs - opening) / window.firstPaintMs);
    }
    const BenchSpread ratio = SpreadOf(ratios);
    const BenchSpread rest = SpreadOf(restRatios);
    PrintTime(QStringLiteral("bare window, start to first paint"), SpreadOf(bareMs), Rounds, 0);
    PrintTime(QStringLiteral("QVDiner, start to first paint"), SpreadOf(programMs), Rounds, 0);
    PrintTime(QStringLiteral("database opened alone (engine's first attach)"), SpreadOf(openMs), Rounds, 0);
    std::printf("%-50s %6d %9.2f   [%.2f - %.2f]  goal <= 3: %s  load %s\n", "QVDiner / bare window", Rounds,
                ratio.median, ratio.low, ratio.high, ratio.median <= 3 ? "met" : "MISSED",
                qPrintable(MachineLoad().section(u' ', 0, 0)));
    std::printf("%-50s %6d %9.2f   [%.2f - %.2f]  (QVDiner less the database opened alone)\n",
                "QVDiner less the attach / bare window", Rounds, rest.median, rest.low, rest.high);

    // Idle memory, then the calls, in one more run.
    const std::unique_ptr<QProcess> quiet = StartQuiet(program);
    if (!quiet || !WaitIdle(quiet->processId())) {
        std::fprintf(stderr, "bench_startup: the program did not come to rest\n");
        return 1;
    }
    std::vector<double> residentKb;
    QProcess &p = *quiet;
    for (int sample = 0; sample < 9; ++sample) {
        residentKb.push_back(static_cast<double>(ResidentKbOf(p.processId())));
        QThread::msleep(300);
    }
    const BenchSpread resident = SpreadOf(residentKb);
    std::printf("%-50s %6d %9.1f MB [%.1f - %.1f]  goal <= 120 MB: %s  load %s\n", "QVDiner resident memory, idle", 9,
                resident.median / 1024, resident.low / 1024, resident.high / 1024,
                resident.median <= 120 * 1024 ? "met" : "MISSED", qPrintable(MachineLoad().section(u' ', 0, 0)));

    QElapsedTimer ringing;
    ringing.start();
    for (int i = 1; i <= calls; ++i)
        if (QProcess::execute(ring, {QStringLiteral("--settings"), settings,
                                     QStringLiteral("03%1").arg(i, 8, 10, QChar(u'0'))}) != 0) {
            std::fprintf(stderr, "bench_startup: ringing call %d failed\n", i);
            break;
        }
    const bool idle = WaitIdle(p.processId());
    const double ringMs = static_cast<double>(ringing.nsecsElapsed()) / 1e6;
    End(p);
    QProcess count;
    count.start(dataTool, {QStringLiteral("--count"), dataFolder});
    count.waitForFinished(WaitMs);
    const QByteArray answer = count.readAllStandardOutput().trimmed();
    const int stored = answer.split(' ').value(0).toInt();
    std::printf("%d calls rung and handled in %.0f ms; calls stored: %s  load %s\n", calls, ringMs, answer.constData(),
                qPrintable(MachineLoad().section(u' ', 0, 0)));
    if (!idle || stored != calls || !answer.contains("(in arrival order)")) {
        std::printf("FAILED: %d of %d calls stored\n", stored, calls);
        return 1;
    }
    return 0;
}
