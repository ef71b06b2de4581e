// Detaching a window from its controls' events before it is destroyed: a control's destructor may
// still raise a signal or an event into the half-destroyed window.
#pragma once

class QObject;

// Disconnects every signal of the window's descendants from the window and removes the window as
// their event filter, and drops the name edits' and owner-data lists' callbacks. The first thing a window's destructor does.
void ClearControlHandlers(QObject *window);
