/*
 * Follows, through one application-wide event filter made on first use, the text each control's
 * input method is still composing, and commits that text into the focused control on request. The
 * filter stores each input-method event's preedit text per control and drops it when the preedit
 * empties or the control is destroyed. CommitComposition first lets the input method commit on its
 * own, then, if text is still recorded, sends it to the control as a commit event.
 */
#include "common/controls/Composition.h"

#include <QApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The text each control is composing, as the input method's last event left it.
class CompositionWatch : public QObject
{
public:
    QString preedit(QObject *control) const { return composing.value(control); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const QString preedit = static_cast<QInputMethodEvent *>(event)->preeditString();
            if (preedit.isEmpty()) {
                composing.remove(watched);
            } else {
                if (!composing.contains(watched))
                    connect(watched, &QObject::destroyed, this, [this, watched] { composing.remove(watched); });
                composing.insert(watched, preedit);
            }
        }
        // False: the controls still receive every event.
        return false;
    }

private:
    QHash<QObject *, QString> composing;
};

CompositionWatch *Watch()
{
    // A QPointer, so a watch destroyed with its application is made again once a new application
    // exists.
    static QPointer<CompositionWatch> watch;
    if (!watch && qApp) {
        watch = new CompositionWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
    return watch;
}

} // namespace

void WatchCompositions()
{
    Watch();
}

void CommitComposition(QWidget *window)
{
    CompositionWatch *watch = Watch();
    QWidget *focus = window ? window->focusWidget() : nullptr;
    if (!watch || !focus || watch->preedit(focus).isEmpty())
        return;
    // A running input method commits its own conversion (and tells the control so).
    QGuiApplication::inputMethod()->commit();
    const QString preedit = watch->preedit(focus);
    if (preedit.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(preedit);
    QCoreApplication::sendEvent(focus, &commit);
}
