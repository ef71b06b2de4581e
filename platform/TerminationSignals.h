// SIGTERM and SIGINT as a polite request to end: the program closes its main window on its own
// thread instead of dying in the middle of a write.
#pragma once

#include <functional>

class QObject;

// From now on each of the two signals runs onRequest on the thread of context (which must
// outlive the watch or end it by being destroyed). Call once.
void WatchTerminationSignals(QObject *context, std::function<void()> onRequest);

// Installs the watch's handlers again: a library that set its own for the two signals (the
// database client does at its first use) gives them back. Nothing when nothing watches.
void RearmTerminationSignals();
