/*
 * Single-instance start-up. CheckPrevInstance tries the named lock; when another process holds it,
 * FindInstanceWindow looks first for a top-level window of this process marked by a dynamic
 * property of the name, then for a listener under the name, and restoreAndRaise brings that window
 * forward. SetInstanceProp marks a window and gives it an InstanceServer child that raises it on
 * request; RemoveInstanceProp takes both away.
 */
#include "common/ui/InstanceProp.h"

#include "common/ui/AppSub.h"

#include <QApplication>

namespace {

// How long a later start waits for the running instance to confirm.
constexpr int RaiseReplyTimeoutMs = 3000;

QByteArray PropertyName(const QString &name)
{
    // The instance name, as UTF-8, is the dynamic property's name.
    return name.toUtf8();
}

QString ServerObjectName(const QString &name)
{
    // Naming the server after the instance lets one window hold servers for different names and
    // find each again.
    return QStringLiteral("InstanceServer:") + name;
}

void RestoreAndRaiseLocal(QWidget *window)
{
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    ForceForeground(window);
}

} // namespace

InstanceWindow InstanceWindow::local(QWidget *window)
{
    InstanceWindow w;
    w.window = window;
    return w;
}

InstanceWindow InstanceWindow::remote(const QString &name)
{
    InstanceWindow w;
    w.remoteName = name;
    return w;
}

bool InstanceWindow::restoreAndRaise() const
{
    if (window) {
        RestoreAndRaiseLocal(window);
        return true;
    }
    // A remote window counts as raised only when the other process confirms within
    // RaiseReplyTimeoutMs.
    return !remoteName.isEmpty() && SingleInstance::RequestRaise(remoteName, RaiseReplyTimeoutMs);
}

bool CheckPrevInstance(InstanceLock &mutex, const QString &name, bool activate, PrevInstance *why)
{
    // Starts as LockFailed, so the Failed case only has to break.
    PrevInstance reason = PrevInstance::LockFailed;
    switch (mutex.tryAcquire(name)) {
    case InstanceLock::Result::Acquired:
        // This process now holds the lock; *why is left as it was.
        return false;
    case InstanceLock::Result::HeldElsewhere: {
        // Without activate, or when no window is found or it does not come forward, the reason
        // stays NotReached.
        reason = PrevInstance::NotReached;
        if (activate) {
            const InstanceWindow other = FindInstanceWindow(name);
            if (other.isValid() && other.restoreAndRaise())
                reason = PrevInstance::Raised;
        }
        break;
    }
    case InstanceLock::Result::Failed:
        break;
    }
    if (why)
        *why = reason;
    return true;
}

QString LockFailedText(const QString &where)
{
    return QStringLiteral("起動の確認に使うファイルが作成できません  \r\n") + where +
           QStringLiteral("  \r\nプログラムを終了します  ");
}

QString NoSocketsText(const QString &why, const QString &lost)
{
    return QStringLiteral("プログラム同士の連絡に使うフォルダが使えません  \r\n") + why + QStringLiteral("  \r\n") +
           lost + QStringLiteral("  ");
}

bool SetInstanceProp(QWidget *window, const QString &name)
{
    if (!window)
        return false;
    // Only direct children are searched, so a repeated call reuses the server made before instead
    // of making a second one.
    auto *server = window->findChild<InstanceServer *>(ServerObjectName(name), Qt::FindDirectChildrenOnly);
    if (!server) {
        // The QPointer makes the raise request do nothing once the window is gone.
        QPointer<QWidget> target(window);
        server = new InstanceServer(
            name,
            [target] {
                if (target)
                    RestoreAndRaiseLocal(target);
            },
            window);
        server->setObjectName(ServerObjectName(name));
    }
    // When listening fails the server is deleted, a reused one too, and the property is not set.
    if (!server->listen()) {
        delete server;
        return false;
    }
    window->setProperty(PropertyName(name).constData(), 1);
    return true;
}

void RemoveInstanceProp(QWidget *window, const QString &name)
{
    if (!window)
        return;
    window->setProperty(PropertyName(name).constData(), QVariant());
    // Deleting a null pointer does nothing, so removing a name that was never set has no effect.
    delete window->findChild<InstanceServer *>(ServerObjectName(name), Qt::FindDirectChildrenOnly);
}

InstanceWindow FindInstanceWindow(const QString &name)
{
    const QByteArray property = PropertyName(name);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->property(property.constData()).toInt() == 1)
            return InstanceWindow::local(window);
    if (SingleInstance::IsListening(name))
        return InstanceWindow::remote(name);
    return {};
}
