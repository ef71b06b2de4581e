// The main window's second tab: each bulk conversion's question, silent copy, job and message.
#include "DataFolderFiles.h"
#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"
#include "utility/Main.h"
#include "utility/model/ConvertKykbn.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Drives the conversion buttons on the main window's second tab: each asks a Yes/No question,
// copies the database silently into a backup folder under the data folder, runs the conversion job
// and reports with a message box. The fixture writes the data path into the settings file and
// fixes the job's clock, so tests that first set DataPath to a stale folder can tell whether the
// job read the settings back. The question texts are compared exactly, trailing spaces and CR LF
// breaks included.
const QString KykbnQuestion =
    QStringLiteral("登録したデータの局番変換をおこないます  \r\n処理前のファイルは「backup.kyk/」という  \r\n"
                   "フォルダーの下にバックアップされます  \r\nよろしいですか？  ");
const QString AdrsPosQuestion =
    QStringLiteral("お客様名簿に登録したデータの住所・郵便番号変換をおこないます  \r\n"
                   "処理前のファイルは「backup.cap/」という  \r\nフォルダーの下にバックアップされます  "
                   "\r\nよろしいですか？  ");

// The main window over a data folder named by the settings, with its database closed (the jobs
// attach it themselves).
class ConvertTab : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        data = DataPath;
        IniFile(SettingsFileName()).WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), data);
        // The job reads the date through this clock, so its result does not depend on the day the
        // tests run.
        TConvertKykbn::SetClock([] { return QDate(2024, 4, 1); });
        form = std::make_unique<TMainForm>();
        form->FormCreate();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Index 1 is the second tab, which holds the conversion buttons.
        form->ui.pgctlUtility->setCurrentIndex(1);
    }
    void TearDown() override
    {
        // The clock is reset before the form goes, so later tests see the real date.
        TConvertKykbn::SetClock({});
        form.reset();
        WindowTest::TearDown();
    }

    // Commits, so the rows are on disk before the database is closed and copied.
    void exec(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(sql);
        dm->SQLWork->execute();
        transaction.commit();
    }
    // Reads the first field of the first row without committing anything.
    QString text(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(sql);
        dm->SQLWork->execute();
        return dm->SQLWork->field(0).asString();
    }

    QString data;
    std::unique_ptr<TMainForm> form;
};

TEST_F(ConvertTab, NoAtTheQuestionCopiesNothingAndReadsNoSettings)
{
    const struct
    {
        const char *button;
        QString question;
        const char *folder;
    } cases[] = {{"bbtnConvertKykbn", KykbnQuestion, "backup.kyk"},
                 {"bbtnConvertAdrsPos", AdrsPosQuestion, "backup.cap"}};
    dm->CloseDatabase();
    for (const auto &c : cases) {
        // A stale path shows whether the settings were read: answering No must leave it as set.
        SetDataPath(folders.rootPath() + QStringLiteral("/stale/"));
        boxes.answer(IDNO);
        const int before = boxes.count();
        click(QString::fromLatin1(c.button));
        ASSERT_EQ(boxes.count(), before + 1) << c.button;
        EXPECT_EQ(boxes.last().text, c.question) << c.button;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION)) << c.button;
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO)) << c.button;
        EXPECT_EQ(boxes.last().defaultButton, 2) << c.button; // No
        EXPECT_EQ(DataPath, folders.rootPath() + QStringLiteral("/stale/")) << c.button;
        // No backup folder is made either.
        EXPECT_FALSE(QFileInfo::exists(data + QLatin1String(c.folder))) << c.button;
    }
}

TEST_F(ConvertTab, TheAreaCodesAreConvertedAfterTheDatabaseWasCopied)
{
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '061234567')"));
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0312345678')"));
    dm->CloseDatabase();
    // The file's bytes before conversion, to compare with the silent copy.
    const QByteArray before = ReadFileBytes(data + QStringLiteral("DB/QVDiner.fdb"));
    SetDataPath(folders.rootPath() + QStringLiteral("/stale/"));
    boxes.answer(IDYES);
    click(QStringLiteral("bbtnConvertKykbn"));
    // Two boxes: the question and the final report.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("局番変換が終わりました  \r\n\r\n  処理件数 = 2 件  \r\n  変換件数 = 1 件  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    // The job re-read the data path from the settings, replacing the stale one.
    EXPECT_EQ(DataPath, data);
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("backup.kyk/DB/QVDiner.fdb")), before);
    // The progress bar ends reset to zero, with its maximum at the row count.
    EXPECT_EQ(form->ui.pgbarConvertKykbn->value(), 0);
    EXPECT_EQ(form->ui.pgbarConvertKykbn->maximum(), 2);
    // Focus moves to the exit button after the job.
    EXPECT_EQ(QApplication::focusWidget(), form->ui.btnExit);
    ASSERT_TRUE(dm->OpenDatabase());
    EXPECT_EQ(text(QStringLiteral("SELECT Tel1 FROM CsmMeibo WHERE RecNo = 1")), QStringLiteral("0661234567"));
}

TEST_F(ConvertTab, WithoutItsCopyTheConversionDoesNotRun)
{
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '061234567')"));
    dm->CloseDatabase();
    // A file where backup.kyk should be makes the silent copy fail.
    Put(data + QStringLiteral("backup.kyk"), "a file where the copy's folder would go");
    boxes.answer(IDYES);
    click(QStringLiteral("bbtnConvertKykbn"));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("処理前のファイルをバックアップできませんでした  \r\n変換を中止しました  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    ASSERT_TRUE(dm->OpenDatabase());
    // The row keeps its unconverted number.
    EXPECT_EQ(text(QStringLiteral("SELECT Tel1 FROM CsmMeibo WHERE RecNo = 1")), QStringLiteral("061234567"));
}

TEST_F(ConvertTab, ADatabaseThatDoesNotOpenIsReported)
{
    dm->CloseDatabase();
    ASSERT_TRUE(QFile::remove(data + QStringLiteral("DB/QVDiner.fdb")));
    // Filler bytes in place of the database, so it cannot be opened.
    Put(data + QStringLiteral("DB/QVDiner.fdb"), QByteArray(4096, '\x33'));
    boxes.answer(IDYES);
    click(QStringLiteral("bbtnConvertKykbn"));
    // Only the last box is checked, after the question and any boxes shown before the report.
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースが開けませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
}

} // namespace
