/*
 * Window helpers: dpi scaling around a 96-dpi base, bringing windows to the front, and window
 * placement. The placement arithmetic lives in functions over plain rectangles (CenteredPosition,
 * BesidePosition and the lambda of OffsetPlacement). The widget wrappers CenterForm and ShowBeside
 * apply it, after looking up the available geometry of the relevant screen, with the primary
 * screen as fallback.
 */
#include "common/ui/AppSub.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

int ScaleDpi(int value, bool toScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the dpi is taken as 96, so values pass through unscaled.
    return ScaleDpiAt(value, screen ? screen->logicalDotsPerInch() : 96.0, toScreen);
}

int ScaleDpiAt(int value, double dpi, bool toScreen)
{
    const double scaled = toScreen ? value * dpi / 96.0 : value * 96.0 / dpi;
    // Rounds halves upwards for positive values: 100 at 144 dpi gives 150, and 13 at 120 dpi gives
    // 16.25 + 0.5, truncated to 16.
    return static_cast<int>(std::trunc(scaled + 0.5));
}

void ForceForeground(QWidget *window)
{
    if (!window)
        return;
    // Climbs to the top-level window, since raising and activating a child widget would not bring
    // its frame forward.
    window = window->window();
    window->raise();
    window->activateWindow();
}

void ShowInFront(QWidget *window)
{
    // A minimised window must be restored first, as show() alone leaves it minimised.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

std::function<QPoint(QSize)> OffsetPlacement(QWidget *owner, QPoint offset)
{
    // The corner and the work area are taken now, so a later move of the owner does not change
    // where the dialog goes.
    const QPoint corner = owner->frameGeometry().topLeft() + offset;
    const QScreen *screen = owner->screen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    return [corner, workArea](QSize size) {
        QPoint at = corner;
        if (workArea.isValid()) {
            // right() + 1 is the exclusive edge; qMax comes last, so the left edge wins when the
            // dialog is wider than the area. With an area of 0..1919, a width of 400 and a corner
            // x of 1700, x becomes min(1700, 1520) = 1520.
            at.setX(qMax(workArea.left(), qMin(at.x(), workArea.right() + 1 - size.width())));
            at.setY(qMax(workArea.top(), qMin(at.y(), workArea.bottom() + 1 - size.height())));
        }
        return at;
    };
}

QPoint CenteredPosition(QSize formSize, std::optional<QRect> owner, const QRect &workArea)
{
    if (!owner) {
        // Without an owner there is no clamping, so a form larger than the work area starts left
        // of or above it.
        return {workArea.left() + (workArea.width() - formSize.width()) / 2,
                workArea.top() + (workArea.height() - formSize.height()) / 2};
    }
    // One axis: centred over the owner, then pulled back inside the work area.
    auto place = [](int ownerStart, int ownerLength, int length, int areaStart, int areaEnd) {
        // An owner at 100 with width 800 and a form of 300 gives 350. An owner at 1700 with width
        // 200 and a form of 400 gives 1600; with an area end of 1920, 2000 overflows, so the
        // result is 1520.
        const int start = ownerStart + (ownerLength - length) / 2;
        if (start < areaStart)
            return areaStart;
        if (start + length > areaEnd)
            return areaEnd - length;
        return start;
    };
    return {
        place(owner->left(), owner->width(), formSize.width(), workArea.left(), workArea.left() + workArea.width()),
        place(owner->top(), owner->height(), formSize.height(), workArea.top(), workArea.top() + workArea.height())};
}

void CenterForm(QWidget *form, QWidget *owner)
{
    if (!form)
        return;
    // The reference for the screen is the owner's top-level window, or the form itself when there
    // is no owner.
    const QWidget *ref = owner ? owner->window() : form;
    const QScreen *screen = ref->screen() ? ref->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    std::optional<QRect> ownerRect;
    if (owner)
        ownerRect = owner->window()->frameGeometry();
    // A form not shown nor sized yet still has Qt's default size; take the size its layout gives,
    // as showing it would.
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    form->move(CenteredPosition(form->frameGeometry().size(), ownerRect, screen->availableGeometry()));
}

QPoint BesidePosition(const QRect &window, const QRect &owner, const QRect &workArea)
{
    // A window that does not overlap the owner stays where it is.
    if (!window.intersects(owner))
        return window.topLeft();
    // The max keeps the upper bound at or above the lower one when the window is taller than the
    // work area, as std::clamp requires.
    const int top =
        std::clamp(owner.top(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - window.height()));
    // The right side is tried first: the window's left edge touches the owner's exclusive right
    // edge.
    if (owner.right() + 1 + window.width() <= workArea.right() + 1)
        return {owner.right() + 1, top};
    if (owner.left() - window.width() >= workArea.left())
        return {owner.left() - window.width(), top};
    // Neither side fits, so the window sits flush with the area's right edge, but never left of
    // the area.
    return {std::max(workArea.left(), workArea.right() + 1 - window.width()), top};
}

void ShowBeside(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    // The window is shown before it is placed; the placement itself waits for the queued call
    // below.
    window->show();
    window->raise();
    if (!owner)
        return;
    // Placed once both windows stand where the window system put them.
    QMetaObject::invokeMethod(
        window,
        [window, ref = QPointer<QWidget>(owner->window())] {
            // The owner may have been destroyed before the queued call runs; QPointer then reads
            // null.
            if (!ref)
                return;
            const QScreen *screen = ref->screen() ? ref->screen() : QGuiApplication::primaryScreen();
            if (!screen)
                return;
            window->move(BesidePosition(window->frameGeometry(), ref->frameGeometry(), screen->availableGeometry()));
            window->raise();
        },
        Qt::QueuedConnection);
}

void FixMailtoProtocol() {}
