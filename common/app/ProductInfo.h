// Names the two programs show as their title and use as message-box caption.
#pragma once

#include <QString>

QString ProductTitle();     // the main program
QString UtilProductTitle(); // the data utility
// The fixed name under which the main program runs as a single instance; the data utility tests it.
QString MainInstanceName();
