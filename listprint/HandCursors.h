// The preview's hand cursors: an open hand over a page that can be dragged ("HANDOPEN") and a
// gripping hand while it is dragged ("HANDCATCH"), drawn in code.
#pragma once

#include <QCursor>

QCursor HandOpenCursor();
QCursor HandCatchCursor();
