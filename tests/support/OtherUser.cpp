/*
 * Lets root tests act as the user named nobody. This is done either by swapping this process's
 * effective IDs for a scope, or by forking a child that runs as that user until it is killed.
 */
#include "support/OtherUser.h"

#include "support/Waits.h"

#include <algorithm>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

OtherUserIds OtherUser()
{
    const passwd *entry = ::getpwnam("nobody");
    // A missing entry gives uid 0, which both classes take as no other user.
    return entry ? OtherUserIds{entry->pw_uid, entry->pw_gid} : OtherUserIds{};
}

ActingAsOtherUser::ActingAsOtherUser() : group(::getegid()), groups(size_t(std::max(::getgroups(0, nullptr), 0)))
{
    const OtherUserIds other = OtherUser();
    if (::getgroups(int(groups.size()), groups.data()) != int(groups.size()) || ::geteuid() != 0 || other.uid == 0)
        return;
    // The group list and group change before the user ID, because once the effective user is no
    // longer root the process may not change them.
    switched = ::setgroups(1, &other.gid) == 0 && ::setegid(other.gid) == 0 && ::seteuid(other.uid) == 0;
}

ActingAsOtherUser::~ActingAsOtherUser()
{
    if (!switched)
        return;
    // The effective user goes back to root first, since only root may restore the group and the
    // group list.
    if (::seteuid(0) != 0 || ::setegid(group) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
        ::abort(); // the rest of the run would not be root's
}

OtherUserLoop::OtherUserLoop(const std::function<bool()> &prepare, const std::function<void()> &step)
{
    const OtherUserIds other = OtherUser();
    int ready[2];
    if (other.uid == 0 || ::pipe2(ready, O_CLOEXEC) != 0)
        return;
    child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        if (::setgroups(1, &other.gid) != 0 || ::setgid(other.gid) != 0 || ::setuid(other.uid) != 0 || !prepare())
            ::_exit(1);
        const char started = 's';
        if (::write(ready[1], &started, 1) != 1)
            ::_exit(1);
        for (;;)
            step();
    }
    ::close(ready[1]);
    char started = 0;
    pollfd wait{ready[0], POLLIN, 0};
    // A child that fails prepare, or exits, closes the pipe without writing the byte, so read
    // returns 0 and the child is killed. When fork failed, child is -1 and stop does nothing.
    const bool runs = child > 0 && ::poll(&wait, 1, PatientWaitMs) == 1 && ::read(ready[0], &started, 1) == 1;
    ::close(ready[0]);
    if (!runs)
        stop();
}

OtherUserLoop::~OtherUserLoop()
{
    stop();
}

void OtherUserLoop::stop()
{
    if (child <= 0)
        return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Reset so that running() turns false and a later stop, such as the destructor's, returns at
    // once.
    child = -1;
}
