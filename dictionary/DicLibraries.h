// The dictionary libraries the programs load at start: the telephone-book library from the
// program folder and the number-format library with the program folder's Dic/ data.
#pragma once

// Results are not used: a library that is missing leaves its lookups unavailable.
void LoadDictionaryLibraries();
void UnloadDictionaryLibraries();
