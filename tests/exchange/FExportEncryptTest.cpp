// The archive export, driven through the real dialog: the destination, the password dialog, the
// archive that 7-Zip opens, and every way the run can fail with nothing left behind.
#include "exchange/FExport.h"

#include "ArchiveTool.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "exchange/FExportPwd.h"
#include "exchange/model/EncryptFolder.h"
#include "exchange/model/SfxLibrary.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/WindowTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The question every export asks first; `run` always queues Yes for it before any other answer.
const QString EncryptConfirm = QStringLiteral("お客様名簿のデータをファイルに出力します  \r\nよろしいですか？  ");
// The completion box for three targets and three rows written, which matches the three customers
// SetUp inserts.
const QString EncryptDone =
    QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 3 件  \r\n出力件数 : 3 件  ");
// The overwrite question for an archive offers only Yes or No, unlike the plain-text run's
// three-way question.
const QString OverwriteArchive = QStringLiteral("既にあるファイルを指定しました  \r\n上書きしてもよろしいですか？  ");
// The expected export in code page 932: the header, then the rows in the picker's order 3, 1, 2
// rather than record order, each line ending in CRLF. The first test compares both the archive's
// content and the plain run's file against these bytes.
const QByteArray PlainExport = Cp932::FromUnicode(
    QStringLiteral("名前＋名前カナ,利用回数\r\n見本3ミホン,3\r\n見本1ミホン,1\r\n見本2ミホン,2\r\n"));

// Every message the program logs while it lives.
QStringList *LoggedMessages = nullptr;
// The first test installs this as the Qt message handler so that every log line can be searched
// for the password. Messages are dropped while LoggedMessages is null, so the handler does nothing
// once the test has cleared the pointer.
void KeepLogMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (LoggedMessages)
        LoggedMessages->append(message);
}

// Each test drives the real TFileExport and answers its message boxes and save dialogs through the
// queues WindowTest provides (`boxes` and `files`).
class FileExportEncryptTest : public WindowTest
{
protected:
    // Customers 1 to 3, the list showing them; name with its reading, then the use count; header on,
    // all rows, archive output.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The three inserts share one transaction, which is committed before any dialog opens so
        // that the export's own queries can see the rows.
        FbTransaction transaction(*dm->Database);
        for (int n = 1; n <= 3; ++n) {
            dm->SQLWork->setSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, UseCount) VALUES "
                                               "(%1, '見本%1', 'ミホン', %1)")
                                    .arg(n));
            dm->SQLWork->execute();
        }
        transaction.commit();
        // The fake list hands the export records 3, 1, 2, and that order is the row order in every
        // expected output.
        picker.recNos = {3, 1, 2};
        IniFile ini(SettingsFileName());
        ini.WriteInteger(QStringLiteral("FILE EXPORT"), QStringLiteral("DataSelect"), 2);
        // Type 0 selects the archive output; the first test later writes 1 here to get the same
        // export as plain text.
        ini.WriteInteger(QStringLiteral("FILE EXPORT"), QStringLiteral("Type"), 0);
        ini.WriteBool(QStringLiteral("FILE EXPORT"), QStringLiteral("EditMoney"), false);
        ini.WriteString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout1"), QStringLiteral("18,19"));
        ini.WriteString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout2"), QStringLiteral("45"));
    }

    void TearDown() override
    {
        // Every test must end with the library's user count at zero, so a run that loads the
        // library and then fails must still release it.
        EXPECT_EQ(SfxLibraryUsers(), 0);
        WindowTest::TearDown();
    }

    // NotAsked registers no modal handler, for runs that are expected to stop before the password
    // dialog opens.
    enum class PasswordAnswer { NotAsked, Typed, Cancelled };

    // Runs 出力: Yes at the question, then `answers` for the later questions, `chosen` from the save
    // dialog, and the password dialog answered as `password` says (abcd1234 / ABCD1234 typed).
    void run(const QString &chosen, const QList<int> &answers = {}, PasswordAnswer password = PasswordAnswer::Typed)
    {
        // A new dialog for each run; processEvents lets it finish showing before its button is
        // clicked.
        dialog = std::make_unique<TFileExport>(nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        // Answers are consumed in the order the boxes appear, so the confirmation's Yes must be
        // queued ahead of `answers`.
        boxes.answer(IDYES);
        for (const int answer : answers)
            boxes.answer(answer);
        files.choose(chosen, 1);
        // Reset here so that a run whose password dialog never opens reports false even after an
        // earlier run set it.
        passwordShown = false;
        if (password != PasswordAnswer::NotAsked)
            WhenModalShows([this, password](QWidget *window) {
                // The next modal window must be the password dialog; anything else fails the test
                // at this point.
                auto *passwordDialog = qobject_cast<TFileExportPassword *>(window);
                ASSERT_NE(passwordDialog, nullptr);
                passwordShown = true;
                // The hook runs while the password dialog is open, before it is answered, so a
                // test can change the disk before the export writes its files.
                if (onPassword)
                    onPassword();
                if (password == PasswordAnswer::Cancelled) {
                    passwordDialog->ui.btnCancel->click();
                    return;
                }
                // The two boxes differ only in letter case; the later tests expect the archive to
                // open with the first box's lowercase text.
                passwordDialog->ui.medtPassword1->setText(QStringLiteral("abcd1234"));
                passwordDialog->ui.medtPassword2->setText(QStringLiteral("ABCD1234"));
                passwordDialog->ui.btnSet->click();
            });
        // The whole run happens inside this click, and the queued answers and the modal handler
        // are used up as each window appears.
        click(QStringLiteral("btnExport"));
    }

    // The texts of all boxes shown so far in this test, oldest first, so later runs in the same
    // test append to earlier ones.
    QStringList texts() const
    {
        QStringList list;
        for (const auto &box : boxes.shown())
            list << box.text;
        return list;
    }

    // The folder's entries, our temporary folders among them.
    static QStringList entries(const QString &folder)
    {
        // Hidden entries are included so that a leftover dot entry would still be seen, and
        // sorting by name keeps the comparisons stable.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // The "unset" default tells a missing key apart from a key holding an empty value.
    static QString stored(const QString &key)
    {
        return IniFile(SettingsFileName())
            .ReadString(QStringLiteral("FILE EXPORT CSMMEIBO"), key, QStringLiteral("unset"));
    }

    static bool settingsWritten()
    {
        // The tests treat OutSource as the mark that a run saved its settings; it is absent after
        // each failing run.
        return IniFile(SettingsFileName()).ValueExists(QStringLiteral("FILE EXPORT"), QStringLiteral("OutSource"));
    }

    // The files below `folder`, relative to it, noted whenever a box is shown.
    void noteFilesAtBoxes(const QString &folder)
    {
        // This replaces any earlier hook, and the snapshot is taken as each box appears, so
        // filesAtBoxes.last() shows what was on disk while the last box waited.
        boxes.onShown = [this, folder] {
            QStringList names;
            // Subfolders are walked so that a temporary folder's contents count as well.
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                names << QDir(folder).relativeFilePath(it.next());
            filesAtBoxes << names;
        };
    }

    FakeRecordList picker{RecordListKind::Customers};
    std::unique_ptr<TFileExport> dialog;
    QList<QStringList> filesAtBoxes;
    bool passwordShown = false;
    // Empty unless a test sets it; see its call inside `run`.
    std::function<void()> onPassword;
};

TEST_F(FileExportEncryptTest, ArchiveOpensWithThePasswordAndHoldsThePlainExport)
{
    QStringList logged;
    LoggedMessages = &logged;
    // The handler is swapped in only around the run and restored before the checks, so the test's
    // own output is not collected.
    const QtMessageHandler previous = qInstallMessageHandler(KeepLogMessage);
    noteFilesAtBoxes(folders.file(QStringLiteral("out")));
    run(folders.file(QStringLiteral("out/list.csv")));
    qInstallMessageHandler(previous);
    LoggedMessages = nullptr;

    const QString archive = folders.file(QStringLiteral("out/list.zip"));
    EXPECT_TRUE(passwordShown);
    ASSERT_EQ(texts(), (QStringList{EncryptConfirm, EncryptDone}));
    // Only the archive filter is offered, and the chosen list.csv becomes list.zip.
    EXPECT_EQ(files.last().filter, QStringLiteral("パスワード付きZIPファイル (*.zip)|*.zip"));
    EXPECT_EQ(entries(folders.file(QStringLiteral("out"))), QStringList{QStringLiteral("list.zip")});
    // The plain text was gone before the completion box waited for the user.
    EXPECT_EQ(filesAtBoxes.last(), QStringList{QStringLiteral("list.zip")});
    const ExtractedArchive opened = ExtractArchive(archive, QStringLiteral("abcd1234"), folders.rootPath());
    ASSERT_TRUE(opened.ok) << opened.output.toStdString();
    // Inside the archive the text has the archive's base name with a .txt extension.
    ASSERT_EQ(opened.files.keys(), QStringList{QStringLiteral("list.txt")});
    EXPECT_EQ(opened.files.first().toHex(), PlainExport.toHex());
    // The uppercase confirmation text does not open the archive, so the archive is made with the
    // first box's text.
    EXPECT_FALSE(ExtractArchive(archive, QStringLiteral("ABCD1234"), folders.rootPath()).ok);
    EXPECT_EQ(stored(QStringLiteral("FileEncrypt")), archive);
    EXPECT_TRUE(settingsWritten());
    // The password is in no message, log line, file name or setting.
    for (const QString &text : texts() + logged + entries(folders.file(QStringLiteral("out"))))
        EXPECT_FALSE(text.contains(QStringLiteral("abcd1234"), Qt::CaseInsensitive)) << text.toStdString();
    // The raw bytes are lowercased so that the password is caught in any letter case.
    EXPECT_FALSE(ReadFileBytes(SettingsFileName()).toLower().contains("abcd1234"));

    // The same settings as plain text give the same bytes.
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("FILE EXPORT"), QStringLiteral("Type"), 1);
    // A second run with no password handler, after Type has been switched to plain text.
    dialog = std::make_unique<TFileExport>(nullptr);
    dialog->show();
    boxes.answer(IDYES);
    files.choose(folders.file(QStringLiteral("plain.txt")), 1);
    click(QStringLiteral("btnExport"));
    // The plain file equals the archive's content byte for byte.
    EXPECT_EQ(ReadFileBytes(folders.file(QStringLiteral("plain.txt"))).toHex(), PlainExport.toHex());
}

TEST_F(FileExportEncryptTest, LibraryThatCannotBeUsedEndsTheRunWithNothingLeft)
{
    // One case is a program folder with no library, the other a library that lacks the function
    // the export needs.
    const struct
    {
        QString programFolder;
        QString loadText;
        QString failure;
    } cases[] = {
        {folders.rootPath() + QStringLiteral("/noprogram"),
         QStringLiteral("Drccrtpup.dll LoadLibrary Error\r\nDLLのロードに失敗しました"),
         QStringLiteral("暗号化出力に失敗しましたRC = 103  ")},
        {QStringLiteral(SFX_NO_TC_FOLDER),
         QStringLiteral("DrcCreateSFX_TC (Drccrtpup.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"),
         QStringLiteral("暗号化出力に失敗しましたRC = 103  ")}, // the load's 102 is not examined
    };
    noteFilesAtBoxes(folders.file(QStringLiteral("out")));
    for (const auto &c : cases) {
        // The run looks for the library under ProgramFolder, which is set anew for each case.
        ProgramFolder = c.programFolder + u'/';
        // Boxes accumulate across the cases, so each case only checks those from this offset on.
        const int before = boxes.count();
        run(folders.file(QStringLiteral("out/list.zip")));
        // The run stops after the load error without reaching the password dialog, so the queued
        // handler is never called here.
        ASSERT_EQ(texts().mid(before), (QStringList{EncryptConfirm, c.loadText, c.failure}));
        EXPECT_EQ(boxes.shown().at(before + 1).caption, ProductTitle());
        EXPECT_EQ(boxes.shown().at(before + 1).icon, static_cast<unsigned>(MB_ICONERROR));
        EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
        // The output folder was already empty when the final error box appeared.
        EXPECT_TRUE(filesAtBoxes.last().isEmpty()) << filesAtBoxes.last().join(u' ').toStdString();
        EXPECT_TRUE(entries(folders.file(QStringLiteral("out"))).isEmpty());
        EXPECT_FALSE(settingsWritten());
        // The library is released after each failing case, not only by TearDown.
        EXPECT_EQ(SfxLibraryUsers(), 0);
    }
}

TEST_F(FileExportEncryptTest, UsersEncryptTmpFolderAndAnExistingArchiveAreRespected)
{
    const QString out = folders.file(QStringLiteral("out"));
    // The user's own Encrypt.Tmp folder must survive every run, including the successful one.
    const QString userFile = folders.file(QStringLiteral("out/Encrypt.Tmp/keep.txt"));
    ASSERT_TRUE(WriteFileBytes(userFile, "mine"));
    const QString archive = out + QStringLiteral("/list.zip");
    ASSERT_TRUE(WriteFileBytes(archive, "old"));

    // No at the overwrite question (Yes is the default) and a cancelled password dialog end the run.
    run(archive, {IDNO}, PasswordAnswer::NotAsked);
    ASSERT_EQ(texts(), (QStringList{EncryptConfirm, OverwriteArchive}));
    // The overwrite question is checked to default to Yes.
    EXPECT_EQ(boxes.last().defaultButton, 1);
    run(archive, {IDYES}, PasswordAnswer::Cancelled);
    EXPECT_TRUE(passwordShown);
    // Two boxes per run: a cancelled password shows no further box.
    EXPECT_EQ(boxes.count(), 4);
    // The old archive is left as it was until a password has been given.
    EXPECT_EQ(ReadFileBytes(archive), QByteArray("old"));
    EXPECT_EQ(entries(out), (QStringList{QStringLiteral("Encrypt.Tmp"), QStringLiteral("list.zip")}));

    run(archive, {IDYES});
    EXPECT_EQ(boxes.last().text, EncryptDone);
    EXPECT_TRUE(ExtractArchive(archive, QStringLiteral("abcd1234"), folders.rootPath()).ok);
    // The new archive replaced list.zip, and no temporary folder is left beside Encrypt.Tmp.
    EXPECT_EQ(entries(out), (QStringList{QStringLiteral("Encrypt.Tmp"), QStringLiteral("list.zip")}));
    EXPECT_EQ(ReadFileBytes(userFile), QByteArray("mine"));
}

// The plain text is the user's alone while the library reads it, whatever the umask allows.
TEST_F(FileExportEncryptTest, ThePlainTextIsReadableByItsOwnerOnly)
{
    // The library in this folder records what it finds and then fails with RC 99, so the run ends
    // with the failure box.
    ProgramFolder = QStringLiteral(SFX_MODE_PROBE_FOLDER "/");
    // With umask 0, any file or folder created with default modes would be open to everyone; the
    // previous mask is restored right after the run.
    const mode_t previous = ::umask(0);
    run(folders.file(QStringLiteral("out/list.zip")));
    ::umask(previous);
    EXPECT_EQ(texts(), (QStringList{EncryptConfirm, QStringLiteral("暗号化出力に失敗しましたRC = 99  ")}));
    // The probe's report must read 600 700, owner-only, even though umask 0 would allow wider
    // modes.
    EXPECT_EQ(ReadFileBytes(folders.file(QStringLiteral("out/sfx-probe.txt"))), QByteArray("600 700"));
    // Only the probe's report remains, so the plain text and its folder were removed after the
    // failure.
    EXPECT_EQ(entries(folders.file(QStringLiteral("out"))), QStringList{QStringLiteral("sfx-probe.txt")});
}

// A run killed while the plain text lay beside the destination left its folder: the next export
// removes it, and only it.
TEST_F(FileExportEncryptTest, TheNextExportRemovesWhatAKilledRunLeftInTheClear)
{
    const QString out = folders.file(QStringLiteral("out"));
    const QString archive = out + QStringLiteral("/list.zip");
    ASSERT_TRUE(WriteFileBytes(folders.file(QStringLiteral("out/Encrypt.Tmp/keep.txt")), "mine"));
    // EncryptFolderTemplate gives the pattern the export uses for its temporary folder, so this
    // folder looks exactly like one a killed run left behind.
    QTemporaryDir killed(EncryptFolderTemplate(archive));
    ASSERT_TRUE(killed.isValid());
    // Kept on disk after `killed` is destroyed, so only the export can remove it.
    killed.setAutoRemove(false);
    ASSERT_TRUE(WriteFileBytes(killed.path() + QStringLiteral("/list.txt"), PlainExport));
    // The leftover folder and Encrypt.Tmp.
    ASSERT_EQ(entries(out).size(), 2);

    run(archive);
    EXPECT_EQ(boxes.last().text, EncryptDone);
    // The leftover is gone, while Encrypt.Tmp and its file are kept.
    EXPECT_EQ(entries(out), (QStringList{QStringLiteral("Encrypt.Tmp"), QStringLiteral("list.zip")}));
    EXPECT_EQ(ReadFileBytes(out + QStringLiteral("/Encrypt.Tmp/keep.txt")), QByteArray("mine"));
}

TEST_F(FileExportEncryptTest, ArchiveThatCannotBeCopiedIsReportedAndNotCompleted)
{
    // A folder in the archive's place cannot be replaced by a file.
    const QString archive = folders.file(QStringLiteral("out/list.zip"));
    // mkpath makes list.zip a folder, so the finished archive cannot be copied over it.
    ASSERT_TRUE(QDir().mkpath(archive));
    run(archive, {IDYES});
    EXPECT_EQ(texts(), (QStringList{EncryptConfirm, OverwriteArchive,
                                    QStringLiteral("暗号化ファイルを出力先にコピーできませんでした  ")}));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    // The folder itself remains, and no temporary folder is left next to it.
    EXPECT_EQ(entries(folders.file(QStringLiteral("out"))), QStringList{QStringLiteral("list.zip")});
    EXPECT_FALSE(settingsWritten());
}

TEST_F(FileExportEncryptTest, DestinationTooLongForTheLibraryIsRefusedBeforeThePassword)
{
    // A folder name of 240 bytes: with "/Encrypt.TmpXXXXXX/" the temporary folder passes 255.
    const QString deep = folders.rootPath() + u'/' + QString(80, u'あ');
    // The run is refused before the password, so no password handler is queued.
    run(deep + QStringLiteral("/list.zip"), {}, PasswordAnswer::NotAsked);
    EXPECT_EQ(texts(), (QStringList{EncryptConfirm, QStringLiteral("出力先のフォルダー名かファイル名が長すぎます  ")}));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    // Nothing is written under the long folder.
    EXPECT_TRUE(entries(deep).isEmpty());
}

TEST_F(FileExportEncryptTest, FullDiskUnderTheTemporaryFolderGives11)
{
    FullFileSystem disk;
    // The test is skipped where no full file system can be set up.
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    // One page is kept free for the text file; the archive finds none.
    ASSERT_TRUE(disk.place(QStringLiteral("spare"), QByteArray(4096, 's')));
    ASSERT_TRUE(disk.fill());
    // Removing `spare` when the password dialog shows frees one page just before the files are
    // written.
    onPassword = [&] { QFile::remove(disk.folder() + QStringLiteral("spare")); };
    run(disk.folder() + QStringLiteral("list.zip"));
    EXPECT_TRUE(passwordShown);
    EXPECT_EQ(texts(),
              (QStringList{EncryptConfirm, QStringLiteral("空き容量が足りなかったため出力できませんでした  ")}));
    // Only the filler remains: the text, its folder and any partial archive are all gone.
    EXPECT_EQ(entries(disk.folder()), QStringList{QStringLiteral("filler")});
    EXPECT_FALSE(settingsWritten());
}

} // namespace
