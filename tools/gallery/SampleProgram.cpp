/*
 * Prepares a throwaway copy of the program inside a given folder, so that windows can be opened
 * against real data without touching an installed setup. It points the program, settings and
 * registry folders there and starts the embedded database engine. It then creates the global data
 * module and its database, and stores a small fixed set of customers, calls and reservations.
 * Callers own the resulting DMQVDiner and delete it themselves.
 */
#include "tools/gallery/SampleProgram.h"

#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"

#include <QDir>

#include <cstdio>

namespace {

// Two customers, two call-history rows and three reservations. Every reservation points at
// customer 1 through MeiboRecNo, so that customer has a reservation history to show.
const char *const SampleRows[] = {
    "INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, Tel1, Pos, Tdfkn, Adrs1, Adrs2) VALUES "
    "(1, '山田 太郎', 'ヤマダ タロウ', '0312345678', '1000005', '東京都', '千代田区丸の内', '１－１')",
    "INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, Tel1) VALUES (2, '鈴木 花子', 'スズキ ハナコ', '09012345678')",
    "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (1, '2024-06-02 18:30:12', 1, "
    "'0312345678', '1')",
    "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (2, '2024-06-03 12:01:40', 2, 'P', '0')",
    "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, BeforeCheck, UseType, Purpose, Persons, "
    "BetterSeat, WorseSeat, Menu, Price, Payment, RsvName, Manager, Contact, Memo1, Note, RsvPIC, SvcPIC) VALUES "
    "(1, 1, '0312345678', '2024-06-01 10:12:00', '2024-06-20 18:30:00', '1', '0', '歓迎会', 12, 4, 8, '宴会コース', "
    "5000, '0', '営業部歓迎会', '山田 太郎', '0312345678', '個室希望', 'えびアレルギー 1名', '佐藤', '鈴木')",
    "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, UseType, Persons, Menu, Price, Payment, "
    "Manager) VALUES (2, 1, '0312345678', '2024-05-08 15:40:00', '2024-05-12 12:00:00', '1', 3, 'お弁当', 1200, '2', "
    "'山田 花子')",
    "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, Persons, Price) VALUES "
    "(3, 1, '0312345678', '2024-03-30 11:02:00', '2024-04-02 19:00:00', 6, 3800)",
};

} // namespace

bool OpenSampleProgram(const QString &root)
{
    // Only the program folder comes from the build, where the real shipped files are. Every
    // writable folder lives under root and disappears with it.
    ProgramFolder = WithTrailingSeparator(QStringLiteral(QVD_PROGRAM_FOLDER));
    SettingsFolder = WithTrailingSeparator(root + QStringLiteral("/settings"));
    QDir().mkpath(SettingsFolder);
    // The registry folder is passed through the environment rather than a global, and is set
    // before the data module exists.
    qputenv("QVDINER_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    // The engine must be ready before the data module opens a database. On failure, error holds
    // the reason printed below.
    if (QString error; !EmbeddedFirebird::Prepare(ProgramFolder, &error)) {
        std::fprintf(stderr, "the database engine cannot be prepared: %s\n", qUtf8Printable(error));
        return false;
    }
    SetDataPath(root + QStringLiteral("/data/"));
    DMQVDiner = new TDMQVDiner;
    if (!DMQVDiner->CreateComponents() || !DMQVDiner->OpenDatabase())
        return false;
    // Each row runs in its own transaction. A row that throws is reported and skipped, the others
    // are still stored, and the function still returns true.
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
