// Colours as the settings files keep them: the Windows colour number, red + green × 256 + blue × 65536.
#pragma once

#include <QColor>

// The low 24 bits as red, green and blue; the high byte (a system-colour flag) is ignored.
QColor ColorFromColorRef(qint64 value);
// Opaque red, green and blue of the colour as one number.
int ColorRefFromColor(const QColor &color);
