// Single instance: the lock of the instance name, and the window that a later start brings forward.
#pragma once

#include "platform/SingleInstance.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A window that carries the instance property: one of this process, or the application window of
// the process that listens under the name.
class InstanceWindow
{
public:
    InstanceWindow() = default;
    static InstanceWindow local(QWidget *window);
    static InstanceWindow remote(const QString &name);

    bool isValid() const { return window || !remoteName.isEmpty(); }
    QWidget *localWindow() const { return window; }
    // Restores the window when it is minimised and brings it to the front; true when done.
    bool restoreAndRaise() const;

private:
    QPointer<QWidget> window;
    QString remoteName;
};

// Why CheckPrevInstance found that this process may not run.
enum class PrevInstance {
    Raised,     // another instance holds the lock, and its window came forward
    NotReached, // another instance holds the lock, from a session whose window cannot be reached
    LockFailed, // the lock file could not be made
};

// Takes the instance lock of name into mutex. True when another instance holds it (then, with
// activate, that instance's window is restored and brought forward) or the lock failed for
// another reason, with the reason in *why when given; false when this process now holds it.
bool CheckPrevInstance(InstanceLock &mutex, const QString &name, bool activate, PrevInstance *why = nullptr);
// The message of a start whose instance lock cannot be made: `where` names the folder (and what is wrong
// with it).
QString LockFailedText(const QString &where);
// The start-up warning of a program that runs without its sockets: `why` from SingleInstance::SocketTrouble,
// `lost` what will not work.
QString NoSocketsText(const QString &why, const QString &lost);

// Gives the window the property of the name (value 1) and lets later starts reach it; call while
// holding the lock of the name. True when both succeeded.
bool SetInstanceProp(QWidget *window, const QString &name);
void RemoveInstanceProp(QWidget *window, const QString &name);

// The first top-level window of this process that carries the property, else the other
// instance's window when one listens under the name, else none.
InstanceWindow FindInstanceWindow(const QString &name);
