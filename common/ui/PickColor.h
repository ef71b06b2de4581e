// The colour dialog of the program's colour buttons: full view, any colour, with the sixteen custom
// colours that the buttons share through CstmClr.ini.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

// How a colour button uses the shared custom colours: not at all; loaded first and written back after
// OK and after Cancel alike (slots edited in a cancelled dialog are kept); loaded first and written back
// after OK only (a cancelled dialog leaves the file as it was).
enum class CustomColorUse { None, Shared, SharedOnOk };

// Shows the dialog starting at color (black when it is invalid); true, with color set, when the user
// confirmed. placement, when given, takes the dialog's frame size and gives its top-left corner.
bool PickColor(QWidget *parent, QColor &color, CustomColorUse customColors,
               const std::function<QPoint(QSize)> &placement = {});
