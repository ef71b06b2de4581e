// How clicks, a rubber band and the frame list change a designer's selection: a list of z-order
// indexes in the order they were selected and the primary index into it (-1 none).
#pragma once

#include <QList>

// A press with the first object hit at z-order index Hit (-1 none). Without Ctrl an unselected object
// becomes the only selected one and a selected one becomes primary; with Ctrl an unselected object is
// added and a selected one leaves the selection. A press on no object empties the selection without
// Ctrl and keeps it with the previous primary object with Ctrl.
void ClickSelect(QList<qint32> &selection, qint32 &primary, qint32 hit, bool ctrl);

// A rubber band over the objects at z-order indexes Hits: each not yet selected is added from the
// bottom up and becomes primary, so the topmost of them ends as primary.
void BandSelect(QList<qint32> &selection, qint32 &primary, QList<qint32> hits);

// A frame-list choice of z-order index Z (-1 "なし", which empties the selection): a selected object
// becomes primary, another the only selected object.
void ChooseSelect(QList<qint32> &selection, qint32 &primary, qint32 z);
