/*
 * Sends one D-Bus call to the session screen saver without waiting for a reply; without a session
 * bus it returns silently.
 */
#include "platform/ScreenWake.h"

#include <QDBusConnection>
#include <QDBusMessage>

void SimulateUserActivity()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("SimulateUserActivity"));
    bus.call(call, QDBus::NoBlock);
}
