// What every dictionary stand-in needs to answer from the postal dictionary, without Qt: codes,
// field writing that never splits a Shift-JIS character, town texts and search handles.
#pragma once

#include "outside/DicData/PostalDic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Codes of the stand-ins besides 0 found, 4 input error and 8 not found.
inline constexpr std::int32_t StandInNoData = 5;    // the dictionary file is missing or unreadable
inline constexpr std::int32_t StandInBadHandle = 9; // a search handle that is not open
inline constexpr std::int32_t StandInUncalled = -1; // entries the program binds but never calls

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

// A town's name up to its remark in brackets ("大通西（１～１９丁目）" → "大通西").
std::string_view TownMatchName(std::string_view town);
// The text without its full-width brackets "（" and "）" ("スクエア（高層棟）５階" → "スクエア高層棟５階").
std::string WithoutBrackets(std::string_view text);

// Town and street of an entry (a large business's town and street address), as one text.
std::string TownText(const PostalDic &dic, const PostalDicEntry &entry);

// The six-digit town code.
std::string TownCodeText(std::uint32_t townNumber);

// Search handles of a stand-in: numbers given out from 1, each owning its state.
template <class State>
class HandleTable
{
public:
    std::intptr_t add(std::unique_ptr<State> state)
    {
        const std::intptr_t handle = ++last;
        states[handle] = std::move(state);
        return handle;
    }
    State *find(std::intptr_t handle) const
    {
        const auto it = states.find(handle);
        return it == states.end() ? nullptr : it->second.get();
    }
    void remove(std::intptr_t handle) { states.erase(handle); }

private:
    std::map<std::intptr_t, std::unique_ptr<State>> states;
    std::intptr_t last = 0;
};
