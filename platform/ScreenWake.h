// Tells the desktop that the user is active, so a blanked screen comes back for an incoming call.
#pragma once

// Asks the session's screen saver (the freedesktop screen-saver service) to treat this as user
// activity; nothing happens where no such service runs. Returns at once.
void SimulateUserActivity();
