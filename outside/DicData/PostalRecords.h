// The library records the address stand-ins fill from the postal dictionary.
#pragma once

#include "dictionary/DicLibInterface.h"
#include "outside/DicData/PostalDic.h"

void FillPosCity(const PostalDic &dic, std::uint32_t city, std::int32_t towns, std::int32_t larges,
                 TPosCityRec &record);
void FillPosTown(const PostalDic &dic, std::uint32_t entry, TPosTownRec &town, TLargeRec *large);
void FillAdrsCity(const PostalDic &dic, std::uint32_t city, TAdrsCityRec &record);
void FillAdrsTown(const PostalDic &dic, std::uint32_t entry, TAdrsTownRec &town, TLargeRec *large);
