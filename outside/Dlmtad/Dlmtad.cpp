// Dlmtad.so: the address of one address code (JIS code and town code, 11 digits). A town longer than
// its field goes on in the sub-town field. Loaded anew for each completion: the dictionary is
// mapped, not read.
#include "outside/DicData/StandInSupport.h"

#include "dictionary/DicLibInterface.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Puts the text into two fields one after the other, cut at character boundaries.
template <std::size_t N, std::size_t M>
void PutSplit(char (&first)[N], char (&second)[M], std::string_view text)
{
    const std::size_t taken = PutField(first, text);
    PutField(second, text.substr(taken));
}

} // namespace

extern "C" {

std::int32_t DLMTAdrs(const char *code, TMtAdrsRec *address, const char *dicFolder)
{
    std::memset(address, 0, sizeof *address);
    const std::string_view text(code ? code : "");
    if (text.size() != 11 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 4;
    const PostalDic *dic = PostalDic::Open(dicFolder);
    if (!dic)
        return StandInNoData;
    const int cityIndex = dic->FindCity(text.substr(0, 5));
    const std::uint32_t town = static_cast<std::uint32_t>(std::stoul(std::string(text.substr(5))));
    if (cityIndex < 0)
        return 8;
    const PostalDicCity &city = dic->City(static_cast<std::uint32_t>(cityIndex));
    if (town == 0 || town > city.entryCount)
        return 8;
    const PostalDicEntry &entry = dic->Entry(city.firstEntry + town - 1);
    address->Latitude = entry.latitude;
    address->Longitude = entry.longitude;
    PutField(address->PostCode, FieldView(entry.postCode));
    PutField(address->PrefKana, FieldView(city.prefKana));
    PutField(address->Pref, FieldView(city.pref));
    PutField(address->CityKana, FieldView(city.cityKana));
    PutField(address->City, FieldView(city.city));
    PutSplit(address->TownKana, address->SubTownKana, dic->Text(entry.townKana));
    PutSplit(address->Town, address->SubTown, TownText(*dic, entry));
    return 0;
}

} // extern "C"
