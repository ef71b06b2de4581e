// Event filter behind the dialog conventions; it follows controls that appear after installation.
#include "common/controls/DialogConventions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QWheelEvent>

namespace {

constexpr int WheelNotch = 120; // one notch of a mouse wheel, in eighths of a degree

bool IsEdit(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool IsCheckOrRadio(const QWidget *widget)
{
    return qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
}

QLineEdit *EditOf(QWidget *widget)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(widget))
        return widget->findChild<QLineEdit *>();
    return qobject_cast<QLineEdit *>(widget);
}

// Application-wide half of the conventions: Windows presses a focused button on Enter, whether or
// not it is the default; Qt leaves that to dialogs' default buttons.
class ButtonEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !IsEnterKey(static_cast<QKeyEvent *>(event)))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || IsCheckOrRadio(button) || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

// Application-wide: a click into a date or time edit selects the field under the pointer, so that
// typed digits fill it and move on to the next field, as in the Windows date pickers. Qt only puts
// the cursor there, and digits typed at a cursor inside a complete field are refused.
class SectionTyping : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        auto *picker = edit ? qobject_cast<QDateTimeEdit *>(edit->parentWidget()) : nullptr;
        if (picker && !edit->hasSelectedText() && picker->currentSection() != QDateTimeEdit::NoSection)
            picker->setSelectedSection(picker->currentSection());
        return false;
    }
};

template <typename Filter>
void InstallOnce(const QString &name)
{
    if (qApp->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new Filter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

} // namespace

bool IsEnterKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void DialogConventions::installButtonEnter()
{
    InstallOnce<ButtonEnter>(QStringLiteral("ButtonEnter"));
}

void DialogConventions::installSectionTyping()
{
    InstallOnce<SectionTyping>(QStringLiteral("SectionTyping"));
}

void DialogConventions::install(QWidget *window)
{
    installButtonEnter();
    installSectionTyping();
    if (!window->findChild<DialogConventions *>(QString(), Qt::FindDirectChildrenOnly))
        new DialogConventions(window);
}

void DialogConventions::setEnterRoute(QWidget *control, std::function<bool()> route)
{
    auto *conventions = control->window()->findChild<DialogConventions *>(QString(), Qt::FindDirectChildrenOnly);
    if (!conventions)
        return;
    conventions->enterRoutes.insert(control, std::move(route));
    connect(control, &QObject::destroyed, conventions, &DialogConventions::forget, Qt::UniqueConnection);
}

DialogConventions::DialogConventions(QWidget *window) : QObject(window), window(window)
{
    watchTree(window);
}

void DialogConventions::watchTree(QWidget *top)
{
    watch(top);
    for (QWidget *child : top->findChildren<QWidget *>())
        if (child->window() == window)
            watch(child);
}

void DialogConventions::watch(QWidget *widget)
{
    widget->installEventFilter(this); // installing twice keeps one filter
    if (IsCheckOrRadio(widget)) {
        auto *button = static_cast<QAbstractButton *>(widget);
        connect(button, &QAbstractButton::toggled, this, &DialogConventions::buttonToggled, Qt::UniqueConnection);
        captionColour(button);
    }
    if (IsEdit(widget) || qobject_cast<QComboBox *>(widget)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        widget->setPalette(palette);
    }
}

void DialogConventions::captionColour(QAbstractButton *button)
{
    const QWidget *parent = button->parentWidget() ? button->parentWidget() : button;
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         button->isChecked() ? QColor(Qt::blue) : parent->palette().color(group, QPalette::WindowText));
    button->setPalette(palette);
}

void DialogConventions::buttonToggled()
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        captionColour(button);
}

void DialogConventions::forget(QObject *object)
{
    composing.remove(object);
    enterRoutes.remove(object);
}

// The route of the control, also when the key reaches the edit inside a combo box or spin box.
std::function<bool()> DialogConventions::enterRouteOf(const QWidget *widget) const
{
    if (const auto found = enterRoutes.constFind(widget); found != enterRoutes.constEnd())
        return found.value();
    const QWidget *parent = widget->parentWidget();
    if (parent && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)))
        return enterRoutes.value(parent);
    return {};
}

bool DialogConventions::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildPolished:
        // A container polishes its children before it reports itself, so take the whole tree.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
            child && !child->isWindow())
            watchTree(child);
        break;
    case QEvent::InputMethod:
        if (static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty()) {
            composing.remove(watched);
        } else {
            composing.insert(watched);
            connect(watched, &QObject::destroyed, this, &DialogConventions::forget, Qt::UniqueConnection);
        }
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // While the input method composes, Enter belongs to it.
        if (IsEnterKey(key) && widget && (enterMovesFocus(widget) || enterRoutes.contains(widget)) &&
            !composing.contains(watched)) {
            if (const std::function<bool()> route = enterRouteOf(widget); !route || !route())
                focusNext(widget);
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        if (auto *tabBar = qobject_cast<QTabBar *>(watched)) {
            switchPage(tabBar, static_cast<QWheelEvent *>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool DialogConventions::enterMovesFocus(QWidget *widget) const
{
    return IsEdit(widget) || qobject_cast<QComboBox *>(widget) || IsCheckOrRadio(widget);
}

// Moves on exactly as Tab would; an edit reached this way shows its caret at the end instead of a
// selection.
void DialogConventions::focusNext(QWidget *from)
{
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : from;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &tab);
    QWidget *reached = QApplication::focusWidget();
    if (!reached || reached == focus)
        return;
    if (QLineEdit *edit = EditOf(reached)) {
        edit->deselect();
        edit->end(false);
    }
}

// One page per wheel notch: towards the first page when the wheel turns away from the user.
void DialogConventions::switchPage(QTabBar *tabBar, QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    wheelRest += angle.y() != 0 ? angle.y() : angle.x();
    const int count = tabBar->count();
    while (count > 0 && (wheelRest >= WheelNotch || wheelRest <= -WheelNotch)) {
        const int step = wheelRest > 0 ? -1 : 1;
        wheelRest += step * WheelNotch;
        int index = tabBar->currentIndex();
        for (int tried = 0; tried < count; ++tried) {
            index = (index + step + count) % count;
            if (tabBar->isTabEnabled(index) && tabBar->isTabVisible(index)) {
                tabBar->setCurrentIndex(index);
                break;
            }
        }
    }
    if (count == 0)
        wheelRest = 0;
}
