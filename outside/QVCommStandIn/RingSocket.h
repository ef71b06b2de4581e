// The telephony stand-ins' test hook: a local socket in the program's settings folder on which a line
// of text rings the open line. The one place that knows where that socket is.
#pragma once

#include <QString>

// "<settings folder>/QVCommRing.sock"
QString RingSocketPath(const QString &settingsFolder);

// Sends one line to the socket of the program using `settingsFolder`; false with *error set when
// no open line listens there or the text holds a line break.
bool SendRingText(const QString &settingsFolder, const QString &text, QString *error);
