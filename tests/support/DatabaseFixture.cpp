/*
 * Opens the data module on the embedded test database and runs single SQL statements against it,
 * each inside a transaction of its own.
 */
#include "support/DatabaseFixture.h"

#include "platform/EmbeddedFirebird.h"

void OpenTestDataModule(std::unique_ptr<TDMQVDiner> &dm)
{
    QString error;
    ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
    dm = std::make_unique<TDMQVDiner>();
    // The global is set before the components are created and the database is opened.
    DMQVDiner = dm.get();
    ASSERT_TRUE(dm->CreateComponents());
    ASSERT_TRUE(dm->OpenDatabase());
}

void DatabaseFixture::SetUp()
{
    OpenTestDataModule(dm);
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
    // Only exec commits; scalar and text just read.
    transaction.commit();
}

qint64 DatabaseFixture::scalar(const QString &sql)
{
    FbTransaction transaction(db());
    dm->SQLWork->setSql(sql);
    dm->SQLWork->execute();
    return dm->SQLWork->field(0).asInteger();
}

QString DatabaseFixture::text(const QString &sql)
{
    FbTransaction transaction(db());
    dm->SQLWork->setSql(sql);
    dm->SQLWork->execute();
    // A NULL first column comes back as the text "<null>".
    return dm->SQLWork->field(0).isNull() ? QStringLiteral("<null>") : dm->SQLWork->field(0).asString();
}
