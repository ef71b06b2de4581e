/*
 * Creates the dialog buttons and lays them out at the right: without auto-default a focused button
 * does not become the Enter target, and the leading stretch pushes the buttons right.
 */
#include "common/controls/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton *DialogButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *RightButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}
