#include "tools/gallery/SampleProgram.h"

#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"

#include <QDir>

#include <cstdio>

namespace {

const char *const SampleRows[] = {
    "INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, Tel1, Pos, Tdfkn, Adrs1, Adrs2) VALUES "
    "(1, '山田 太郎', 'ヤマダ タロウ', '0312345678', '1000005', '東京都', '千代田区丸の内', '１－１')",
    "INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, Tel1) VALUES (2, '鈴木 花子', 'スズキ ハナコ', '09012345678')",
    "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (1, '2024-06-02 18:30:12', 1, "
    "'0312345678', '1')",
    "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (2, '2024-06-03 12:01:40', 2, 'P', '0')",
};

} // namespace

bool OpenSampleProgram(const QString &root)
{
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));
    SettingsFolder = WithTrailingSeparator(root + QStringLiteral("/settings"));
    QDir().mkpath(SettingsFolder);
    qputenv("QVDINER_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    EmbeddedFirebird::Prepare(ProgramFolder);
    SetDataPath(root + QStringLiteral("/data/"));
    DMQVDiner = new TDMQVDiner;
    if (!DMQVDiner->CreateComponents() || !DMQVDiner->OpenDatabase())
        return false;
    for (const char *sql : SampleRows) {
        try {
            FbTransaction transaction(*DMQVDiner->Database);
            DMQVDiner->SQLWork->setSql(QString::fromUtf8(sql));
            DMQVDiner->SQLWork->execute();
            transaction.commit();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "sample row not stored: %s\n", e.what());
        }
    }
    return true;
}
