// How a decided dictionary result changes the customer card's fields.
#pragma once

#include "dictionary/DicSchResult.h"
#include "registry/model/MeiboRecord.h"

// Search modes of the dictionary search that decided a result.
enum TDicSearchMode : int { dsmExchange = 0, dsmPostCode = 1, dsmAddress = 2, dsmRegistry = 8, dsmTelBook = 9 };

// Merges the result that the search of `fieldKind` (0-2 telephone 1-3, 3 postal code, 4 address)
// decided in `searchMode` into the card's input. The card keeps an address that already begins with
// the dictionary's; only a telephone search changes a telephone number, only a telephone-book
// person the name.
void MergeDicResult(TMeiboInput &input, int fieldKind, int searchMode, const TDicSchResult &result);
