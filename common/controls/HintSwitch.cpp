/*
 * Registers hints with their widgets and shows or blanks every tool tip together; widgets are held
 * by guarded pointers, so a destroyed widget is skipped when switching.
 */
#include "common/controls/HintSwitch.h"

void HintSwitch::add(QWidget *widget, const QString &hint)
{
    QString text = hint;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    entries.append({widget, text});
    // A widget added while hints are off starts blank.
    widget->setToolTip(shown ? text : QString());
}

void HintSwitch::add(std::initializer_list<QWidget *> widgets, const QString &hint)
{
    for (QWidget *widget : widgets)
        add(widget, hint);
}

void HintSwitch::setVisible(bool visible)
{
    shown = visible;
    for (const Entry &entry : entries)
        if (entry.widget)
            entry.widget->setToolTip(visible ? entry.hint : QString());
}
