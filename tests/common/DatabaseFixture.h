// A data module opened on a fresh data folder, for tests of the database layer and data module.
#pragma once

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in a transaction of its own and commits it.
    void exec(const QString &sql);
    // The first column of the first row of a query, as an integer.
    qint64 scalar(const QString &sql);

    FbConnection &db() { return *dm->Database; }

    TestFolders folders;
    std::unique_ptr<TDMQVDiner> dm;
};
