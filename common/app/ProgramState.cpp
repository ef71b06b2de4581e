/*
 * Defines the shared call-road flags, each starting false.
 */
#include "common/app/ProgramState.h"

bool AcceptCalls = false;
bool PopupEnabled = false;
bool HdiInstalled = false;
