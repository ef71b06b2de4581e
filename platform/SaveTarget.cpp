#include "platform/SaveTarget.h"

#include "platform/FileErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = QList<QByteArray>;

Names Split(const QByteArray &path)
{
    Names names;
    for (const QByteArray &name : path.split('/'))
        if (!name.isEmpty() && name != ".")
            names.append(name);
    return names;
}

// Whether someone besides this user (and root, who may anyway) can put entries into the folder.
bool WritableByOthers(const struct stat &folder)
{
    if (folder.st_mode & (S_IWGRP | S_IWOTH))
        return true;
    return (folder.st_mode & S_IWUSR) && folder.st_uid != ::geteuid() && folder.st_uid != 0;
}

// The folder walk: the folder reached so far and the names still to go.
class Walk
{
public:
    explicit Walk(const QString &fileName) : rest(Split(QFile::encodeName(QFileInfo(fileName).absoluteFilePath())))
    {
        toRoot();
    }

    SaveTarget find();

private:
    void toRoot()
    {
        folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        shown.clear();
    }
    bool enterFolder(const QByteArray &name);
    // Reads the link open as `link` and puts its names before the rest.
    bool follow(const Descriptor &link);
    QString shownPath(const QByteArray &name) const
    {
        return QDir::toNativeSeparators(QFile::decodeName('/' + (shown + Names{name}).join('/')));
    }
    SaveTarget failed(int code)
    {
        SaveTarget target;
        target.reason = SystemErrorReason(code, QStringLiteral("ファイルを開けませんでした"));
        return target;
    }

    Descriptor folder;
    Names shown; // the names of the folder as the user would see them, for messages
    Names rest;
    int links = 0;
    int error = 0;
    QString refused; // a link that may not be followed
};

bool Walk::enterFolder(const QByteArray &name)
{
    if (name == "..") {
        Descriptor above(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!above.isOpen())
            return error = errno, false;
        folder = std::move(above);
        if (!shown.isEmpty())
            shown.removeLast();
        return true;
    }
    // O_DIRECTORY lets a folder that is mounted on demand be mounted; a link fails it.
    Descriptor next(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
    if (!next.isOpen() && errno == ENOTDIR)
        next = Descriptor(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat entry
    {};
    if (!next.isOpen() || ::fstat(next.get(), &entry) != 0)
        return error = errno, false;
    if (S_ISDIR(entry.st_mode)) {
        folder = std::move(next);
        shown.append(name);
        return true;
    }
    if (!S_ISLNK(entry.st_mode))
        return error = ENOTDIR, false;
    struct stat here
    {};
    if (::fstat(folder.get(), &here) != 0)
        return error = errno, false;
    if (entry.st_uid != ::geteuid() && entry.st_uid != 0 && WritableByOthers(here)) {
        refused = shownPath(name);
        return false;
    }
    return follow(next);
}

bool Walk::follow(const Descriptor &link)
{
    if (++links > MaxLinksFollowed)
        return error = ELOOP, false;
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    // The link's own descriptor: the target read is the link whose owner was checked.
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), size_t(target.size()));
    if (length < 0)
        return error = errno, false;
    if (length == target.size())
        return error = ENAMETOOLONG, false;
    target.truncate(length);
    if (target.startsWith('/'))
        toRoot();
    rest = Split(target) + rest;
    return true;
}

SaveTarget Walk::find()
{
    SaveTarget given; // the saved name as first met: where a link there that is not written through goes
    for (;;) {
        if (!folder.isOpen())
            return failed(errno);
        if (rest.isEmpty())
            return given ? std::move(given) : failed(EISDIR);
        const QByteArray name = rest.takeFirst();
        if (!rest.isEmpty() || name == "..") {
            if (enterFolder(name))
                continue;
            if (refused.isEmpty())
                return failed(error);
            SaveTarget target;
            target.reason =
                QStringLiteral("%1 は他のユーザーが作ったリンクです。リンク先には保存できません").arg(refused);
            return target;
        }
        Descriptor entry(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry.isOpen() && errno != ENOENT)
            return failed(errno);
        struct stat status
        {};
        if (entry.isOpen() && ::fstat(entry.get(), &status) != 0)
            return failed(errno);
        if (!entry.isOpen() || S_ISREG(status.st_mode))
            return SaveTarget{std::move(folder), name, {}};
        if (S_ISLNK(status.st_mode) && status.st_uid == ::geteuid() && links < MaxLinksFollowed) {
            if (!given)
                given = SaveTarget{Descriptor(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0)), name, {}};
            if (!follow(entry))
                return failed(error);
            continue;
        }
        return given ? std::move(given) : SaveTarget{std::move(folder), name, {}};
    }
}

} // namespace

SaveTarget FindSaveTarget(const QString &fileName)
{
    return Walk(fileName).find();
}
