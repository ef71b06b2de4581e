/*
 * Attaches an event filter to a top-level window. The filter tracks whether Qt has blocked the
 * window for a modal dialog and, on activation while blocked, forces the active modal widget to
 * the front.
 */
#include "common/ui/ModalRaise.h"

#include "common/ui/AppSub.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Follows Qt's own blocking of the window, which it announces as events.
class ModalRaiser : public QObject
{
public:
    explicit ModalRaiser(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowBlocked:
            blocked = true;
            break;
        case QEvent::WindowUnblocked:
            blocked = false;
            break;
        case QEvent::WindowActivate:
            if (blocked) {
                // A null modal widget or the watched window itself is not raised.
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != watched)
                    ForceForeground(modal);
            }
            break;
        default:
            break;
        }
        // The filter only watches: every event goes on to the window unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    bool blocked = false;
};

} // namespace

void RaiseModalOnActivation(QWidget *window)
{
    if (window)
        new ModalRaiser(window->window());
}
