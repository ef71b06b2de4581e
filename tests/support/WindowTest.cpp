#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>

void WindowTest::SetUp()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        windowsBefore.append(window);
    if (withDatabase)
        OpenTestDataModule(dm);
}

void WindowTest::TearDown()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !windowsBefore.contains(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<const QObject *> WindowTest::searchRoots(const QObject *root)
{
    if (root)
        return {root};
    QList<const QObject *> roots;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parent())
            roots.append(window);
    return roots;
}

void WindowTest::click(const QString &name, const QObject *root)
{
    QObject *target = find<QObject>(name, root);
    if (!target)
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(target)) {
        if (!button->isVisible() || !button->isEnabled()) {
            ADD_FAILURE() << name.toStdString() << (button->isVisible() ? " is disabled" : " is hidden");
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (auto *action = qobject_cast<QAction *>(target)) {
        if (!action->isEnabled()) {
            ADD_FAILURE() << name.toStdString() << " is disabled";
            return;
        }
        action->trigger();
    } else {
        ADD_FAILURE() << name.toStdString() << " is neither a button nor an action";
    }
}
