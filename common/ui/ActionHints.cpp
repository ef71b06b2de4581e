/*
 * Builds Qt actions with split hints and optional numeric tags, and mirror items that stand for
 * another action. NamedAction passes its hint through SetActionHint and keeps the tag as a dynamic
 * property, which ActionTag reads back. MirrorAction copies the source's caption and hints once,
 * then keeps its enabled and checked state in step through the source's changed signal.
 */
#include "common/ui/ActionHints.h"

#include <QAction>

void SetActionHint(QAction *action, const QString &hint)
{
    // Only the first "|" splits: "Save|Save the list" gives the tip "Save" and the status "Save
    // the list", and "a|b|c" gives "a" and "b|c".
    const qsizetype bar = hint.indexOf(u'|');
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QAction *NamedAction(QObject *owner, const char *name, const QString &caption, const QString &hint,
                     const QKeySequence &shortcut, int tag)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    SetActionHint(action, hint);
    action->setShortcut(shortcut);
    // A negative tag leaves the property unset, so ActionTag returns -1 for such an action.
    if (tag >= 0)
        action->setProperty("tag", tag);
    return action;
}

int ActionTag(const QAction *action)
{
    const QVariant tag = action->property("tag");
    return tag.isValid() ? tag.toInt() : -1;
}

QAction *MirrorAction(QObject *owner, const char *name, QAction *source)
{
    auto *item = new QAction(source->text(), owner);
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(source->toolTip());
    item->setStatusTip(source->statusTip());
    item->setCheckable(source->isCheckable());
    const auto follow = [item, source] {
        item->setEnabled(source->isEnabled());
        item->setChecked(source->isChecked());
    };
    follow();
    QObject::connect(source, &QAction::changed, item, follow);
    // A checkable item has ticked or unticked itself before this runs; the source decides.
    QObject::connect(item, &QAction::triggered, source, [source, follow] {
        source->trigger();
        // Copies the source's checked state back over the item's own toggle, so the item shows
        // what the source ended with.
        follow();
    });
    return item;
}
