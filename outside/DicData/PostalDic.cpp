#include "outside/DicData/PostalDic.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>

const PostalDic *PostalDic::Open(const char *dicFolder)
{
    // One mapping per folder for the life of the library.
    static QHash<QByteArray, std::shared_ptr<PostalDic>> opened;
    const QByteArray folder(dicFolder ? dicFolder : "");
    const auto it = opened.constFind(folder);
    if (it != opened.constEnd())
        return it->get();
    std::shared_ptr<PostalDic> dic(OpenFile(QFile::decodeName(folder) + QLatin1String(PostalDicFileName)));
    if (dic)
        opened.insert(folder, dic);
    return dic.get();
}

std::unique_ptr<PostalDic> PostalDic::OpenFile(const QString &path)
{
    std::unique_ptr<PostalDic> dic(new PostalDic);
    if (!dic->Map(path))
        return nullptr;
    return dic;
}

PostalDic::~PostalDic() = default;

bool PostalDic::Map(const QString &path)
{
    file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    size = file->size();
    if (size < static_cast<qint64>(sizeof(PostalDicHeader)))
        return false;
    data = file->map(0, size);
    if (!data)
        return false;
    header = reinterpret_cast<const PostalDicHeader *>(data);
    if (std::memcmp(header->magic, PostalDicMagic, sizeof PostalDicMagic) != 0)
        return false;
    // Every table must lie inside the file.
    const auto fits = [this](std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize) {
        return offset <= static_cast<std::uint64_t>(size) &&
               count * itemSize <= static_cast<std::uint64_t>(size) - offset;
    };
    if (!fits(header->cityOffset, header->cityCount, sizeof(PostalDicCity)) ||
        !fits(header->entryOffset, header->entryCount, sizeof(PostalDicEntry)) ||
        !fits(header->postalIndexOffset, header->entryCount, sizeof(std::uint32_t)) ||
        !fits(header->stringsOffset, header->stringsSize, 1) || header->stringsSize == 0)
        return false;
    cities = reinterpret_cast<const PostalDicCity *>(data + header->cityOffset);
    entries = reinterpret_cast<const PostalDicEntry *>(data + header->entryOffset);
    postalIndex = reinterpret_cast<const std::uint32_t *>(data + header->postalIndexOffset);
    strings = reinterpret_cast<const char *>(data + header->stringsOffset);
    for (std::uint32_t i = 0; i < header->cityCount; ++i) {
        const PostalDicCity &city = cities[i];
        if (city.firstEntry > header->entryCount || city.entryCount > header->entryCount - city.firstEntry)
            return false;
    }
    for (std::uint32_t i = 0; i < header->entryCount; ++i) {
        if (entries[i].city >= header->cityCount || postalIndex[i] >= header->entryCount)
            return false;
    }
    return true;
}

std::string_view PostalDic::Text(std::uint32_t offset) const
{
    if (offset >= header->stringsSize)
        return {};
    const char *begin = strings + offset;
    const void *end = std::memchr(begin, '\0', header->stringsSize - offset);
    return std::string_view(begin, end ? static_cast<const char *>(end) - begin : header->stringsSize - offset);
}

int PostalDic::FindCity(std::string_view jis) const
{
    const PostalDicCity *end = cities + header->cityCount;
    const PostalDicCity *it = std::lower_bound(
        cities, end, jis, [](const PostalDicCity &city, std::string_view key) { return FieldView(city.jis) < key; });
    if (it == end || FieldView(it->jis) != jis)
        return -1;
    return static_cast<int>(it - cities);
}

std::pair<std::uint32_t, std::uint32_t> PostalDic::PostalRange(std::string_view digits) const
{
    const auto *begin = postalIndex;
    const auto *end = postalIndex + header->entryCount;
    const auto *first = std::partition_point(begin, end, [&](const std::uint32_t &e) {
        return FieldView(entries[e].postCode).substr(0, digits.size()) < digits;
    });
    const auto *last = std::partition_point(first, end, [&](const std::uint32_t &e) {
        return FieldView(entries[e].postCode).substr(0, digits.size()) == digits;
    });
    return {static_cast<std::uint32_t>(first - begin), static_cast<std::uint32_t>(last - begin)};
}
