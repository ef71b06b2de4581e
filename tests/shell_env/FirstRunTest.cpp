// The settings dialog inside the running program: a first run goes from the welcome boxes through
// the dialog to an open line that stores calls, and a data folder changed later takes the next
// call.
#include "common/app/DriveList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "shell/Env.h"
#include "shell/PlatformFakes.h"
#include "shell/ShellFixture.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <thread>

namespace {

class SettingsInTheProgram : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        SetSerialPortSource(std::make_unique<FakeSerialPorts>(QStringList(), &openedPorts));
        SetDriveSource(std::make_unique<FakeDrives>());
        WaitTimes().portSettleMs = 0;
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        SetSerialPortSource(nullptr);
        SetDriveSource(nullptr);
        EnumDrives(0);
    }

    // Runs act on the settings dialog when it opens; act ends with its 設定 (a dialog a check
    // kept open is cancelled).
    void whenSettingsShow(std::function<void(TEnvironment &)> act) { settingsAction = std::move(act); }

    static void setText(TEnvironment &dialog, const char *edit, const QString &text)
    {
        dialog.findChild<QLineEdit *>(QString::fromLatin1(edit))->setText(text);
    }

    // A call rung through the telephony stand-in's socket, as the device does.
    void ring(const QString &text)
    {
        QString error;
        bool sent = false;
        std::thread sender([&] { sent = SendRingText(folders.settingsFolder(), text, &error); });
        sender.join();
        ASSERT_TRUE(sent) << error.toStdString();
    }

    // Calls from the number stored in the database the program has open.
    int storedCalls(const QString &tel)
    {
        FbTransaction transaction(*DMQVDiner->Database);
        FbStatement &q = *DMQVDiner->SQLWork;
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM RecvHis WHERE Tel = :Tel"));
        q.param(QStringLiteral("Tel")).setString(tel);
        q.execute();
        return static_cast<int>(q.field(0).asInteger());
    }

    QStringList openedPorts;
};

TEST_F(SettingsInTheProgram, AFirstRunGoesThroughTheDialogToAnOpenLineThatStoresCalls)
{
    ASSERT_FALSE(QFile::exists(SettingsFileName()));
    whenSettingsShow([this](TEnvironment &dialog) {
        QComboBox *kinds = dialog.findChild<QComboBox *>(QStringLiteral("cbxAdapterNormal"));
        kinds->setCurrentIndex(kinds->findData(2)); // a COM device that keeps 30 calls
        emit kinds->activated(kinds->currentIndex());
        dialog.findChild<QComboBox *>(QStringLiteral("cbxPort"))->setCurrentText(QStringLiteral("COM1"));
        setText(dialog, "edtDataPath", folders.dataFolder());
        dialog.btnSetClick();
    });
    start();

    ASSERT_TRUE(form->Started) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(settingsRuns, 1);
    ASSERT_GE(boxTexts().size(), 2);
    EXPECT_EQ(boxTexts().mid(0, 2),
              QStringList({QStringLiteral("「飲食店向けテブロ」を  \r\n購入いただきありがとうございます  "),
                           QStringLiteral("動作環境を設定するため環境設定に入ります  ")}));
    EXPECT_EQ(openedPorts, QStringList({QStringLiteral("/dev/ttyS0")}));
    ASSERT_NE(CommDLL, nullptr);
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
    EXPECT_TRUE(AcceptCalls);
    EXPECT_EQ(IniFile(SettingsFileName()).ReadString(QStringLiteral("COMMON"), QStringLiteral("Adapter"), {}),
              QStringLiteral("2"));
    EXPECT_EQ(DMQVDiner->Database->databaseName(), folders.dataFolder() + QStringLiteral("DB/QVDiner.fdb"));

    ring(QStringLiteral("0312345678"));
    TRY_EXPECT_EQ(storedCalls(QStringLiteral("0312345678")), 1);
}

TEST_F(SettingsInTheProgram, TheNextCallAfterADataFolderChangeLandsInTheNewFolder)
{
    writeReadySettings();
    start();
    ASSERT_TRUE(form->Started);
    ring(QStringLiteral("0311111111"));
    TRY_EXPECT_EQ(storedCalls(QStringLiteral("0311111111")), 1);

    const QString moved = folders.rootPath() + QStringLiteral("/moved/");
    ASSERT_TRUE(QDir().mkpath(moved));
    whenSettingsShow([&moved](TEnvironment &dialog) {
        setText(dialog, "edtDataPath", moved);
        dialog.btnSetClick();
    });
    form->ui.actEnvironment->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定が完了しました  "));
    ASSERT_TRUE(DMQVDiner->Database->connected());
    EXPECT_EQ(DMQVDiner->Database->databaseName(), moved + QStringLiteral("DB/QVDiner.fdb"));
    EXPECT_EQ(CommDLL->LineState(), LineOpen);

    ring(QStringLiteral("0322222222"));
    TRY_EXPECT_EQ(storedCalls(QStringLiteral("0322222222")), 1);
    EXPECT_EQ(storedCalls(QStringLiteral("0311111111")), 0); // the old folder's call stayed there
}

} // namespace
