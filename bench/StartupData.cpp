// bench_startup_data DATA_FOLDER: creates QVDiner.fdb below DATA_FOLDER with 100 thousand customers
// and 1 million calls, for the start-up benchmark (bench/startup).
// bench_startup_data --count DATA_FOLDER: the calls stored after those, and whether their numbers
// rise with their record numbers (the order in which they were rung).
// bench_startup_data --open DATA_FOLDER: the milliseconds that opening the database takes as the
// program's start-up does it (the engine's first attach in a process, and the input-history lists).
#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void Run(const QString &sql)
{
    FbTransaction transaction(*DMQVDiner->Database);
    DMQVDiner->SQLWork->setParamCheck(false);
    DMQVDiner->SQLWork->setSql(sql);
    DMQVDiner->SQLWork->execute();
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool count = argc == 3 && QByteArray(argv[1]) == "--count";
    const bool open = argc == 3 && QByteArray(argv[1]) == "--open";
    if (argc != 2 && !count && !open) {
        std::fprintf(stderr, "usage: bench_startup_data [--count | --open] DATA_FOLDER\n");
        return 2;
    }
    QString error;
    if (!EmbeddedFirebird::Prepare(QStringLiteral(QVD_PROGRAM_FOLDER), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ProgramFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/");
    SetDataPath(QString::fromLocal8Bit(argv[argc - 1]));
    TDMQVDiner dm;
    DMQVDiner = &dm;
    if (!dm.CreateComponents())
        return 1;
    QElapsedTimer opening;
    opening.start();
    if (!dm.OpenDatabase())
        return 1;
    if (open) {
        std::printf("%.3f\n", static_cast<double>(opening.nsecsElapsed()) / 1e6);
        dm.CloseDatabase();
        DMQVDiner = nullptr;
        return 0;
    }
    if (count) {
        FbTransaction transaction(*dm.Database);
        dm.SQLWork->setSql(QStringLiteral("SELECT Tel FROM RecvHis WHERE RecNo > 1000000 ORDER BY RecNo"));
        dm.SQLWork->execute();
        int stored = 0;
        bool inOrder = true;
        QString previous;
        for (; !dm.SQLWork->atEnd(); dm.SQLWork->next()) {
            const QString tel = dm.SQLWork->field(0).asString();
            inOrder = inOrder && tel > previous;
            previous = tel;
            ++stored;
        }
        std::printf("%d%s\n", stored, inOrder ? " (in arrival order)" : " (NOT in arrival order)");
        DMQVDiner = nullptr;
        return 0;
    }
    Run(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 100000) DO BEGIN i = i + 1; "
                       "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, CorpKanji) "
                       "VALUES (:i, '03' || LPAD(:i, 8, '0'), '090' || LPAD(:i, 8, '0'), 'Corp ' || :i); END END"));
    Run(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 1000000) DO BEGIN i = i + 1; "
                       "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) "
                       "VALUES (:i, DATEADD(-:i SECOND TO CURRENT_TIMESTAMP), 1, '0311112222', '0'); END END"));
    Run(QStringLiteral("SELECT COUNT(*) FROM RecvHis"));
    dm.CloseDatabase();
    DMQVDiner = nullptr;
    return 0;
}
