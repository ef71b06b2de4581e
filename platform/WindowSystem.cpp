/*
 * Answers whether a window system and a notification area are present, with a process-wide slot
 * that lets tests fix the tray answer.
 */
#include "platform/WindowSystem.h"

#include <QSystemTrayIcon>
#include <QtGlobal>

namespace WindowSystem {

namespace {

// A function-local static: one slot shared by TrayAvailable and SetTrayAvailable, empty until a
// test sets it.
std::optional<bool> &TrayAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

} // namespace

bool Available()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool TrayAvailable()
{
    if (const std::optional<bool> answer = TrayAnswer())
        return *answer;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SetTrayAvailable(std::optional<bool> available)
{
    TrayAnswer() = available;
}

} // namespace WindowSystem
