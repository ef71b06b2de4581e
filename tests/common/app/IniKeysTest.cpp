// Key tables: one row per key drives reading with its rule, writing in table order and the reset.
#include "common/app/IniKeys.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

const QString Section = QStringLiteral("MEIBO LIST");

// The numbers and the name start at values no row gives, so a check shows whether a row wrote to
// them.
struct Variables
{
    int sortType = -7;
    bool sortDir = false;
    QString name = QStringLiteral("unset");
    int width = -7;
    int special = -7;
    bool handEdited = false;

    // Each row points into this object, so the rows are valid only while it lives. SortType may
    // range from 0 to 9. Width is converted through the function given with the rows. Special is
    // left to its own code when loading. The HIDDEN flag is read but never written.
    std::vector<IniKey> rows()
    {
        return {
            {Section, QStringLiteral("SortType"), &sortType, 0, IniRange, 0, 9},
            {Section, QStringLiteral("SortDir"), &sortDir, true},
            {Section, QStringLiteral("Name"), &name, QStringLiteral("既定")},
            {Section, QStringLiteral("Width"), &width, 808, IniDpi},
            {Section, QStringLiteral("Special"), &special, 5, IniSpecial},
            {QStringLiteral("HIDDEN"), QStringLiteral("Flag"), &handEdited, false, IniNotWritten},
        };
    }
};

// Twice the value on screen, so the conversion shows.
int Doubling(int value, bool toScreen)
{
    // Integer division: the screen's 1616 is stored as 808, and an odd screen value loses one when
    // stored.
    return toScreen ? value * 2 : value / 2;
}

TEST(IniKeys, ReadsEachRowWithItsRule)
{
    struct Case
    {
        QString file;
        int sortType;
        bool sortDir;
        QString name;
        int width;
        bool valid;
    };
    // Defaults come back with Width converted: 808 gives 1616. Read values convert too: 100 gives
    // 200. An out-of-range SortType, 10 or -1, takes the default and makes the load return false.
    // A value that is not a number also takes the default, but the load stays true. SortDir=2 ends
    // as true.
    const Case cases[] = {
        {QString(), 0, true, QStringLiteral("既定"), 1616, true},
        {QStringLiteral("SortType=9\r\nSortDir=0\r\nName=席\r\nWidth=100\r\n"), 9, false, QStringLiteral("席"), 200,
         true},
        {QStringLiteral("SortType=10\r\n"), 0, true, QStringLiteral("既定"), 1616, false},
        {QStringLiteral("SortType=-1\r\n"), 0, true, QStringLiteral("既定"), 1616, false}, // negatives are outside too
        {QStringLiteral("SortType=x\r\nSortDir=2\r\n"), 0, true, QStringLiteral("既定"), 1616,
         true}, // not a number: default
    };
    for (const Case &c : cases) {
        TestFolders folders;
        const QString path = folders.file(QStringLiteral("QVDiner.ini"));
        // The file is in CP932 with the HIDDEN section first, and every case has Special=1, which
        // the load must leave alone.
        ASSERT_TRUE(WriteFileBytes(path, Cp932::FromUnicode(QStringLiteral("[HIDDEN]\r\nFlag=1\r\n[MEIBO LIST]\r\n") +
                                                            c.file + QStringLiteral("Special=1\r\n"))));
        Variables v;
        EXPECT_EQ(LoadIniKeys(IniFile(path), v.rows(), &Doubling), c.valid) << c.file.toStdString();
        EXPECT_EQ(v.sortType, c.sortType) << c.file.toStdString();
        EXPECT_EQ(v.sortDir, c.sortDir) << c.file.toStdString();
        EXPECT_EQ(v.name, c.name) << c.file.toStdString();
        EXPECT_EQ(v.width, c.width) << c.file.toStdString();
        EXPECT_EQ(v.special, -7) << c.file.toStdString(); // read by its own code
        EXPECT_TRUE(v.handEdited) << c.file.toStdString();
    }
}

TEST(IniKeys, WritesTheRowsInTableOrderAndSkipsReadOnlyRows)
{
    TestFolders folders;
    const QString path = folders.file(QStringLiteral("QVDiner.ini"));
    Variables v;
    v.sortType = 3;
    v.sortDir = true;
    v.name = QStringLiteral("名前");
    v.width = 1000;
    v.special = 4;
    v.handEdited = true;
    // In deferred mode the file on disk is written by UpdateFile, and the byte check reads it
    // after that.
    IniFile ini(path, IniFile::WriteMode::Deferred);
    EXPECT_TRUE(SaveIniKeys(ini, v.rows(), &Doubling));
    ASSERT_TRUE(ini.UpdateFile());
    // Rows are written in table order. Width goes through the conversion, so 1000 is stored as
    // 500. Name is written in CP932 bytes. Special is written even though the load skips it, and
    // the HIDDEN row produces no section at all.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[MEIBO LIST]\r\nSortType=3\r\nSortDir=1\r\nName=\x96\xbc\x91\x4f\r\n"
                                              "Width=500\r\nSpecial=4\r\n"));
}

TEST(IniKeys, ResetGivesEveryVariableItsDefault)
{
    Variables v;
    // Reset sets every row, including the Special and HIDDEN ones that loading or saving skip, and
    // Width gets its screen value 1616.
    ResetIniKeys(v.rows(), &Doubling);
    EXPECT_EQ(v.sortType, 0);
    EXPECT_TRUE(v.sortDir);
    EXPECT_EQ(v.name, QStringLiteral("既定"));
    EXPECT_EQ(v.width, 1616);
    EXPECT_EQ(v.special, 5);
    EXPECT_FALSE(v.handEdited);
}

TEST(IniKeys, AFailedWriteIsReported)
{
    TestFolders folders;
    Variables v;
    IniFile ini(folders.rootPath() + QStringLiteral("/missing/QVDiner.ini"));
    // No conversion function is given here. The file's folder does not exist, so the write fails
    // and SaveIniKeys returns false.
    EXPECT_FALSE(SaveIniKeys(ini, v.rows()));
}

} // namespace
