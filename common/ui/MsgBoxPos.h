// The message box every window uses: modal over all the program's windows, placed as asked.
#pragma once

#include "platform/MessageBox.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Placement modes.
enum MessageBoxPosMode : int { MBP_CENTER_OWNER = 0, MBP_AT_POINT = 1, MBP_SYSTEM = 2 };

// Shows the box with the flags (MB_ buttons, icon and default button) and returns the ID of the
// button chosen. Mode 0: centred over the owner's window (where the system puts it when there is
// no owner); 1: top-left corner at the screen point (x, y); 2: where the system puts it. Afterwards
// the window that was active gets the focus back and the program comes to the front.
int MessageBoxPos(QWidget *owner, const QString &text, const QString &caption, unsigned flags, int mode = MBP_SYSTEM,
                  int x = 0, int y = 0);

// Where a box of a given size goes, or empty for the system's own placement. The position is not
// clamped to the screen. ownerRect is the owner window's frame in mode 0 (empty: no owner).
std::function<QPoint(QSize)> MessageBoxPlacement(int mode, const QRect &ownerRect, QPoint at);
