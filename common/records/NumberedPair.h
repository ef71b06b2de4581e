// Values numbered from 1, as the screens number their memo fields, memo lists and family members.
#pragma once

#include <array>
#include <cstddef>

template <typename T, std::size_t Count>
class NumberedArray
{
public:
    // Any number outside 1 to Count is a programming error; std::array::at refuses it.
    T &operator[](int number) { return items.at(static_cast<std::size_t>(number - 1)); }
    const T &operator[](int number) const { return items.at(static_cast<std::size_t>(number - 1)); }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::array<T, Count> items;
};

// Two values numbered 1 and 2.
template <typename T>
using NumberedPair = NumberedArray<T, 2>;
