/*
 * Finds the ring socket in a settings folder and sends it one line of text. SendRingText connects,
 * writes the text as UTF-8 with a '\n' appended and then disconnects, waiting up to 2 s at each
 * step.
 */
#include "outside/QVCommStandIn/RingSocket.h"

#include <QDir>
#include <QLocalSocket>

QString RingSocketPath(const QString &settingsFolder)
{
    return QDir::cleanPath(settingsFolder + QStringLiteral("/QVCommRing.sock"));
}

bool SendRingText(const QString &settingsFolder, const QString &text, QString *error)
{
    // The listener cuts lines at '\n' and strips a trailing '\r', so each call must stay exactly
    // one line.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        *error = QStringLiteral("the text must be one line");
        return false;
    }
    const QString path = RingSocketPath(settingsFolder);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(2000)) {
        *error = QStringLiteral("no open line listens on %1 (%2)").arg(path, socket.errorString());
        return false;
    }
    socket.write(text.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(2000)) {
        *error = QStringLiteral("could not send to %1 (%2)").arg(path, socket.errorString());
        return false;
    }
    socket.disconnectFromServer();
    // Waits only when the socket is not yet unconnected.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return true;
}
