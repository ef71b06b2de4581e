// Windows with their own task-bar button (the menu window, the customer list, the card) stay
// behind a modal dialog of the program: while one blocks such a window, bringing the window
// forward brings the dialog forward instead. A click on a blocked window reaches the program only
// as that activation (the window system activates what is clicked; Qt delivers no input to a
// blocked window), so it never acts on the window's controls.
#pragma once

class QWidget;

// From now on, activating the top-level window while a modal dialog blocks it brings the
// program's last active modal dialog to the front. Lives as long as the window.
void RaiseModalOnActivation(QWidget *window);
