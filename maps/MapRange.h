// The range the user drags on a map window: none, in progress while the button is down with the
// selection tool, shown after the button comes up elsewhere; removed again, or at once when the
// button comes up where it went down.
#pragma once

#include <QPoint>
#include <QRect>

class TMapRangeSelection
{
public:
    enum State { None, InProgress, Shown };

    State state() const { return current; }
    bool active() const { return current != None; }
    QPoint start() const { return from; }
    QPoint end() const { return to; }

    // Button down: with the tool a new selection starts there; without it any selection goes.
    void press(QPoint pixel, bool toolDown);
    // The end follows the mouse while the selection is in progress; false when nothing changed.
    bool move(QPoint pixel);
    // Button up: true when a selection in progress ended (shown, or gone when the end is its start).
    bool release(QPoint pixel);
    void remove() { current = None; }

    // The rectangle from start to end with the end kept inside the client rectangle: left and top
    // the smaller coordinates, width and height the differences.
    QRect frame(const QRect &client) const;

private:
    State current = None;
    QPoint from;
    QPoint to;
};
