// The utility's main window: its tabs, the import tab's fields and keys, the guard against a running
// main program.
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/database/DBInfo.h"
#include "platform/SingleInstance.h"
#include "support/WindowTest.h"
#include "utility/Main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The box text expected when the main program runs: two trailing spaces per line, joined by CR LF.
const QString RunningText =
    QStringLiteral("「飲食店向けテブロ」が動作中です  \r\n「飲食店向けテブロ」を終了してから実行してください  ");

class UtilMainForm : public WindowTest
{
protected:
    // Set in the constructor so it is in place before WindowTest::SetUp runs.
    UtilMainForm() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        form = std::make_unique<TMainForm>();
        // FormCreate runs after construction and before show. The window must be active so that
        // the focus checks see real focus.
        form->FormCreate();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture tears down.
        form.reset();
        WindowTest::TearDown();
    }

    QWidget *focus() const { return QApplication::focusWidget(); }
    void enter(QWidget *widget)
    {
        // Focus goes to the widget first, so the Return key reaches it as a user's key would and
        // the form's focus handling starts from it.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
    }
    void wheel(QWidget *widget, int delta)
    {
        // Sends a vertical wheel event at the widget's centre. 120 is one notch, and a negative
        // delta turns the wheel towards the user.
        const QPoint at = widget->rect().center();
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(UtilMainForm, OpensOnTheFirstTabWithTheImportFieldsSet)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("飲食店向けテブロ ユーティリティ"));
    // Starts on the first tab with focus on the backup button, listing all 18 versions with every
    // one visible at once.
    EXPECT_EQ(form->ui.pgctlUtility->currentIndex(), 0);
    EXPECT_EQ(focus(), form->ui.bbtnBackup);
    ASSERT_EQ(form->ui.cbxSrcApp->count(), 18);
    EXPECT_EQ(form->ui.cbxSrcApp->itemText(0), QStringLiteral("テブロ１８"));
    EXPECT_EQ(form->ui.cbxSrcApp->maxVisibleItems(), 18);
    EXPECT_EQ(form->ui.edtDestPath->text(), DataPath);
    EXPECT_EQ(form->ui.lblDestPath->text(), QStringLiteral("飲食店向けテブロ のデータ保存フォルダー："));
    EXPECT_FALSE(form->ui.pnlOption->isEnabled());
    EXPECT_TRUE(form->ui.rbSetCorp->isChecked());
    // NameOption 0 goes with rbSetCorp being checked.
    EXPECT_EQ(form->NameOption, 0);
    EXPECT_EQ(form->ui.rbSetCorp->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    ASSERT_NE(DMQVDiner, nullptr);
    EXPECT_EQ(DMQVDiner->parent(), form.get());
    EXPECT_FALSE(DMQVDiner->Database); // made only when a function needs the database
    // Input methods are off on the version list and both path fields.
    for (QWidget *edit : {static_cast<QWidget *>(form->ui.cbxSrcApp), static_cast<QWidget *>(form->ui.edtSrcPath),
                          static_cast<QWidget *>(form->ui.edtDestPath)})
        EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled)) << edit->objectName().toStdString();
}

TEST_F(UtilMainForm, EachVersionKeepsItsSourceFolderAndOnlyTheOldestOfferTheNameOption)
{
    // Tab 2 is the import tab.
    form->ui.pgctlUtility->setCurrentIndex(2);
    // Checking rbSetBoth sets NameOption to 2, and the loop below shows that no version change
    // resets it.
    form->ui.rbSetBoth->setEnabled(true); // the option stays as chosen whatever version is shown
    form->ui.rbSetBoth->setChecked(true);
    EXPECT_EQ(form->NameOption, 2);
    // Each version keeps its own source text, saved when the list leaves it and trimmed of spaces.
    // Version 5 has none found, so it shows "見つかりません", and returning to 0 gives "/x/a".
    form->ui.edtSrcPath->setText(QStringLiteral("  /x/a "));
    form->ui.cbxSrcApp->setCurrentIndex(5);
    EXPECT_EQ(form->SourceIndex, 5);
    EXPECT_EQ(form->ui.edtSrcPath->text(), QStringLiteral("見つかりません"));
    form->ui.edtSrcPath->setText(QStringLiteral("/y/b"));
    form->ui.cbxSrcApp->setCurrentIndex(0);
    EXPECT_EQ(form->ui.edtSrcPath->text(), QStringLiteral("/x/a"));
    form->ui.cbxSrcApp->setCurrentIndex(5);
    EXPECT_EQ(form->ui.edtSrcPath->text(), QStringLiteral("/y/b"));

    for (int index = 0; index < 18; ++index) {
        form->ui.cbxSrcApp->setCurrentIndex(index);
        // Indexes 12 to 17 enable the option panel and its parts.
        const bool offered = index >= 12; // versions 6 to 1
        EXPECT_EQ(form->ui.pnlOption->isEnabled(), offered) << index;
        EXPECT_EQ(form->ui.lblOption->isEnabled(), offered) << index;
        EXPECT_EQ(form->ui.rbSetName->isEnabled(), offered) << index;
        EXPECT_EQ(form->NameOption, 2) << index;
    }
}

TEST_F(UtilMainForm, EnterMovesThroughTheImportTab)
{
    form->ui.pgctlUtility->setCurrentIndex(2);
    struct Case
    {
        const char *name;
        QString source;
        QString dest;
        int version; // 0: option panel off; 12: on
        QWidget *from;
        QWidget *to;
    };
    const Case cases[] = {
        {"version list", QStringLiteral("/x"), QStringLiteral("/d"), 0, form->ui.cbxSrcApp, form->ui.edtSrcPath},
        {"source empty", QStringLiteral("  "), QStringLiteral("/d"), 0, form->ui.edtSrcPath, form->ui.bbtnBrowseSrc},
        {"source not found", QStringLiteral("見つかりません"), QStringLiteral("/d"), 0, form->ui.edtSrcPath,
         form->ui.bbtnBrowseSrc},
        {"source folder", QStringLiteral("/x"), QStringLiteral("/d"), 0, form->ui.edtSrcPath, form->ui.edtDestPath},
        {"dest empty", QStringLiteral("/x"), QString(), 0, form->ui.edtDestPath, form->ui.bbtnBrowseDest},
        {"dest, panel off", QStringLiteral("/x"), QStringLiteral("/d"), 0, form->ui.edtDestPath, form->ui.bbtnConvert},
        {"dest, panel on", QStringLiteral("/x"), QStringLiteral("/d"), 12, form->ui.edtDestPath, form->ui.rbSetName},
        {"option", QStringLiteral("/x"), QStringLiteral("/d"), 12, form->ui.rbSetName, form->ui.bbtnConvert},
    };
    for (const Case &c : cases) {
        form->ui.cbxSrcApp->setCurrentIndex(c.version);
        // rbSetName is checked in the panel-on cases, so Enter from the destination lands on it.
        if (c.version == 12)
            form->ui.rbSetName->setChecked(true);
        form->ui.edtSrcPath->setText(c.source);
        form->ui.edtDestPath->setText(c.dest);
        // Where Enter goes depends on the fields. An empty or not-found source goes to its browse
        // button, and an empty destination to its browse button. Otherwise the destination leads
        // to rbSetName when the panel is on and to the convert button when it is off.
        enter(c.from);
        EXPECT_EQ(focus(), c.to) << c.name;
        // When Enter lands on a line edit, the cursor must be at the end with nothing selected.
        if (auto *edit = qobject_cast<QLineEdit *>(c.to)) {
            EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << c.name;
            EXPECT_FALSE(edit->hasSelectedText()) << c.name;
        }
    }
}

TEST_F(UtilMainForm, EachTabFocusesItsFirstControlAndTheWheelCyclesOnlyOverTheTabs)
{
    QTabWidget *tabs = form->ui.pgctlUtility;
    // expected[i] is the first control of tab i. The order 1, 2, 0 makes every step a real tab
    // change.
    const QWidget *expected[] = {form->ui.bbtnBackup, form->ui.bbtnConvertKykbn, form->ui.cbxSrcApp};
    for (int index : {1, 2, 0}) {
        tabs->setCurrentIndex(index);
        EXPECT_EQ(focus(), expected[index]) << index;
    }
    QTabBar *band = tabs->tabBar();
    const int towardsUser = -120;
    const int awayFromUser = 120;
    const struct
    {
        int delta;
        int after;
    } turns[] = {{towardsUser, 1}, {towardsUser, 2}, {towardsUser, 0}, {awayFromUser, 2}, {awayFromUser, 1}};
    for (const auto &turn : turns) {
        wheel(band, turn.delta);
        EXPECT_EQ(tabs->currentIndex(), turn.after);
    }
    // A wheel over a page or a button on it must not change tabs, so the index stays 1.
    wheel(form->ui.tabstPackageConvert, towardsUser);
    wheel(form->ui.bbtnConvertKykbn, awayFromUser);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(UtilMainForm, BrowsingForTheSourceNamesTheVersionAndShowsTheFolderWithASeparator)
{
    form->ui.pgctlUtility->setCurrentIndex(2);
    form->ui.cbxSrcApp->setCurrentIndex(3);
    form->ui.edtSrcPath->setText(QStringLiteral("/no/such/folder"));
    // files.choose sets the folder that the next folder dialog answers with.
    files.choose(folders.dataFolder() + QStringLiteral("old"));
    click(QStringLiteral("bbtnBrowseSrc"));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.last().title,
              QStringLiteral("コンバート元となる、テブロ１５のデータ保存フォルダーを指定してください"));
    EXPECT_EQ(files.last().initialFolder, SettingsFolder);
    EXPECT_TRUE(files.last().options & OFN_FOLDERNAMEEDIT);
    // The chosen folder comes back with a trailing '/', and focus returns to the source field with
    // the cursor at the end.
    EXPECT_EQ(form->ui.edtSrcPath->text(), folders.dataFolder() + QStringLiteral("old/"));
    EXPECT_EQ(focus(), form->ui.edtSrcPath);
    EXPECT_EQ(form->ui.edtSrcPath->cursorPosition(), form->ui.edtSrcPath->text().size());

    // After cancel the next dialog answers with nothing, so the destination keeps its text. The
    // dialog opens at the destination folder, ending in '/'.
    files.cancel();
    form->ui.edtDestPath->setText(folders.dataFolder());
    click(QStringLiteral("bbtnBrowseDest"));
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.last().title, QStringLiteral("コンバート先のフォルダーを指定してください"));
    EXPECT_EQ(files.last().initialFolder, folders.dataFolder().chopped(1) + u'/');
    EXPECT_EQ(form->ui.edtDestPath->text(), folders.dataFolder());
}

TEST_F(UtilMainForm, EscapeAndTheExitButtonCloseTheWindow)
{
    // The exit button hides the window. After it is shown again, Escape pressed in a field hides
    // it too.
    click(QStringLiteral("btnExit"));
    EXPECT_FALSE(form->isVisible());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->ui.edtSrcPath, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// F1 is the utility's way to its help: the box names the shared help file it looked for.
TEST_F(UtilMainForm, F1WithoutAHelpFileSaysWhereItLooked)
{
    // The box names the native path of QVDiner.html in ProgramFolder and ends with two spaces.
    QTest::keyClick(form->ui.edtSrcPath, Qt::Key_F1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ヘルプファイルが見つかりません  \r\n") +
                                     QDir::toNativeSeparators(ProgramFolder + QStringLiteral("QVDiner.html")) +
                                     QStringLiteral("  "));
}

// A child process holds the main program's instance lock, as a running main program does.
class MainProgramRunning : public UtilMainForm
{
protected:
    void SetUp() override
    {
        // XDG_RUNTIME_DIR points at a fresh temporary folder before the form is made, and QProcess
        // passes it on to the holder. TearDown restores the saved value only after the form is
        // gone.
        ASSERT_TRUE(runtime.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        UtilMainForm::SetUp();
    }
    void TearDown() override
    {
        // Kills a holder the test left running, so no process outlives the fixture.
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished();
        }
        UtilMainForm::TearDown();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    bool startHolder()
    {
        holder.start(QStringLiteral(HELPER_PROBE),
                     {QStringLiteral("instance-hold"), MainInstanceName(), SettingsFolder});
        // True only once the helper has started and reported "held".
        return holder.waitForStarted() && WaitUntil([&] { return holder.canReadLine(); }, 10000) &&
               holder.readLine() == "held\n";
    }

    QTemporaryDir runtime;
    QByteArray savedRuntime;
    QProcess holder;
};

TEST_F(MainProgramRunning, EveryFunctionOfTheFirstTwoTabsIsRefusedAndTheLockStaysTheMainPrograms)
{
    ASSERT_TRUE(startHolder());
    const char *buttons[] = {"bbtnBackup", "bbtnRestore", "bbtnConvertKykbn", "bbtnConvertAdrsPos"};
    for (const char *button : buttons) {
        // Only the two convert buttons have 'C' as their fifth character, and they sit on tab 1;
        // backup and restore are on tab 0.
        form->ui.pgctlUtility->setCurrentIndex(button[4] == 'C' ? 1 : 0);
        const int before = boxes.count();
        click(QString::fromLatin1(button));
        ASSERT_EQ(boxes.count(), before + 1) << button;
        EXPECT_EQ(boxes.last().text, RunningText) << button;
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ ユーティリティ")) << button;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION)) << button;
        // A refused function never creates the database.
        EXPECT_FALSE(DMQVDiner->Database) << button;
    }
    // After every refusal the lock still belongs to the holder: the utility neither took nor
    // released it.
    EXPECT_TRUE(SingleInstance::IsHeld(SettingsFolder, MainInstanceName()));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_FALSE(SingleInstance::IsHeld(SettingsFolder, MainInstanceName()));
    // Once the holder is dead, the lock can be taken and given back. IsMainAppRunning then reports
    // false without showing a box.
    InstanceLock mainProgram(SettingsFolder);
    EXPECT_EQ(mainProgram.tryAcquire(MainInstanceName()), InstanceLock::Result::Acquired);
    mainProgram.release();

    const int before = boxes.count();
    EXPECT_FALSE(form->IsMainAppRunning());
    EXPECT_EQ(boxes.count(), before);
}

} // namespace
