/*
 * Maps the dictionary file read-only and serves its header, city, entry, postal-index and string
 * tables as pointers into the mapping. open() caches one instance per folder, and openFile()
 * builds one through map(), which checks the magic, that each table lies inside the file and each
 * city's entry range. Entries are left to be checked where they are read: entryCity() rechecks an
 * entry against its city, and text() stays inside the pool. findCity() and postalRange()
 * binary-search the sorted cities and the postal index.
 */
#include "outside/DicData/PostalDic.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <ranges>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

const PostalDic *PostalDic::open(const char *dicFolder)
{
    // One mapping per folder for the life of the library.
    static std::map<std::string, std::unique_ptr<PostalDic>> opened;
    // A null folder is keyed as the empty string; the file name is appended directly, so the
    // folder text must end with its own separator.
    const std::string folder(dicFolder ? dicFolder : "");
    const auto it = opened.find(folder);
    if (it != opened.end())
        return it->second.get();
    std::unique_ptr<PostalDic> dic = openFile(folder + PostalDicFileName);
    const PostalDic *result = dic.get();
    // Only a successful mapping is kept, so a folder whose file is missing is tried again on the
    // next call.
    if (dic)
        opened.emplace(folder, std::move(dic));
    return result;
}

std::unique_ptr<PostalDic> PostalDic::openFile(const std::string &path)
{
    std::unique_ptr<PostalDic> dic(new PostalDic);
    if (!dic->map(path))
        return nullptr;
    return dic;
}

PostalDic::~PostalDic()
{
    if (data)
        munmap(const_cast<unsigned char *>(data), size);
}

bool PostalDic::map(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status
    {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) < sizeof(PostalDicHeader)) {
        close(fd);
        return false;
    }
    size = static_cast<std::size_t>(status.st_size);
    void *mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED)
        return false;
    // data is set before the checks below so that the destructor unmaps the file even when a check
    // fails.
    data = static_cast<const unsigned char *>(mapped);
    header = reinterpret_cast<const PostalDicHeader *>(data);
    if (std::memcmp(header->magic, PostalDicMagic, sizeof PostalDicMagic) != 0)
        return false;
    // Every table must lie inside the file.
    const auto fits = [this](std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize) {
        // Subtracting rather than adding keeps the test free of overflow: in a 100-byte file,
        // offset 90 with three 4-byte items needs 12 bytes but only 10 remain.
        return offset <= static_cast<std::uint64_t>(size) &&
               count * itemSize <= static_cast<std::uint64_t>(size) - offset;
    };
    // The pool must also be non-empty, so that offset 0, the empty text, lies inside it.
    if (!fits(header->cityOffset, header->cityCount, sizeof(PostalDicCity)) ||
        !fits(header->entryOffset, header->entryCount, sizeof(PostalDicEntry)) ||
        !fits(header->postalIndexOffset, header->entryCount, sizeof(std::uint32_t)) ||
        !fits(header->stringsOffset, header->stringsSize, 1) || header->stringsSize == 0)
        return false;
    cities = reinterpret_cast<const PostalDicCity *>(data + header->cityOffset);
    entries = reinterpret_cast<const PostalDicEntry *>(data + header->entryOffset);
    postalIndex = data + header->postalIndexOffset;
    strings = reinterpret_cast<const char *>(data + header->stringsOffset);
    // The cities are few and checked once; entries are checked where they are reached, so that
    // opening maps the file without reading it through.
    for (std::uint32_t i = 0; i < header->cityCount; ++i) {
        const PostalDicCity &city = cities[i];
        // Written as a subtraction for the same reason as fits(); it guarantees firstEntry +
        // entryCount stays within the header's entry count for every city, which loops over a
        // city's entries rely on.
        if (city.firstEntry > header->entryCount || city.entryCount > header->entryCount - city.firstEntry)
            return false;
    }
    return true;
}

std::string_view PostalDic::text(std::uint32_t offset) const
{
    if (offset >= header->stringsSize)
        return {};
    const char *begin = strings + offset;
    // Without a terminator inside the pool, the text runs to the pool's end.
    const void *end = std::memchr(begin, '\0', header->stringsSize - offset);
    return std::string_view(begin, end ? static_cast<const char *>(end) - begin : header->stringsSize - offset);
}

int PostalDic::entryCity(std::uint32_t index) const
{
    if (index >= header->entryCount)
        return -1;
    const std::uint32_t city = entries[index].city;
    if (city >= header->cityCount || index < cities[city].firstEntry ||
        index - cities[city].firstEntry >= cities[city].entryCount)
        return -1;
    return static_cast<int>(city);
}

int PostalDic::findCity(std::string_view jis) const
{
    const PostalDicCity *end = cities + header->cityCount;
    const PostalDicCity *it = std::lower_bound(
        cities, end, jis, [](const PostalDicCity &city, std::string_view key) { return FieldView(city.jis) < key; });
    if (it == end || FieldView(it->jis) != jis)
        return -1;
    return static_cast<int>(it - cities);
}

std::uint32_t PostalDic::postalOrder(std::uint32_t index) const
{
    std::uint32_t value = 0;
    std::memcpy(&value, postalIndex + std::size_t{index} * sizeof value, sizeof value);
    return value;
}

std::pair<std::uint32_t, std::uint32_t> PostalDic::postalRange(std::string_view digits) const
{
    // An index beyond the entries (a damaged file) compares as the highest code.
    const auto code = [this](std::uint32_t position) {
        const std::uint32_t e = postalOrder(position);
        return e < header->entryCount ? FieldView(entries[e].postCode) : std::string_view("\xFF");
    };
    const auto positions = std::views::iota(std::uint32_t{0}, header->entryCount);
    const auto first = std::ranges::partition_point(
        positions, [&](std::uint32_t p) { return code(p).substr(0, digits.size()) < digits; });
    const auto last = std::ranges::partition_point(
        first, positions.end(), [&](std::uint32_t p) { return code(p).substr(0, digits.size()) == digits; });
    return {static_cast<std::uint32_t>(first - positions.begin()),
            static_cast<std::uint32_t>(last - positions.begin())};
}
