// The backup and restore wizards driven through their controls, and the main window's first tab.
#include "DataFolderFiles.h"
#include "common/app/Folders.h"
#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/StoppedRestore.h"
#include "support/WindowTest.h"
#include "utility/BackupData.h"
#include "utility/Main.h"
#include "utility/RestoreData.h"
#include "utility/model/WizardFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// Joins the first three columns of every top-level row with bars, for example "宛名ファイル|○|". An
// empty third column leaves a trailing bar.
QStringList ListRows(const QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows.append(item->text(0) + u'|' + item->text(1) + u'|' + item->text(2));
    }
    return rows;
}

// A data folder with a database (closed again: a wizard's copy needs it free), layouts, lists and
// a sender file; the wizards' clock stands still.
class CopyWizardTest : public WindowTest
{
protected:
    // Each extra file's content is its own relative name, so a copied file can later be traced to
    // its source (Rank.mtd is checked this way after a restore). The fixed clock gives the default
    // backup folder name "20240305 070809/".
    void SetUp() override
    {
        WindowTest::SetUp();
        dm->CloseDatabase();
        data = DataPath;
        ASSERT_TRUE(QFileInfo(data + QStringLiteral("DB/QVDiner.fdb")).isFile());
        for (const char *name : {"Layout/a.gpl", "Label/c.gpa", "History/Rank.mtd", "Sender.ini"})
            Put(data + QLatin1String(name), QByteArray(name));
        // other lies outside the data folder, so backups and restores there never overlap the
        // folder being copied.
        other = folders.rootPath() + QStringLiteral("/other/");
        SetWizardClock([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    }
    void TearDown() override
    {
        // The wizard clock is cleared before the base teardown, so the fixed time does not reach
        // later tests.
        SetWizardClock({});
        WindowTest::TearDown();
    }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void enter(QWidget *widget)
    {
        // Focus is set first so that the Return key is handled by that widget, as it would be for
        // a user.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
    }
    // Only line edits are checked. Buttons and radio buttons pass silently, so the helper can be
    // used on whatever widget ends up with focus.
    static void expectCaretAtEnd(QWidget *widget, const char *name)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << name;
            EXPECT_FALSE(edit->hasSelectedText()) << name;
        }
    }

    // The buttons and the page of a wizard at one moment.
    struct ButtonState
    {
        int page;
        bool cancel, prior, next, action, close; // visible and enabled
        QWidget *focus;
    };
    // A hidden button and a disabled button both count as false, so each flag means the user could
    // actually press it.
    static void expectState(const TCopyWizardUi &ui, const ButtonState &state, const char *when)
    {
        EXPECT_EQ(ui.pgctlWizard->currentIndex(), state.page) << when;
        EXPECT_EQ(ui.btnCancel->isVisible() && ui.btnCancel->isEnabled(), state.cancel) << when;
        EXPECT_EQ(ui.btnPrior->isVisible() && ui.btnPrior->isEnabled(), state.prior) << when;
        EXPECT_EQ(ui.btnNext->isVisible() && ui.btnNext->isEnabled(), state.next) << when;
        EXPECT_EQ(ui.btnAction->isVisible() && ui.btnAction->isEnabled(), state.action) << when;
        EXPECT_EQ(ui.btnClose->isVisible() && ui.btnClose->isEnabled(), state.close) << when;
        EXPECT_EQ(focus(), state.focus) << when;
    }

    // A backup of the data folder in `into`, without a window.
    void backUp(const QString &into)
    {
        // Runs the copier steps a backup performs, without a window: sizes, the database lock,
        // then the database, layouts and other files. The lock is asserted, so a held database
        // ends the test.
        TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
        copier.SourceFolder = data;
        copier.DestFolder = into;
        copier.CalcSizes();
        ASSERT_TRUE(copier.TakeDatabaseLock());
        copier.CopyDatabase();
        copier.CopyLayouts();
        copier.CopyOthers();
    }

    template <class Wizard>
    void open(Wizard &wizard)
    {
        // The wizard is made the active window and the test waits for that, so focus checks and
        // key clicks reach it.
        wizard.show();
        QApplication::setActiveWindow(&wizard);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    }

    QString data;
    QString other;
};

TEST_F(CopyWizardTest, ABackupWalksItsPagesAndCopiesTheSetAfterTheQuestion)
{
    TBackupData wizard(nullptr);
    open(wizard);
    const TBackupDataUi &ui = wizard.ui;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("バックアップ"));
    // The default destination is the data folder plus the fixed clock's time stamp.
    EXPECT_EQ(ui.edtDest->text(), data + QStringLiteral("20240305 070809/"));
    EXPECT_EQ(ui.edtDest->maxLength(), 200);
    EXPECT_FALSE(ui.edtDest->testAttribute(Qt::WA_InputMethodEnabled));
    expectState(ui, {0, true, false, true, false, false, ui.edtDest}, "opened");
    expectCaretAtEnd(ui.edtDest, "opened");

    const QString dest = other + QStringLiteral("set");
    // The spaces around the typed path are trimmed, and a separator is added, as the confirmation
    // page shows.
    ui.edtDest->setText(QStringLiteral("  ") + dest + QStringLiteral(" "));
    click(QStringLiteral("btnNext"));
    expectState(ui, {1, true, true, false, true, false, ui.btnBackup}, "second page");
    EXPECT_EQ(ui.pnlConfirmationDest->text(), dest + u'/');
    EXPECT_TRUE(ui.pnlNeedSize->text().endsWith(u' '));
    // The needed size is not 0 and the free size is not "---", so both were measured for the
    // chosen destination.
    EXPECT_NE(ui.pnlNeedSize->text(), QStringLiteral("0 "));
    EXPECT_NE(ui.pnlFreeSize->text(), QStringLiteral("--- "));

    click(QStringLiteral("btnPrior"));
    expectState(ui, {0, true, false, true, false, false, ui.edtDest}, "back");
    expectCaretAtEnd(ui.edtDest, "back");
    click(QStringLiteral("btnNext"));

    // Answering No keeps page 1 and creates nothing at the destination.
    boxes.answer(IDNO);
    click(QStringLiteral("btnBackup"));
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データのバックアップを行います  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().defaultButton, 2); // No
    EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ ユーティリティ"));
    EXPECT_FALSE(QFileInfo::exists(dest));
    EXPECT_EQ(ui.pgctlWizard->currentIndex(), 1);

    boxes.answer(IDYES);
    click(QStringLiteral("btnBackup"));
    // After the copy only Close is left, and it has the focus.
    expectState(ui, {2, false, false, false, false, true, ui.btnClose}, "done");
    EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblResult"))->text(),
              QStringLiteral("バックアップが完了しました"));
    EXPECT_EQ(ListRows(ui.lvResult),
              (QStringList{QStringLiteral("データベースファイル|○|"), QStringLiteral("宛名ファイル|○|"),
                           QStringLiteral("ラベルファイル|○|"), QStringLiteral("ランクファイル|○|"),
                           QStringLiteral("差出人情報ファイル|○|")}));
    EXPECT_EQ(ui.lvResult->headerItem()->text(1), QStringLiteral("成否"));
    EXPECT_EQ(ui.lvResult->topLevelItem(0)->textAlignment(1), int(Qt::AlignCenter));
    // The copy matches the data folder file for file, database included.
    auto copied = Snapshot(dest);
    auto original = Snapshot(data);
    EXPECT_EQ(copied, original);

    click(QStringLiteral("btnClose"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(CopyWizardTest, TheBackupRefusesDestinationsThatAreNoFolderOrTheDataFolder)
{
    const QString link = folders.rootPath() + QStringLiteral("/link");
    // A symbolic link to the data folder (without its trailing separator) must still be recognised
    // as the data folder.
    ASSERT_TRUE(QFile::link(data.chopped(1), link));
    const QString wrong = QStringLiteral("正しい保存先のフォルダーを指定してください  ");
    const QString current = QStringLiteral("現在使用しているデータ保存フォルダーを指定しています  ");
    const struct
    {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("保存先フォルダーを指定してください  ")},
        {QStringLiteral("/"), wrong},
        {QStringLiteral("//"), wrong},
        {QStringLiteral("backup"), wrong},
        {data.toUpper(), current},
        {data.chopped(1), current},
        {link, current},
        {data + QStringLiteral("DB/../"), current},
    };
    TBackupData wizard(nullptr);
    open(wizard);
    // Every refusal shows one information box, stays on page 0, and puts the caret at the end of
    // the destination edit. The data folder is recognised in upper case, without its separator,
    // through the link and through a dot-dot segment.
    for (const auto &c : cases) {
        const int before = boxes.count();
        wizard.ui.edtDest->setText(c.typed);
        click(QStringLiteral("btnNext"));
        ASSERT_EQ(boxes.count(), before + 1) << c.typed.toStdString();
        EXPECT_EQ(boxes.last().text, c.message) << c.typed.toStdString();
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION)) << c.typed.toStdString();
        EXPECT_EQ(wizard.ui.pgctlWizard->currentIndex(), 0) << c.typed.toStdString();
        EXPECT_EQ(focus(), wizard.ui.edtDest) << c.typed.toStdString();
        expectCaretAtEnd(wizard.ui.edtDest, "refused");
    }
}

TEST_F(CopyWizardTest, TheRestoreChecksSourceThenDestination)
{
    const QString backup = other + QStringLiteral("backup/");
    backUp(backup);
    const QString same = QStringLiteral("バックアップの保存場所と復元先で  \r\n同じフォルダーを指定しています  ");
    const struct
    {
        const char *name;
        QString source;
        bool select;
        QString dest;
        int result;
        QString message;
    } cases[] = {
        {"no source", QStringLiteral(" "), false, QString(), 1,
         QStringLiteral("バックアップの保存場所フォルダーを指定してください  ")},
        {"missing source", other + QStringLiteral("none"), false, QString(), 1,
         QStringLiteral("バックアップの保存場所フォルダーが見つかりません  ")},
        {"relative source", QStringLiteral("backup"), false, QString(), 1,
         QStringLiteral("バックアップの保存場所フォルダーが見つかりません  ")},
        {"source is the data folder", data.chopped(1), false, QString(), 1,
         QStringLiteral("バックアップの保存場所に  \r\n現在使用しているデータ保存フォルダーを指定しています  ")},
        {"same folder", backup, true, backup.toUpper().chopped(1), 2, same},
        {"no destination", backup, true, QStringLiteral("  "), 2,
         QStringLiteral("復元先のフォルダーを指定してください  ")},
        {"relative destination", backup, true, QStringLiteral("data"), 2,
         QStringLiteral("正しい復元先のフォルダーを指定してください  ")},
        {"root destination", backup, true, QStringLiteral("/"), 2,
         QStringLiteral("正しい復元先のフォルダーを指定してください  ")},
    };
    TRestoreData wizard(nullptr);
    open(wizard);
    const TRestoreDataUi &ui = wizard.ui;
    // ValidatePaths returns 1 for a problem with the source and 2 for one with the destination. It
    // shows one box and focuses the field at fault. The source is checked first, and the
    // destination only in the select mode.
    for (const auto &c : cases) {
        ui.edtSrc->setText(c.source);
        (c.select ? ui.rbSelectDataPath : ui.rbNowDataPath)->setChecked(true);
        ui.edtDest->setText(c.dest);
        const int before = boxes.count();
        EXPECT_EQ(wizard.ValidatePaths(), c.result) << c.name;
        ASSERT_EQ(boxes.count(), before + 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.message) << c.name;
        QWidget *field = c.result == 1 ? static_cast<QWidget *>(ui.edtSrc) : ui.edtDest;
        EXPECT_EQ(focus(), field) << c.name;
        expectCaretAtEnd(field, c.name);
    }

    // A valid source typed without its separator is shown with one. In overwrite mode the
    // destination is the data folder itself.
    ui.edtSrc->setText(backup.chopped(1));
    ui.rbNowDataPath->setChecked(true);
    click(QStringLiteral("btnNext"));
    expectState(ui, {1, true, true, false, true, false, ui.btnRestore}, "valid");
    EXPECT_EQ(ui.pnlConfirmationSrc->text(), backup);
    EXPECT_EQ(ui.pnlConfirmationDest->text(), data);
}

TEST_F(CopyWizardTest, NothingToCopyKeepsTheFirstPage)
{
    const QString empty = other + QStringLiteral("empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        // The data path is pointed at an empty folder only for the backup wizard, and set back
        // before the restore wizard opens.
        SetDataPath(empty);
        TBackupData wizard(nullptr);
        open(wizard);
        wizard.ui.edtDest->setText(other + QStringLiteral("set"));
        click(QStringLiteral("btnNext"));
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップするファイルがありません  "));
        EXPECT_EQ(wizard.ui.pgctlWizard->currentIndex(), 0);
        SetDataPath(data);
    }
    TRestoreData wizard(nullptr);
    open(wizard);
    wizard.ui.edtSrc->setText(empty);
    click(QStringLiteral("btnNext"));
    // At least two boxes are expected because the backup's box is still counted.
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("バックアップの保存場所フォルダーには  \r\n復元するデータがありません  "));
    EXPECT_EQ(wizard.ui.pgctlWizard->currentIndex(), 0);
}

TEST_F(CopyWizardTest, AFullDestinationIsRefusedBeforeTheQuestion)
{
    FullFileSystem fs;
    SKIP_WITHOUT_FULL_FILE_SYSTEM(fs);
    // The destination passes the Next check and is refused only when the backup starts. The space
    // message is the only box, so the question is never asked.
    ASSERT_TRUE(fs.fill());
    TBackupData wizard(nullptr);
    open(wizard);
    wizard.ui.edtDest->setText(fs.folder() + QStringLiteral("backup"));
    click(QStringLiteral("btnNext"));
    ASSERT_EQ(wizard.ui.pgctlWizard->currentIndex(), 1);
    boxes.answer(IDYES);
    click(QStringLiteral("btnBackup"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップを取るための空き容量が足りません  "));
    EXPECT_EQ(focus(), wizard.ui.btnPrior);
    EXPECT_FALSE(QFileInfo::exists(fs.folder() + QStringLiteral("backup")));
}

TEST_F(CopyWizardTest, ARestoreOverTheDataFolderCannotMoveIt)
{
    const QString backup = other + QStringLiteral("backup/");
    backUp(backup);
    Put(backup + QStringLiteral("Sender.ini"), "from the backup");
    TRestoreData wizard(nullptr);
    open(wizard);
    const TRestoreDataUi &ui = wizard.ui;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("復元"));
    // A restore opens with the data folder as both source and destination, in overwrite mode, with
    // the destination controls disabled.
    EXPECT_EQ(ui.edtSrc->text(), data);
    EXPECT_EQ(ui.edtDest->text(), data);
    EXPECT_TRUE(ui.rbNowDataPath->isChecked());
    EXPECT_FALSE(ui.edtDest->isEnabled());
    EXPECT_FALSE(ui.bbtnBrowseDest->isEnabled());
    expectState(ui, {0, true, false, true, false, false, ui.edtSrc}, "opened");

    ui.edtSrc->setText(backup);
    click(QStringLiteral("btnNext"));
    boxes.answer(IDYES);
    click(QStringLiteral("btnRestore"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップデータの復元を行います  \r\nよろしいですか？  "));
    expectState(ui, {2, false, false, false, false, true, ui.btnClose}, "done");
    EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblResult"))->text(), QStringLiteral("復元が完了しました"));
    // Restoring over the data folder cannot move it. The checkbox is disabled, and neither the
    // data path nor the settings file changes.
    EXPECT_FALSE(ui.chkChangeDataPath->isEnabled());
    EXPECT_FALSE(wizard.GetChangeDataPath());
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Sender.ini")), QByteArray("from the backup"));
    click(QStringLiteral("btnClose"));
    EXPECT_EQ(DataPath, data);
    EXPECT_FALSE(IniFile(SettingsFileName()).ValueExists(QStringLiteral("COMMON"), QStringLiteral("DataPath")));
}

TEST_F(CopyWizardTest, ABackupWithoutDatabaseIsNotOfferedAsTheNewDataFolder)
{
    const QString backup = other + QStringLiteral("lists/");
    Put(backup + QStringLiteral("History/Rank.mtd"), "rank");
    TRestoreData wizard(nullptr);
    open(wizard);
    wizard.ui.edtSrc->setText(backup);
    wizard.ui.rbSelectDataPath->setChecked(true);
    wizard.ui.edtDest->setText(other + QStringLiteral("new"));
    click(QStringLiteral("btnNext"));
    boxes.answer(IDYES);
    click(QStringLiteral("btnRestore"));
    ASSERT_EQ(wizard.ui.pgctlWizard->currentIndex(), 2);
    // Only the rank file was in the backup. With no database there, the new folder is not offered
    // as the data folder: the checkbox is enabled but unchecked.
    EXPECT_EQ(ListRows(wizard.ui.lvResult), QStringList{QStringLiteral("ランクファイル|○|")});
    EXPECT_TRUE(wizard.ui.chkChangeDataPath->isEnabled());
    EXPECT_FALSE(wizard.ui.chkChangeDataPath->isChecked());
}

TEST_F(CopyWizardTest, AnAbandonedRestoreSaysSoAndLeavesTheDataFolder)
{
    const QString backup = other + QStringLiteral("damaged/");
    // The database file is filler bytes that are not a database. The backup also holds a
    // Sender.ini, so the test shows that not even the valid files are copied.
    Put(backup + QStringLiteral("DB/QVDiner.fdb"), QByteArray(8192, '\x5a'));
    Put(backup + QStringLiteral("Sender.ini"), "from the backup");
    const auto before = Snapshot(data);
    TRestoreData wizard(nullptr);
    open(wizard);
    wizard.ui.edtSrc->setText(backup);
    click(QStringLiteral("btnNext"));
    boxes.answer(IDYES);
    click(QStringLiteral("btnRestore"));
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("復元できませんでした  \r\n復元先のデータは変更されていません  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    expectState(wizard.ui, {2, false, false, false, false, true, wizard.ui.btnClose}, "abandoned");
    EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblResult"))->text(), QStringLiteral("復元できませんでした"));
    EXPECT_EQ(ListRows(wizard.ui.lvResult).value(0), QStringLiteral("データベースファイル|×|ファイルが壊れています"));
    EXPECT_FALSE(wizard.ui.chkChangeDataPath->isEnabled());
    EXPECT_FALSE(wizard.ui.chkChangeDataPath->isChecked());
    // The snapshot of the data folder is unchanged, so nothing from the damaged backup was
    // written.
    EXPECT_EQ(Snapshot(data), before);
}

TEST_F(CopyWizardTest, ARestoreOverAFolderLeftHalfRestoredSaysSoAndTouchesNothing)
{
    const QString backup = other + QStringLiteral("backup/");
    backUp(backup);
    // Leaves an unfinished restore in the data folder. A new restore there is refused on page 1
    // with the unrepaired-restore message, and the folder is left untouched.
    LeaveStoppedRestore(data, false);
    const auto before = Snapshot(data);
    TRestoreData wizard(nullptr);
    open(wizard);
    wizard.ui.edtSrc->setText(backup);
    click(QStringLiteral("btnNext"));
    boxes.answer(IDYES);
    click(QStringLiteral("btnRestore"));
    EXPECT_EQ(boxes.last().text, UnrepairedRestoreText(data));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_EQ(wizard.ui.pgctlWizard->currentIndex(), 1);
    EXPECT_EQ(Snapshot(data), before);
}

TEST_F(CopyWizardTest, EnterMovesThroughBothWizards)
{
    TBackupData backup(nullptr);
    open(backup);
    const struct
    {
        const char *name;
        QString text;
        QWidget *to;
    } backupCases[] = {
        {"backup, folder typed", QStringLiteral("/x"), backup.ui.btnNext},
        {"backup, nothing typed", QStringLiteral("  "), backup.ui.bbtnBrowseDest},
    };
    // In the backup wizard, Enter in the edit moves to Next when a path is typed and to the browse
    // button when it is blank.
    for (const auto &c : backupCases) {
        backup.ui.edtDest->setText(c.text);
        enter(backup.ui.edtDest);
        EXPECT_EQ(focus(), c.to) << c.name;
    }
    backup.close();

    TRestoreData restore(nullptr);
    open(restore);
    const TRestoreDataUi &ui = restore.ui;
    const struct
    {
        const char *name;
        QString source;
        bool select;
        QString dest;
        QWidget *from;
        QWidget *to;
    } cases[] = {
        {"source, overwrite", QStringLiteral("/x"), false, QStringLiteral("/d"), ui.edtSrc, ui.rbNowDataPath},
        {"source, folder", QStringLiteral("/x"), true, QStringLiteral("/d"), ui.edtSrc, ui.rbSelectDataPath},
        {"no source", QStringLiteral(" "), false, QStringLiteral("/d"), ui.edtSrc, ui.bbtnBrowseSrc},
        {"overwrite", QStringLiteral("/x"), false, QStringLiteral("/d"), ui.rbNowDataPath, ui.btnNext},
        {"folder", QStringLiteral("/x"), true, QStringLiteral("/d"), ui.rbSelectDataPath, ui.edtDest},
        {"destination typed", QStringLiteral("/x"), true, QStringLiteral("/d"), ui.edtDest, ui.btnNext},
        {"no destination", QStringLiteral("/x"), true, QString(), ui.edtDest, ui.bbtnBrowseDest},
    };
    // Enter follows the restore wizard's fields. A filled source moves to the radio button of the
    // current mode. Overwrite then moves to Next, while select moves to the destination edit. A
    // blank field moves to its browse button.
    for (const auto &c : cases) {
        ui.edtSrc->setText(c.source);
        (c.select ? ui.rbSelectDataPath : ui.rbNowDataPath)->setChecked(true);
        ui.edtDest->setText(c.dest);
        enter(c.from);
        EXPECT_EQ(focus(), c.to) << c.name;
        expectCaretAtEnd(c.to, c.name);
    }
}

TEST_F(CopyWizardTest, TheBrowseButtonsStartAtTheTypedFolderAndFillTheirEdit)
{
    TRestoreData wizard(nullptr);
    open(wizard);
    wizard.ui.rbSelectDataPath->setChecked(true);
    // A folder that does not exist makes the browse dialog start at the settings folder. The
    // chosen folder then fills the edit and takes the focus.
    wizard.ui.edtDest->setText(QStringLiteral("/no/such/folder"));
    files.choose(other + QStringLiteral("chosen"));
    click(QStringLiteral("bbtnBrowseDest"));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.last().title, QStringLiteral("復元する先のデータフォルダーを指定してください"));
    EXPECT_EQ(files.last().initialFolder, SettingsFolder);
    EXPECT_EQ(wizard.ui.edtDest->text(), other + QStringLiteral("chosen"));
    EXPECT_EQ(focus(), wizard.ui.edtDest);

    // After a cancelled dialog, the source edit keeps the data folder, which was also where the
    // dialog started.
    files.cancel();
    click(QStringLiteral("bbtnBrowseSrc"));
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.last().title, QStringLiteral("バックアップの保存場所フォルダーを指定してください"));
    EXPECT_EQ(WithTrailingSeparator(files.last().initialFolder), data);
    EXPECT_EQ(wizard.ui.edtSrc->text(), data);
}

// The main window re-reads the settings, and after a restore into a new folder follows it.
class UtilFirstTab : public CopyWizardTest
{
protected:
    void SetUp() override
    {
        CopyWizardTest::SetUp();
        // The settings file names the real data folder while the in-memory path points to a stale
        // one. The form's creation must therefore re-read the settings for the tests below to
        // pass.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), data);
        SetDataPath(folders.rootPath() + QStringLiteral("/stale/"));
        form = std::make_unique<TMainForm>();
        form->FormCreate();
        form->show();
    }
    void TearDown() override
    {
        // The form is destroyed before the base teardown clears the clock and the folders.
        form.reset();
        CopyWizardTest::TearDown();
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(UtilFirstTab, TheBackupStartsFromTheDataFolderOfTheSettings)
{
    QString shown;
    // The hook reads the default destination from the modal wizard and then rejects it, so the
    // click returns.
    WhenModalShows([&](QWidget *window) {
        auto *wizard = qobject_cast<TBackupData *>(window);
        ASSERT_NE(wizard, nullptr);
        shown = wizard->ui.edtDest->text();
        wizard->reject();
    });
    click(QStringLiteral("bbtnBackup"));
    EXPECT_EQ(shown, data + QStringLiteral("20240305 070809/"));
}

TEST_F(UtilFirstTab, ARestoreIntoANewFolderMakesItTheDataFolder)
{
    const QString backup = other + QStringLiteral("backup/");
    backUp(backup);
    const QString program = folders.rootPath() + QStringLiteral("/program/");
    // A file in the program's Common/History folder is expected in the new data folder's History
    // after the restore.
    Put(program + QStringLiteral("Common/History/Purpose.mtd"), "purposes");
    ProgramFolder = program; // the guard puts the build's back
    const QString target = other + QStringLiteral("restored/");
    // The form's field is given the target in upper case. Afterwards it shows the target as the
    // wizard restored it.
    form->ui.edtDestPath->setText(target.toUpper());
    bool offered = false;
    QColor colour;
    WhenModalShows([&](QWidget *window) {
        auto *wizard = qobject_cast<TRestoreData *>(window);
        ASSERT_NE(wizard, nullptr);
        wizard->ui.edtSrc->setText(backup);
        wizard->ui.rbSelectDataPath->setChecked(true);
        wizard->ui.edtDest->setText(target);
        wizard->btnNextClick();
        boxes.answer(IDYES);
        wizard->btnRestoreClick();
        // The new folder is offered already checked, with blue text, and closing the wizard
        // accepts the offer.
        offered = wizard->ui.chkChangeDataPath->isEnabled() && wizard->ui.chkChangeDataPath->isChecked();
        colour = wizard->ui.chkChangeDataPath->palette().color(QPalette::Active, QPalette::WindowText);
        wizard->btnCloseClick();
    });
    click(QStringLiteral("bbtnRestore"));
    EXPECT_TRUE(offered);
    EXPECT_EQ(colour, QColor(Qt::blue));
    // The data, database and history paths, the settings file and the form's field all follow the
    // new folder.
    EXPECT_EQ(DataPath, target);
    EXPECT_EQ(DBFolder, target + QStringLiteral("DB/"));
    EXPECT_EQ(HistoryFolder, target + QStringLiteral("History/"));
    EXPECT_EQ(IniFile(SettingsFileName()).ReadString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), QString()),
              target);
    EXPECT_EQ(ReadFileBytes(target + QStringLiteral("History/Purpose.mtd")), QByteArray("purposes"));
    EXPECT_EQ(ReadFileBytes(target + QStringLiteral("History/Rank.mtd")), QByteArray("History/Rank.mtd"));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("DB/QVDiner.fdb")).isFile());
    EXPECT_EQ(form->ui.edtDestPath->text(), target);
}

} // namespace
