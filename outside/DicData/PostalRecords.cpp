/*
 * Copies cities and entries of the mapped dictionary into the library's fixed record types,
 * through a PutField that never splits a character. City records carry the JIS code and the names.
 * The two town record types share FillTown, which writes the postal code, reading, town text and
 * six-digit town code, and a business name when a large record is given.
 */
#include "outside/DicData/PostalRecords.h"

#include "outside/DicData/StandInSupport.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

std::int16_t Count16(std::int32_t count)
{
    // Counts above 32767 are clamped to it, e.g. 40000 gives 32767.
    return static_cast<std::int16_t>(std::min<std::int32_t>(count, std::numeric_limits<std::int16_t>::max()));
}

// Town reading, town name (with a large business's street address), town code, and the business.
template <class Town>
void FillTown(const PostalDic &dic, std::uint32_t index, Town &town, TLargeRec *large)
{
    const PostalDicEntry &entry = dic.entry(index);
    PutField(town.PostCode, FieldView(entry.postCode));
    PutField(town.Kana, dic.text(entry.townKana));
    PutField(town.Kanji, TownText(dic, entry));
    // An entry without a valid city has town number 0, written "000000".
    PutField(town.TownCode, TownCodeText(dic.townNumber(index)));
    if (large)
        PutField(large->Name, dic.text(entry.name));
}

} // namespace

void FillPosCity(const PostalDic &dic, std::uint32_t index, std::int32_t towns, std::int32_t larges,
                 TPosCityRec &record)
{
    const PostalDicCity &city = dic.city(index);
    PutField(record.JisCode, FieldView(city.jis));
    // The reading and the name are prefecture and city joined, cut to the field's width.
    PutField(record.Kana, std::string(FieldView(city.prefKana)) + std::string(FieldView(city.cityKana)));
    PutField(record.Kanji, std::string(FieldView(city.pref)) + std::string(FieldView(city.city)));
    record.TownCount = Count16(towns);
    record.LargeCount = Count16(larges);
}

void FillPosTown(const PostalDic &dic, std::uint32_t entry, TPosTownRec &town, TLargeRec *large)
{
    FillTown(dic, entry, town, large);
}

void FillAdrsCity(const PostalDic &dic, std::uint32_t index, TAdrsCityRec &record)
{
    const PostalDicCity &city = dic.city(index);
    PutField(record.JisCode, FieldView(city.jis));
    PutField(record.PrefKana, FieldView(city.prefKana));
    PutField(record.Pref, FieldView(city.pref));
    PutField(record.CityKana, FieldView(city.cityKana));
    PutField(record.City, FieldView(city.city));
}

void FillAdrsTown(const PostalDic &dic, std::uint32_t entry, TAdrsTownRec &town, TLargeRec *large)
{
    FillTown(dic, entry, town, large);
}
