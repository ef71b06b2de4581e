/*
 * Walks a table of IniKey rows to load, save or reset the variables they point to. Each row holds
 * a pointer to an int, bool or QString and a default of the same type. Integers flagged IniDpi
 * pass through the scale callback: into screen units when read or reset, into file units when
 * written. Load skips IniSpecial rows, Save skips IniNotWritten rows, and Reset covers every row.
 */
#include "common/app/IniKeys.h"

#include "platform/IniFile.h"

namespace {

int ToScreen(const IniKey &row, int value, IniDpiScale scale)
{
    // Without a scale callback the value passes through unchanged, even for a row flagged IniDpi.
    return (row.flags & IniDpi) && scale ? scale(value, true) : value;
}

int ToFile(const IniKey &row, int value, IniDpiScale scale)
{
    return (row.flags & IniDpi) && scale ? scale(value, false) : value;
}

bool InRange(int value, int low, int high)
{
    // Compared as unsigned, a negative value becomes a very large one, so with a range of 0 to 100
    // a value of -1 fails the check.
    const auto u = static_cast<unsigned>(value);
    return u >= static_cast<unsigned>(low) && u <= static_cast<unsigned>(high);
}

} // namespace

bool LoadIniKeys(const IniFile &ini, std::span<const IniKey> rows, IniDpiScale scale)
{
    bool valid = true;
    for (const IniKey &row : rows) {
        if (row.flags & IniSpecial)
            continue;
        if (int *const *integer = std::get_if<int *>(&row.variable)) {
            // The default must hold the same type as the variable; std::get throws
            // std::bad_variant_access otherwise.
            const int defaultValue = std::get<int>(row.defaultValue);
            int value = ini.ReadInteger(row.section, row.key, defaultValue);
            // An out-of-range value is replaced by the default, which is then scaled like any
            // other value. The load reports false, but the remaining rows are still read.
            if ((row.flags & IniRange) && !InRange(value, row.low, row.high)) {
                value = defaultValue;
                valid = false;
            }
            **integer = ToScreen(row, value, scale);
        } else if (bool *const *flag = std::get_if<bool *>(&row.variable)) {
            **flag = ini.ReadBool(row.section, row.key, std::get<bool>(row.defaultValue));
        } else {
            *std::get<QString *>(row.variable) =
                ini.ReadString(row.section, row.key, std::get<QString>(row.defaultValue));
        }
    }
    return valid;
}

bool SaveIniKeys(IniFile &ini, std::span<const IniKey> rows, IniDpiScale scale)
{
    bool written = true;
    for (const IniKey &row : rows) {
        if (row.flags & IniNotWritten)
            continue;
        if (int *const *integer = std::get_if<int *>(&row.variable))
            written &= ini.WriteInteger(row.section, row.key, ToFile(row, **integer, scale));
        else if (bool *const *flag = std::get_if<bool *>(&row.variable))
            written &= ini.WriteBool(row.section, row.key, **flag);
        else
            written &= ini.WriteString(row.section, row.key, *std::get<QString *>(row.variable));
    }
    return written;
}

void ResetIniKeys(std::span<const IniKey> rows, IniDpiScale scale)
{
    // Reset ignores the row flags except IniDpi scaling, so rows skipped by Load or Save still
    // return to their defaults.
    for (const IniKey &row : rows) {
        if (int *const *integer = std::get_if<int *>(&row.variable))
            **integer = ToScreen(row, std::get<int>(row.defaultValue), scale);
        else if (bool *const *flag = std::get_if<bool *>(&row.variable))
            **flag = std::get<bool>(row.defaultValue);
        else
            *std::get<QString *>(row.variable) = std::get<QString>(row.defaultValue);
    }
}
