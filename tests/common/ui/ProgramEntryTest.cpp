// What every window gets at program start, whatever the machine's locale.
#include "common/ui/ProgramEntry.h"
#include "platform/FileDialog.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// True when every character is at most 0xFF. An empty string also counts as all Latin-1.
bool AllLatin1(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

TEST(ProgramWindows, QtsOwnTextsAreJapaneseOnAnEnglishMachine)
{
    // An English default set first shows that PrepareProgramWindows overrides the locale, rather
    // than finding it already Japanese.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PrepareProgramWindows();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // The edit menu every edit offers on a right click.
    QLineEdit edit;
    // The caller owns the menu returned by createStandardContextMenu; the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int actions = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++actions;
        // Japanese labels contain characters above 0xFF, so a label that is all Latin-1 was left
        // untranslated.
        EXPECT_FALSE(AllLatin1(action->text())) << qPrintable(action->text());
    }
    // Requiring more than three real actions keeps an empty or nearly empty menu from passing the
    // loop unchecked.
    EXPECT_GT(actions, 3);
}

TEST(ProgramWindows, PasswordEditsShowStars)
{
    PrepareProgramWindows();
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    // The style hint is a character code, so it is compared with '*' as an int.
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int(u'*'));
}

// The focus often reaches a button by a program's Enter, which the platform's style does not draw
// as a keyboard move; the frame shows all the same.
TEST(ProgramWindows, AFocusedButtonShowsAFrame)
{
    PrepareProgramWindows();
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("照会"), &window);
    auto *other = new QPushButton(QStringLiteral("閉じる"), &window);
    button->setGeometry(10, 10, 80, 26);
    other->setGeometry(10, 50, 80, 26);
    window.resize(120, 90);
    window.show();
    // Making the window active directly lets setFocus take effect without waiting for the window
    // manager.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    // Reference image, taken while the other button holds the focus.
    const QImage plain = button->grab().toImage();
    // OtherFocusReason rather than a Tab reason: the frame must appear even without a keyboard
    // focus move.
    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    int changed = 0;
    // Compares row 4 only, near the top edge, where the frame's top line is drawn.
    for (int x = 0; x < plain.width(); ++x)
        changed += plain.pixel(x, 4) != focused.pixel(x, 4) ? 1 : 0;
    // A dotted line changes roughly every other pixel, so more than a quarter of the row must
    // differ.
    EXPECT_GT(changed, plain.width() / 4); // a line along the top, dotted
}

// Run by the next test in a process of its own, under a system locale other than Japanese: the
// file dialog's own columns (kind, size, date) read in Japanese, as the rest of the program does.
TEST(ProgramWindows, DISABLED_FileDialogColumnsInThisProcessAreJapanese)
{
    // The check means something only under a non-Japanese system locale; the test below arranges
    // that through LC_ALL and LANG.
    ASSERT_NE(QLocale::system().language(), QLocale::Japanese);
    PrepareProgramWindows();
    TestFolders folders;
    ASSERT_TRUE(QDir().mkpath(folders.file(QStringLiteral("in/sub"))));
    QFile file(folders.file(QStringLiteral("in/list.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 100 bytes, so the size column has a known value to compare.
    file.write(QByteArray(100, 'x'));
    file.flush(); // so that the time set below is the last change
    // Sets a fixed modification time, so the date column has a known value.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(13, 5)), QFileDevice::FileModificationTime));
    file.close();

    FileDialogRequest request;
    request.initialFolder = folders.file(QStringLiteral("in"));
    QStringList folderRow, fileRow, header;
    // The callback runs while the modal dialog is shown and reads its tree view. Rejecting the
    // dialog at the end lets ShowFileDialog return.
    WhenModalShows([&](QWidget *modal) {
        auto *view = modal->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel *model = view->model();
        const auto row = [&](int r) {
            QStringList texts;
            for (int column = 0; column < 4; ++column)
                texts << model->index(r, column, view->rootIndex()).data().toString();
            return texts;
        };
        // The file system model fills in its rows and columns asynchronously. The test waits until
        // both rows exist and each has a date in column 3.
        EXPECT_TRUE(WaitUntil([&] {
            return model->rowCount(view->rootIndex()) == 2 && !row(0).at(3).isEmpty() && !row(1).at(3).isEmpty();
        }));
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            (row(r).at(0) == QStringLiteral("sub") ? folderRow : fileRow) = row(r);
        for (int column = 0; column < 4; ++column)
            header << model->headerData(column, Qt::Horizontal).toString();
        static_cast<QDialog *>(modal)->reject();
    });
    ShowFileDialog(request);
    // Column order: name, size, type, modification date.
    EXPECT_EQ(header, (QStringList{"名前", "サイズ", "タイプ", "更新日"}));
    ASSERT_EQ(folderRow.size(), 4);
    EXPECT_EQ(folderRow.at(2), QStringLiteral("フォルダー"));
    ASSERT_EQ(fileRow.size(), 4);
    EXPECT_EQ(fileRow.at(1), QStringLiteral("100 バイト"));
    EXPECT_EQ(fileRow.at(3), QStringLiteral("2026/12/15 13:05"));
}

TEST(ProgramWindows, FileDialogColumnsAreJapaneseWhateverTheSystemLocale)
{
    // "C" and an English UTF-8 locale are both system locales other than Japanese.
    for (const QString &locale : {QStringLiteral("C"), QStringLiteral("en_US.UTF-8")}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test binary on the disabled test alone. gtest skips DISABLED_ tests
        // unless --gtest_also_run_disabled_tests is given.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ProgramWindows.DISABLED_FileDialogColumnsInThisProcessAreJapanese"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        // The child's failures show only through its exit code and output, so the channels are
        // merged and the output is printed on failure.
        ASSERT_TRUE(child.waitForFinished(PatientWaitMs)) << locale.toStdString();
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << locale.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << locale.toStdString() << "\n" << output.toStdString();
        // Checking for one passed test proves the filter matched and the test really ran. A filter
        // that matches nothing also exits with 0.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

} // namespace
