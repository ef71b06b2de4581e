// Acting as another local user ("nobody", of group "nogroup") beside the test, as root only (tests
// skip otherwise: CanActAsOtherUser): for a while in this very process, or in a child process that
// repeats a step of system calls until it is stopped.
#pragma once

#include <functional>
#include <sys/types.h>
#include <vector>

struct OtherUserIds
{
    uid_t uid = 0;
    gid_t gid = 0;
};
OtherUserIds OtherUser();

// While it lives, this process acts on files as the other user with the other user's group alone
// (effective ids; the real ones stay root's, so the test gets them back).
class ActingAsOtherUser
{
public:
    ActingAsOtherUser();
    ~ActingAsOtherUser();
    ActingAsOtherUser(const ActingAsOtherUser &) = delete;
    ActingAsOtherUser &operator=(const ActingAsOtherUser &) = delete;
    bool acting() const { return switched; }

private:
    bool switched = false;
    gid_t group = 0;
    std::vector<gid_t> groups; // this process's own, given back at the end
};

// A child process of the other user that runs prepare once and then step over and over until the
// object goes away. Both make system calls only (the test process has threads); prepare returns
// false to give up.
class OtherUserLoop
{
public:
    OtherUserLoop(const std::function<bool()> &prepare, const std::function<void()> &step);
    ~OtherUserLoop();
    OtherUserLoop(const OtherUserLoop &) = delete;
    OtherUserLoop &operator=(const OtherUserLoop &) = delete;
    // Whether prepare succeeded and the steps are running.
    bool running() const { return child > 0; }

private:
    void stop();

    pid_t child = -1;
};
