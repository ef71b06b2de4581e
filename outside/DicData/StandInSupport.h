// What the address-text stand-ins share: the comparison form of an input text and the matching of
// cities and towns.
#pragma once

#include "outside/DicData/StandInFields.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// The text as the dictionaries compare it: code page 932, without blanks (half- or full-width),
// letters, digits, signs and katakana full-width.
QByteArray ComparisonText(const char *text);
// Code page 932 bytes without their blanks, half- and full-width.
std::string WithoutBlanks(std::string_view bytes);

// Prepares a search by address text: its comparison form and the dictionary. 0, 4 for an empty
// text, StandInNoData without the dictionary.
std::int32_t PrepareTextSearch(const char *text, const char *dicFolder, QByteArray &comparison, const PostalDic *&dic);

inline std::string_view View(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A city that an address text names, and the rest of the text behind the city's name.
struct CityMatch
{
    std::uint32_t city;
    std::string_view rest;
};
// Every city the text begins with, or whose name begins with the text (with or without the
// prefecture), in JIS order.
std::vector<CityMatch> MatchCities(const PostalDic &dic, std::string_view text);
// The rest of the text for this one city; false when the text does not name it.
bool MatchCity(const PostalDic &dic, std::uint32_t city, std::string_view text, std::string_view &rest);

// The entries of a city of one kind (towns or large businesses) that the rest of an address text
// fits: all of them for an empty rest.
std::vector<std::uint32_t> MatchTowns(const PostalDic &dic, std::uint32_t city, std::string_view rest, bool large);
