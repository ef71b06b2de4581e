#include "platform/WindowSystem.h"

#include <QtGlobal>

namespace WindowSystem {

bool Available()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace WindowSystem
