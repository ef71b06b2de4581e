// Help topics: the shared help file opened in the desktop's browser, or a box naming the missing file.
#include "common/ui/HelpTopic.h"
#include "common/app/Folders.h"
#include "platform/MessageBox.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/ShellOpenRecorder.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Each test gets scratch folders, a program state tied to a program folder under them, and
// recorders that catch message boxes and shell opens so nothing real is shown or launched. The
// members live for the whole test body.
class HelpTopic : public ::testing::Test
{
protected:
    // A program folder whose path needs escaping in a URL.
    TestFolders folders;
    // The folder name has a space, a '#' and non-ASCII characters. A '#' left unescaped in a URL
    // would start a fragment. The trailing slash lets the expected path below be built as
    // ProgramFolder + "QVDiner.html".
    ProgramStateGuard state{folders, folders.rootPath() + QStringLiteral("/プログラム #1/")};
    MessageBoxRecorder boxes;
    ShellOpenRecorder shell;
};

TEST_F(HelpTopic, AMissingHelpFileIsReportedWithThePathLookedFor)
{
    // No help file was written for this test, so the call has to report the missing file instead
    // of opening anything.
    ShowHelpTopic(999);
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ヘルプファイルが見つかりません  \r\n") +
                                     QDir::toNativeSeparators(ProgramFolder + QStringLiteral("QVDiner.html")) +
                                     QStringLiteral("  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
}

TEST_F(HelpTopic, APresentHelpFileOpensAtTheContextsTopic)
{
    QFile file(folders.file(QStringLiteral("プログラム #1/QVDiner.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1 id=\"999\">QVDiner</h1></body></html>");
    file.close();

    ShowHelpTopic(999);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(shell.opened.size(), 1);
    // StrictMode parsing refuses unescaped characters, so the folder name must arrive
    // percent-encoded. Only then can the fragment hold exactly the context number.
    const QUrl url(shell.opened.constFirst(), QUrl::StrictMode);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), file.fileName());
    EXPECT_EQ(url.fragment(), QStringLiteral("999"));
}

TEST_F(HelpTopic, ABrowserThatCannotOpenItIsReported)
{
    QFile file(folders.file(QStringLiteral("プログラム #1/QVDiner.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The recorded open now fails with no association. The file exists, so ShowHelpTopic must
    // report that it could not open it, not that it is missing.
    shell.result = ShellOpenNoAssociation;

    ShowHelpTopic(600);
    ASSERT_EQ(boxes.count(), 1);
    // Only the opening line of the text is checked.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("ヘルプファイルを開けませんでした  \r\n")));
}

} // namespace
