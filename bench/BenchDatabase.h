// The database benchmarks' set-up: a new database on the data module, and blocks of PSQL to fill it.
#pragma once

#include <QString>

class QTemporaryDir;
class TDMQVDiner;

// Prepares the embedded engine and opens a new database in root's data folder as DMQVDiner, with
// the program folder and settings folder set as the programs set them. False (after a line on
// standard error for the engine) when either fails.
bool OpenBenchDatabase(TDMQVDiner &dm, const QTemporaryDir &root);

// Runs the text (with ":name" left to the block's own variables) in a transaction and commits.
void RunBlock(const QString &sql);

// Reads a table once after a bulk change, so the engine's clean-up of the old record versions happens
// before a timing and not during it.
void SettleTable(const QString &table);
