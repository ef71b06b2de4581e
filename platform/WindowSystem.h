// Whether a window system is reachable, so a program can end quietly where there is none.
#pragma once

namespace WindowSystem {

// True when QT_QPA_PLATFORM names a platform or an X11 or Wayland display is set.
bool Available();

} // namespace WindowSystem
