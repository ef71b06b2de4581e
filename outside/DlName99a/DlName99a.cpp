// The four entry points of the name-reading stand-in over the person-name dictionary file
// SKK-JISYO.jinmei. The folder of the file is named in DlName99a.ini in the program's settings
// folder ([DlName99a] Folder=...), else it is the folder where the Debian package puts it.
#include "dictionary/DlName99aInterface.h"
#include "outside/DlName99a/NameDictionary.h"

#include "platform/IniFile.h"
#include "platform/LibraryFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

namespace {

constexpr std::int32_t DictionaryUnreadable = 1;
constexpr std::int32_t BadArguments = 2;

const QString DefaultFolder = QStringLiteral("/usr/share/skk");
const QString FileName = QStringLiteral("SKK-JISYO.jinmei");

QString DictionaryPath()
{
    QString folder;
    if (const QString settings = LibrarySettingsFolder(); !settings.isEmpty())
        folder = IniFile(settings + QStringLiteral("DlName99a.ini"))
                     .ReadString(QStringLiteral("DlName99a"), QStringLiteral("Folder"), QString())
                     .trimmed();
    return QDir(folder.isEmpty() ? DefaultFolder : folder).filePath(FileName);
}

// The dictionary read once and again only when its file changes: the popup asks on every key.
class CachedDictionary
{
public:
    // The dictionary of the configured file, or nullptr when it cannot be read.
    const NameDictionary *get()
    {
        const QString path = DictionaryPath();
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return nullptr;
        const QDateTime modified = info.lastModified();
        if (path != loadedPath || modified != loadedModified || info.size() != loadedSize) {
            loadedPath.clear();
            if (!dictionary.load(path))
                return nullptr;
            loadedPath = path;
            loadedModified = modified;
            loadedSize = info.size();
        }
        return &dictionary;
    }

private:
    NameDictionary dictionary;
    QString loadedPath;
    QDateTime loadedModified;
    qint64 loadedSize = -1;
};

std::mutex mutex;
CachedDictionary cache;

// The candidates of the reading (half-width reading, name): NameDicFound, NameDicNone or
// DictionaryUnreadable.
std::int32_t FindCandidates(const char *reading, NameKind kind, std::vector<std::pair<QByteArray, QByteArray>> &found)
{
    std::lock_guard lock(mutex);
    const NameDictionary *dictionary = cache.get();
    if (!dictionary)
        return DictionaryUnreadable;
    found = dictionary->find(QByteArray(reading), kind);
    return found.empty() ? NameDicNone : NameDicFound;
}

std::int32_t CountCandidates(const char *reading, std::int32_t *count, NameKind kind)
{
    if (!count)
        return BadArguments;
    *count = 0;
    if (!reading)
        return BadArguments;
    std::vector<std::pair<QByteArray, QByteArray>> found;
    const std::int32_t result = FindCandidates(reading, kind, found);
    *count = static_cast<std::int32_t>(std::min<std::size_t>(found.size(), INT32_MAX));
    return result;
}

std::int32_t ListCandidates(const char *reading, TNameCandidate *buffer, std::int32_t count, NameKind kind)
{
    if (!reading || !buffer || count <= 0)
        return BadArguments;
    std::vector<std::pair<QByteArray, QByteArray>> found;
    if (const std::int32_t result = FindCandidates(reading, kind, found); result != NameDicFound)
        return result;
    const std::size_t filled = std::min(found.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < filled; ++i) {
        TNameCandidate &record = buffer[i];
        std::memset(&record, 0, sizeof record);
        const auto &[halfWidth, name] = found[i];
        std::memcpy(record.Reading, halfWidth.constData(),
                    std::min<std::size_t>(halfWidth.size(), sizeof record.Reading));
        std::memcpy(record.Name, name.constData(), std::min<std::size_t>(name.size(), sizeof record.Name));
    }
    return NameDicFound;
}

} // namespace

extern "C" {

std::int32_t DLNMSeiCount(const char *reading, std::int32_t, std::int32_t *count, const char *)
{
    return CountCandidates(reading, count, NameKind::Surname);
}

std::int32_t DLNMMeiCount(const char *reading, std::int32_t, std::int32_t *count, const char *)
{
    return CountCandidates(reading, count, NameKind::GivenName);
}

std::int32_t DLNMSeiList(const char *reading, std::int32_t, TNameCandidate *buffer, std::int32_t count, const char *)
{
    return ListCandidates(reading, buffer, count, NameKind::Surname);
}

std::int32_t DLNMMeiList(const char *reading, std::int32_t, TNameCandidate *buffer, std::int32_t count, const char *)
{
    return ListCandidates(reading, buffer, count, NameKind::GivenName);
}

} // extern "C"

// The entry points must match the contract the program binds them to.
static_assert(std::is_same_v<decltype(&DLNMSeiCount), TDLNMCount>);
static_assert(std::is_same_v<decltype(&DLNMMeiCount), TDLNMCount>);
static_assert(std::is_same_v<decltype(&DLNMSeiList), TDLNMList>);
static_assert(std::is_same_v<decltype(&DLNMMeiList), TDLNMList>);
