// Dlmtad.so: the address of one address code (JIS code and town code, 11 digits). A town longer than
// its field goes on in the sub-town field. The program loads this library anew for each completion,
// so it maps nothing: it reads the few records it needs from the dictionary file.
#include "outside/DicData/StandInFields.h"

#include "dictionary/DicLibInterface.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

class DicFile
{
public:
    explicit DicFile(const std::string &path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~DicFile()
    {
        if (fd >= 0)
            close(fd);
    }
    DicFile(const DicFile &) = delete;
    DicFile &operator=(const DicFile &) = delete;

    bool isOpen() const { return fd >= 0; }
    bool read(std::uint64_t offset, void *buffer, std::size_t size) const
    {
        return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }
    // A text of the pool, up to its zero or the pool's end.
    std::string text(const PostalDicHeader &header, std::uint32_t offset) const
    {
        std::string text;
        char chunk[256];
        while (offset < header.stringsSize) {
            const std::size_t n = std::min<std::size_t>(sizeof chunk, header.stringsSize - offset);
            if (!read(std::uint64_t{header.stringsOffset} + offset, chunk, n))
                break;
            const void *end = std::memchr(chunk, '\0', n);
            text.append(chunk, end ? static_cast<const char *>(end) - chunk : n);
            if (end)
                break;
            offset += static_cast<std::uint32_t>(n);
        }
        return text;
    }

private:
    int fd;
};

// Puts the text into two fields one after the other, cut at character boundaries.
template <std::size_t N, std::size_t M>
void PutSplit(char (&first)[N], char (&second)[M], std::string_view text)
{
    const std::size_t taken = PutField(first, text);
    PutField(second, text.substr(taken));
}

} // namespace

extern "C" {

std::int32_t DLMTAdrs(const char *code, TMtAdrsRec *address, const char *dicFolder)
{
    std::memset(address, 0, sizeof *address);
    const std::string_view text(code ? code : "");
    if (text.size() != 11 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 4;
    const DicFile file(std::string(dicFolder ? dicFolder : "") + PostalDicFileName);
    PostalDicHeader header{};
    if (!file.isOpen() || !file.read(0, &header, sizeof header) ||
        std::memcmp(header.magic, PostalDicMagic, sizeof PostalDicMagic) != 0)
        return StandInNoData;

    // The city by its JIS code, halving the sorted table.
    const std::string_view jis = text.substr(0, 5);
    PostalDicCity city{};
    std::uint32_t low = 0, high = header.cityCount;
    bool found = false;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (!file.read(header.cityOffset + std::uint64_t{middle} * sizeof city, &city, sizeof city))
            return StandInNoData;
        const std::string_view key = FieldView(city.jis);
        if (key == jis) {
            found = true;
            break;
        }
        if (key < jis)
            low = middle + 1;
        else
            high = middle;
    }
    const std::uint32_t town = static_cast<std::uint32_t>(std::stoul(std::string(text.substr(5))));
    if (!found || town == 0 || town > city.entryCount || city.firstEntry > header.entryCount ||
        city.entryCount > header.entryCount - city.firstEntry)
        return 8;
    PostalDicEntry entry{};
    if (!file.read(header.entryOffset + std::uint64_t{city.firstEntry + town - 1} * sizeof entry, &entry, sizeof entry))
        return StandInNoData;

    address->Latitude = entry.latitude;
    address->Longitude = entry.longitude;
    PutField(address->PostCode, FieldView(entry.postCode));
    PutField(address->PrefKana, FieldView(city.prefKana));
    PutField(address->Pref, FieldView(city.pref));
    PutField(address->CityKana, FieldView(city.cityKana));
    PutField(address->City, FieldView(city.city));
    PutSplit(address->TownKana, address->SubTownKana, file.text(header, entry.townKana));
    PutSplit(address->Town, address->SubTown, file.text(header, entry.town) + file.text(header, entry.street));
    return 0;
}

} // extern "C"
