// Help topics by the context numbers the windows give them.
#pragma once

#include <QString>

// The help file both programs share: QVDiner.html in the program folder.
QString HelpFilePath();

// Opens the help file at the context's topic (the anchor "#<context>") in the desktop's browser;
// when the program folder has no help file, says so with the path looked for.
void ShowHelpTopic(int context);
