// A data module opened on a fresh database in a temporary data folder, with the program-wide state
// guarded (support/ProgramStateGuard.h), for tests of the database layer and of code that reads and
// writes the tables. The module is also the program-wide DMQVDiner while the test runs.
#pragma once

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "support/ProgramStateGuard.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>

// Opens the data module for one test; the caller owns and resets it. Fails the test (ASSERT) when
// the engine or the database cannot be prepared.
void OpenTestDataModule(std::unique_ptr<TDMQVDiner> &dm);

class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in a transaction of its own and commits it.
    void exec(const QString &sql);
    // The first column of the first row of a query, as an integer.
    qint64 scalar(const QString &sql);
    // The same as text; "<null>" for NULL.
    QString text(const QString &sql);

    FbConnection &db() { return *dm->Database; }

    TestFolders folders;
    ProgramStateGuard state{folders};
    std::unique_ptr<TDMQVDiner> dm;
};
