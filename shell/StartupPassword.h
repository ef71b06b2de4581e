// The start-up password as the machine-wide registry value keeps it: sixteen groups of four
// hexadecimal digits, each one double-byte character, laid out in an order of our own, with
// filler symbols in the groups that carry no character.
#pragma once

#include <QString>

#include <optional>

// Characters a password may have: 1 to 16 of them.
constexpr int MaxStartupPasswordLength = 16;

// The password in a stored value; empty when the value holds none (fewer than four characters,
// or a value that is not the 64 hexadecimal digits the writer produces).
QString DecodeStartupPassword(const QString &stored);

// The stored value of a password: 64 hexadecimal digits. Nothing for an empty or too long
// password, or one with a character that has no double-byte form (the fillers included).
std::optional<QString> EncodeStartupPassword(const QString &password);

// Compares two passwords without stopping at the first difference.
bool SamePassword(const QString &typed, const QString &expected);
