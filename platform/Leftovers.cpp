/*
 * Finds a folder's entries that are plainly this user's leftovers: each name must match the whole
 * pattern and fstatat, without following links, must show the wanted type, this user as owner and,
 * when given, the exact permission bits. OwnLeftovers opens a path-only descriptor on the folder
 * itself and turns the found names into paths.
 */
#include "platform/Leftovers.h"

#include "platform/Descriptor.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArrayList OwnLeftoversAt(int folderFd, const QRegularExpression &name, mode_t fileType, std::optional<mode_t> mode)
{
    QByteArrayList found;
    // A new descriptor is opened for listing because fdopendir takes over the descriptor it is
    // given, and a path-only folderFd could not be read.
    Descriptor listing(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR *entries = listing.isOpen() ? ::fdopendir(listing.get()) : nullptr;
    // A folder that cannot be listed gives an empty list.
    if (!entries)
        return found;
    listing.release(); // closedir closes it
    // The whole name: "$" alone would also let a name with a newline after the pattern through.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(name.pattern()), name.patternOptions());
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        // Names are decoded with Qt's file name encoding before matching.
        if (entryName == "." || entryName == ".." || !whole.match(QFile::decodeName(entryName)).hasMatch())
            continue;
        struct stat status
        {};
        // With AT_SYMLINK_NOFOLLOW a link reports S_IFLNK, never S_IFREG or S_IFDIR; the 07777
        // mask compares the setgid and sticky bits as well, so a wanted 0600 does not match 0644.
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            (status.st_mode & S_IFMT) == fileType && status.st_uid == ::geteuid() &&
            (!mode || (status.st_mode & 07777) == *mode))
            found.append(entryName);
    }
    ::closedir(entries);
    return found;
}

QStringList OwnLeftovers(const QString &folder, const QRegularExpression &name, mode_t fileType,
                         std::optional<mode_t> mode)
{
    QStringList found;
    // An unopenable folder gives an empty list.
    const Descriptor folderFd(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isOpen())
        return found;
    // Exactly one separator joins folder and name.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QByteArray &entry : OwnLeftoversAt(folderFd.get(), name, fileType, mode))
        found.append(prefix + QFile::decodeName(entry));
    return found;
}
