// The export run behind 出力, driven through the real dialog: questions, the save dialog, the file
// written and the settings kept.
#include "exchange/FExport.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/WindowTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

const QString Confirm = QStringLiteral("お客様名簿のデータをファイルに出力します  \r\nよろしいですか？  ");
// Yes overwrites, No appends, and Cancel stops the run.
const QString Existing =
    QStringLiteral("既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n"
                   "追加するなら「いいえ」  \r\n中止するなら「キャンセル」  \r\nを選択してください  ");
// %1 is the number of targets and %2 the number of rows written.
const QString Done =
    QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : %1 件  \r\n出力件数 : %2 件  ");
const QByteArray Header = Cp932::FromUnicode(QStringLiteral("名前＋名前カナ,利用回数\r\n"));

// The question naming the stored destination and asking whether to change it.
QString Change(const QString &path)
{
    return path + QStringLiteral("  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ");
}

QString StoredFileNormal()
{
    // The empty default makes an unset key and an empty value look the same to the tests.
    return IniFile(SettingsFileName())
        .ReadString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("FileNormal"), QString());
}

class FileExportRunTest : public WindowTest
{
protected:
    // Customers 1 to 3, the list showing them; name with its reading, then the use count; header on,
    // all rows, plain text.
    void SetUp() override
    {
        WindowTest::SetUp();
        for (int n = 1; n <= 3; ++n)
            sql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, UseCount) VALUES (%1, '見本%1', "
                               "'ミホン', %1)")
                    .arg(n));
        picker.recNos = {3, 1, 2};
        IniFile ini(SettingsFileName());
        ini.WriteInteger(QStringLiteral("FILE EXPORT"), QStringLiteral("DataSelect"), 2);
        // Type 1 selects plain text, and OutHeader turns the header line on.
        ini.WriteInteger(QStringLiteral("FILE EXPORT"), QStringLiteral("Type"), 1);
        ini.WriteBool(QStringLiteral("FILE EXPORT"), QStringLiteral("OutHeader"), true);
        ini.WriteBool(QStringLiteral("FILE EXPORT"), QStringLiteral("EditMoney"), false);
        ini.WriteString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout1"), QStringLiteral("18,19"));
        ini.WriteString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout2"), QStringLiteral("45"));
    }

    void sql(const QString &text)
    {
        // Each statement runs and is committed in its own transaction.
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(text);
        dm->SQLWork->execute();
        transaction.commit();
    }

    void setStored(const QString &path)
    {
        IniFile(SettingsFileName())
            .WriteString(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("FileNormal"), path);
    }

    void open()
    {
        dialog = std::make_unique<TFileExport>(nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }

    QList<QString> texts() const
    {
        QList<QString> list;
        for (const auto &box : boxes.shown())
            list << box.text;
        return list;
    }

    FakeRecordList picker{RecordListKind::Customers};
    std::unique_ptr<TFileExport> dialog;
};

// The rows in the picker's order 3, 1, 2.
const QByteArray Lines = Cp932::FromUnicode(QStringLiteral("見本3ミホン,3\r\n見本1ミホン,1\r\n見本2ミホン,2\r\n"));

TEST_F(FileExportRunTest, NewFileFromTheSaveDialogGetsItsExtensionByFilter)
{
    open();
    boxes.answer(IDYES);
    // The name has no extension, and filter 2 is the CSV entry, so the file gets .csv.
    files.choose(folders.file(QStringLiteral("out/list")), 2);
    click(QStringLiteral("btnExport"));
    const QString file = folders.file(QStringLiteral("out/list.csv"));
    ASSERT_EQ(texts(), (QList<QString>{Confirm, Done.arg(3).arg(3)}));
    // The confirmation defaults to Yes.
    EXPECT_EQ(boxes.shown().at(0).defaultButton, 1);
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.last().filter,
              QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*"));
    EXPECT_EQ(files.last().initialFolder, DataPath);
    // The save dialog starts in DataPath and offers the list's title as the file name.
    EXPECT_EQ(files.last().fileName, QStringLiteral("お客様名簿"));
    EXPECT_EQ(ReadFileBytes(file).toHex(), (Header + Lines).toHex());
    EXPECT_EQ(StoredFileNormal(), file);
}

TEST_F(FileExportRunTest, KeepingTheStoredPathStillAsksAboutTheExistingFile)
{
    const QString file = folders.file(QStringLiteral("kept.txt"));
    const QByteArray old = "old\r\n";
    struct Case
    {
        int answer;
        QByteArray expected;
        bool completed;
    } cases[] = {
        {IDCANCEL, old, false},
        {IDYES, Header + Lines, true},
        {IDNO, old + Header + Lines, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(file, old));
        setStored(file);
        open();
        const int before = boxes.count();
        // Yes confirms and No keeps the stored path, so no save dialog opens; then comes the
        // case's answer to the existing-file question.
        boxes.answer(IDYES);
        boxes.answer(IDNO);
        boxes.answer(c.answer);
        click(QStringLiteral("btnExport"));
        QList<QString> expected{Confirm, Change(file), Existing};
        if (c.completed)
            expected << Done.arg(3).arg(3);
        EXPECT_EQ(texts().mid(before), expected) << c.answer;
        EXPECT_EQ(boxes.shown().at(before + 1).defaultButton, 2); // No
        EXPECT_EQ(boxes.shown().at(before + 2).defaultButton, 2);
        EXPECT_EQ(files.count(), 0);
        EXPECT_EQ(ReadFileBytes(file).toHex(), c.expected.toHex()) << c.answer;
        // Each case starts with a new dialog.
        dialog.reset();
    }
}

TEST_F(FileExportRunTest, RecordDeletedAfterSelectionIsLeftOut)
{
    // Record 1 is deleted after the picker already lists it, so there are 3 targets but only 2
    // rows written.
    sql(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = 1"));
    const QString file = folders.file(QStringLiteral("out.txt"));
    open();
    boxes.answer(IDYES);
    files.choose(file, 1);
    click(QStringLiteral("btnExport"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 3 件  \r\n"
                                                "出力件数 : 2 件  "));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(ReadFileBytes(file), Header + Cp932::FromUnicode(QStringLiteral("見本3ミホン,3\r\n見本2ミホン,2\r\n")));
}

TEST_F(FileExportRunTest, RefusalsEndTheRunWithNothingWritten)
{
    const QString blocker = folders.file(QStringLiteral("plain"));
    ASSERT_TRUE(WriteFileBytes(blocker, "x"));
    open();
    // No at the question.
    boxes.answer(IDNO);
    click(QStringLiteral("btnExport"));
    // Cancel in the save dialog.
    boxes.answer(IDYES);
    files.cancel();
    click(QStringLiteral("btnExport"));
    // A folder below a plain file cannot be made.
    boxes.answer(IDYES);
    files.choose(blocker + QStringLiteral("/sub/out.txt"), 1);
    click(QStringLiteral("btnExport"));
    EXPECT_EQ(texts(),
              (QList<QString>{Confirm, Confirm, Confirm, QStringLiteral("フォルダーが作成できませんでした  ")}));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    // Only the second and third runs opened the save dialog, because the first stopped at No.
    EXPECT_EQ(files.count(), 2);
    EXPECT_TRUE(StoredFileNormal().isEmpty());
    EXPECT_FALSE(QFile::exists(blocker + QStringLiteral("/sub/out.txt")));
}

TEST_F(FileExportRunTest, EmptyColumnListAsksForItems)
{
    IniFile ini(SettingsFileName());
    ini.DeleteKey(QStringLiteral("FILE EXPORT CSMMEIBO"), QStringLiteral("Layout1"));
    open();
    // The handler is called directly; the empty column list is reported before the confirmation
    // question.
    dialog->btnExportClick();
    EXPECT_EQ(texts(), (QList<QString>{QStringLiteral("出力する項目をセットしてください  ")}));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(files.count(), 0);
}

TEST_F(FileExportRunTest, PathWithoutCodePage932FormIsUsedButNotStored)
{
    // This character has no code page 932 form, yet the file is still written, only its path is
    // not stored.
    const QString file = folders.file(QStringLiteral("𠮷/out.txt"));
    open();
    boxes.answer(IDYES);
    files.choose(file, 1);
    click(QStringLiteral("btnExport"));
    EXPECT_EQ(boxes.last().text, Done.arg(3).arg(3));
    EXPECT_EQ(ReadFileBytes(file), Header + Lines);
    EXPECT_TRUE(StoredFileNormal().isEmpty());
}

TEST_F(FileExportRunTest, FullDiskKeepsTheOldFileAndTheSettings)
{
    FullFileSystem disk;
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    const QByteArray old = "old\r\n";
    ASSERT_TRUE(disk.place(QStringLiteral("out.txt"), old));
    const QString file = disk.folder() + QStringLiteral("out.txt");
    setStored(file);
    ASSERT_TRUE(disk.fill());
    open();
    boxes.answer(IDYES);
    boxes.answer(IDNO);
    boxes.answer(IDYES);
    click(QStringLiteral("btnExport"));
    // Confirmation, change question, existing-file question, then the disk-full error.
    ASSERT_EQ(boxes.count(), 4);
    EXPECT_EQ(boxes.last().text, file + QStringLiteral("\r\nディスクの空き容量が足りません"));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    // The old file is kept intact even though Yes chose overwrite.
    EXPECT_EQ(ReadFileBytes(file), old);
    // The stored path is unchanged, and OutSource is not written.
    EXPECT_EQ(StoredFileNormal(), file);
    EXPECT_EQ(IniFile(SettingsFileName())
                  .ReadString(QStringLiteral("FILE EXPORT"), QStringLiteral("OutSource"), QStringLiteral("unset")),
              QStringLiteral("unset"));
}

} // namespace
