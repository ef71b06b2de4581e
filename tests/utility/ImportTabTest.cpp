// The main window's third tab: the コンバート button's checks, its import into the destination's
// database and the data folder put back afterwards.
#include "DataFolderFiles.h"
#include "common/app/Folders.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/SingleInstance.h"
#include "support/ParadoxFixture.h"
#include "support/WindowTest.h"
#include "utility/Main.h"
#include "utility/model/UtilGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int Version18 = 0; // group A

// Two calls, the second with the number P, written in the version 18 layout.
QList<ParadoxRow> TwoCalls()
{
    return {{{QStringLiteral("Tel"), QStringLiteral("03-1234-5678")},
             {QStringLiteral("RecvDateTime"), QDateTime(QDate(2003, 1, 2), QTime(12, 34, 56))}},
            {{QStringLiteral("Tel"), QStringLiteral("P")},
             {QStringLiteral("RecvDateTime"), QDateTime(QDate(2003, 1, 3), QTime(0, 0, 1))}}};
}

class ImportTab : public WindowTest
{
protected:
    // The fixture's own database is turned off because the conversion opens databases of its own.
    ImportTab() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        // As the utility's start does: the conversion opens databases of its own.
        QString error;
        ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
        // The original data path is kept so the tests can check that the conversion puts it back.
        data = DataPath;
        source = folders.rootPath() + QStringLiteral("/old/");
        dest = folders.rootPath() + QStringLiteral("/new/");
        // Only the source folder is made; the destination stays missing, so the conversion must
        // create it.
        QDir().mkpath(source);
        form = std::make_unique<TMainForm>();
        form->FormCreate();
        form->show();
        QApplication::setActiveWindow(form.get());
        // Waiting until the window is active makes the later focusWidget checks meaningful.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Index 2 is the third tab, the one holding the conversion controls.
        form->ui.pgctlUtility->setCurrentIndex(2);
        form->ui.cbxSrcApp->setCurrentIndex(Version18);
    }
    void TearDown() override
    {
        // The form is destroyed before the base teardown, while the state it relies on still
        // exists.
        form.reset();
        WindowTest::TearDown();
    }

    void convert(const QString &from, const QString &into)
    {
        form->ui.edtSrcPath->setText(from);
        form->ui.edtDestPath->setText(into);
        click(QStringLiteral("bbtnConvert"));
    }
    // Runs a statement on the destination's database (made when missing) in a transaction; gives
    // the first column of its first row, or commits when it returns none.
    QString onDestination(const QString &sql)
    {
        // The global data path points at the destination only while this statement runs, and is
        // set back before returning, so later DataPath checks still see the original path.
        SetDataPath(dest);
        TDMQVDiner dm(nullptr, TDMQVDiner::Variant::Utility);
        EXPECT_TRUE(dm.CreateComponents() && dm.OpenDatabase());
        QString value;
        {
            // The transaction ends at this scope's closing brace, before the database is closed.
            FbTransaction transaction(*dm.Database);
            dm.SQLWork->setSql(sql);
            dm.SQLWork->execute();
            if (dm.SQLWork->fieldCount() > 0)
                value = dm.SQLWork->field(0).asString();
            else
                transaction.commit();
        }
        dm.CloseDatabase();
        dm.FreeComponents();
        SetDataPath(data);
        return value;
    }
    QString text(const QString &sql) { return onDestination(sql); }

    QString data;
    QString source;
    QString dest;
    std::unique_ptr<TMainForm> form;
};

TEST_F(ImportTab, EachFolderIsCheckedBeforeTheQuestion)
{
    QLineEdit *src = form->ui.edtSrcPath;
    QLineEdit *dst = form->ui.edtDestPath;
    const QString notFound = QStringLiteral("コンバート元のデータ保存フォルダーが見つかりません  ");
    const QString noDest = QStringLiteral("コンバート先のデータ保存フォルダーを指定してください  ");
    const struct
    {
        const char *name;
        QString from;
        QString into;
        QString message;
        QLineEdit *focus;
    } cases[] = {
        {"no source", QStringLiteral("  "), dest,
         QStringLiteral("コンバート元のデータ保存フォルダーを指定してください  "), src},
        {"missing source", source + QStringLiteral("none"), dest, notFound, src},
        {"relative source", QStringLiteral("old"), dest, notFound, src},
        {"no destination", source, QStringLiteral(" "), noDest, dst},
        {"relative destination", source, QStringLiteral("new"), noDest, dst},
        {"same folder", source, source.toUpper().chopped(1),
         QStringLiteral("コンバート元とコンバート先が同じフォルダーです  \r\n違うフォルダーを指定してください  "), src},
    };
    for (const auto &c : cases) {
        const int before = boxes.count();
        convert(c.from, c.into);
        // Each bad input must raise exactly one information box and leave focus on the field to
        // fix.
        ASSERT_EQ(boxes.count(), before + 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.message) << c.name;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION)) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.name;
    }
    // The relative name new must never be created in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("new")));
}

TEST_F(ImportTab, CallsAloneGoIntoANewFolderWithTheWholeSchema)
{
    ASSERT_TRUE(WriteMeiboTable(source, Version18, {}));
    ASSERT_TRUE(WriteRecvHisTable(source, Version18, TwoCalls()));
    // The first answer is No, so nothing may be created at the destination.
    boxes.answer(IDNO);
    convert(source, dest);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データのコンバートを開始します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2); // No
    EXPECT_FALSE(QFileInfo::exists(dest));

    boxes.answer(IDYES);
    convert(source, dest);
    // The count of three is the first run's question, this run's question and the completion
    // message.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("コンバートが完了しました  \r\n\r\nコンバート件数  \r\nお客様名簿\t0 件  \r\n"
                             "着信履歴　\t2 件  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(DataPath, data);
    EXPECT_EQ(form->ui.pgbarConvert->value(), 0);
    // A maximum of 2 matches the rows converted, 0 customers and 2 calls, and the bar is back at 0
    // when the run ends.
    EXPECT_EQ(form->ui.pgbarConvert->maximum(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.btnExit);
    // The program's shared database must be closed again after the conversion.
    EXPECT_FALSE(DMQVDiner->Database);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM RecvHis")), QStringLiteral("2"));
    // The Sender table exists although nothing was written to it, so the whole schema was created.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM Sender")), QStringLiteral("0"));
}

TEST_F(ImportTab, ADestinationWhoseDatabaseDoesNotOpenIsReportedAndTheDataFolderReturns)
{
    ASSERT_TRUE(WriteMeiboTable(source, Version18, {{{QStringLiteral("Tel1"), QStringLiteral("0312345678")}}}));
    // The destination gets a database file filled with junk bytes, which cannot open as a
    // database.
    Put(dest + QStringLiteral("DB/QVDiner.fdb"), QByteArray(4096, '\x44'));
    boxes.answer(IDYES);
    convert(source, dest);
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースが開けませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_EQ(DataPath, data);
    // A failed open must leave the existing file byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(dest + QStringLiteral("DB/QVDiner.fdb")), QByteArray(4096, '\x44'));
}

TEST_F(ImportTab, FailingCallsKeepTheCustomersAndTheMessageCountsThem)
{
    ASSERT_TRUE(WriteMeiboTable(source, Version18,
                                {{{QStringLiteral("Tel1"), QStringLiteral("0311112222")}},
                                 {{QStringLiteral("Tel1"), QStringLiteral("0333334444")}}}));
    QList<ParadoxRow> calls = TwoCalls();
    calls[1][QStringLiteral("Tel")] = QStringLiteral("03-9999-9999");
    ASSERT_TRUE(WriteRecvHisTable(source, Version18, calls));
    // The destination refuses the second call.
    onDestination(QStringLiteral("ALTER TABLE RecvHis ADD CONSTRAINT NoTestNumber CHECK (Tel <> '0399999999')"));
    boxes.answer(IDYES);
    convert(source, dest);
    ASSERT_GE(boxes.count(), 2);
    const QString message = boxes.last().text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("データのコンバート中にエラーが発生しました  \r\n")))
        << message.toStdString();
    EXPECT_TRUE(
        message.endsWith(QStringLiteral("\r\n\r\nコンバート件数  \r\nお客様名簿\t2 件  \r\n着信履歴　\t0 件  ")))
        << message.toStdString();
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    for (const auto &box : boxes.shown())
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("コンバートが完了しました")));
    EXPECT_EQ(DataPath, data);
    EXPECT_FALSE(DMQVDiner->Database);
    EXPECT_EQ(form->ui.pgbarConvert->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.btnExit);
    // The customers are kept even though the call import failed.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MAX(Tel1) FROM CsmMeibo")),
              QStringLiteral("2/0333334444"));
    // No call is kept, not even the first one, which the constraint allowed.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM RecvHis")), QStringLiteral("0"));
}

TEST_F(ImportTab, ARunningOlderVersionStopsTheImportOfItsOwnFolder)
{
    // The path is given in capitals, and the source below is passed without its trailing slash, so
    // the folder match must ignore case and the final separator.
    form->FoundPaths[Version18] = source.toUpper(); // as the older version's settings name it
    QProcess holder;
    holder.start(QStringLiteral(HELPER_PROBE),
                 {QStringLiteral("instance-hold"), VersionInstanceNames[Version18], SingleInstance::SessionFolder()});
    ASSERT_TRUE(holder.waitForStarted());
    // Converting only after the helper prints held makes sure the single-instance hold is in place
    // when the check runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.canReadLine(); }, PatientWaitMs));
    ASSERT_EQ(holder.readLine(), QByteArray("held\n"));
    convert(source.chopped(1), dest);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("「テブロ１８」が動作中です  \r\n「テブロ１８」を終了してから実行してください  "));
    // The running older version stops the import before the destination folder is created.
    EXPECT_FALSE(QFileInfo::exists(dest));
}

} // namespace
