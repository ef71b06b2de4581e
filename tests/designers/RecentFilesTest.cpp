/*
 * Checks the recent-file list: loading the History keys of one ini section, tidying duplicates,
 * saving back, and the menu caption of an item. Each test gets a fresh TestFolders tree, keeps
 * QVDiner.ini in its settings folder and builds layout paths under the data folder's Layout
 * folder, the one folder Load is told to keep.
 */
#include "designers/model/RecentFiles.h"

#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class RecentFilesTest : public ::testing::Test
{
protected:
    QString iniPath() const { return folders.settingsFolder() + QStringLiteral("QVDiner.ini"); }
    void writeIni(const char *text) { ASSERT_TRUE(WriteFileBytes(iniPath(), QByteArray(text))); }
    // A .gpl path under the data folder's Layout folder, the same folder Load accepts in these
    // tests.
    QString layout(const char *title) const { return folders.dataFolder() + "Layout/" + title + ".gpl"; }

    TestFolders folders;
    const QString section = QStringLiteral("LAYOUT");
};

TEST_F(RecentFilesTest, ReadingStopsAtTheFirstGapAndDropsOtherFolders)
{
    const QString data = folders.dataFolder();
    const QString layoutFolder = data + QStringLiteral("Layout/");
    struct Case
    {
        QStringList stored; // History1 on; an empty entry is a missing key
        QStringList read;
    } cases[] = {
        // The folder part is compared without regard to case; a subfolder is another folder.
        {{data + "layout/年賀.gpl", "/old/data/Layout/旧.gpl", data + "Layout/Sub/深い.gpl", data + "Layout/案内.gpl"},
         {data + "layout/年賀.gpl", data + "Layout/案内.gpl"}},
        {{data + "Layout/a.gpl", "", data + "Layout/c.gpl"}, {data + "Layout/a.gpl"}},
    };
    for (const Case &c : cases) {
        // Each case starts from a missing ini, so keys written by the previous case cannot leak
        // in.
        QFile::remove(iniPath());
        IniFile ini(iniPath());
        for (int i = 0; i < c.stored.size(); ++i) {
            if (!c.stored[i].isEmpty()) {
                ASSERT_TRUE(ini.WriteString(section, QStringLiteral("History%1").arg(i + 1), c.stored[i]));
            }
        }
        // A History key in another section must not be read into this list.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("OTHER"), QStringLiteral("History5"), data + "Layout/他.gpl"));
        TRecentFiles recent;
        recent.Load(IniFile(iniPath()), section, layoutFolder);
        EXPECT_EQ(recent.Paths().join(u'|'), c.read.join(u'|'));
    }
}

TEST_F(RecentFilesTest, TidyKeepsTheMostRecentOfEachPathAndCutsToFive)
{
    TRecentFiles recent;
    // Insert puts each path in front, giving b f e d c A b a newest first; Tidy drops the older b,
    // and the cut to five leaves b f e d c.
    for (const char *title : {"a", "b", "A", "c", "d", "e", "f", "b"})
        recent.Insert(layout(title));
    recent.Tidy();
    EXPECT_EQ(recent.Paths().join(u'|'),
              QStringList({layout("b"), layout("f"), layout("e"), layout("d"), layout("c")}).join(u'|'));
}

TEST_F(RecentFilesTest, SavingWritesFiveKeysAndDeletesTheStaleOnes)
{
    // Besides stale History keys the section holds Max; after two paths are saved, Max is kept and
    // comes first, followed only by History1 and History2, so Save deletes the History keys past
    // its list.
    writeIni("[LAYOUT]\r\nHistory4=/x/Layout/stale.gpl\r\nHistory5=\r\nMax=1\r\n");
    TRecentFiles recent;
    // Inserting a again leaves two distinct paths with a newest, and the keys show Save writes
    // each path once.
    for (const char *title : {"a", "b", "a"})
        recent.Insert(layout(title));
    IniFile ini(iniPath(), IniFile::WriteMode::Deferred);
    ASSERT_TRUE(recent.Save(ini, section));
    ASSERT_TRUE(ini.UpdateFile());
    const IniFile written(iniPath());
    EXPECT_EQ(written.ReadSection(section).join(u'|'), QStringLiteral("Max|History1|History2"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("History1"), {}), layout("a"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("History2"), {}), layout("b"));

    // Seven more titles make nine distinct paths; the fifth newest is e, and Save also cuts the
    // list itself to RecentFileLimit.
    for (const char *title : {"c", "d", "e", "f", "g", "h", "i"})
        recent.Insert(layout(title));
    ASSERT_TRUE(recent.Save(ini, section));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(iniPath()).ReadString(section, QStringLiteral("History5"), {}), layout("e"));
    EXPECT_EQ(recent.Count(), RecentFileLimit);
}

TEST(RecentItemCaption, NumbersTheTitleAndShowsItsAmpersands)
{
    // The caption is &number, a blank and the file title without folder or last extension, each &
    // doubled so the menu shows it instead of taking it as a shortcut mark.
    struct Case
    {
        int number;
        const char *path;
        const char *caption;
    } cases[] = {
        {1, "/d/Layout/年賀.gpl", "&1 年賀"},
        {5, "/d/Label/R&D 発送.2027.gpa", "&5 R&&D 発送.2027"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentItemCaption(c.number, QString::fromUtf8(c.path)), QString::fromUtf8(c.caption)) << c.caption;
}

} // namespace
