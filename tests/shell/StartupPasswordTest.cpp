// The stored start-up password: what the writer stores, the start-up reads back; malformed values
// hold no password.
#include "shell/StartupPassword.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Passwords from 1 to 16 characters, spaces and punctuation included, all encode to a 64-character
// value and decode back unchanged.
TEST(StartupPassword, WhatTheWriterStoresReadsBack)
{
    for (const QString &password : {QStringLiteral("a"), QStringLiteral("Secret42"), QStringLiteral("p@ss word!~"),
                                    QStringLiteral("0123456789abcdef"), QStringLiteral("ABC-xyz_9")}) {
        const auto stored = EncodeStartupPassword(password);
        // An encoder that refuses a password ends the loop here, with the password named in the
        // message.
        ASSERT_TRUE(stored) << password.toStdString();
        EXPECT_EQ(stored->size(), 64);
        EXPECT_EQ(DecodeStartupPassword(*stored), password) << password.toStdString();
    }
}

TEST(StartupPassword, TheStoredValueIsNeitherThePasswordNorItsPlainCodes)
{
    // Dereferenced without a check: an empty result fails this test with a crash rather than with
    // a message.
    const QString stored = *EncodeStartupPassword(QStringLiteral("abcd"));
    EXPECT_FALSE(stored.contains(QStringLiteral("abcd"), Qt::CaseInsensitive));
    // Full-width "ａ" is 82 81 in code page 932; the groups are neither in order nor in that byte order.
    EXPECT_FALSE(stored.startsWith(QStringLiteral("8281")));
    // The fillers vary, so one password is stored in more than one way.
    std::set<QString> forms;
    // Twenty encodings of the same password are expected to give at least two distinct stored
    // values.
    for (int i = 0; i < 20; ++i)
        forms.insert(*EncodeStartupPassword(QStringLiteral("abcd")));
    EXPECT_GT(forms.size(), 1u);
}

TEST(StartupPassword, PasswordsTheWriterCannotStoreAreRefused)
{
    // The encoder refuses, returning no value, for an empty password and for one longer than the
    // 16 characters accepted above.
    EXPECT_FALSE(EncodeStartupPassword(QString()));
    EXPECT_FALSE(EncodeStartupPassword(QStringLiteral("12345678901234567"))); // 17 characters
    EXPECT_FALSE(EncodeStartupPassword(QStringLiteral("ａｂ")));              // would come back half-width
    EXPECT_FALSE(EncodeStartupPassword(QStringLiteral("a■")));                // a filler symbol
    EXPECT_FALSE(EncodeStartupPassword(QStringLiteral("a😀")));                // no code page 932 form
}

TEST(StartupPassword, MalformedStoredValuesHoldNoPassword)
{
    // Each malformed value is built from a valid one, or has the wrong length: a truncated value,
    // one with an extra group, one whose first four characters are not digits, and a value of the
    // right length whose content is wrong. All of them decode to an empty string.
    const QString good = *EncodeStartupPassword(QStringLiteral("abc"));
    for (const QString &stored : {QString(), QStringLiteral("828"), good.left(60), good + QStringLiteral("8281"),
                                  QString(good).replace(0, 4, QStringLiteral("zz!?")), QString(64, u'0')}) {
        EXPECT_EQ(DecodeStartupPassword(stored), QString()) << stored.toStdString();
    }
}

TEST(StartupPassword, ComparisonIsExactAndCaseSensitive)
{
    struct Case
    {
        const char *typed;
        const char *expected;
        bool same;
    } cases[] = {{"secret", "secret", true},
                 {"Secret", "secret", false},
                 {"secre", "secret", false},
                 {"secret1", "secret", false},
                 {"", "", true},
                 {"", "a", false}};
    // The cases are plain ASCII, so fromLatin1 builds the strings exactly; the empty-against-empty
    // case counts as the same password.
    for (const Case &c : cases)
        EXPECT_EQ(SamePassword(QString::fromLatin1(c.typed), QString::fromLatin1(c.expected)), c.same)
            << c.typed << " / " << c.expected;
}

} // namespace

// ---- The writer and the start-up against each other ---------------------------------------------

#include "common/app/Settings.h"
#include "platform/Registry.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The setter on a registry folder, with the machine's common data folder beside it.
int RunSetter(const QString &registry, const QStringList &arguments, const QByteArray &input)
{
    // The setter runs as a separate process, with its environment pointing at the test's registry
    // folder.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVDINER_REGISTRY_DIR"), registry);
    // The common data folder lies inside the registry folder, so the settings folder that the
    // group test creates under it is the one the setter consults.
    env.insert(QStringLiteral("QVDINER_COMMON_DATA"), registry + QStringLiteral("/common"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QVD_TOOLS_FOLDER "/SetStartupPassword"), arguments);
    process.write(input);
    // Closing stdin gives the setter end of input once it has read the password line.
    process.closeWriteChannel();
    process.waitForFinished(PatientWaitMs);
    // A crash returns -1, so it never passes for success (0) or for a refusal.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString StoredPassword()
{
    // The key is read the way the start-up reads it: a missing key gives an empty string, the same
    // as a cleared password.
    RegistryKey key;
    if (!key.OpenReadOnly(RegistryRoot::LocalMachine, StartupPasswordKey()))
        return {};
    return DecodeStartupPassword(key.ReadString(StartupPasswordValue()));
}

TEST(StartupPasswordSetter, WhatItStoresTheStartUpReadsAndOnlyOwnerAndGroupCanRead)
{
    TestFolders folders;
    // The test process must read the same store as the child, so the variable is set here as well
    // and unset at the end.
    qputenv("QVDINER_REGISTRY_DIR", folders.rootPath().toLocal8Bit());
    EXPECT_EQ(RunSetter(folders.rootPath(), {}, "Open Sesame1\n"), 0);
    EXPECT_EQ(StoredPassword(), QStringLiteral("Open Sesame1"));
    const auto permissions = QFile::permissions(RegistryStoreFile(RegistryRoot::LocalMachine));
    // Write access for group or others, or read access for others, on the store file fails the
    // test.
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));

    // Full-width input makes the setter exit with an error and leaves the earlier password in
    // place.
    EXPECT_NE(RunSetter(folders.rootPath(), {}, "ｆｕｌｌ\n"), 0); // refused, the stored one stays
    EXPECT_EQ(StoredPassword(), QStringLiteral("Open Sesame1"));

    // --clear needs no input and leaves no readable password.
    EXPECT_EQ(RunSetter(folders.rootPath(), {QStringLiteral("--clear")}, {}), 0);
    EXPECT_EQ(StoredPassword(), QString());
    qunsetenv("QVDINER_REGISTRY_DIR");
}

TEST(StartupPasswordSetter, TheFileBelongsToTheGroupOfTheSettingsFolderAndOnlyItsOwnerAndThatGroupRead)
{
    TestFolders folders;
    const QString settings = folders.rootPath() + QStringLiteral("/common/Kelvo/QVDiner");
    ASSERT_TRUE(QDir().mkpath(settings));
    // Root may hand the folder to any group; another user only to its own.
    const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
    // An owner of -1 leaves the owner unchanged and changes only the group.
    ASSERT_EQ(::chown(QFile::encodeName(settings).constData(), static_cast<uid_t>(-1), group), 0);
    EXPECT_EQ(RunSetter(folders.rootPath(), {}, "Open Sesame1\n"), 0);
    struct stat written
    {};
    // machine.ini in the root folder is the store the setter wrote.
    ASSERT_EQ(::stat(QFile::encodeName(folders.rootPath() + QStringLiteral("/machine.ini")).constData(), &written), 0);
    EXPECT_EQ(written.st_gid, group);
    // Masking with 07777 drops the file-type bits, so only the mode remains: owner read-write,
    // group read.
    EXPECT_EQ(written.st_mode & 07777, 0640u);
}

} // namespace
