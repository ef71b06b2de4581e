/*
 * Turns a placement mode into a function from the box's size to its top-left point, and shows the
 * message box through ShowMessageBox. Afterwards it brings the previously active window (or the
 * owner) to the front and returns the focus.
 */
#include "common/ui/MsgBoxPos.h"

#include "common/ui/AppSub.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

std::function<QPoint(QSize)> MessageBoxPlacement(int mode, const QRect &ownerRect, QPoint at)
{
    if (mode == MBP_CENTER_OWNER && !ownerRect.isEmpty()) {
        return [ownerRect](QSize box) {
            // Example: an owner frame at (100, 100) sized 400×300 and a box of 200×100 give (200,
            // 200).
            return QPoint(ownerRect.left() + (ownerRect.width() - box.width()) / 2,
                          ownerRect.top() + (ownerRect.height() - box.height()) / 2);
        };
    }
    if (mode == MBP_AT_POINT)
        return [at](QSize) { return at; };
    // Mode 2, any unknown mode, and mode 0 without an owner return an empty function, which leaves
    // the placement to the system.
    return {};
}

int MessageBoxPos(QWidget *owner, const QString &text, const QString &caption, unsigned flags, int mode, int x, int y)
{
    const QRect ownerRect = owner ? owner->window()->frameGeometry() : QRect();
    MessageBoxRequest request(caption, text, flags, owner);
    request.place = MessageBoxPlacement(mode, ownerRect, QPoint(x, y));

    // QPointer turns null if the widget is deleted while the box runs, so a deleted window or
    // focus widget is skipped afterwards.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> ownerWindow = owner;
    const int result = ShowMessageBox(request);
    // The program comes to the front afterwards, also when another program had the foreground.
    if (QWidget *front = active ? active.data() : ownerWindow.data())
        ForceForeground(front);
    if (focus)
        focus->setFocus();
    return result;
}
