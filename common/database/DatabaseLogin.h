// The user and password the programs connect to their database with.
#pragma once

#include "common/database/FbConnection.h"

// Section `DATABASE`, keys `User` and `Password` of QVDiner.ini in SettingsFolder; a missing key
// takes the program's own value. The password is never logged or shown.
FbLogin ReadDatabaseLogin();
