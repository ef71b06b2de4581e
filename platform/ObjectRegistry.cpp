/*
 * Keeps one process-wide map from upper-cased class identifiers to factories under a mutex; a
 * lookup copies the factory inside the lock and calls it after releasing it, so a factory may
 * itself register or create classes.
 */
#include "platform/ObjectRegistry.h"

#include <map>
#include <mutex>

namespace {

std::mutex mutex;

std::map<QString, ComObjectFactory> &Factories()
{
    static std::map<QString, ComObjectFactory> table;
    return table;
}

} // namespace

void RegisterComClass(const QString &classId, ComObjectFactory factory)
{
    std::lock_guard lock(mutex);
    if (factory)
        Factories()[classId.toUpper()] = std::move(factory);
    else
        Factories().erase(classId.toUpper());
}

std::unique_ptr<ComObject> CreateComObject(const QString &classId)
{
    ComObjectFactory factory;
    {
        std::lock_guard lock(mutex);
        const auto it = Factories().find(classId.toUpper());
        if (it == Factories().end())
            return nullptr;
        factory = it->second;
    }
    return factory();
}
