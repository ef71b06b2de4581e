// Atomic file replacement: the old bytes stay unless the new ones are wholly on the disk, also on
// a full file system, and temporary files of an interrupted write do not pile up.
#include "platform/AtomicFile.h"

#include "platform/GroupFolder.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/NotRegularFiles.h"
#include "support/OtherUser.h"
#include "support/QtPrinters.h"
#include "support/SocketChildren.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QStringList Temporaries(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.qvtmp")}, QDir::Files | QDir::Hidden);
}

// Each case sets a folder's mode and, if had is not 0, an existing file's mode, then writes and
// checks the mode that results. With FolderRule, a new file gets 0660 in the 02770 folder and 0600
// in the 0700 and 0755 folders. An existing file keeps no more than its own bits within that rule:
// 0644 in the group folder gives 0640, and 0400 in the own folder stays 0400. An exact mode such
// as 0600 wins over both the folder and the old file.
TEST(AtomicFile, NewReplacedAndCopiedFilesAreNeverOpenToOthers)
{
    TestFolders folders;
    struct Case
    {
        const char *folder;
        unsigned folderMode;
        unsigned had;      // mode of the file before it is written, 0: new
        unsigned asked;    // FolderRule or an exact mode
        unsigned expected; // written file
    };
    const Case cases[] = {
        {"own", 0700, 0, FolderRule, 0600},       {"group", 02770, 0, FolderRule, 0660},
        {"open", 0755, 0, FolderRule, 0600},      {"own", 0700, 0644, FolderRule, 0600},
        {"group", 02770, 0644, FolderRule, 0640}, {"group", 02770, 0600, FolderRule, 0600},
        {"group", 02770, 0640, FolderRule, 0640}, {"own", 0700, 0400, FolderRule, 0400},
        {"group", 02770, 0, 0600, 0600},          {"group", 02770, 0666, 0600, 0600},
        {"own", 0700, 0644, 0600, 0600},
    };
    for (const Case &c : cases) {
        const QString folder = folders.rootPath() + u'/' + QLatin1String(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString path = folder + QStringLiteral("/Rank.mtd");
        // Every case writes the same path, so the file from the case before is removed first; had
        // == 0 then means the write creates the file.
        QFile::remove(path);
        if (c.had != 0) {
            ASSERT_TRUE(WriteFileBytes(path, "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.had), 0);
        }
        // c.folder is streamed so that a failed case names its folder.
        ASSERT_EQ(WriteFileAtomically(path, "new", nullptr, c.asked), AtomicWriteResult::Written) << c.folder;
        EXPECT_EQ(ReadFileBytes(path), QByteArray("new"));
        EXPECT_EQ(FileMode(path), c.expected) << c.folder << " " << c.had << " " << c.asked;
        // A successful write leaves no temporary of its own in the folder.
        EXPECT_TRUE(Temporaries(folder).isEmpty());
    }
}

// The target gets the source's mode masked by the target folder's rule, with the owner's read and
// write bits always added. 0644 into 02770 gives 0640, and 0644 into 0700 gives 0600. 0444 into
// 02770 gives 0640, and 0400 into 0700 gives 0600. 0666 into 0777 gives 0660, while 0755 into 0755
// gives 0600. The mode of an existing target plays no part: a 0600 source over a 0666 target gives
// 0600, and a 0640 source over a 0600 target gives 0640.
TEST(AtomicFile, ACopyKeepsTheSourcesModeAtMostTheTargetFoldersRule)
{
    TestFolders folders;
    struct Case
    {
        unsigned source;
        unsigned folderMode;
        unsigned target; // mode of an existing target, 0: none
        unsigned expected;
    };
    const Case cases[] = {{0644, 0700, 0, 0600},  {0644, 02770, 0, 0640},    {0600, 02770, 0, 0600},
                          {0660, 02770, 0, 0660}, {0755, 0755, 0, 0600},     {0600, 02770, 0666, 0600},
                          {0666, 0777, 0, 0660},  {0640, 02770, 0600, 0640}, {0444, 02770, 0, 0640},
                          {0400, 0700, 0, 0600}};
    // The source is written once, and only its mode changes from case to case.
    const QString source = folders.file(QStringLiteral("QVDiner.fdb"));
    ASSERT_TRUE(WriteFileBytes(source, "database"));
    const QString folder = folders.rootPath() + QStringLiteral("/backup");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/QVDiner.fdb");
    for (const Case &c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), c.source), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // Removed each time, so that a target of 0 means the copy creates the file.
        QFile::remove(target);
        if (c.target != 0) {
            ASSERT_TRUE(WriteFileBytes(target, "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.target), 0);
        }
        ASSERT_EQ(CopyFileAtomically(source, target), AtomicWriteResult::Written);
        EXPECT_EQ(ReadFileBytes(target), QByteArray("database"));
        EXPECT_EQ(FileMode(target), c.expected) << c.source << " " << c.folderMode << " " << c.target;
    }
}

// ForEachNotRegularFile is given the source path and calls back once with each NotRegularKind it
// checks; the copy must return NotWritten, give that kind's refusal text and create nothing.
TEST(AtomicFile, ACopyOfAFifoOrAFolderIsRefusedAtOnceAndMakesNoTarget)
{
    TestFolders folders;
    const QString source = folders.file(QStringLiteral("set/QVDiner.fdb"));
    const QString target = folders.file(QStringLiteral("restored/QVDiner.fdb"));
    ForEachNotRegularFile(source, [&](NotRegularKind kind) {
        QString error;
        // Starts as Written, so the check below fails if the copy never returns a result.
        AtomicWriteResult result = AtomicWriteResult::Written;
        // ReturnsAtOnce guards against the copy blocking. Opening a FIFO for reading, for example,
        // waits until some writer opens it.
        EXPECT_TRUE(ReturnsAtOnce([&] { result = CopyFileAtomically(source, target, &error); }));
        EXPECT_EQ(result, AtomicWriteResult::NotWritten);
        EXPECT_EQ(error, RefusalReason(kind));
        EXPECT_FALSE(QFile::exists(target));
    });
}

// CreateFolderPath makes every missing folder of the path. Below the 02770 folder each new folder
// gets 02770, and below the 0755 folder each gets 0700. A trailing slash is accepted, a folder
// that already exists counts as success, and a path that runs through a regular file fails.
TEST(GroupFolder, NewFoldersFollowTheSharingOfTheFolderAbove)
{
    TestFolders folders;
    const QString shared = folders.rootPath() + QStringLiteral("/shared");
    const QString own = folders.rootPath() + QStringLiteral("/own");
    for (const auto &[folder, mode] : {std::pair{shared, 02770u}, std::pair{own, 0755u}}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    }
    EXPECT_TRUE(CreateFolderPath(shared + QStringLiteral("/Data/DB/")));
    EXPECT_EQ(FileMode(shared + QStringLiteral("/Data")), 02770u);
    EXPECT_EQ(FileMode(shared + QStringLiteral("/Data/DB")), 02770u);
    EXPECT_TRUE(CreateFolderPath(own + QStringLiteral("/Data/History")));
    EXPECT_EQ(FileMode(own + QStringLiteral("/Data")), 0700u);
    EXPECT_EQ(FileMode(own + QStringLiteral("/Data/History")), 0700u);
    EXPECT_TRUE(CreateFolderPath(own + QStringLiteral("/Data"))); // already there
    ASSERT_TRUE(WriteFileBytes(own + QStringLiteral("/file"), "x"));
    EXPECT_FALSE(CreateFolderPath(own + QStringLiteral("/file/below")));
}

TEST(AtomicFile, AnAbandonedWriteKeepsTheOldFileAndALeftoverIsRemovedByTheNextWrite)
{
    TestFolders folders;
    const QString path = folders.dataFolder() + QStringLiteral("QVDiner.ini");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // What a kill between writing and renaming leaves, and a file of the user that only looks alike.
    ASSERT_TRUE(WriteFileBytes(path + QStringLiteral(".Ab12Cd.qvtmp"), "half"));
    // Shares the file's name as a prefix but lacks the temporary pattern, so the next write must
    // leave it alone.
    ASSERT_TRUE(WriteFileBytes(path + QStringLiteral(".backup"), "user's"));
    // A final callable that returns false makes the write give NotWritten. The old bytes must
    // stay, but the stale temporary of the same file is still removed.
    EXPECT_EQ(WriteFileAtomically(path, "new", nullptr, 0, [] { return false; }), AtomicWriteResult::NotWritten);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old"));
    EXPECT_TRUE(Temporaries(folders.dataFolder()).isEmpty());
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".backup")));

    QString error;
    // A parent folder that does not exist gives NotCreated rather than NotWritten, and the error
    // text is filled in.
    EXPECT_EQ(WriteFileAtomically(folders.rootPath() + QStringLiteral("/none/x.ini"), "x", &error),
              AtomicWriteResult::NotCreated);
    EXPECT_FALSE(error.isEmpty());
}

// lstat does not follow a link, so a link reports S_IFLNK and not the kind of what it names. Any
// lstat failure, such as a missing path, gives 0, which no real kind equals.
mode_t TypeOf(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// lchown changes the owner of a link itself and not what it names, and it needs root. A failed
// ASSERT here leaves only this helper, not the calling test.
void GiveToOtherUser(const QString &path)
{
    const passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
}

// A save through a link in a folder shared with the group. The user's own link to a regular file or
// to nothing yet is written through, as editors do; any other link is replaced by the saved file, and
// what it names keeps every byte and its kind.
TEST(AtomicFile, OnlyTheUsersOwnLinkToARegularFileOrToNothingYetIsWrittenThrough)
{
    TestFolders folders;
    const QString shared = folders.rootPath() + QStringLiteral("/shared/");
    const QString elsewhere = folders.rootPath() + QStringLiteral("/elsewhere/");
    for (const QString &folder : {shared, elsewhere}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    }
    // Named is what the link leads to. Link is who owns the link, or, for OwnToOthers, the chain
    // of two links.
    enum class Named { File, Nothing, Fifo, Device, Folder };
    enum class Link { Own, Others, OwnToOthers }; // OwnToOthers: the user's link to another user's link
    const struct
    {
        const char *name;
        Named named;
        Link link;
        bool through;
    } cases[] = {
        {"own link to a file", Named::File, Link::Own, true},
        {"own link to nothing yet", Named::Nothing, Link::Own, true},
        {"own link to a FIFO", Named::Fifo, Link::Own, false},
        {"own link to a device", Named::Device, Link::Own, false},
        {"own link to a folder", Named::Folder, Link::Own, false},
        {"another user's link to a file", Named::File, Link::Others, false},
        {"own link to another user's link to a file", Named::File, Link::OwnToOthers, false},
    };
    // A long and recognisable content, so that a target the save left alone can be told apart from
    // "new".
    const QByteArray old(263, 'o');
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool needsRoot = c.named == Named::Device || c.link != Link::Own;
        if (needsRoot && !CanActAsOtherUser())
            continue; // only root makes devices and gives links to another user
        // number gives each case its own link, target and in-between names, so no case meets the
        // files of an earlier one.
        const QString path = shared + QStringLiteral("doc%1.gpl").arg(++number);
        const QString target = elsewhere + QStringLiteral("target%1").arg(number);
        const QByteArray targetName = QFile::encodeName(target);
        switch (c.named) {
        case Named::File:
            ASSERT_TRUE(WriteFileBytes(target, old));
            ASSERT_EQ(::chmod(targetName.constData(), 0644), 0);
            break;
        case Named::Nothing:
            break;
        case Named::Fifo:
            ASSERT_EQ(::mkfifo(targetName.constData(), 0600), 0);
            break;
        case Named::Device: // the null device's numbers
            ASSERT_EQ(::mknod(targetName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
            break;
        case Named::Folder:
            ASSERT_TRUE(QDir().mkpath(target));
            break;
        }
        // Taken before the save, so that afterwards the test can show the named object kept its
        // kind, whether it is a FIFO, a device, a folder or nothing.
        const mode_t kind = TypeOf(target);
        // Builds the chain from the user's link, through a link owned by the other user, to the
        // target.
        if (c.link == Link::OwnToOthers) {
            const QString between = elsewhere + QStringLiteral("between%1").arg(number);
            ASSERT_TRUE(QFile::link(target, between));
            GiveToOtherUser(between);
            ASSERT_TRUE(QFile::link(between, path));
        } else {
            ASSERT_TRUE(QFile::link(target, path));
            if (c.link == Link::Others)
                GiveToOtherUser(path);
        }

        // Every case must succeed, either by writing through the link or by replacing the link
        // with a regular file.
        ASSERT_EQ(WriteFileAtomically(path, "new"), AtomicWriteResult::Written);
        if (c.through) {
            EXPECT_EQ(TypeOf(path), S_IFLNK);
            EXPECT_EQ(ReadFileBytes(target), QByteArray("new"));
            // A 0644 file written through into the 02770 folder becomes 0640, that is 0644 within
            // the 0660 rule. A file that did not exist yet is made with 0660.
            EXPECT_EQ(FileMode(target), c.named == Named::File ? 0640u : 0660u);
        } else {
            EXPECT_EQ(TypeOf(path), S_IFREG);
            EXPECT_EQ(ReadFileBytes(path), QByteArray("new"));
            // The link is replaced by a new regular file that follows the shared folder's rule.
            EXPECT_EQ(FileMode(path), 0660u);
            EXPECT_EQ(TypeOf(target), kind);
            if (c.named == Named::File) {
                EXPECT_EQ(ReadFileBytes(target), old);
                EXPECT_EQ(FileMode(target), 0644u);
            }
        }
        EXPECT_TRUE(Temporaries(shared).isEmpty());
        EXPECT_TRUE(Temporaries(elsewhere).isEmpty());
    }
}

// Lists every name in the folder sorted by name, including hidden entries and, through
// QDir::System, FIFOs, sockets, devices and broken links, so a stray leftover of any kind shows up
// in an exact comparison.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder of the data folder's kind, shared with the other user's group.
void MakeSharedFolder(const QString &folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // The other user's group, together with the 02770 mode, lets that user create links in the
    // folder.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::geteuid(), OtherUser().gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
}

// The exact refusal text the save is expected to return, with the link's path put into it.
QString RefusedLinkReason(const QString &link)
{
    return QStringLiteral("%1 は他のユーザーが作ったリンクです。リンク先には保存できません").arg(link);
}

// A folder on the way to the saved file that is a link: followed only where nobody else could have
// put it (the link is the saver's own or root's, or its folder can be changed by the saver alone).
// Another user's link in the shared data folder fails the save with a message that names it, and
// what it leads to keeps every byte and its mode.
TEST(AtomicFile, ALinkInPlaceOfAFolderIsFollowedOnlyWhereNobodyElseCouldHavePutIt)
{
    if (!CanActAsOtherUser())
        GTEST_SKIP() << "needs root and a second user";
    TestFolders folders;
    // Lets the other user pass through the root folder to reach the folders below it.
    ASSERT_EQ(::chmod(QFile::encodeName(folders.rootPath()).constData(), 0755), 0);
    enum class By { Saver, Other, Root };
    const struct
    {
        const char *name;
        By link;
        bool sharedFolder; // the link's folder: the shared data folder (2770), or the saver's alone (0755)
        By saver;
        bool followed;
    } cases[] = {
        {"another user's link in the shared folder", By::Other, true, By::Root, false},
        {"the saver's own link in the shared folder", By::Saver, true, By::Root, true},
        {"the saver's own link, saved by an ordinary user", By::Saver, true, By::Other, true},
        {"root's link in the shared folder, saved by an ordinary user", By::Root, true, By::Other, true},
        {"another user's link in a folder of the saver's alone", By::Other, false, By::Root, true},
    };
    // A recognisable content, so that a refused save can be shown to have left the file untouched.
    const QByteArray old(262, 'o');
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = folders.rootPath() + QStringLiteral("/data%1").arg(++number);
        const QString elsewhere = folders.rootPath() + QStringLiteral("/elsewhere%1").arg(number);
        MakeSharedFolder(elsewhere);
        if (c.sharedFolder) {
            MakeSharedFolder(data);
        } else {
            ASSERT_TRUE(QDir().mkpath(data));
            ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
        }
        const QString kept = elsewhere + QStringLiteral("/doc.gpl");
        ASSERT_TRUE(WriteFileBytes(kept, old));
        ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
        const QString link = data + QStringLiteral("/Layout");
        ASSERT_TRUE(QFile::link(elsewhere, link));
        // A Saver link belongs to whoever saves, so it is given away only when the other user
        // saves. A Root link stays root's, since this test runs only where the process can act as
        // root.
        const By owner = c.link == By::Saver ? c.saver : c.link;
        if (owner == By::Other)
            GiveToOtherUser(link);

        QString error;
        AtomicWriteResult result = AtomicWriteResult::Written;
        if (c.saver == By::Other) {
            // Lives only in this branch, so only the save runs as the other user and the checks
            // below run as before.
            const ActingAsOtherUser other;
            ASSERT_TRUE(other.acting());
            result = WriteFileAtomically(link + QStringLiteral("/doc.gpl"), "new", &error);
        } else {
            result = WriteFileAtomically(link + QStringLiteral("/doc.gpl"), "new", &error);
        }

        // The link itself is never replaced, whether it was followed or refused.
        EXPECT_EQ(TypeOf(link), S_IFLNK);
        if (c.followed) {
            EXPECT_EQ(result, AtomicWriteResult::Written) << qPrintable(error);
            EXPECT_EQ(ReadFileBytes(kept), QByteArray("new"));
            // The followed save lands in the 02770 folder, so the old 0644 becomes 0640.
            EXPECT_EQ(FileMode(kept), 0640u);
        } else {
            EXPECT_EQ(result, AtomicWriteResult::NotCreated);
            EXPECT_EQ(error, RefusedLinkReason(link));
            EXPECT_EQ(ReadFileBytes(kept), old);
            EXPECT_EQ(FileMode(kept), 0644u);
        }
        // Neither folder holds a temporary or any other new entry, whatever the outcome.
        EXPECT_EQ(Entries(elsewhere), QStringList{QStringLiteral("doc.gpl")});
        EXPECT_EQ(Entries(data), QStringList{QStringLiteral("Layout")});
    }
}

// Another member of the shared data folder swaps a folder of the saved file's path with a link to a
// folder elsewhere, over and over, while the saver saves. Whatever moment each save meets, nothing
// elsewhere is ever written.
TEST(AtomicFile, AFolderSwappedWithALinkByAnotherUserDuringSavesNeverRedirectsAWrite)
{
    if (!CanActAsOtherUser())
        GTEST_SKIP() << "needs root and a second user";
    // The loop stops at whichever comes first, 300 saves or 20 seconds, so a slow machine still
    // ends the test.
    constexpr int Saves = 300;
    constexpr auto TimeLimit = std::chrono::seconds(20);
    TestFolders folders;
    ASSERT_EQ(::chmod(QFile::encodeName(folders.rootPath()).constData(), 0755), 0);
    const QString data = folders.rootPath() + QStringLiteral("/data/");
    const QString elsewhere = folders.rootPath() + QStringLiteral("/elsewhere/");
    MakeSharedFolder(data);
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Layout")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString victim = elsewhere + QStringLiteral("doc.gpl");
    const QByteArray old(262, 'v');
    ASSERT_TRUE(WriteFileBytes(victim, old));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);

    const QByteArray folder = QFile::encodeName(data + QStringLiteral("Layout"));
    const QByteArray link = folder + ".link";
    const QByteArray leadsTo = QFile::encodeName(elsewhere);
    // RENAME_EXCHANGE swaps the two names atomically, so at every moment Layout is either the real
    // folder or the link to elsewhere, and never missing.
    const OtherUserLoop swapper(
        [&] { return ::symlink(leadsTo.constData(), link.constData()) == 0; },
        [&] { ::renameat2(AT_FDCWD, folder.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE); });
    ASSERT_TRUE(swapper.running());

    const auto start = std::chrono::steady_clock::now();
    int saves = 0;
    for (; saves < Saves && std::chrono::steady_clock::now() - start < TimeLimit; ++saves) {
        QString error;
        // A save that meets the link may fail. The only failure accepted is the refusal that names
        // Layout.
        if (WriteFileAtomically(data + QStringLiteral("Layout/doc.gpl"), QByteArray::number(saves), &error) !=
            AtomicWriteResult::Written) {
            EXPECT_EQ(error, RefusedLinkReason(data + QStringLiteral("Layout")));
        }
    }
    // At least one save must have run before the time limit.
    EXPECT_GT(saves, 0);
    // The file elsewhere keeps its bytes, its mode and its folder's contents, so no save was
    // redirected through the link.
    EXPECT_EQ(ReadFileBytes(victim), old);
    EXPECT_EQ(FileMode(victim), 0600u);
    EXPECT_EQ(Entries(elsewhere), QStringList{QStringLiteral("doc.gpl")});
}

// A write removes what an earlier write of the same file left between writing and renaming: the
// user's own regular files of that exact name pattern, and nothing that another user may be writing.
TEST(AtomicFile, AWriteRemovesOnlyTheUsersOwnTemporaryFilesOfItsFile)
{
    TestFolders folders;
    const QString shared = folders.rootPath() + QStringLiteral("/shared/");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
    // A file outside the shared folder for the link case to point at. Its bytes are checked after
    // the write.
    const QString ownElsewhere = folders.file(QStringLiteral("kept.ini"));
    ASSERT_TRUE(WriteFileBytes(ownElsewhere, "mine"));

    enum class Kind { File, OthersFile, Fifo, Folder, Link };
    const struct
    {
        const char *name;
        Kind kind;
        bool removed;
    } cases[] = {
        {"QVDiner.ini.Ab12Cd.qvtmp", Kind::File, true},
        {"QVDiner.ini.Ab12Cd.qvtmp\n", Kind::File, false}, // more after the pattern
        {"QVDiner.ini.Ef34Gh.qvtmp", Kind::OthersFile, false},
        {"QVDiner.ini.Ij56Kl.qvtmp", Kind::Fifo, false},
        {"QVDiner.ini.Mn78Op.qvtmp", Kind::Folder, false},
        {"QVDiner.ini.Qr90St.qvtmp", Kind::Link, false},
    };
    QStringList kept;
    for (const auto &c : cases) {
        // Giving a file to another user needs root, so that case is left out otherwise.
        if (c.kind == Kind::OthersFile && !CanActAsOtherUser())
            continue;
        const QString path = shared + QString::fromLatin1(c.name);
        switch (c.kind) {
        case Kind::File:
        case Kind::OthersFile:
            ASSERT_TRUE(WriteFileBytes(path, "half"));
            if (c.kind == Kind::OthersFile)
                GiveToOtherUser(path);
            break;
        case Kind::Fifo:
            ASSERT_TRUE(MakeNotRegular(path, NotRegularKind::Fifo));
            break;
        case Kind::Folder:
            ASSERT_TRUE(MakeNotRegular(path, NotRegularKind::Folder));
            break;
        case Kind::Link:
            ASSERT_TRUE(QFile::link(ownElsewhere, path));
            break;
        }
        if (!c.removed)
            kept.append(QString::fromLatin1(c.name));
    }
    // The saved file itself is expected next to the entries that stay, and the list is sorted to
    // match the name order of the listing.
    kept.append(QStringLiteral("QVDiner.ini"));
    kept.sort();

    ASSERT_EQ(WriteFileAtomically(shared + QStringLiteral("QVDiner.ini"), "new"), AtomicWriteResult::Written);
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              kept);
    EXPECT_EQ(ReadFileBytes(ownElsewhere), QByteArray("mine"));
}

// A small file system that is full: needs root for the mount, as in CI.
class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skips the test where no full file system can be made. The old file is placed before
        // filling, so it holds its bytes when no space is left.
        SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
        folder = disk.folder();
        ASSERT_TRUE(disk.place(QStringLiteral("QVDiner.ini"), OldIni));
        ASSERT_TRUE(disk.fill());
    }

    // The bytes of the ini file before any write; every failed write is checked against them.
    static inline const QByteArray OldIni = QByteArrayLiteral("[COMMON]\r\nUseType=1\r\n");
    FullFileSystem disk;
    QString folder;
};

TEST(AtomicFile, ACopyStreamsInChunksAndAFailedOneLeavesTheTarget)
{
    TestFolders folders;
    const QString source = folders.file(QStringLiteral("source.bin"));
    const QString target = folders.file(QStringLiteral("target.bin"));
    // Two full chunks and five more bytes, so the chunk callback runs 3 times, the last for the 5
    // bytes.
    QByteArray bytes(CopyChunkSize * 2 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFileBytes(source, bytes));
    ASSERT_TRUE(WriteFileBytes(target, "old"));

    int chunks = 0;
    EXPECT_EQ(CopyFileAtomically(source, target, nullptr, [&] { ++chunks; }), AtomicWriteResult::Written);
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(ReadFileBytes(target), bytes);

    ASSERT_TRUE(WriteFileBytes(target, "old"));
    QString error;
    // A missing source gives NotWritten and error text, and the target keeps "old".
    EXPECT_EQ(CopyFileAtomically(folders.file(QStringLiteral("missing.bin")), target, &error),
              AtomicWriteResult::NotWritten);
    EXPECT_FALSE(error.isEmpty());
    // {} for the chunk callback. A final callable that returns false stops the copy, and the
    // target keeps "old" with no temporary left in the folder.
    EXPECT_EQ(CopyFileAtomically(source, target, nullptr, {}, [] { return false; }), AtomicWriteResult::NotWritten);
    EXPECT_EQ(ReadFileBytes(target), QByteArray("old"));
    EXPECT_EQ(QDir(folders.rootPath()).entryList({QStringLiteral("*.qvtmp")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(FullDisk, NeitherASmallNorALargeWriteReplacesTheFile)
{
    // A 10-byte write and a 1 MiB write must both fail on the full disk with error text, keep the
    // old bytes and leave no temporary.
    for (const qsizetype size : {qsizetype(10), qsizetype(1024 * 1024)}) {
        QString error;
        EXPECT_EQ(WriteFileAtomically(folder + QStringLiteral("QVDiner.ini"), QByteArray(size, 'n'), &error),
                  AtomicWriteResult::NotWritten)
            << size;
        EXPECT_FALSE(error.isEmpty()) << size;
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("QVDiner.ini")), OldIni) << size;
        EXPECT_TRUE(Temporaries(folder).isEmpty()) << size;
    }
    IniFile ini(folder + QStringLiteral("QVDiner.ini"));
    // IniFile::WriteString reports the failed save through its return value, and the file keeps
    // its old bytes.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Port"), QStringLiteral("COM3")));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("QVDiner.ini")), OldIni);
}

} // namespace
