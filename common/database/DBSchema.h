// The statements that create the database's tables, indexes and record-number procedures.
#pragma once

#include <QStringList>

// In the order they must run: the four tables, their indexes, the four procedures. The texts use
// procedure variables (":MaxRecNo"), so they run without named-parameter rewriting.
const QStringList &SchemaStatements();
