// The listening side of the ring socket: accepts senders and cuts what they send into lines. It
// keeps listening when the process runs short of descriptors (the senders wait in the queue until
// descriptors are free again), and never holds more than MaxLineBytes of one line in memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>

class QSocketNotifier;

class RingListener
{
public:
    // Bytes of one line that are kept; the rest of a longer line is dropped up to its line end.
    static constexpr qsizetype MaxLineBytes = 256;

    // onLine gets every line without its line end, and what a sender left without one when it
    // went; onTrouble gets the reason once when senders can no longer be accepted.
    RingListener(std::function<void(const QByteArray &)> onLine, std::function<void(const QString &)> onTrouble);
    ~RingListener();
    RingListener(const RingListener &) = delete;
    RingListener &operator=(const RingListener &) = delete;

    // Creates the socket at `path`, reachable by this user only, in place of a socket file left by a
    // program that ended; false with *error set when it cannot or when a running program listens
    // there.
    bool listen(const QString &path, QString *error);
    // Closes the socket and every connection; no handler is called after this.
    void stop();

private:
    struct Connection;

    void acceptWaiting();
    void readFrom(Connection &connection);
    void close(Connection &connection);

    std::function<void(const QByteArray &)> onLine;
    std::function<void(const QString &)> onTrouble;
    QString socketPath;
    int listenFd = -1;
    std::unique_ptr<QSocketNotifier> listenNotifier;
    QTimer retry;
    bool troubleReported = false;
    bool stopped = false;
    std::list<std::unique_ptr<Connection>> connections;
};
