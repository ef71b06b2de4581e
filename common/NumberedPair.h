// Two values numbered 1 and 2, as the screens number their memo fields and memo lists.
#pragma once

#include <array>
#include <cstddef>

template <typename T>
class NumberedPair
{
public:
    // Any number but 1 or 2 is a programming error; std::array::at refuses it.
    T &operator[](int number) { return items.at(static_cast<std::size_t>(number - 1)); }
    const T &operator[](int number) const { return items.at(static_cast<std::size_t>(number - 1)); }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }

private:
    std::array<T, 2> items;
};
