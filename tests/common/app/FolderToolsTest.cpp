// Common data folder, shared folders and deletion of folder trees.
#include "common/app/FolderTools.h"
#include "support/FileBytes.h"
#include "support/ProgramStateGuard.h"
#include "support/ScopedEnv.h"
#include "support/TestFolders.h"

#include "platform/CommonDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path)
{
    // Missing parent folders are created first. The ASSERT only ends this helper, not the calling
    // test.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(CommonDataFolder, FallsBackToTheUsersDataFolderWhenTheFirstChoiceIsUnusable)
{
    TestFolders folders;
    writeFile(folders.file(QStringLiteral("plainfile")));
    const QString userData = folders.rootPath() + QStringLiteral("/userdata");
    // The user's data folder is set to a path that does not exist yet, so the first block can show
    // it being created.
    ScopedEnv home("XDG_DATA_HOME", userData.toUtf8());

    {
        // A path below a plain file cannot be a folder, not even for root.
        ScopedEnv first(CommonDataOverrideVariable, (folders.rootPath() + QStringLiteral("/plainfile/lib")).toUtf8());
        // GetCommonDataFolder tries the override path first and then XDG_DATA_HOME, returning the
        // one it can use with a trailing '/'. Here the override lies below a file, so the user's
        // folder is chosen.
        EXPECT_EQ(GetCommonDataFolder(), userData + u'/');
        EXPECT_TRUE(QFileInfo(userData).isDir()); // created on the way
    }
    {
        ScopedEnv first(CommonDataOverrideVariable, folders.dataFolder().toUtf8());
        // A usable override wins and comes back cleaned, with one trailing '/'.
        EXPECT_EQ(GetCommonDataFolder(), QDir::cleanPath(folders.dataFolder()) + u'/');
    }
    {
        ScopedEnv first(CommonDataOverrideVariable, (folders.rootPath() + QStringLiteral("/plainfile/a")).toUtf8());
        ScopedEnv second("XDG_DATA_HOME", (folders.rootPath() + QStringLiteral("/plainfile/b")).toUtf8());
        // Both candidates lie below the plain file, so no folder can be used and the result is an
        // empty string.
        EXPECT_EQ(GetCommonDataFolder(), QString());
    }
}

TEST(SharedFolder, GroupGetsFullAccessAndOthersNone)
{
    TestFolders folders;
    const QString shared = folders.rootPath() + QStringLiteral("/Kelvo");
    ASSERT_TRUE(CreateSharedFolder(shared));
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &st), 0);
    // 07777 drops the file-type bits. 02770 is the setgid bit plus read, write and search for
    // owner and group, and nothing for others.
    EXPECT_EQ(st.st_mode & 07777, 02770u);

    // An existing folder counts as success, whether or not CreateSharedFolder made it.
    EXPECT_TRUE(CreateSharedFolder(shared)); // exists already
    EXPECT_TRUE(CreateSharedFolder(folders.dataFolder()));
    EXPECT_FALSE(CreateSharedFolder(folders.rootPath() + QStringLiteral("/missing/Kelvo"))); // one level only
    writeFile(folders.file(QStringLiteral("afile")));
    // A path that names a regular file is a failure.
    EXPECT_FALSE(CreateSharedFolder(folders.rootPath() + QStringLiteral("/afile")));
}

TEST(DeleteFolderTree, RemovesEverythingButNeverFollowsLinks)
{
    TestFolders folders;
    const QString tree = folders.rootPath() + QStringLiteral("/tree");
    const QString outside = folders.rootPath() + QStringLiteral("/outside");
    writeFile(tree + QStringLiteral("/a.txt"));
    writeFile(tree + QStringLiteral("/sub/deeper/b.txt"));
    writeFile(tree + QStringLiteral("/.hidden"));
    QDir().mkpath(tree + QStringLiteral("/empty"));
    writeFile(outside + QStringLiteral("/keep.txt"));
    // Two links lead outside the tree, to a folder and to a file, and one link leads nowhere.
    // Deleting through any of them would remove keep.txt.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/sub/linkToOutside")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/fileLink")));
    ASSERT_TRUE(QFile::link(folders.rootPath() + QStringLiteral("/nowhere"), tree + QStringLiteral("/dangling")));
    // Read and search but no write: b.txt cannot be unlinked from this folder as it stands, yet
    // the deletion below must still succeed.
    QFile::setPermissions(tree + QStringLiteral("/sub/deeper"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(DeleteFolderTree(tree, false));
    EXPECT_FALSE(QFileInfo::exists(tree));
    // keep.txt surviving shows the links themselves were removed and never followed.
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST(DeleteFolderTree, KeepFilesRemovesOnlyWhatHoldsNoFiles)
{
    TestFolders folders;
    const QString tree = folders.rootPath() + QStringLiteral("/tree");
    writeFile(tree + QStringLiteral("/sub/b.txt"));
    QDir().mkpath(tree + QStringLiteral("/empty/inner"));

    // With keepFiles true, b.txt and the folders leading to it stay, while "empty" and its empty
    // child go, and the call still reports success.
    EXPECT_TRUE(DeleteFolderTree(tree, true));
    EXPECT_TRUE(QFileInfo::exists(tree + QStringLiteral("/sub/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(tree + QStringLiteral("/empty")));
}

// The emptied folder itself stays: a mount point (when root) or a folder in a read-only parent.
TEST(DeleteFolderTree, AFolderThatCannotBeRemovedIsAFailure)
{
    TestFolders folders;
    const QString parent = folders.rootPath() + QStringLiteral("/parent");
    const QString tree = parent + QStringLiteral("/tree");
    ASSERT_TRUE(QDir().mkpath(tree));
    const QByteArray treePath = QFile::encodeName(tree);
    const QByteArray parentPath = QFile::encodeName(parent);
    const bool root = ::geteuid() == 0;
    // As root the tree becomes a tmpfs mount point, which cannot be removed. Without root the
    // parent is made read-only below instead. Either way the tree's own entry cannot be removed.
    if (root && ::mount("qvd-test", treePath.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    // Both modes are tried. "sub" is made again each round because the previous round removed it.
    for (const bool keepFiles : {false, true}) {
        ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/sub")));
        if (!root)
            ::chmod(parentPath.constData(), 0555);
        EXPECT_FALSE(DeleteFolderTree(tree, keepFiles)) << keepFiles;
        // Write access is given back before the checks so the test folder can still be cleaned up
        // afterwards.
        if (!root)
            ::chmod(parentPath.constData(), 0755);
        EXPECT_TRUE(QFileInfo(tree).isDir()) << keepFiles;
        // The contents are removed even though the folder itself fails, and the call still reports
        // false.
        EXPECT_FALSE(QFileInfo::exists(tree + QStringLiteral("/sub"))) << keepFiles;
    }
    if (root)
        ::umount(treePath.constData());
}

TEST(DeleteFolderTree, AMissingFolderOrALinkGivenAsTheTree)
{
    TestFolders folders;
    // A tree that does not exist is a failure.
    EXPECT_FALSE(DeleteFolderTree(folders.rootPath() + QStringLiteral("/missing"), false));

    const QString target = folders.rootPath() + QStringLiteral("/target");
    writeFile(target + QStringLiteral("/keep.txt"));
    // Given with or without a trailing separator, as folder paths here usually end in one.
    for (const QString &given : {QStringLiteral("/link"), QStringLiteral("/link/")}) {
        const QString link = folders.rootPath() + QStringLiteral("/link");
        // The link is made again each round because the round before removed it.
        ASSERT_TRUE(QFile::link(target, link));
        // A link given as the tree is removed as a link, with success, and its target and the
        // target's file stay.
        EXPECT_TRUE(DeleteFolderTree(folders.rootPath() + given, false)) << given.toStdString();
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << given.toStdString();
        EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/keep.txt"))) << given.toStdString();
    }
}

} // namespace

namespace {

// Runs `act` on the folder dialog once it is up.
void onFolderDialog(std::function<void(QFileDialog *)> act)
{
    // A zero-delay timer runs once events are processed again. That happens inside the dialog's
    // own event loop, when the dialog is the active modal widget. act is captured by value because
    // onFolderDialog has returned by then.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

TEST(SelectFolder, StartsAtTheGivenFolderAndReturnsTheChoice)
{
    TestFolders folders;
    const QString start = QDir::cleanPath(folders.dataFolder());
    const QString chosen = folders.rootPath() + QStringLiteral("/chosen");
    QDir().mkpath(chosen);

    QString path = start;
    QString seenStart;
    QString seenTitle;
    // Records the folder and title the dialog opened with, then accepts a different folder.
    onFolderDialog([&](QFileDialog *dialog) {
        seenStart = dialog->directory().absolutePath();
        seenTitle = dialog->windowTitle();
        dialog->setDirectory(chosen);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // An accepted dialog returns true and writes the chosen folder into path.
    EXPECT_TRUE(SelectFolder(path, nullptr, QStringLiteral("データの保存先を指定してください"), false, true));
    EXPECT_EQ(seenStart, start);
    EXPECT_EQ(seenTitle, QStringLiteral("データの保存先を指定してください"));
    EXPECT_EQ(path, chosen);

    // A rejected dialog returns false and leaves path as it was.
    onFolderDialog([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(SelectFolder(path, nullptr, QStringLiteral("t"), false, false));
    EXPECT_EQ(path, chosen);
}

TEST(SelectFolder, AMissingStartFolderFallsBackToTheProgramFolder)
{
    QString path = QStringLiteral("/no/such/folder");
    QString seenStart;
    // A start folder that does not exist makes the dialog open at the application's own folder.
    onFolderDialog([&](QFileDialog *dialog) {
        seenStart = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(SelectFolder(path, nullptr, QStringLiteral("t"), true, false));
    EXPECT_EQ(seenStart, QDir(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_EQ(path, QStringLiteral("/no/such/folder"));
}

} // namespace

TEST(SettingsFolder, IsSharedWithTheGroupInTheMachineFolderAndTheUsersAloneInTheirOwn)
{
    TestFolders folders;
    ProgramStateGuard guard(folders); // the machine folder: <root>/common
    // XDG_DATA_HOME is changed below, so its earlier state is kept here to put back.
    const bool hadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QString root = folders.rootPath();
    // Kelvo/QVDiner is created below the machine folder, and both levels get mode 02770 so the
    // group can share them.
    EXPECT_EQ(GetSettingsFolder(), root + QStringLiteral("/common/Kelvo/QVDiner/"));
    EXPECT_EQ(FileMode(root + QStringLiteral("/common/Kelvo")), 02770u);
    EXPECT_EQ(FileMode(root + QStringLiteral("/common/Kelvo/QVDiner")), 02770u);

    // A machine folder below a plain file cannot be used, not even by root: the user's own is next.
    ASSERT_TRUE(WriteFileBytes(root + QStringLiteral("/plainfile"), "x"));
    // A machine folder below a plain file cannot be used, so GetSettingsFolder falls back to
    // Kelvo/QVDiner below XDG_DATA_HOME.
    qputenv(CommonDataOverrideVariable, QFile::encodeName(root + QStringLiteral("/plainfile/lib")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home")));
    const QString own = GetSettingsFolder();
    // XDG_DATA_HOME is put back before the checks, so a failed check cannot leave it changed.
    hadHome ? qputenv("XDG_DATA_HOME", oldHome) : qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(own, root + QStringLiteral("/home/Kelvo/QVDiner/"));
    // The user's own settings folder gets 0700: owner only, with no group sharing.
    EXPECT_EQ(FileMode(root + QStringLiteral("/home/Kelvo/QVDiner")), 0700u);
}
