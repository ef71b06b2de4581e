/*
 * Applies the three selection gestures to a list of z-order indexes and a primary position in it,
 * editing both in place; primary is a position in the list, not a z-order index.
 */
#include "designers/core/SurfaceSelection.h"

#include <algorithm>
#include <functional>

void ClickSelect(QList<qint32> &selection, qint32 &primary, qint32 hit, bool ctrl)
{
    qint32 previous = primary;
    primary = -1;
    if (hit >= 0) {
        const qint32 entry = qint32(selection.indexOf(hit));
        if (entry < 0) {
            if (!ctrl)
                selection.clear();
            selection.append(hit);
            primary = qint32(selection.size() - 1);
        } else if (!ctrl) {
            primary = entry;
        } else {
            selection.removeAt(entry);
            // Primary keeps its object when an earlier entry goes; when the primary entry itself
            // goes, it passes to the entry before it, or to none if it was first.
            if (previous >= entry)
                --previous;
        }
    }
    if (primary < 0) {
        if (ctrl)
            primary = previous;
        else
            selection.clear();
    }
}

void BandSelect(QList<qint32> &selection, qint32 &primary, QList<qint32> hits)
{
    // Highest index first, so the lowest is appended last and ends primary; primary stays as it
    // was when every hit is already selected.
    std::sort(hits.begin(), hits.end(), std::greater<>());
    for (const qint32 z : hits) {
        if (selection.contains(z))
            continue;
        selection.append(z);
        primary = qint32(selection.size() - 1);
    }
}

void ChooseSelect(QList<qint32> &selection, qint32 &primary, qint32 z)
{
    if (z < 0) {
        selection.clear();
        primary = -1;
        return;
    }
    const qint32 entry = qint32(selection.indexOf(z));
    if (entry >= 0) {
        primary = entry;
        return;
    }
    selection = {z};
    primary = 0;
}
