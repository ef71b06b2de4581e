// What the dictionary stand-ins share besides the postal dictionary: the comparison form of an
// input text, field writing, the matching of cities and towns, and search handles.
#pragma once

#include "outside/DicData/PostalDic.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// Codes of the stand-ins besides 0 found, 4 input error and 8 not found.
inline constexpr std::int32_t StandInNoData = 5;    // the dictionary file is missing or unreadable
inline constexpr std::int32_t StandInBadHandle = 9; // a search handle that is not open
inline constexpr std::int32_t StandInUncalled = -1; // entries the program binds but never calls

// The text as the dictionaries compare it: code page 932, trimmed, letters, digits, signs and
// katakana full-width.
QByteArray ComparisonText(const char *text);

// Prepares a search by address text: its comparison form and the dictionary. 0, 4 for an empty
// text, StandInNoData without the dictionary.
std::int32_t PrepareTextSearch(const char *text, const char *dicFolder, QByteArray &comparison, const PostalDic *&dic);

inline std::string_view View(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Writes bytes into a zero-filled field: at most N - 1 of them, never splitting a character.
// Returns how many were written.
std::size_t PutField(char *field, std::size_t width, std::string_view bytes);
template <std::size_t N>
std::size_t PutField(char (&field)[N], std::string_view bytes)
{
    return PutField(field, N, bytes);
}

inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A town's name up to its remark in brackets ("丸の内（次のビルを除く）" → "丸の内").
std::string_view TownMatchName(std::string_view town);

// Town and street of an entry (a large business's town and street address), as one text.
std::string TownText(const PostalDic &dic, const PostalDicEntry &entry);

// A city that an address text names, and the rest of the text behind the city's name.
struct CityMatch
{
    std::uint32_t city;
    std::string_view rest;
    bool withPrefecture; // the text named the prefecture
    std::size_t length;  // bytes of the text the city's name took
};
// Every city the text begins with, or whose name begins with the text (with or without the
// prefecture), in JIS order.
std::vector<CityMatch> MatchCities(const PostalDic &dic, std::string_view text);
// The rest of the text for this one city; false when the text does not name it.
bool MatchCity(const PostalDic &dic, std::uint32_t city, std::string_view text, std::string_view &rest);

// The entries of a city of one kind (towns or large businesses) that the rest of an address text
// fits: all of them for an empty rest.
std::vector<std::uint32_t> MatchTowns(const PostalDic &dic, std::uint32_t city, std::string_view rest, bool large);

// Search handles of a stand-in: numbers given out from 1, each owning its state.
template <class State>
class HandleTable
{
public:
    std::intptr_t Add(std::unique_ptr<State> state)
    {
        const std::intptr_t handle = ++last;
        states[handle] = std::move(state);
        return handle;
    }
    State *Find(std::intptr_t handle) const
    {
        const auto it = states.find(handle);
        return it == states.end() ? nullptr : it->second.get();
    }
    void Remove(std::intptr_t handle) { states.erase(handle); }

private:
    std::map<std::intptr_t, std::unique_ptr<State>> states;
    std::intptr_t last = 0;
};

// Six-digit town code and seven-digit postal code texts.
std::string TownCodeText(std::uint32_t townNumber);
