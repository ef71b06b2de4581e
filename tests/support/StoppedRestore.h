// What a restore stopped in its swap leaves in a data folder, for the tests of the programs' start.
#pragma once

#include <QString>

// Stops a swap between setting the data folder's database aside and putting the restored one in:
// DB/ holds no database then, the old one is only in the staging folder. When not repairable, the
// set-aside copy is lost as well. The folder must hold DB/QVDiner.fdb.
void LeaveStoppedRestore(const QString &dataFolder, bool repairable);
