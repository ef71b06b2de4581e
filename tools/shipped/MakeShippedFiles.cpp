// MakeShippedFiles FOLDER: writes into the program folder what the settings name by default and we
// make ourselves: the ring sound Ringin.wav, the starting lists Common/History/Rank.mtd, Post.mtd
// and Purpose.mtd (copied into a new data folder), written by the program's own list writer, the
// standard papers Common/Lyt.fmt and the backgrounds they name in Common/Format. Run by the build; the
// output is the same on every run.
#include "common/records/HisInfo.h"
#include "tools/shipped/ShippedBackgrounds.h"
#include "tools/shipped/ShippedPapers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// 1 January 2024 as the lists count days: a fixed date keeps the files the same on every build.
constexpr double EntryDate = 45292.0;

struct MasterList
{
    const char *fileName;
    QStringList entries;
};

bool WriteList(const QString &folder, const MasterList &master)
{
    const auto def = std::find_if(HistoryListDefs.begin(), HistoryListDefs.end(), [&](const HistoryListDef &d) {
        return QLatin1String(d.fileName) == QLatin1String(master.fileName);
    });
    THistoryData list(folder + QLatin1String(master.fileName), def->itemSize, true);
    QFile::remove(list.FileName());
    try {
        if (!list.Load())
            return false;
        for (const QString &entry : master.entries)
            list.Add(entry, EntryDate);
        return list.Save();
    } catch (const EHistoryDataError &e) {
        std::fprintf(stderr, "MakeShippedFiles: %s\n", e.what());
        return false;
    }
}

void Put16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void Put32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// A telephone's ring: two bursts of a 400 Hz tone trembling 16 times a second, 0.4 s each with a
// pause of 0.2 s, as 16-bit mono PCM at 8 kHz.
QByteArray RingWave()
{
    constexpr int Rate = 8000;
    constexpr double Burst = 0.4, Pause = 0.2, Fade = 0.01;
    QByteArray samples;
    const auto tone = [&](double seconds) {
        const int count = static_cast<int>(seconds * Rate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double edge = std::min({1.0, t / Fade, (seconds - t) / Fade});
            const double tremble = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 16 * t);
            const double value = 0.35 * edge * tremble * std::sin(2 * std::numbers::pi * 400 * t);
            Put16(samples, static_cast<quint16>(static_cast<qint16>(std::lround(value * 32767))));
        }
    };
    const auto silence = [&](double seconds) { samples.append(static_cast<int>(seconds * Rate) * 2, '\0'); };
    tone(Burst);
    silence(Pause);
    tone(Burst);
    silence(Pause);

    QByteArray file("RIFF");
    Put32(file, static_cast<quint32>(36 + samples.size()));
    file.append("WAVEfmt ");
    Put32(file, 16);
    Put16(file, 1); // PCM
    Put16(file, 1); // mono
    Put32(file, Rate);
    Put32(file, Rate * 2);
    Put16(file, 2);
    Put16(file, 16);
    file.append("data");
    Put32(file, static_cast<quint32>(samples.size()));
    return file + samples;
}

// Writes the file below the folder; false (and a line on stderr) when it cannot.
bool WriteShipped(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + name);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "MakeShippedFiles: %s not written\n", qPrintable(name));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeShippedFiles FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    const QString history = folder + QStringLiteral("Common/History/");
    const MasterList masters[] = {
        {"Rank.mtd", {QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ"), QStringLiteral("常連")}},
        {"Post.mtd",
         {QStringLiteral("代表取締役"), QStringLiteral("取締役"), QStringLiteral("部長"), QStringLiteral("課長"),
          QStringLiteral("係長"), QStringLiteral("主任")}},
        {"Purpose.mtd",
         {QStringLiteral("歓迎会"), QStringLiteral("送別会"), QStringLiteral("忘年会"), QStringLiteral("新年会"),
          QStringLiteral("接待"), QStringLiteral("誕生日"), QStringLiteral("記念日"), QStringLiteral("法事")}},
    };
    if (!QDir().mkpath(history)) {
        std::fprintf(stderr, "MakeShippedFiles: cannot make %s\n", qPrintable(history));
        return 1;
    }
    int failures = 0;
    for (const MasterList &master : masters)
        if (!WriteList(history, master)) {
            std::fprintf(stderr, "MakeShippedFiles: %s not written\n", master.fileName);
            ++failures;
        }
    failures += !WriteShipped(folder, QStringLiteral("Ringin.wav"), RingWave());
    failures += !WriteShipped(folder, QStringLiteral("Common/Lyt.fmt"), ShippedStandardPapers().ToBytes());
    if (!QDir().mkpath(folder + QStringLiteral("Common/Format")))
        ++failures;
    for (const TShippedBackground &background : ShippedBackgrounds())
        failures +=
            !WriteShipped(folder, QStringLiteral("Common/Format/") + background.Name, BackgroundBitmapFile(background));
    return failures == 0 ? 0 : 1;
}
