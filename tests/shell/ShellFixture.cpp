#include "ShellFixture.h"

#include "common/database/DBInfo.h"
#include "platform/EmbeddedFirebird.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"

#include <QDir>
#include <QTest>

void ShellFixture::SetUp()
{
    QString error;
    ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    SettingsFolder = folders.settingsFolder();
    const QString registry = folders.rootPath() + QStringLiteral("/registry");
    QDir().mkpath(registry);
    qputenv("QVDINER_REGISTRY_DIR", registry.toLocal8Bit());
    savedWaits = WaitTimes();
    WaitTimes().splashMs = 0;
    WaitTimes().trayRetryMs = 0;
    WaitTimes().busyDatabaseRetryMs = 1;
    WaitTimes().storeRetryMs = 1;
    AcceptCalls = false;
    PopupEnabled = false;
    StartupPassword.clear();
}

void ShellFixture::TearDown()
{
    form.reset();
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
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    ini.WriteInteger(QStringLiteral("COMMON"), QStringLiteral("UseType"), useType);
    ini.WriteInteger(QStringLiteral("COMMON"), QStringLiteral("Adapter"), adapter);
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Port"), port);
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("CD"), QStringLiteral("E:"));
    ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), folders.dataFolder());
    ini.WriteString(QStringLiteral("VERSION"), QStringLiteral("DLL"),
                    QString::number(useType == 1 ? 0x01000004 : 0x01020003));
    ini.WriteString(QStringLiteral("OPERATION"), QStringLiteral("WaveFile"), QString());
    ini.WriteBool(QStringLiteral("OPERATION"), QStringLiteral("RingSound"), false);
    ini.UpdateFile();
}

void ShellFixture::configureStandIn(const QString &key, const QString &value, const QString &library)
{
    IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini")).WriteString(library, key, value);
}

void ShellFixture::start(const std::function<void(TestMainForm &)> &prepare)
{
    LoadStartupSettings();
    form = std::make_unique<TestMainForm>();
    if (prepare)
        prepare(*form);
    QObject::connect(form.get(), &TMainForm::programEnded, [this] { programEnded = true; });
    form->FormCreate();
    EXPECT_TRUE(QTest::qWaitFor([this] { return (form->Started && AcceptCalls) || programEnded; }, PatientWaitMs));
}

QStringList ShellFixture::boxTexts() const
{
    QStringList texts;
    for (const auto &box : boxes.shown())
        texts << box.text;
    return texts;
}
