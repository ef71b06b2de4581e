// Names the two programs show as their title and use as message-box caption.
#pragma once

#include <QString>

QString ProductTitle();     // the main program
QString UtilProductTitle(); // the data utility
// The fixed name under which the main program runs as a single instance; the data utility tests it.
QString MainInstanceName();
// The data utility's own single-instance name.
QString UtilInstanceName();

// The title of the program that runs in this process: the caption of its plain boxes and of the
// errors its handlers report. The main program's until an entry sets another.
QString RunningProductTitle();
void SetRunningProductTitle(const QString &title);
