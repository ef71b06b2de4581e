/*
 * Builds and dismantles the world each menu-window test runs in, and drives the window's start-up
 * and modal dialogs. SetUp readies the embedded database from the test program folder, points the
 * program, settings and registry folders into the test's own folders, shortens the wait times and
 * clears the global start-up flags. It then starts a 5 ms timer that hands each newly active modal
 * dialog once to watchModal. start() builds the menu window, lets the test adjust it, runs
 * FormCreate and blocks until the program has started or ended. TearDown stops the watch first,
 * closes and deletes the windows, and then restores every global that SetUp changed.
 */
#include "ShellFixture.h"

#include "common/database/DBInfo.h"
#include "history/RecvHisLst.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/WindowSystem.h"
#include "registry/MeiboLst.h"
#include "registry/MeiboVw.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"
#include "telephony/VerInfo.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTest>

namespace {

// Appends a name to a list each time its window is asked to close.
class CloseRecorder final : public QObject
{
public:
    // Parenting to the window deletes the recorder along with it, so recordCloses never frees it;
    // closes refers to the fixture's list, which outlives every window the test makes.
    CloseRecorder(QWidget *window, QStringList &closes, QString name)
        : QObject(window), closes(closes), name(std::move(name))
    {
        window->installEventFilter(this);
    }

protected:
    // The filter sees the Close event before the window's own closeEvent, so the name is recorded
    // even when the window then refuses to close.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closes << name;
        // Returning false passes the event on unchanged, so the recording never alters whether the
        // window closes.
        return false;
    }

private:
    QStringList &closes;
    QString name;
};

} // namespace

void ShellFixture::SetUp()
{
    QString error;
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so TearDown has to
    // cope with a fixture that is only half set up.
    ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
    // The program appends names straight after ProgramFolder (a test builds ProgramFolder +
    // "Common/History/"), so it needs the trailing separator.
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    SettingsFolder = folders.settingsFolder();
    const QString registry = folders.rootPath() + QStringLiteral("/registry");
    QDir().mkpath(registry);
    // The program finds its registry store through this variable, so its registry reads and writes
    // stay in the test folder; TearDown unsets it.
    qputenv("QVDINER_REGISTRY_DIR", registry.toLocal8Bit());
    // The saved copy is restored in TearDown, so a test may change any wait time, as some set
    // portSettleMs or trayRetryMs, without affecting later tests.
    savedWaits = WaitTimes();
    WaitTimes().splashMs = 0;
    WaitTimes().trayRetryMs = 0;
    WaitTimes().busyDatabaseRetryMs = 1;
    WaitTimes().storeRetryMs = 1;
    // These globals outlive a test, so each one is reset here and again in TearDown.
    AcceptCalls = false;
    PopupEnabled = false;
    StartupPassword.clear();
    WindowSystem::SetTrayAvailable(true);
    // Timers keep firing inside a modal dialog's own event loop, so this watch can act on dialogs
    // while start() is blocked inside them.
    QObject::connect(&modalWatch, &QTimer::timeout, [this] { watchModal(); });
    modalWatch.start(5);
}

void ShellFixture::TearDown()
{
    // Stopping the watch first keeps watchModal from running on dialogs while the windows below
    // are being closed and destroyed.
    modalWatch.stop();
    // The windows the menu window opened have no owner window: they go with the test.
    if (MeiboView)
        MeiboView->CloseWithoutQuestion();
    delete RecvHisList;
    delete MeiboList;
    delete VersionInfo;
    // This destroys objects queued with deleteLater before the menu window goes, so none of them
    // is left for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.reset();
    WindowSystem::SetTrayAvailable(std::nullopt);
    WaitTimes() = savedWaits;
    qunsetenv("QVDINER_REGISTRY_DIR");
    AcceptCalls = false;
    PopupEnabled = false;
    StartupPassword.clear();
    ProgramFolder.clear();
    SettingsFolder.clear();
}

void ShellFixture::writeSetting(const QString &section, const QString &key, const QString &value)
{
    IniFile(SettingsFileName()).WriteString(section, key, value);
}

void ShellFixture::writeReadySettings(int useType, int adapter, const QString &port)
{
    // In deferred mode nothing is written until UpdateFile, so all the keys reach the file
    // together.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    ini.WriteInteger(QStringLiteral("COMMON"), QStringLiteral("UseType"), useType);
    ini.WriteInteger(QStringLiteral("COMMON"), QStringLiteral("Adapter"), adapter);
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Port"), port);
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("CD"), QStringLiteral("E:"));
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), folders.dataFolder());
    // useType 1 stores a different DLL value from every other line type; writing some other value,
    // as one test writes "1", makes the start-up treat the library as replaced.
    ini.WriteString(QStringLiteral("VERSION"), QStringLiteral("DLL"),
                    QString::number(useType == 1 ? 0x01000004 : 0x01020003));
    // An empty wave file with RingSound off means a ready start loads no ring sound.
    ini.WriteString(QStringLiteral("OPERATION"), QStringLiteral("WaveFile"), QString());
    ini.WriteBool(QStringLiteral("OPERATION"), QStringLiteral("RingSound"), false);
    ini.UpdateFile();
}

void ShellFixture::configureStandIn(const QString &key, const QString &value, const QString &library)
{
    IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini")).WriteString(library, key, value);
}

void ShellFixture::start(const std::function<void(TMainForm &)> &prepare)
{
    // Settings are loaded before the window exists, so the window sees whatever the test wrote
    // beforehand.
    LoadStartupSettings();
    form = std::make_unique<TMainForm>();
    if (prepare)
        prepare(*form);
    // This is connected before FormCreate, so an end during the start-up itself is still noticed.
    QObject::connect(form.get(), &TMainForm::programEnded, [this] { programEnded = true; });
    form->FormCreate();
    // EXPECT rather than ASSERT lets a timed-out start still reach the test's own checks, which
    // say more about what went wrong.
    EXPECT_TRUE(QTest::qWaitFor([this] { return (form->Started && AcceptCalls) || programEnded; }, PatientWaitMs));
}

QStringList ShellFixture::boxTexts() const
{
    QStringList texts;
    for (const auto &box : boxes.shown())
        texts << box.text;
    return texts;
}

void ShellFixture::recordCloses(QWidget *window, const QString &name)
{
    new CloseRecorder(window, closeOrder, name);
}

void ShellFixture::watchModal()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // watched is a QPointer, so it becomes null once the dialog is destroyed and a later dialog is
    // handled even if it reuses the same address.
    if (!dialog || dialog == watched)
        return;
    // The settings dialog is handled even when no modalAction is set, so a start that opens it
    // never blocks.
    if (auto *settings = qobject_cast<TEnvironment *>(dialog)) {
        watched = dialog;
        ++settingsRuns;
        if (settingsAction)
            settingsAction(*settings);
        // The action may already have confirmed or destroyed the dialog; only a dialog that is
        // still shown is cancelled. The queued Yes answers the question that cancelling asks
        // during setup.
        if (watched && settings->isVisible()) {
            if (SetupNeeded)
                boxes.answer(IDYES);
            settings->reject();
        }
        return;
    }
    if (!modalAction)
        return;
    watched = dialog;
    // Recording happens before the action runs, so the flags and cursor are those in force while
    // the dialog is up.
    modalRuns.append(
        {dialog->objectName(), PopupEnabled, form && form->ModalBusy, QApplication::overrideCursor() != nullptr});
    modalAction(*dialog);
    if (watched && dialog->isVisible())
        dialog->reject();
}
