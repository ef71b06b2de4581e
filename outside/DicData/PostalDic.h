// The postal dictionary the address stand-ins share: Japan Post's postal-code data, converted once
// into one file (Dic/Zip.dic) that is mapped into memory, never parsed. Plain POSIX, so that a
// library reloaded for each completion (Dlmtad) loads fast.
//
// Layout (little-endian): a header; the cities sorted by JIS code; the entries grouped by city in
// town-code order; an index of the entries sorted by postal code; a pool of zero-terminated
// code page 932 texts (offset 0 is the empty text).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

inline constexpr char PostalDicFileName[] = "Zip.dic";
inline constexpr char PostalDicMagic[8] = {'Q', 'V', 'D', 'Z', 'I', 'P', '0', '1'};

#pragma pack(push, 1)
struct PostalDicHeader
{
    char magic[8];
    std::uint32_t cityCount;
    std::uint32_t entryCount;
    std::uint32_t cityOffset;
    std::uint32_t entryOffset;
    std::uint32_t postalIndexOffset;
    std::uint32_t stringsOffset;
    std::uint32_t stringsSize;
};

struct PostalDicCity
{
    char jis[6]; // prefecture 01-47 and a three-digit city number, zero-terminated
    char prefKana[12];
    char pref[12];
    char cityKana[40];
    char city[40];
    std::uint32_t firstEntry;
    std::uint32_t entryCount;
    std::uint32_t townCount;  // entries without a large business
    std::uint32_t largeCount; // entries of large businesses
};

struct PostalDicEntry
{
    char postCode[8]; // seven digits, zero-terminated
    std::uint32_t city;
    std::uint32_t townKana; // text offsets
    std::uint32_t town;
    std::uint32_t street;   // large business: its street address behind the town
    std::uint32_t name;     // large business: its name; 0 for a town
    std::uint32_t latitude; // 1/256 second of arc, 0 when unknown
    std::uint32_t longitude;
};
#pragma pack(pop)

class PostalDic
{
public:
    // The dictionary in the folder, mapped once per process; null when it is missing or malformed.
    static const PostalDic *open(const char *dicFolder);
    // The same for an explicit file; the caller owns it.
    static std::unique_ptr<PostalDic> openFile(const std::string &path);
    ~PostalDic();
    PostalDic(const PostalDic &) = delete;
    PostalDic &operator=(const PostalDic &) = delete;

    std::uint32_t cityCount() const { return header->cityCount; }
    std::uint32_t entryCount() const { return header->entryCount; }
    const PostalDicCity &city(std::uint32_t index) const { return cities[index]; }
    const PostalDicEntry &entry(std::uint32_t index) const { return entries[index]; }
    // The index-th entry in postal-code order; at least entryCount() in a damaged file.
    std::uint32_t postalOrder(std::uint32_t index) const;
    // The city an entry belongs to, or -1 when the file does not say so consistently.
    int entryCity(std::uint32_t entryIndex) const;
    // A text of the pool; empty for an offset outside it.
    std::string_view text(std::uint32_t offset) const;

    bool isLarge(const PostalDicEntry &entry) const { return entry.name != 0 || entry.street != 0; }
    // The town code: the entry's place in its city, from 1; 0 for an entry without a valid city.
    std::uint32_t townNumber(std::uint32_t entryIndex) const
    {
        const int city = entryCity(entryIndex);
        return city < 0 ? 0 : entryIndex - cities[city].firstEntry + 1;
    }
    // Index of the city with this JIS code, or -1.
    int findCity(std::string_view jis) const;
    // The range [first, last) of postal-order positions whose code begins with the digits.
    std::pair<std::uint32_t, std::uint32_t> postalRange(std::string_view digits) const;

private:
    PostalDic() = default;
    bool map(const std::string &path);

    const unsigned char *data = nullptr;
    std::size_t size = 0;
    const PostalDicHeader *header = nullptr;
    const PostalDicCity *cities = nullptr;
    const PostalDicEntry *entries = nullptr;
    // Any byte offset in a damaged file: read through postalOrder(), never as an array of uint32.
    const unsigned char *postalIndex = nullptr;
    const char *strings = nullptr;
};

// A fixed field of the dictionary as a view, up to its first zero.
template <std::size_t N>
std::string_view FieldView(const char (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string_view(field, n);
}
