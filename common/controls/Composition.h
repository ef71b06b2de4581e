// Text the input method is still composing (preedit) belongs to its edit as much as committed text:
// before a handler reads the controls, what the user typed is committed, so that nothing typed
// is lost when a call arrives or a button is pressed in the middle of a conversion.
#pragma once

class QWidget;

// Starts following compositions in every control of the application (once; later calls do nothing).
void WatchCompositions();

// Commits the composition running in the window's focused control into it, as confirming the
// conversion would: through the input method when it does so, else with the text composed so far.
void CommitComposition(QWidget *window);
