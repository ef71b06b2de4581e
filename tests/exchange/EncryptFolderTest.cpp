// What a killed archive export leaves in the clear: its folders are found through the notes in the
// settings folder and removed, and nothing that is not the program's own is touched.
#include "exchange/model/EncryptFolder.h"

#include "common/app/Folders.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EncryptFolderTest : public ::testing::Test
{
protected:
    TestFolders folders;
    ProgramStateGuard state{folders};
    QString out = folders.rootPath() + QStringLiteral("/out");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(out)); }

    // A folder as an archive run makes it, with its plain text, as a kill leaves it.
    QString killedRun(const QString &destination)
    {
        QTemporaryDir made(EncryptFolderTemplate(destination));
        EXPECT_TRUE(made.isValid());
        made.setAutoRemove(false);
        EXPECT_TRUE(WriteFileBytes(made.path() + QStringLiteral("/list.txt"), "plain"));
        QFile::setPermissions(made.path() + QStringLiteral("/list.txt"), QFile::ReadOwner | QFile::WriteOwner);
        return made.path();
    }

    QStringList entries() const { return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }
};

TEST_F(EncryptFolderTest, ANotedFolderIsCleanedAtTheNextCallAndTheNoteForgotten)
{
    const QString destination = out + QStringLiteral("/list.zip");
    NoteEncryptFolderParent(destination);
    const QString note = SettingsFolder + QStringLiteral("FExportTmp.txt");
    EXPECT_EQ(FileMode(note), 0600u);
    const QString left = killedRun(destination);
    const QString alsoLeft = killedRun(destination);
    ASSERT_EQ(entries().size(), 2);
    RemoveStaleEncryptFolders();
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(QFile::exists(alsoLeft));
    EXPECT_FALSE(QFile::exists(note));
    // Without a note nothing is looked for; with the folder named, it is.
    killedRun(destination);
    RemoveStaleEncryptFolders();
    EXPECT_EQ(entries().size(), 1);
    RemoveStaleEncryptFolders(out);
    EXPECT_TRUE(entries().isEmpty());
}

// A FIFO or a folder under the notes' name notes nothing: the cleaning passes over it at once.
TEST_F(EncryptFolderTest, NotesThatAreAFifoOrAFolderNoteNothingAndArePassedOverAtOnce)
{
    const QString left = killedRun(out + QStringLiteral("/list.zip"));
    ForEachNotRegularFile(SettingsFolder + QStringLiteral("FExportTmp.txt"), [&](NotRegularKind) {
        EXPECT_TRUE(ReturnsAtOnce([] { RemoveStaleEncryptFolders(); }));
        EXPECT_TRUE(QFile::exists(left));
    });
}

TEST_F(EncryptFolderTest, FoldersThatAreNotTheProgramsOwnStay)
{
    const QString destination = out + QStringLiteral("/list.zip");
    NoteEncryptFolderParent(destination);
    const auto folder = [this](const QString &name, QFile::Permissions permissions) {
        const QString path = out + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(WriteFileBytes(path + QStringLiteral("/keep.txt"), "mine"));
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    folder(QStringLiteral("Encrypt.Tmp"), owner);                                            // no six letters
    folder(QStringLiteral("Encrypt.TmpAbc12"), owner);                                       // five
    folder(QStringLiteral("Encrypt.TmpAbc1234"), owner);                                     // seven
    folder(QStringLiteral("Encrypt.Tmp-bc123"), owner);                                      // not a letter
    folder(QStringLiteral("Encrypt.TmpAbc123\n"), owner);                                    // a newline after it
    folder(QStringLiteral("Encrypt.TmpOpen12"), owner | QFile::ReadGroup | QFile::ExeGroup); // others may enter
    const QString nested = folder(QStringLiteral("Encrypt.TmpNest12"), owner);
    ASSERT_TRUE(QDir().mkpath(nested + QStringLiteral("/sub")));
    const QString target = folder(QStringLiteral("target"), owner);
    ASSERT_TRUE(QFile::link(target, out + QStringLiteral("/Encrypt.TmpLink12")));
    const QStringList before = entries();

    RemoveStaleEncryptFolders();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(ReadFileBytes(nested + QStringLiteral("/keep.txt")), QByteArray("mine"));
    EXPECT_EQ(ReadFileBytes(target + QStringLiteral("/keep.txt")), QByteArray("mine"));
    // Nothing of ours is left there: the note goes.
    EXPECT_FALSE(QFile::exists(SettingsFolder + QStringLiteral("FExportTmp.txt")));
}

} // namespace
