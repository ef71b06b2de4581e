// Names the two programs show as their title and use as message-box caption.
#pragma once

#include <QString>

QString ProductTitle();     // the main program
QString UtilProductTitle(); // the data utility
