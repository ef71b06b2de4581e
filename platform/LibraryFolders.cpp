/*
 * Keeps one settings folder path behind a mutex, so any thread may set or read it.
 */
#include "platform/LibraryFolders.h"

#include <mutex>

namespace {

std::mutex mutex;
QString settingsFolder;

} // namespace

void SetLibrarySettingsFolder(const QString &folder)
{
    std::lock_guard lock(mutex);
    // A non-empty path gains a trailing slash ("/a" gives "/a/"); an empty one stays empty.
    settingsFolder = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString LibrarySettingsFolder()
{
    std::lock_guard lock(mutex);
    return settingsFolder;
}
