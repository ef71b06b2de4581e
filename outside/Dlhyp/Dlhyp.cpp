// Dlhyp.so: telephone numbers hyphenated in Japan's national format by libphonenumber. Only a valid
// number of ASCII digits is hyphenated; anything else answers 8.
#include "dictionary/DicLibInterface.h"

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstring>
#include <string>

extern "C" {

std::int32_t GetHyphen(const char *number, char *hyphenated, const char *, const SYSTEMTIME *)
{
    constexpr std::int32_t NotHyphenated = 8;
    const std::string digits(number ? number : "");
    // The parser forgives letters and signs ("0312345678x"), so only digits are let through.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return NotHyphenated;
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    if (util.Parse(digits, "JP", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR || !util.IsValidNumber(parsed))
        return NotHyphenated;
    std::string formatted;
    util.Format(parsed, PhoneNumberUtil::NATIONAL, &formatted);
    // At most 13 characters and the terminating zero.
    if (formatted.empty() || formatted.size() > 13)
        return NotHyphenated;
    std::memset(hyphenated, 0, 14);
    std::memcpy(hyphenated, formatted.data(), formatted.size());
    return 0;
}

} // extern "C"
