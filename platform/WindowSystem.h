// Whether a window system is reachable, so a program can end quietly where there is none, and
// whether its desktop offers a notification area.
#pragma once

#include <optional>

namespace WindowSystem {

// True when QT_QPA_PLATFORM names a platform or an X11 or Wayland display is set.
bool Available();

// Whether the desktop offers a notification area now: the desktop's answer, or the one a test set.
bool TrayAvailable();
// Sets the answer for tests (a headless platform has no notification area); std::nullopt gives
// the desktop's answer back.
void SetTrayAvailable(std::optional<bool> available);

} // namespace WindowSystem
