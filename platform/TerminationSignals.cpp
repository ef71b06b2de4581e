/*
 * Turns SIGTERM and SIGINT into a call on the Qt event loop. The handler only writes one byte into
 * one end of a socket pair, and a notifier on the other end reads that byte and runs the request
 * on the context's thread.
 */
#include "platform/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

void InstallHandlers()
{
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

void RearmTerminationSignals()
{
    if (signalPipe[0] >= 0)
        InstallHandlers();
}

void WatchTerminationSignals(QObject *context, std::function<void()> onRequest)
{
    // A second call, or a failed socketpair, leaves things as they were.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [request = std::move(onRequest)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        request();
    });
    InstallHandlers();
}
