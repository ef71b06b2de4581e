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

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The size is two to the power 30 bytes. The fill loop stops at the first chunk that reaches or
// passes it.
constexpr qint64 DatabaseBytes = qint64(1) << 30;

// Points at main's temporary folder for the whole run, and every helper here dereferences it, so
// main sets it before anything else.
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
    // Seed 1 makes every run write the same pseudo-random bytes, and each chunk is filled as
    // chunk.size() / 4 words of 32 bits.
    QRandomGenerator random(1);
    for (qint64 written = 0; written < DatabaseBytes; written += chunk.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush();
}

// Set by either side when its copy goes wrong, and checked by main after the comparison so that a
// broken copy ends the run with 1.
bool failed = false;

void CopyDatabase()
{
    TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
    copier.betweenChunks = nullptr;
    copier.SourceFolder = DataFolder();
    copier.DestFolder = Root->path() + QStringLiteral("/backup/");
    copier.CopyDatabase();
    // The copy counts as failed when the copier reports no database result or its first result is
    // not CopyDone.
    if (copier.DBResults.isEmpty() || copier.DBResults.first().Result != CopyDone)
        failed = true;
}

// The reference uses bare POSIX calls with the same chunk size, truncates its own target on every
// round, and makes a single fsync at the end, with no temporary file or rename.
void PlainLoop()
{
    const QByteArray source = QFile::encodeName(DataFolder() + QStringLiteral("DB/QVDiner.fdb"));
    const QByteArray target = QFile::encodeName(Root->path() + QStringLiteral("/plain.fdb"));
    std::vector<char> chunk(CopyChunkSize);
    const int in = ::open(source.constData(), O_RDONLY);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t got = 0;
    // The loop ends at end of file (0) or on a read error (-1). A short write sets failed but the
    // loop keeps reading.
    while ((got = ::read(in, chunk.data(), chunk.size())) > 0)
        if (::write(out, chunk.data(), static_cast<size_t>(got)) != got)
            failed = true;
    ::fsync(out);
    ::close(out);
    ::close(in);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder is made under the current folder rather than the system's temporary folder, and
    // it and the file inside it are removed when root goes out of scope.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench_backup-XXXXXX"));
    Root = &root;
    if (!root.isValid() || !MakeDatabaseFile()) {
        std::fprintf(stderr, "bench_backup: cannot write the 1 GiB database file\n");
        return 1;
    }
    // The header is printed before timing starts. Each round then copies once per side (batch 1, 5
    // rounds), and a goal of 0 prints no verdict.
    PrintComparisonHeader();
    // A round copies 1 GiB on each side: a few rounds give the median.
    PrintComparison(
        Compare({QStringLiteral("copy of a 1 GiB database: ours / plain loop"), CopyDatabase, PlainLoop, 5, 1}), 0);
    if (failed) {
        std::fprintf(stderr, "bench_backup: a copy failed\n");
        return 1;
    }
    return 0;
}
