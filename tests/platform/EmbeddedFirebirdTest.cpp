// The embedded engine of the program folder: create a database and keep CP932 text through SJIS_0208.
#include "platform/EmbeddedFirebird.h"
#include "platform/Cp932.h"
#include "support/ScopedEnv.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ibase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Fails the current test with the engine's own message when the status vector holds an error.
bool failed(const ISC_STATUS_ARRAY status)
{
    // A status vector starts with the marker 1 followed by an error code, so a zero code there
    // means the call succeeded and nothing is reported.
    if (status[0] == 1 && status[1] != 0) {
        char text[512];
        const ISC_STATUS *p = status;
        std::string message;
        // fb_interpret moves p forward one message per call and returns 0 once the vector is used
        // up; messages longer than the 512-byte buffer are cut short.
        while (fb_interpret(text, sizeof text, &p))
            message += std::string(text) + "; ";
        // ADD_FAILURE lets the test go on, so the true result is what lets callers stop the test
        // through ASSERT_FALSE(failed(status)).
        ADD_FAILURE() << "engine error " << isc_sqlcode(status) << ": " << message;
        return true;
    }
    return false;
}

class EmbeddedEngine : public ::testing::Test
{
protected:
    // The program folder's engine must be prepared before any test in this fixture calls the
    // client API.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
        // The SJIS_0208 character set that the database test depends on is supplied by the
        // engine's intl library, so if that library is missing the fixture fails here instead of
        // inside a database call.
        ASSERT_TRUE(QFileInfo::exists(TestProgramFolder() + QStringLiteral("/Fb/intl/libfbintl.so")));
    }

    // Supplies the data folder in which CreatesSjisDatabaseAndKeepsCp932Text places its database
    // file.
    TestFolders folders;
};

TEST_F(EmbeddedEngine, LockFolderIsPrivateToTheUser)
{
    // FIREBIRD_LOCK is read after SetUp has called Prepare, so this checks the folder that Prepare
    // chose and exported.
    const QFileInfo lock(qEnvironmentVariable("FIREBIRD_LOCK"));
    EXPECT_TRUE(lock.isDir());
    EXPECT_FALSE(lock.isSymLink());
    // Any group or other read or write bit left in after the mask makes the comparison fail, and
    // execute bits are not checked.
    EXPECT_EQ(lock.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// mkdir's mode passes through the process umask, so the chmod that follows sets the exact mode;
// for example, 0770 under a 022 umask would otherwise become 0750.
void MakeFolder(const QString &path, mode_t mode)
{
    // A failed ASSERT returns only from this helper, not from the test that called it.
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void GiveToNobody(const QString &path)
{
    // getpwnam gives nullptr when the system has no user called nobody.
    const passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // lchown changes the entry itself and not the target of a link, and giving a file to another
    // user needs root, which is why this squat is marked asRootOnly.
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
}

// What another user, or a careless one, may have put where a lock folder is looked for.
struct Squat
{
    // Label shown through SCOPED_TRACE so a failure names the squat that caused it.
    const char *what;
    // Builds the squat at the given path.
    std::function<void(const QString &path)> make;
    // Text expected in Prepare's error right after the refused path and " (".
    const char *reason;
    bool asRootOnly; // only root makes another user's folder
};

const std::vector<Squat> &Squats()
{
    // The list is built once, on the first call, and is then shared by both loops that use it.
    static const std::vector<Squat> squats = {
        {"a file",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "フォルダではありません", false},
        {"a link to a private folder",
         [](const QString &path) {
             // The link's target is a private 0700 folder of the user's own, so only the link
             // itself can be the reason for refusing it.
             MakeFolder(path + QStringLiteral(".own"), 0700);
             ASSERT_TRUE(QFile::link(path + QStringLiteral(".own"), path));
         },
         "シンボリックリンクです", false},
        {"a folder writable by the group", [](const QString &path) { MakeFolder(path, 0770); },
         "ほかのユーザーも書き込めます (モード 0770)", false},
        {"another user's folder",
         [](const QString &path) {
             MakeFolder(path, 0700);
             GiveToNobody(path);
         },
         "ほかのユーザー", true},
    };
    return squats;
}

bool CanGiveToNobody()
{
    // Both conditions are required, because only root may give a folder to another user and that
    // user has to exist.
    return ::geteuid() == 0 && ::getpwnam("nobody") != nullptr;
}

// Without a runtime folder the lock folder lies in the user's home folder, not under the name in the
// shared temporary folder that another user could take first; only a home folder others can write in
// leaves the temporary folder.
TEST(EngineLockFolder, WithoutARuntimeFolderItIsInTheHomeFolderUnlessOthersCanWriteThere)
{
    QTemporaryDir temp;
    const QString home = temp.filePath(QStringLiteral("home"));
    ASSERT_EQ(::mkdir(QFile::encodeName(home).constData(), 0700), 0);
    // TMPDIR points into this test's own folder, so anything LockFolder creates in the temporary
    // folder shows up in the entry list checked below.
    const ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
    const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
    // An empty XDG_RUNTIME_DIR is the "no runtime folder" case this test is about.
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");

    QString error;
    const QString lock = EmbeddedFirebird::LockFolder(&error);
    // The paths are compared as std::string so that a failure prints both of them readably.
    EXPECT_EQ(lock.toStdString(), (home + QStringLiteral("/.qvd-runtime/qvdiner-fb")).toStdString())
        << error.toStdString();
    struct stat st
    {};
    // lstat rather than stat, so that a link at the path shows up as a link and fails the S_ISDIR
    // check.
    ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The 07777 mask also keeps the setuid, setgid and sticky bits, so the mode must be exactly
    // 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // Only "home" is present, which shows that nothing was created in the temporary folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("home")});

    // Once the home folder is 0777, others can write there, so LockFolder has to turn to TMPDIR
    // and use a name with the qvdiner-fb- prefix.
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    EXPECT_TRUE(EmbeddedFirebird::LockFolder(&error).startsWith(temp.filePath(QStringLiteral("qvdiner-fb-"))))
        << error.toStdString();
}

// In the shared temporary folder the lock folder has a name nobody can know beforehand, made by this
// process and kept for it: whatever another user put there first changes nothing.
TEST(EngineLockFolder, InTheTemporaryFolderNobodyCanTakeItsNameFirst)
{
    for (const Squat &squat : Squats()) {
        if (squat.asRootOnly && !CanGiveToNobody())
            continue;
        SCOPED_TRACE(squat.what);
        QTemporaryDir temp;
        const QString home = temp.filePath(QStringLiteral("home"));
        // A 0777 home folder pushes LockFolder into TMPDIR, where the squat is waiting.
        MakeFolder(home, 0777);
        const ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
        const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
        // This is the name anyone could predict in advance; for example, effective uid 1000 gives
        // qvdiner-fb-1000, and each squat is planted there.
        const QString fixedName = temp.filePath(QStringLiteral("qvdiner-fb-%1").arg(::geteuid()));
        squat.make(fixedName);

        QString error;
        const QString lock = EmbeddedFirebird::LockFolder(&error);
        ASSERT_FALSE(lock.isEmpty()) << error.toStdString();
        EXPECT_EQ(QFileInfo(lock).path(), temp.path());
        // The trailing "-" makes the name longer than the predictable one, so the squatted path
        // itself can never match.
        EXPECT_TRUE(QFileInfo(lock).fileName().startsWith(QStringLiteral("qvdiner-fb-%1-").arg(::geteuid())))
            << lock.toStdString();
        struct stat st
        {};
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The folder must belong to the effective user and not to whoever made the squat.
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        // A second call returns the same path, so the folder is kept for the process rather than
        // made again on each call.
        EXPECT_EQ(EmbeddedFirebird::LockFolder(&error), lock);
    }
}

// Nobody else uses a lock folder made in the temporary folder: it goes with the process, with what the
// engine left there.
TEST(EngineLockFolder, OneMadeInTheTemporaryFolderGoesWithTheProcess)
{
    QTemporaryDir temp;
    const QString home = temp.filePath(QStringLiteral("home"));
    MakeFolder(home, 0777);
    const ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
    const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
    // "fast" forks the child at this point; the flag stays set for any test that follows.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child creates the lock folder, writes a file in it as the engine would, and leaves
    // through std::exit so that exit-time handlers run; it exits with 0 only if both steps worked.
    EXPECT_EXIT(
        {
            const QString lock = EmbeddedFirebird::LockFolder();
            QFile engineFile(lock + QStringLiteral("/fb_init"));
            std::exit(!lock.isEmpty() && engineFile.open(QIODevice::WriteOnly) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // After the child has exited, only "home" is left, so the lock folder and the file in it went
    // away with the process.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("home")});
}

// When no lock folder of the user's own can be had, Prepare says which folders and why, and leaves the
// engine's environment alone: the database layer then attaches nothing.
TEST(EngineLockFolder, RefusedEverywhereNothingIsPrepared)
{
    // Known earlier values make it possible to show below that a failed Prepare leaves both
    // variables as they were.
    const ScopedEnv root("FIREBIRD", "/before/Fb");
    const ScopedEnv locks("FIREBIRD_LOCK", "/before/locks");
    for (const Squat &squat : Squats()) {
        if (squat.asRootOnly && !CanGiveToNobody())
            continue;
        SCOPED_TRACE(squat.what);
        QTemporaryDir temp;
        const QString runtime = temp.filePath(QStringLiteral("run"));
        // The runtime folder itself is private and acceptable; only the qvdiner-fb entry planted
        // inside it is refused.
        MakeFolder(runtime, 0700);
        const QString missing = temp.filePath(QStringLiteral("missing"));
        // TMPDIR points at a path that does not exist, so the fallback fails as well and no
        // candidate is left.
        const ScopedEnv tmp("TMPDIR", QFile::encodeName(missing));
        const ScopedEnv session("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const QString refused = runtime + QStringLiteral("/qvdiner-fb");
        squat.make(refused);

        QString error;
        EXPECT_FALSE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error));
        // The error begins with the runtime candidate, its path, then " (" and the squat's reason.
        EXPECT_TRUE(error.startsWith(QStringLiteral("%1 (%2").arg(refused, QString::fromUtf8(squat.reason))))
            << error.toStdString();
        // The temporary-folder candidate comes last, joined to the previous one by two spaces and
        // CRLF, with its not-found reason.
        EXPECT_TRUE(error.endsWith(QStringLiteral("  \r\n%1 (ファイルまたはフォルダーが見つかりません)").arg(missing)))
            << error.toStdString();
        // Prepared() staying false is what keeps the database layer from attaching.
        EXPECT_FALSE(EmbeddedFirebird::Prepared());
        EXPECT_EQ(qgetenv("FIREBIRD"), QByteArray("/before/Fb"));
        EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), QByteArray("/before/locks"));
    }
}

TEST_F(EmbeddedEngine, CreatesSjisDatabaseAndKeepsCp932Text)
{
    const QByteArray file = (folders.dataFolder() + QStringLiteral("smoke.fdb")).toLocal8Bit();
    // Handles must be 0 before create, attach or start fill them in, and the status vector starts
    // cleared.
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray create =
        "CREATE DATABASE '" + file + "' USER 'qvdiner' PAGE_SIZE 4096 DEFAULT CHARACTER SET SJIS_0208";
    // With a zero db handle, CREATE DATABASE in dialect 3 both creates the file and attaches to
    // it, filling in db.
    isc_dsql_execute_immediate(status, &db, &tr, 0, create.constData(), 3, nullptr);
    ASSERT_FALSE(failed(status));
    // The database is detached here and attached again below so that the connection itself uses
    // SJIS_0208 as its character set.
    isc_detach_database(status, &db);
    ASSERT_FALSE(failed(status));

    // Attach through an SJIS_0208 connection.
    const char dpb[] = {isc_dpb_version1,
                        isc_dpb_user_name,
                        7,
                        'q',
                        'v',
                        'd',
                        'i',
                        'n',
                        'e',
                        'r',
                        isc_dpb_lc_ctype,
                        9,
                        'S',
                        'J',
                        'I',
                        'S',
                        '_',
                        '0',
                        '2',
                        '0',
                        '8'};
    // Each entry in dpb is a tag, a length byte and then that many bytes: 7 for the user name and
    // 9 for SJIS_0208.
    isc_attach_database(status, 0, file.constData(), &db, sizeof dpb, dpb);
    ASSERT_FALSE(failed(status));

    char info[32];
    const char items[] = {isc_info_page_size, isc_info_db_sql_dialect, isc_info_end};
    // Each answer comes back as the item byte, a two-byte little-endian length, and then the
    // value.
    isc_database_info(status, &db, sizeof items, items, sizeof info, info);
    ASSERT_FALSE(failed(status));
    ASSERT_EQ(info[0], isc_info_page_size);
    // The length is read from info+1 and the value from info+3; for example, bytes 00 10 read
    // little-endian give 4096. The dialect answer is not checked.
    EXPECT_EQ(isc_vax_integer(info + 3, isc_vax_integer(info + 1, 2)), 4096);

    // Each statement runs in its own transaction, and the commit happens even after an error; the
    // first outcome is kept in bad because the commit reuses and overwrites status.
    auto exec = [&](const char *sql) {
        isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
        isc_dsql_execute_immediate(status, &db, &tr, 0, sql, 3, nullptr);
        const bool bad = failed(status);
        isc_commit_transaction(status, &tr);
        return !bad && !failed(status);
    };
    ASSERT_TRUE(exec("CREATE TABLE T (V VARCHAR(40), C CHAR(10))"));

    // These characters come from the round-trip table, several of them outside JIS X 0208, so the
    // test shows the SJIS_0208 column passing CP932 bytes through unchanged.
    const QString text = QStringLiteral("①髙橋～ｱ");
    const QByteArray bytes = Cp932::FromUnicode(text);
    // calloc leaves every field zero, and XSQLDA_LENGTH(1) makes room for exactly one sqlvar.
    XSQLDA *in = static_cast<XSQLDA *>(calloc(1, XSQLDA_LENGTH(1)));
    in->version = SQLDA_VERSION1;
    in->sqln = in->sqld = 1;
    short nullFlag = 0;
    // The added 1 marks the parameter as nullable so that sqlind is read; a nullFlag of 0 means
    // "not null".
    in->sqlvar[0].sqltype = SQL_TEXT + 1;
    in->sqlvar[0].sqlsubtype = 5; // SJIS_0208
    // sqllen is the number of CP932 bytes, not the number of characters.
    in->sqlvar[0].sqllen = static_cast<short>(bytes.size());
    in->sqlvar[0].sqldata = const_cast<char *>(bytes.constData());
    in->sqlvar[0].sqlind = &nullFlag;
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    isc_dsql_exec_immed2(status, &db, &tr, 0, "INSERT INTO T (V, C) VALUES (?, 'x')", 3, in, nullptr);
    EXPECT_FALSE(failed(status));
    isc_commit_transaction(status, &tr);
    free(in);

    XSQLDA *out = static_cast<XSQLDA *>(calloc(1, XSQLDA_LENGTH(1)));
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    // A VARCHAR comes back as a two-byte length followed by the data, and 40 characters at up to
    // two bytes each need 80 bytes.
    char buffer[2 + 80] = {};
    isc_stmt_handle stmt = 0;
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    isc_dsql_allocate_statement(status, &db, &stmt);
    // prepare fills in the column's type and length, and only after that are sqldata and sqlind
    // pointed at local storage.
    isc_dsql_prepare(status, &tr, &stmt, 0, "SELECT V FROM T", 3, out);
    ASSERT_FALSE(failed(status));
    out->sqlvar[0].sqldata = buffer;
    out->sqlvar[0].sqlind = &nullFlag;
    isc_dsql_execute(status, &tr, &stmt, 1, nullptr);
    // fetch returns 0 when it delivers a row and 100 at the end of the result.
    ASSERT_EQ(isc_dsql_fetch(status, &stmt, 1, out), 0);
    short length = 0;
    // memcpy reads the length without depending on the buffer's alignment.
    std::memcpy(&length, buffer, 2);
    EXPECT_EQ(Cp932::ToUnicode(buffer + 2, length), text);
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    // The statement only read data, so rolling back loses nothing.
    isc_rollback_transaction(status, &tr);
    free(out);
    isc_detach_database(status, &db);
    EXPECT_FALSE(failed(status));
}

// FbInit's work: the program folder's own Fb/ as RootDirectory, every other line kept.
TEST(EngineConfiguration, NamesTheProgramFoldersEngineAndKeepsTheRest)
{
    TestFolders folders;
    const QString program = folders.rootPath() + QStringLiteral("/moved program");
    // The expected setting is built from a path with a space in it, encoded as UTF-8.
    const QByteArray root = "RootDirectory = " + program.toUtf8() + "/Fb/";
    // The cases are: no file gives the default file; an existing RootDirectory is replaced in
    // place; matching ignores case and spaces, and later duplicates are dropped; commented lines
    // stay; a line without "=" is not a setting; and a last line without a newline gets one.
    const struct
    {
        QByteArray before; // empty: no file
        QByteArray after;
    } cases[] = {
        {{},
         "# Embedded engine of QVDiner: no server, one process opens the database at a time.\n" + root +
             "\nProviders = Engine12\nServerMode = Super\nUdfAccess = None\nExternalFileAccess = None\n"},
        {"# engine\nRootDirectory = /old/place/Fb/\nProviders = Engine12\n",
         "# engine\n" + root + "\nProviders = Engine12\n"},
        {"  rootdirectory=/old/Fb\nA = 1\nRootDirectory = /other/Fb/\n", root + "\nA = 1\n"},
        {"# one\n#RootDirectory = /commented/\nA = 1", "# one\n#RootDirectory = /commented/\n" + root + "\nA = 1\n"},
        {"RootDirectory /no/equals\n", root + "\nRootDirectory /no/equals\n"},
    };
    for (const auto &c : cases) {
        // Each case starts from a freshly made program folder, so one case's file cannot carry
        // over into the next.
        QDir(program).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/Fb")));
        QFile file(program + QStringLiteral("/Fb/firebird.conf"));
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before);
            file.close();
        }
        QString error;
        ASSERT_TRUE(EmbeddedFirebird::WriteConfiguration(program, &error)) << error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after) << c.before.toStdString();
    }
}

TEST(EngineConfiguration, AFolderWithoutTheEngineIsRefused)
{
    TestFolders folders;
    QString error;
    // Without an Fb folder WriteConfiguration fails, names Fb in its error, and creates no file.
    EXPECT_FALSE(EmbeddedFirebird::WriteConfiguration(folders.rootPath() + QStringLiteral("/empty"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Fb"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folders.rootPath() + QStringLiteral("/empty/Fb/firebird.conf")));
}

} // namespace
