// The platform stand-ins behind the shared helpers: command lines, drive kinds, fonts, group
// folders and the instance socket.
#include "platform/Drives.h"
#include "platform/FontSubstitutes.h"
#include "platform/GroupFolder.h"
#include "platform/ProcessStart.h"
#include "platform/SingleInstance.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup)
{
    struct Case
    {
        QString line;
        QStringList parts;
    };
    // A tab counts as a blank, a quote can join text within one word, "" gives an empty argument,
    // an unclosed quote runs to the end of the line, and blanks alone give an empty list.
    const Case cases[] = {
        {QStringLiteral("prog a b"), {QStringLiteral("prog"), QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("  \"/opt/my maps/map.exe\"  -I\t2 "),
         {QStringLiteral("/opt/my maps/map.exe"), QStringLiteral("-I"), QStringLiteral("2")}},
        {QStringLiteral("a\"b c\"d e"), {QStringLiteral("ab cd"), QStringLiteral("e")}},
        {QStringLiteral("x \"\" y"), {QStringLiteral("x"), QString(), QStringLiteral("y")}},
        {QStringLiteral("open \"unclosed rest"), {QStringLiteral("open"), QStringLiteral("unclosed rest")}},
        {QStringLiteral("   "), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.parts) << c.line.toStdString();
}

TEST(Drives, KindsFollowTheFileSystemAndDevice)
{
    struct Case
    {
        QByteArray type;
        QByteArray device;
        DriveKind kind;
    };
    // The kind comes from the type together with the device: "auto" on an optical device is a
    // CD-ROM, and fuse.sshfs counts as a network drive.
    const Case cases[] = {
        {"ext4", "/dev/sda1", DriveKind::Fixed},        {"vfat", "/dev/sdb1", DriveKind::Fixed},
        {"iso9660", "/dev/sr0", DriveKind::CdRom},      {"udf", "/dev/sr1", DriveKind::CdRom},
        {"auto", "/dev/sr0", DriveKind::CdRom},         {"nfs4", "server:/export", DriveKind::Network},
        {"cifs", "//server/share", DriveKind::Network}, {"fuse.sshfs", "me@host:", DriveKind::Network},
        {"tmpfs", "tmpfs", DriveKind::Other},           {"proc", "proc", DriveKind::Other},
        {"overlay", "overlay", DriveKind::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DriveKindOf(c.type, c.device), c.kind) << c.type.constData() << " " << c.device.constData();
}

TEST(FontSubstitutes, WindowsFaceNamesResolveToTheIpaFonts)
{
    // The substitutes have to be installed before fonts are looked up by their Windows names.
    InstallFontSubstitutes();
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    };
    for (const auto &[windowsName, family] : expected) {
        EXPECT_EQ(QFont::substitutes(windowsName), QStringList{family.toLower()}); // Qt keeps them lower-case
        // QFontInfo reports the font actually matched, so this also needs the IPA fonts to be
        // installed.
        EXPECT_EQ(QFontInfo(QFont(windowsName, 12)).family(), family) << windowsName.toStdString();
    }
}

TEST(GroupFolder, ModeIsExactWhateverTheUmask)
{
    TestFolders folders;
    // Umask 077 would strip the group bits, so CreateGroupFolder must set its mode explicitly; the
    // old umask is restored before any assertion can end the test.
    const mode_t old = ::umask(077);
    const QString path = folders.rootPath() + QStringLiteral("/shared");
    const bool created = CreateGroupFolder(path);
    ::umask(old);
    ASSERT_TRUE(created);
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The setgid bit makes new files in the folder take the folder's group.
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    // Calling it on a folder that already exists returns false.
    EXPECT_FALSE(CreateGroupFolder(path)); // exists: nothing created
}

TEST(InstanceServer, AnswersOnlyItsOwnRequest)
{
    // A fresh UUID gives each run its own server name, so no other instance shares the socket.
    const QString name = QStringLiteral("QVDinerTest-") + QUuid::createUuid().toString(QUuid::Id128);
    int raised = 0;
    InstanceServer server(name, [&] { ++raised; });
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(SingleInstance::IsListening(name));
    // A second server with the same name must fail while the first is listening, and the first
    // keeps listening.
    InstanceServer intruder(name, [] {});
    EXPECT_FALSE(intruder.listen()); // never takes a live instance's socket away
    EXPECT_TRUE(SingleInstance::IsListening(name));

    QLocalSocket junk;
    junk.connectToServer(SingleInstance::ServerPath(name));
    ASSERT_TRUE(junk.waitForConnected(PatientWaitMs));
    // A line that is not the expected request makes the server close the connection without
    // calling the callback.
    junk.write("hello there, anything\n");
    ASSERT_TRUE(junk.waitForBytesWritten(PatientWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return junk.state() == QLocalSocket::UnconnectedState; }, PatientWaitMs));
    EXPECT_EQ(raised, 0);

    QLocalSocket endless; // no line end, ever
    endless.connectToServer(SingleInstance::ServerPath(name));
    ASSERT_TRUE(endless.waitForConnected(PatientWaitMs));
    // Data with no line end is also dropped within the wait, so a client cannot keep the
    // connection open.
    endless.write(QByteArray(64, 'x'));
    ASSERT_TRUE(endless.waitForBytesWritten(PatientWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.state() == QLocalSocket::UnconnectedState; }, PatientWaitMs));
    EXPECT_EQ(raised, 0);
}

} // namespace
