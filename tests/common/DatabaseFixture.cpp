/*
 * Gives each database test an embedded engine prepared from the test program folder and points the
 * global folder settings at the fixture's fresh folders. It then builds a data module whose
 * components are created and whose database is opened before the test body runs. exec and scalar
 * each use their own transaction on the work statement; TearDown destroys the module.
 */
#include "DatabaseFixture.h"

#include "platform/EmbeddedFirebird.h"
#include "common/app/Folders.h"

void DatabaseFixture::SetUp()
{
    QString error;
    // A failed ASSERT stops SetUp, so the test body never runs without an engine; the engine's
    // error text is appended to the failure.
    ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
    // The folders are set before the data module is created.
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    SettingsFolder = folders.settingsFolder();
    SetDataPath(folders.dataFolder());
    dm = std::make_unique<TDMQVDiner>();
    ASSERT_TRUE(dm->CreateComponents());
    ASSERT_TRUE(dm->OpenDatabase());
}

void DatabaseFixture::TearDown()
{
    dm.reset();
}

void DatabaseFixture::exec(const QString &sql)
{
    FbTransaction transaction(db());
    dm->SQLWork->setSql(sql);
    dm->SQLWork->execute();
    transaction.commit();
}

qint64 DatabaseFixture::scalar(const QString &sql)
{
    FbTransaction transaction(db());
    dm->SQLWork->setSql(sql);
    dm->SQLWork->execute();
    // scalar does not commit, and its transaction object ends when the function returns.
    return dm->SQLWork->field(0).asInteger();
}
