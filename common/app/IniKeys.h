// One key table per INI section: each row binds a key to a program variable with its default and
// its reading rule, so that loading, saving and the reset for tests all run over the same rows, in
// the table's order, which is the order of the keys in the file. Keys whose rules need more than
// a range stay as code beside the table (marked IniSpecial: skipped by LoadIniKeys only).
//
//   const IniKey keys[] = {
//       {Section, QStringLiteral("SortType"), &sortType, 0, IniRange, 0, 9},
//       {Section, QStringLiteral("SortDir"), &sortDir, true},
//   };
//   LoadIniKeys(ini, keys);
//   ...
//   SaveIniKeys(ini, keys);
//
// Window positions and sizes: common/ui/WindowSettings.h.
#pragma once

#include <QString>

#include <span>
#include <variant>

class IniFile;

enum IniKeyFlag : unsigned {
    IniRange = 0x1,      // an integer outside low..high (compared unsigned, so negatives too) reads as the default
    IniDpi = 0x2,        // an integer stored in 96-dpi units and held in screen pixels
    IniSpecial = 0x4,    // read by code of its own, not by LoadIniKeys
    IniNotWritten = 0x8, // only read, never written by SaveIniKeys
};

struct IniKey
{
    IniKey(QString section, QString key, int *variable, int defaultValue, unsigned flags = 0, int low = 0, int high = 0)
        : section(std::move(section)), key(std::move(key)), variable(variable), defaultValue(defaultValue),
          flags(flags), low(low), high(high)
    {}
    IniKey(QString section, QString key, bool *variable, bool defaultValue, unsigned flags = 0)
        : section(std::move(section)), key(std::move(key)), variable(variable), defaultValue(defaultValue), flags(flags)
    {}
    IniKey(QString section, QString key, QString *variable, QString defaultValue, unsigned flags = 0)
        : section(std::move(section)), key(std::move(key)), variable(variable), defaultValue(std::move(defaultValue)),
          flags(flags)
    {}

    QString section;
    QString key;
    std::variant<int *, bool *, QString *> variable;
    std::variant<int, bool, QString> defaultValue; // as stored in the file (96-dpi units for IniDpi)
    unsigned flags = 0;
    int low = 0;
    int high = 0;
};

// Converts an IniDpi value between 96-dpi units and screen pixels (ScaleDpi has this form).
using IniDpiScale = int (*)(int value, bool toScreen);

// Reads every row not marked IniSpecial into its variable; a missing key gives the default. False
// when a value broke its rule and took the default instead.
bool LoadIniKeys(const IniFile &ini, std::span<const IniKey> rows, IniDpiScale scale = nullptr);
// Writes every row not marked IniNotWritten from its variable, in table order; false when a write
// failed (a deferred file only fails in its UpdateFile).
bool SaveIniKeys(IniFile &ini, std::span<const IniKey> rows, IniDpiScale scale = nullptr);
// Every variable back to its default (tests start each program afresh).
void ResetIniKeys(std::span<const IniKey> rows, IniDpiScale scale = nullptr);
