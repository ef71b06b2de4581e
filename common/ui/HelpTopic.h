// Help topics by the context numbers the windows give them.
#pragma once

// Opens the help page of the context (ProgramFolder + "Help/<context>.html") in the desktop's
// browser when the program folder has one; otherwise nothing happens.
void ShowHelpTopic(int context);
