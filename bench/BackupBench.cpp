// The backup's database copy (temporary file, chunks, sync, rename) against a plain loop that reads
// and writes the same file in the same chunk size with one fsync; both on a 1 GiB file of real bytes.
#include "bench/BenchSupport.h"
#include "platform/AtomicFile.h"
#include "utility/model/BackupSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 DatabaseBytes = qint64(1) << 30;

QTemporaryDir *Root = nullptr;

QString DataFolder()
{
    return Root->path() + QStringLiteral("/data/");
}

bool MakeDatabaseFile()
{
    const QString file = DataFolder() + QStringLiteral("DB/QVDiner.fdb");
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(CopyChunkSize, Qt::Uninitialized);
    QRandomGenerator random(1);
    for (qint64 written = 0; written < DatabaseBytes; written += chunk.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush();
}

void BM_CopyDatabase(benchmark::State &state)
{
    for (auto _ : state) {
        TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
        copier.betweenChunks = nullptr;
        copier.SourceFolder = DataFolder();
        copier.DestFolder = Root->path() + QStringLiteral("/backup/");
        copier.CopyDatabase();
        if (copier.DBResults.isEmpty() || copier.DBResults.first().Result != CopyDone)
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * DatabaseBytes);
}

void BM_PlainLoop(benchmark::State &state)
{
    const QByteArray source = QFile::encodeName(DataFolder() + QStringLiteral("DB/QVDiner.fdb"));
    const QByteArray target = QFile::encodeName(Root->path() + QStringLiteral("/plain.fdb"));
    std::vector<char> chunk(CopyChunkSize);
    for (auto _ : state) {
        const int in = ::open(source.constData(), O_RDONLY);
        const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t got = 0;
        while ((got = ::read(in, chunk.data(), chunk.size())) > 0)
            if (::write(out, chunk.data(), static_cast<size_t>(got)) != got)
                state.SkipWithError("write failed");
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    state.SetBytesProcessed(state.iterations() * DatabaseBytes);
}

BENCHMARK(BM_CopyDatabase)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench_backup-XXXXXX"));
    Root = &root;
    if (!root.isValid() || !MakeDatabaseFile()) {
        std::fprintf(stderr, "bench_backup: cannot write the 1 GiB database file\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(QStringLiteral("CopyDatabase / plain loop (real, cpu)"), QStringLiteral("BM_CopyDatabase"),
                        QStringLiteral("BM_PlainLoop"));
    benchmark::Shutdown();
    return 0;
}
