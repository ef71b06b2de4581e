// Actions of the menu-and-tool-bar windows: their hints ("short|long": the tool tip shows the short
// part, the status bar the long one; a hint without "|" serves as both), named actions with a Tag,
// and menu or tool-bar items that carry another action under a caption and hint of their own.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

// Tool tip = the text before the first "|", status tip = the text after it; without "|" both are
// the whole hint.
void SetActionHint(QAction *action, const QString &hint);

// An action named `name` in owner; tag >= 0 is kept as the property "tag", the
// number by which handlers shared by several actions tell them apart.
QAction *NamedAction(QObject *owner, const char *name, const QString &caption, const QString &hint = {},
                     const QKeySequence &shortcut = {}, int tag = -1);

// The Tag of an action made by NamedAction (-1 when it has none).
int ActionTag(const QAction *action);

// An item that stands for source: triggering it triggers source, and it follows source's enabled and
// checked state; its caption and hint start as source's, its visibility is its own.
QAction *MirrorAction(QObject *owner, const char *name, QAction *source);
