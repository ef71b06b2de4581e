/*
 * Loads the telephone-book and number-format libraries from the program folder, then unloads them
 * in reverse order.
 */
#include "dictionary/DicLibraries.h"

#include "common/app/Folders.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"

void LoadDictionaryLibraries()
{
    LoadDlt06(ProgramFolder);
    LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
}

void UnloadDictionaryLibraries()
{
    UnloadDlhyp();
    UnloadDlt06();
}
