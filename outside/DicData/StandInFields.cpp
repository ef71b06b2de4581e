#include "outside/DicData/StandInFields.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::size_t CharLength(std::string_view text, std::size_t pos)
{
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

} // namespace

std::size_t PutField(char *field, std::size_t width, std::string_view bytes)
{
    if (width == 0)
        return 0;
    std::size_t end = 0;
    while (end < bytes.size() && end + CharLength(bytes, end) <= width - 1)
        end += CharLength(bytes, end);
    // An empty view (a text offset outside a damaged file's pool) may carry no storage at all.
    if (end > 0)
        std::memcpy(field, bytes.data(), end);
    return end;
}

std::string_view TownMatchName(std::string_view town)
{
    // "（" in code page 932; walked by characters so that a trail byte is never taken for it.
    constexpr std::string_view bracket("\x81\x69", 2);
    for (std::size_t pos = 0; pos < town.size(); pos += CharLength(town, pos))
        if (town.substr(pos, 2) == bracket)
            return town.substr(0, pos);
    return town;
}

std::string TownText(const PostalDic &dic, const PostalDicEntry &entry)
{
    std::string text(dic.text(entry.town));
    text += dic.text(entry.street);
    return text;
}

std::string TownCodeText(std::uint32_t townNumber)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06u", townNumber % 1000000u);
    return text;
}
