#include "common/controls/DirectInput.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>

namespace {

const QString FilterName = QStringLiteral("DirectInput");

// Answers the input method's question whether the control takes it with no. Turning off
// Qt::WA_InputMethodEnabled alone is not enough: a line edit answers that question itself.
class RefuseInputMethod : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        watched->event(query); // every other answer as the control gives it
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        return true;
    }
};

} // namespace

void SetDirectInput(QWidget *control, bool direct, Qt::InputMethodHints hints)
{
    QList<QWidget *> takers{control};
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        takers.append(combo->lineEdit());
    if (qobject_cast<QAbstractSpinBox *>(control))
        if (auto *edit = control->findChild<QLineEdit *>())
            takers.append(edit);
    for (QWidget *taker : takers) {
        QObject *filter = taker->findChild<QObject *>(FilterName, Qt::FindDirectChildrenOnly);
        if (direct && !filter) {
            filter = new RefuseInputMethod(taker);
            filter->setObjectName(FilterName);
            taker->installEventFilter(filter);
        } else if (!direct) {
            delete filter;
        }
        taker->setAttribute(Qt::WA_InputMethodEnabled, !direct);
        taker->setInputMethodHints(direct ? hints : Qt::ImhNone);
    }
}
