// The hints (tool tips) of a dialog that a "ヒント表示" check box switches on and off together.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>

class HintSwitch
{
public:
    // The hint as the system writes it; "\r\n" line ends are shown as line breaks.
    void add(QWidget *widget, const QString &hint);
    void add(std::initializer_list<QWidget *> widgets, const QString &hint);

    // Shows every hint, or none.
    void setVisible(bool visible);
    bool isVisible() const { return shown; }

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        QString hint;
    };
    QList<Entry> entries;
    bool shown = true;
};
