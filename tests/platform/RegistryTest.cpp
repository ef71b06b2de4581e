// The file-backed registry: keys named like the Windows keys, opened and read only.
#include "platform/Registry.h"

#include "platform/Cp932.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Each test points the registry at the fixture's own folder through QVDINER_REGISTRY_DIR, so the
// store files it writes and reads lie there and not at the location used when the variable is
// unset.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("QVDINER_REGISTRY_DIR", folders.rootPath().toLocal8Bit()); }
    // Clearing the variable lets a later test see the default store location again.
    void TearDown() override { qunsetenv("QVDINER_REGISTRY_DIR"); }

    // Encodes the text as CP932 before writing, so a non-ASCII value such as the 地図 path only
    // reads back intact if the registry decodes the store the same way.
    void writeStore(RegistryRoot root, const QString &text)
    {
        QFile f(RegistryStoreFile(root));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp932::FromUnicode(text));
    }

    TestFolders folders;
};

TEST_F(RegistryTest, StoreFilesLieInTheOverrideFolder)
{
    EXPECT_EQ(RegistryStoreFile(RegistryRoot::LocalMachine), folders.rootPath() + QStringLiteral("/machine.ini"));
    EXPECT_EQ(RegistryStoreFile(RegistryRoot::CurrentUser), folders.rootPath() + QStringLiteral("/user.ini"));
    // Once the override is unset, the machine store falls back to /etc/qvdiner/machine.ini;
    // TearDown's unset then has nothing left to clear.
    qunsetenv("QVDINER_REGISTRY_DIR");
    EXPECT_EQ(RegistryStoreFile(RegistryRoot::LocalMachine), QStringLiteral("/etc/qvdiner/machine.ini"));
}

TEST_F(RegistryTest, OpensKeysCaseInsensitivelyAndReadsTheirValues)
{
    // The store uses CRLF line ends and holds a second section whose Type is "x", so a read that
    // strays outside the opened section would show up in the checks below.
    writeStore(RegistryRoot::LocalMachine, QStringLiteral("[SOFTWARE\\Maker\\Product\\1.0]\r\nType=0041FFFE\r\n"
                                                          "Path=/opt/地図/\r\n[SOFTWARE\\Other]\r\nType=x\r\n"));
    struct Case
    {
        QString path;
        bool opens;
    };
    // The cases cover names in any letter case, leading and trailing backslashes being ignored, a
    // key that exists only as the parent of sections, a bare name prefix that is no parent, a
    // missing version and an empty path.
    const QList<Case> cases = {
        {QStringLiteral("SOFTWARE\\Maker\\Product\\1.0"), true},
        {QStringLiteral("software\\maker\\PRODUCT\\1.0"), true},
        {QStringLiteral("\\SOFTWARE\\Maker\\Product\\1.0\\"), true},
        {QStringLiteral("SOFTWARE\\Maker"), true}, // a key with subkeys only
        {QStringLiteral("SOFTWARE\\Make"), false}, // a prefix of a name is no parent key
        {QStringLiteral("SOFTWARE\\Maker\\Product\\2.0"), false},
        {QString(), false},
    };
    for (const Case &c : cases) {
        RegistryKey key;
        // Streaming the path into the failure message makes a failing case name itself.
        EXPECT_EQ(key.OpenReadOnly(RegistryRoot::LocalMachine, c.path), c.opens) << c.path.toStdString();
        EXPECT_EQ(key.IsOpen(), c.opens);
    }
    RegistryKey key;
    ASSERT_TRUE(key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Maker\\Product\\1.0")));
    // Value names also match regardless of case: "type" finds Type.
    EXPECT_EQ(key.ReadString(QStringLiteral("type")), QStringLiteral("0041FFFE"));
    EXPECT_EQ(key.ReadString(QStringLiteral("Path")), QStringLiteral("/opt/地図/"));
    EXPECT_TRUE(key.ValueExists(QStringLiteral("Path")));
    EXPECT_FALSE(key.ValueExists(QStringLiteral("Missing")));
    // A missing value reads as an empty QString, with no separate error.
    EXPECT_EQ(key.ReadString(QStringLiteral("Missing")), QString());

    // Opening another key that fails leaves nothing readable behind.
    EXPECT_FALSE(key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\None")));
    // After the failed open, the values of the key that was open before can no longer be read.
    EXPECT_EQ(key.ReadString(QStringLiteral("Type")), QString());
}

TEST_F(RegistryTest, RootsAreSeparateStores)
{
    writeStore(RegistryRoot::CurrentUser, QStringLiteral("[Software\\Maker\\App]\r\nPath=/home/u/app\r\n"));
    RegistryKey key;
    EXPECT_FALSE(key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("Software\\Maker\\App")));
    ASSERT_TRUE(key.OpenReadOnly(RegistryRoot::CurrentUser, QStringLiteral("Software\\Maker\\App")));
    EXPECT_EQ(key.ReadString(QStringLiteral("Path")), QStringLiteral("/home/u/app"));
}

TEST_F(RegistryTest, ReadingNeverCreatesOrChangesTheStore)
{
    RegistryKey key;
    // With no store file present, the open fails and no file is created.
    EXPECT_FALSE(key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Maker")));
    EXPECT_FALSE(QFileInfo::exists(RegistryStoreFile(RegistryRoot::LocalMachine)));

    // These raw bytes bypass writeStore: LF line ends, a comment line, spaces around '=' and a
    // stray high byte on a line of its own.
    const QByteArray bytes("; kept\n[SOFTWARE\\Maker]\nType = spaced \n\x81\n");
    {
        QFile f(RegistryStoreFile(RegistryRoot::LocalMachine));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Maker")));
    // The space before '=' is dropped from the name, while the value keeps the spaces on both of
    // its sides.
    EXPECT_EQ(key.ReadString(QStringLiteral("Type")), QStringLiteral(" spaced "));
    QFile f(RegistryStoreFile(RegistryRoot::LocalMachine));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte-for-byte comparison shows that reading left the comment, the spacing and the stray
    // byte untouched.
    EXPECT_EQ(f.readAll(), bytes);
}

} // namespace
